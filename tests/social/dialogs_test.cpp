/*
 * Checks the two ways to show a dialog: web dialogs for requests and feed posts, and the share
 * dialogs of the platform. Builders collect parameters and make a WebDialog, whose show hands them
 * to the presenter; the fake presenter stores them in _shown along with the completion callback. A
 * test then plays the player's answer by calling that callback. Share dialogs go through a
 * DialogPlatform of plain functions instead. Presenter and platform are set for the whole process,
 * so the fixture puts them in place and takes them away around a test.
 */
#include "social/Dialog.h"
#include "social/FeedDialogBuilder.h"
#include "social/RequestDialogBuilder.h"
#include "social/WebDialog.h"
#include "social/utils/JsonUtils.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"

#include "ValuePrinter.h"
#include "support/FakeWebDialogPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Value;
using engine::ValueMap;
using namespace vorn::facebook;
using Ids = std::vector<std::string>;

using FakePresenter = FakeWebDialogPresenter;

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakePresenter::plugIn(_shown);
    }
    void TearDown() override {
        // Dialogs a test left open are finished first, since an open one would still count as in
        // flight in the check below.
        FakePresenter::finish(_shown, 1);
        EXPECT_TRUE(WebDialog::getDialogsInFlight().empty());
        // A recording platform refers to a local record of the test that is gone by now, so it
        // must not stay plugged in.
        Dialog::setPlatform({});
        engine::Director::destroyInstance();
    }

    // What cannot be shown fails on the next frame.
    static void nextFrame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    void complete(int error, ValueMap result) {
        // The callback is copied out first, because one that shows another dialog could make the
        // vector grow and move the original during the call.
        WebDialog::Callback callback = _shown->back().complete;
        callback(error, result);
    }

    engine::AutoreleasePool _pool;
    // Shared with the presenter, which adds an entry for each dialog it is asked to show.
    std::shared_ptr<std::vector<FakePresenter::Shown>> _shown = std::make_shared<std::vector<FakePresenter::Shown>>();
};

TEST_F(DialogsTest, a_request_dialog_sends_its_params_with_the_data_as_json) {
    RequestDialogBuilder::create()
        ->setMessage("Free coins!")
        ->setTitle("Send a gift")
        ->setFilters("app_users")
        ->setTo(Ids{"100", "200"})
        ->setActionType("send")
        ->setObjectId("55")
        ->setType(10001)
        ->setData("amount", Value(500))
        ->build()
        ->show();

    ASSERT_EQ(_shown->size(), 1u);
    const FakePresenter::Shown& shown = _shown->back();
    EXPECT_EQ(shown.dialog, "apprequests");
    // A copy, so that data can be checked on its own and then taken out of the comparison with the
    // other parameters.
    ValueMap params = shown.params;
    ValueMap data;
    // The text is parsed back because the order of keys in JSON should not matter here.
    ASSERT_TRUE(vorn::utils::JsonUtils::parse(params["data"].asString(), data));
    // The type is not a parameter of its own; it travels inside data under _t, next to what
    // setData added.
    EXPECT_EQ(data, (ValueMap{{"_t", Value(10001)}, {"amount", Value(500)}}));
    params.erase("data");
    EXPECT_EQ(params, (ValueMap{{"message", Value("Free coins!")},
                                {"title", Value("Send a gift")},
                                {"filters", Value("app_users")},
                                {"to", Value("100,200")},
                                {"action_type", Value("send")},
                                {"object_id", Value("55")}}));
}

TEST_F(DialogsTest, a_request_dialog_without_data_still_sends_an_empty_map_and_setters_replace) {
    RequestDialogBuilder* builder = RequestDialogBuilder::create();
    // The second call must win: the recipient is "2" and not "1,2".
    builder->setTo("1")->setTo("2");
    builder->build()->show();
    EXPECT_EQ(_shown->back().params, (ValueMap{{"to", Value("2")}, {"data", Value("{}")}}));
}

