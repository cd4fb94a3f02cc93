/*
 * Follows a share from its ShareParameter to the dialog shown and on to the result. Configured
 * templates supply the title, picture and description; the share then goes to a web feed dialog,
 * or to the native dialog when the platform says it can present one. A fake presenter records the
 * web dialogs, and callbacks and analytics events go into a single log, so their relative order
 * can be checked. A share without a template shows no dialog and answers through the callback on
 * the next frame.
 */
#include "app/platform/UmengClient.h"
#include "engine/runtime/Director.h"
#include "social/Dialog.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/WebDialog.h"
#include "social/utils/JsonUtils.h"
#include "state/ShareParameter.h"

#include "ControllerFixture.h"
#include "FixtureJson.h"
#include "support/FakeWebDialogPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using slots_kelvo::ShareParameter;
using slots_kelvo::SlotsController;

// The share templates of the configuration fixture, a recording web-dialog
// presenter and a record of analytics events and callbacks, in order.
class ShareTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        controller->parseCommonConfig(fixture_json::load("common_configure.json")["commonConfigure"].asValueMap());
        FakeWebDialogPresenter::plugIn(_shown);
        // The observer holds its own shared pointer to the log, so it does not depend on the
        // fixture object staying alive.
        slots_kelvo::UmengClient::setObserver(
            [log = _log](const std::string& id, const std::string& label) { log->push_back(id + ":" + label); });
    }
    void TearDown() override {
        // Dialogs still open are finished first, while the observer and the controller exist.
        // Clearing the observer, the dialog platform and the director afterwards keeps this test's
        // global state away from the next one.
        FakeWebDialogPresenter::finish(_shown, 1);
        slots_kelvo::UmengClient::setObserver(nullptr);
        vorn::facebook::Dialog::setPlatform({});
        engine::Director::destroyInstance();
        ControllerFixture::TearDown();
    }

    ShareParameter* parameter(const std::string& type) {
        ShareParameter* p = ShareParameter::create();
        p->type = type;
        return p;
    }
    // The callback's error code goes into the same log as the analytics events, which makes their
    // order visible.
    void share(ShareParameter* p) {
        controller->share(p, [log = _log](int error) { log->push_back("callback:" + std::to_string(error)); });
    }
    std::string feedParam(const std::string& key) const { return _shown->back().params.at(key).asString(); }
    void completeFeed(int error, const std::string& postId) {
        engine::ValueMap result;
        // An empty post id leaves the key out of the result altogether instead of passing an empty
        // text.
        if (!postId.empty()) {
            result["post_id"] = postId;
        }
        // The completion is copied out first, so the call does not run from an element inside the
        // _shown list.
        vorn::facebook::WebDialog::Callback complete = _shown->back().complete;
        complete(error, result);
    }

    FakeWebDialogPresenter::ShownList _shown = std::make_shared<std::vector<FakeWebDialogPresenter::Shown>>();
    std::shared_ptr<std::vector<std::string>> _log = std::make_shared<std::vector<std::string>>();
};

