// Requests and dialogs that cannot be sent still complete, with an error, but
// on a later frame: a screen that starts one while it builds itself must not
// have its callback run before the call returns.
#include "social/AppRequests.h"
#include "social/Dialog.h"
#include "social/Facebook.h"
#include "social/FeedDialogBuilder.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/Request.h"
#include "social/RequestDialogBuilder.h"
#include "social/WebDialog.h"
#include "social/android/AndroidPlatform.h"
#include "social/android/TwitterAndroid.h"
#include "social/twitter/Twitter.h"

#include "SocialFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vorn::facebook;

// Counts calls apart from the error, so a completion that never comes and one that comes twice can
// both be told from a correct one. Only the last error is kept.
struct Completion {
    int calls = 0;
    int error = 0;
    void operator()(int reported) {
        ++calls;
        error = reported;
    }
};

using Start = std::function<void(Completion&)>;

void requestForMe(Completion& done) {
    // The callback holds a reference to the caller's Completion, which must therefore stay alive
    // through the frames that follow. The other starters here do the same.
    Request::requestForMe([&done](int error, GraphUser*) { done(error); })->execute();
}

void fetchScores(Completion& done) {
    Facebook::getInstance()->fetchScores([&done](int error, const engine::Vector<GraphScore*>&) { done(error); });
}

void requestDialog(Completion& done) {
    RequestDialogBuilder::create()
        ->setTo("200")
        ->setCallback([&done](int error, const std::string&, const std::vector<std::string>&) { done(error); })
        ->build()
        ->show();
}

void linkShare(Completion& done) {
    // The dialog callbacks take the result first and the error second, the reverse of the request
    // callbacks.
    Dialog::presentShareLink("http://x", "", "", "", "", [&done](GraphObject*, int error) { done(error); });
}

void actionShare(Completion& done) {
    Dialog::present(OpenGraphActionShareDialogParams::create(), [&done](GraphObject*, int error) { done(error); });
}

class UnsentCompletionTest : public SocialFixture {
protected:
    void TearDown() override {
        Facebook::destroyInstance();
        AppRequests::destroyInstance();
        // The platform layers are static and one test installs a real one, so all three are
        // unplugged here to keep it out of later tests.
        Request::setPlatform(nullptr);
        WebDialog::setPlatform(nullptr);
        Dialog::setPlatform({});
        // This override replaces the base version, so the base cleanup runs only because it is
        // called here.
        SocialFixture::TearDown();
    }

    struct Row {
        const char* name;
        Start start;
        int error;
    };

    // Each row starts its operation and must hear nothing until the next frame.
    void expectCompletionOnALaterFrame(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // A fresh Completion for each row, declared outside the start call so that it is still
            // there when the later frames deliver.
            Completion done;
            row.start(done);
            EXPECT_EQ(done.calls, 0) << "completed inside the call that started it";
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            EXPECT_EQ(done.calls, 1);
            EXPECT_EQ(done.error, row.error);
            // The extra frame catches an operation that stays queued after its failure and reports
            // it again.
            engine::Director::getInstance()->mainLoop(1.0f / 60);
            EXPECT_EQ(done.calls, 1) << "completed twice";
        }
    }
};

TEST_F(UnsentCompletionTest, with_no_platform_layer_every_entry_point_fails_on_a_later_frame) {
    // Without the fake there is no executor left to take a Graph request, so those rows must fail
    // with ERROR_NOT_SENT.
    FakeGraph::unplug();
    const int notSent = Request::ERROR_NOT_SENT;
    const int notShown = WebDialog::ERROR_NOT_SHOWN;
    // The expected code belongs to the class that fails: request and feed dialogs report
    // WebDialog's error, while shares report the one from Dialog.
    expectCompletionOnALaterFrame({
        {"a Graph request", requestForMe, notSent},
        {"the player's details",
         [](Completion& done) { Facebook::getInstance()->fetchUserDetails([&done](int e, GraphUser*) { done(e); }); },
         notSent},
        {"the friends",
         [](Completion& done) {
             Facebook::getInstance()->fetchFriends([&done](int e, const engine::Vector<GraphUser*>&) { done(e); });
         },
         notSent},
        {"the score table", fetchScores, notSent},
        {"the app requests",
         [](Completion& done) {
             AppRequests::getInstance()->fetchAppRequests(
                 [&done](int e, const engine::Vector<GraphRequest*>&) { done(e); });
         },
         notSent},
        {"a request dialog", requestDialog, notShown},
        {"a feed dialog",
         [](Completion& done) {
             FeedDialogBuilder::create()->setCallback([&done](int e, const std::string&) { done(e); })->build()->show();
         },
         notShown},
        {"a link share", linkShare, Dialog::ERROR_NOT_SHOWN},
        {"an action share", actionShare, Dialog::ERROR_NOT_SHOWN},
    });
}

// The phone's layer plugged in, but the Java side not there: nothing reaches it.
TEST_F(UnsentCompletionTest, with_the_android_layer_but_no_java_side_every_entry_point_fails_on_a_later_frame) {
    // Unlike the test above, a platform layer is present here, so the failure has to be noticed
    // inside that layer and still be held back until the next frame.
    vorn::jni::installAndroidPlatform();
    expectCompletionOnALaterFrame({
        {"a Graph request", requestForMe, Request::ERROR_NOT_SENT},
        {"the score table without a session", fetchScores, Request::ERROR_NOT_SENT},
        {"a request dialog", requestDialog, WebDialog::ERROR_NOT_SHOWN},
        {"a link share", linkShare, Dialog::ERROR_NOT_SHOWN},
        {"an action share", actionShare, Dialog::ERROR_NOT_SHOWN},
        {"a tweet",
         [](Completion& done) { vorn::twitter::Twitter::tweet("a big win", [&done](int result) { done(result); }); },
         vorn::jni::TwitterAndroid::ERROR_NOT_SENT},
    });
}

} // namespace