TEST_F(DialogsTest, the_request_dialog_reads_the_request_id_and_recipients_in_index_order) {
    // Serves as the expected outcome and as the record of a call; a recorded row leaves its result
    // map empty.
    struct Row {
        int error;
        ValueMap result;
        std::string requestId;
        Ids recipients;
    };
    // Recipients are read from to[0] upwards until an index is missing. In the second row to[1] is
    // absent, so 300 under to[2] is not reached. The last row has a number as recipient, which
    // becomes the text "12", and no request id, which becomes an empty text.
    const Row rows[] = {
        {0, {{"request", Value("77")}, {"to[1]", Value("200")}, {"to[0]", Value("100")}}, "77", {"100", "200"}},
        {0, {{"request", Value("78")}, {"to[0]", Value("100")}, {"to[2]", Value("300")}}, "78", {"100"}},
        {4, {}, "", {}},
        {0, {{"to[0]", Value(12)}}, "", {"12"}},
    };
    for (const Row& row : rows) {
        std::vector<Row> calls;
        RequestDialogBuilder::create()
            ->setCallback([&calls](int error, const std::string& id, const Ids& recipients) {
                calls.push_back({error, {}, id, recipients});
            })
            ->build()
            ->show();
        complete(row.error, row.result);
        // One completion must give exactly one call; the entries below are read by index, so the
        // test stops if there is none.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].error, row.error);
        EXPECT_EQ(calls[0].requestId, row.requestId);
        EXPECT_EQ(calls[0].recipients, row.recipients) << row.requestId;
    }
}

TEST_F(DialogsTest, a_feed_dialog_sends_its_params_and_reads_the_post_id) {
    std::vector<std::string> posts;
    FeedDialogBuilder* builder = FeedDialogBuilder::create();
    builder->setName("n")->setLink("l")->setPicture("p")->setCaption("c")->setDescription("d")->setTo("9");
    builder->setCallback([&posts](int error, const std::string& postId) {
        posts.push_back(std::to_string(error) + ":" + postId);
    });
    builder->build()->show();
    EXPECT_EQ(_shown->back().dialog, "feed");
    EXPECT_EQ(_shown->back().params, (ValueMap{{"name", Value("n")}, {"link", Value("l")}, {"picture", Value("p")},
                                               {"caption", Value("c")}, {"description", Value("d")}, {"to", Value("9")}}));
    complete(0, {{"post_id", Value("9_1")}});
    // The same builder makes a second dialog with its callback still set. It fails with error 2
    // and an empty result, so the post id is empty and the record reads "2:".
    builder->build()->show();
    complete(2, {});
    EXPECT_EQ(posts, (std::vector<std::string>{"0:9_1", "2:"}));
}

TEST_F(DialogsTest, a_shown_dialog_lives_until_its_one_completion_even_without_a_callback) {
    WebDialog* dialog = WebDialog::create("feed", {}, nullptr);
    dialog->show();
    // Drops the pool's reference to the dialog. From here the list of dialogs in flight is what
    // keeps it alive until the completion.
    _pool.clear();
    ASSERT_EQ(WebDialog::getDialogsInFlight().size(), 1u);
    EXPECT_EQ(WebDialog::getDialogsInFlight().at(0), dialog);
    complete(0, {});
    EXPECT_TRUE(WebDialog::getDialogsInFlight().empty());

    int calls = 0;
    WebDialog::create("feed", {}, [&calls](int, ValueMap&) { ++calls; })->show();
    complete(0, {});
    // The recorded callback can still be called after its dialog has finished, and this must
    // neither crash nor reach the handler again.
    complete(0, {});
    EXPECT_EQ(calls, 1) << "a second completion must be ignored";
}

TEST_F(DialogsTest, without_a_presenter_the_dialog_completes_on_the_next_frame_with_an_error) {
    WebDialog::setPlatform(nullptr);
    std::string result = "none";
    FeedDialogBuilder::create()
        ->setCallback([&result](int error, const std::string& postId) { result = std::to_string(error) + postId; })
        ->build()
        ->show();
    // The error must not arrive inside show, so that a caller can finish its own work before the
    // callback runs.
    EXPECT_EQ(result, "none");
    nextFrame();
    // The post id is empty on failure, so the text is the bare error number.
    EXPECT_EQ(result, std::to_string(WebDialog::ERROR_NOT_SHOWN));
    EXPECT_TRUE(WebDialog::getDialogsInFlight().empty());
}

struct ShareRecord {
    std::vector<ValueMap> links;
    std::vector<ValueMap> actions;
    // Kept so that a test can answer the share dialog presented last.
    DialogPlatform::Callback last;
};