TEST_F(ShareTest, the_feed_dialog_shows_the_template_filled_with_the_reward_and_name) {
    // Coins of -1 leave coins out of the text, while 0 is a real amount and is shown. The free
    // game lists its rewards together; the "sopwheel" text names one kind, bombs before wilds
    // before boost5. An empty name leaves the %s in place, and for "unlock" the key goes into the
    // picture address.
    const struct {
        const char* type;
        long long coins;
        int bombs, wilds, boost5;
        const char* name;
        const char* key;
        const char* title;
        const char* picture;
    } cases[] = {
        {"freegame", 500, 2, 0, 0, "Vevir Irorizir Oviz", "",
         "I won 500 coin(s) and 2 bomb(s) in the bonus game! Thanks, Vevir Irorizir Oviz!",
         "http://cdn.kelvo.example/share/freegame.png"},
        {"freegame", 3500000000LL, 0, 0, 0, "Vevir Irorizir Oviz", "",
         "I won 3500000000 coin(s) in the bonus game! Thanks, Vevir Irorizir Oviz!",
         "http://cdn.kelvo.example/share/freegame.png"},
        {"magawheel", 0, 0, 0, 0, "", "", "The mega wheel gave me 0 coin(s)! Spin it too, %s!",
         "http://cdn.kelvo.example/share/megawheel.png"},
        {"freegame", -1, 0, 3, 4, "", "", "I won 3 wild(s) in the bonus game! Thanks, %s!",
         "http://cdn.kelvo.example/share/freegame.png"},
        {"freegame", -1, 0, 0, 0, "", "", "I won  in the bonus game! Thanks, %s!",
         "http://cdn.kelvo.example/share/freegame.png"},
        {"sopwheel", -1, 0, 0, 0, "", "", "I got 0 boost5(s) from the pharaoh's wheel!",
         "http://cdn.kelvo.example/share/sopwheel.png"},
        {"sopwheel", -1, 2, 5, 1, "", "", "I got 2 bomb(s) from the pharaoh's wheel!",
         "http://cdn.kelvo.example/share/sopwheel.png"},
        {"sopwheel", -1, 0, 5, 1, "", "", "I got 5 wild(s) from the pharaoh's wheel!",
         "http://cdn.kelvo.example/share/sopwheel.png"},
        {"unlock", 900, 0, 0, 0, "Emerald Road", "oz", "I unlocked Emerald Road!",
         "http://cdn.kelvo.example/share/unlock_oz.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.title);
        ShareParameter* p = parameter(c.type);
        p->coins = c.coins;
        p->bombs = c.bombs;
        p->wilds = c.wilds;
        p->boost5 = c.boost5;
        p->name = c.name;
        p->key = c.key;
        share(p);
        // Guards the back() calls below, which need at least one recorded dialog.
        ASSERT_FALSE(_shown->empty());
        EXPECT_EQ(_shown->back().dialog, "feed");
        EXPECT_EQ(feedParam("name"), c.title);
        EXPECT_EQ(feedParam("picture"), c.picture);
        EXPECT_EQ(feedParam("description"), "Play Kelvo Slots with your friends!");
    }
}

TEST_F(ShareTest, the_feed_completion_reaches_the_callback_then_analytics) {
    const struct {
        const char* outcome;
        int error;
        const char* postId;
        const char* result;
    } cases[] = {
        {"posted", 0, "100004219876543_42", "share_web_success:magawheel"},
        {"cancelled", 4201, "", "share_web_failed:magawheel"},
        {"failed", 2, "", "share_web_failed:magawheel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        _log->clear();
        share(parameter("magawheel"));
        pool.clear(); // the screen's parameter is gone before the dialog completes
        completeFeed(c.error, c.postId);
        // The opening event comes first, then the screen's callback, then the analytics result.
        // The callback gets the dialog's error code unchanged; both nonzero codes end in the same
        // failure event.
        EXPECT_EQ(*_log, (std::vector<std::string>{"share_web:magawheel", "callback:" + std::to_string(c.error),
                                                   c.result}));
    }
    // Once completed, the dialogs must no longer be held as being in flight.
    EXPECT_TRUE(vorn::facebook::WebDialog::getDialogsInFlight().empty());
}

TEST_F(ShareTest, a_share_type_without_a_template_answers_one_on_the_next_frame_and_shows_nothing) {
    share(parameter("jackpot"));
    // The controller is destroyed while the first answer is still pending, so that callback has to
    // arrive without the instance it was asked through.
    SlotsController::destroyInstance(); // and before any configuration
    controller = SlotsController::getInstance();
    share(parameter("freegame"));
    EXPECT_TRUE(_log->empty()) << "answered inside the screen's call";

    // A single pass of the main loop must deliver both answers.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(_shown->empty());
    EXPECT_EQ(*_log, (std::vector<std::string>{"callback:1", "callback:1"}));
}

TEST_F(ShareTest, the_native_dialog_posts_the_open_graph_story_without_analytics) {
    // Shared pointers let the platform's closures, which are stored outside this test body, write
    // to lists the test reads back.
    auto presented = std::make_shared<std::vector<engine::ValueMap>>();
    auto complete = std::make_shared<vorn::facebook::Dialog::Callback>();
    vorn::facebook::DialogPlatform platform;
    // This answer is what steers the share to the native dialog instead of the web one.
    platform.canPresentShareDialog = [] { return true; };
    platform.presentShareActionDialog = [presented, complete](vorn::facebook::OpenGraphActionShareDialogParams* params,
                                                              const vorn::facebook::Dialog::Callback& callback) {
        presented->push_back(params->getValue().asValueMap());
        *complete = callback;
    };
    vorn::facebook::Dialog::setPlatform(platform);

    ShareParameter* p = parameter("unlock");
    p->name = "Emerald Road";
    p->key = "oz";
    share(p);
    ASSERT_EQ(presented->size(), 1u);
    const engine::ValueMap& params = presented->front();
    EXPECT_EQ(params.at("actionType").asString(), "kelvoslots:unlock");
    EXPECT_EQ(params.at("previewPropertyName").asString(), "machine");
    // The action travels as JSON text, and the story sits under the property that
    // previewPropertyName names, here "machine".
    const engine::ValueMap story =
        vorn::utils::JsonUtils::parse(params.at("action").asString()).asValueMap().at("machine").asValueMap();
    EXPECT_EQ(story.at("type").asString(), "kelvoslots:machine");
    EXPECT_EQ(story.at("title").asString(), "I unlocked Emerald Road!");
    EXPECT_EQ(story.at("description").asString(), "Play Kelvo Slots with your friends!");
    EXPECT_EQ(story.at("image").asString(), "http://cdn.kelvo.example/share/unlock_oz.png");

    (*complete)(nullptr, 3);
    // The native path opens no web dialog and logs just the callback with its code 3, with no
    // share_web event before or after it.
    EXPECT_TRUE(_shown->empty());
    EXPECT_EQ(*_log, (std::vector<std::string>{"callback:3"}));
}

TEST_F(ShareTest, replace_str_changes_only_the_first_occurrence) {
    // The text is changed in place and the result says whether anything was found. An empty search
    // text matches at position 0, so "x" is put in front of "abc". Stopping after the first match
    // lets a text with two placeholders be filled one at a time.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        bool found;
        const char* after;
    } cases[] = {
        {"%s and %s", "%s", "1", true, "1 and %s"},
        {"no placeholder", "%s", "1", false, "no placeholder"},
        {"abc", "", "x", true, "xabc"},
        {"", "%s", "x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(SlotsController::replaceStr(text, c.from, c.to), c.found);
        EXPECT_EQ(text, c.after);
    }
}

} // namespace