// The record is held by reference and must outlive the platform's use; the answer to canPresent is
// copied in.
DialogPlatform recordingPlatform(ShareRecord& record, bool available) {
    DialogPlatform platform;
    platform.canPresentShareDialog = [available] { return available; };
    platform.presentShareDialog = [&record](ShareDialogParams* params, const DialogPlatform::Callback& callback) {
        // The values are copied at the moment of presenting, so later changes to the parameters do
        // not alter the record.
        record.links.push_back(params->getValue().asValueMap());
        record.last = callback;
    };
    platform.presentShareActionDialog = [&record](OpenGraphActionShareDialogParams* params,
                                                  const DialogPlatform::Callback& callback) {
        record.actions.push_back(params->getValue().asValueMap());
        record.last = callback;
    };
    return platform;
}

TEST_F(DialogsTest, a_link_share_sets_all_five_keys_and_passes_the_result_on) {
    ShareRecord record;
    Dialog::setPlatform(recordingPlatform(record, true));
    // Both kinds of share dialog are answered by the one canPresentShareDialog function.
    EXPECT_TRUE(Dialog::canPresent(ShareDialogParams::create()));
    EXPECT_TRUE(Dialog::canPresent(OpenGraphActionShareDialogParams::create()));

    std::vector<std::string> results;
    // Empty texts are still sent as keys and not left out.
    Dialog::presentShareLink("", "", "", "", "", [&results](GraphObject* result, int error) {
        results.push_back(std::to_string(error) + " " + std::to_string(result->getBool("didCancel")));
    });
    ASSERT_EQ(record.links.size(), 1u);
    EXPECT_EQ(record.links[0], (ValueMap{{"link", Value("")}, {"name", Value("")}, {"caption", Value("")},
                                         {"description", Value("")}, {"picture", Value("")}}));
    // The platform answers with error 3 and a result; both reach the callback, recorded as "3 1",
    // where 1 is didCancel.
    record.last(GraphObject::create(Value(ValueMap{{"didCancel", Value(true)}})), 3);
    EXPECT_EQ(results, (std::vector<std::string>{"3 1"}));
}

TEST_F(DialogsTest, an_action_share_sends_the_action_as_the_same_json_text_every_time) {
    ShareRecord record;
    // The platform says no here, yet the calls to present below still reach it: asking first is
    // left to the caller.
    Dialog::setPlatform(recordingPlatform(record, false));
    EXPECT_FALSE(Dialog::canPresent(OpenGraphActionShareDialogParams::create()));

    OpenGraphActionShareDialogParams* params = OpenGraphActionShareDialogParams::create();
    params->setActionType("kelvo:win");
    OpenGraphAction* action = OpenGraphAction::create();
    // The quotation marks inside the value must be escaped in the JSON text and survive the way
    // back.
    action->set("machine", "http://x/\"m\"");
    action->setTags({"100"});
    params->setAction(action);

    Dialog::present(params, nullptr);
    // The first call replaced the action in the parameters by its JSON text. The second must send
    // that text as it is; encoding it again would wrap it in another pair of quotes.
    Dialog::present(params, nullptr);

    ASSERT_EQ(record.actions.size(), 2u);
    const Value sent = record.actions[0].at("action");
    ASSERT_EQ(sent.getType(), Value::Type::STRING);
    EXPECT_EQ(vorn::utils::JsonUtils::parse(sent.asString()), action->getValue());
    EXPECT_EQ(record.actions[1].at("action"), sent);
    EXPECT_EQ(params->get("action"), sent) << "the parameters hold the text afterwards";
    EXPECT_EQ(record.actions[0].at("actionType"), Value("kelvo:win"));
}

TEST_F(DialogsTest, without_a_platform_no_share_dialog_is_offered_or_shown) {
    // The fixture plugs in a presenter for web dialogs but no share platform, so nothing can be
    // offered.
    EXPECT_FALSE(Dialog::canPresent(ShareDialogParams::create()));
    std::vector<int> errors;
    Dialog::present(ShareDialogParams::create(), [&errors](GraphObject* result, int error) {
        EXPECT_EQ(result, nullptr);
        errors.push_back(error);
    });
    // Failing without a callback must also get through the next frame; the single recorded error
    // belongs to the first call.
    Dialog::present(OpenGraphActionShareDialogParams::create(), nullptr);
    nextFrame();
    EXPECT_EQ(errors, (std::vector<int>{Dialog::ERROR_NOT_SHOWN}));
}

} // namespace
