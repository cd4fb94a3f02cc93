/*
 * Checks what crosses between the C++ social classes and their Java counterparts, in both
 * directions. A test sends through Request, WebDialog, Dialog or Twitter, reads back the lines the
 * Java side recorded, and runs engine frames until the callback has been heard. Recorded requests
 * and dialogs begin with a code, and a reply finds its callback by that code. Callbacks write into
 * locals of the test, so each test waits for its answers before it ends.
 */
#include "SocialJvm.h"

#include "social/Dialog.h"
#include "social/GraphObject.h"
#include "social/OpenGraphAction.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/Request.h"
#include "social/Session.h"
#include "social/WebDialog.h"
#include "social/android/RequestAndroid.h"
#include "social/twitter/Twitter.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::JniHelper;
using vorn::facebook::GraphObject;
using vorn::facebook::Request;
using vorn::jni::RequestAndroid;

// Empty text gives no lines, and a newline at the end adds no empty one, so the size of the result
// is the number of recorded calls.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// The calls our Java Request class received since the test began, as
// "code|method|path|params".
std::vector<std::string> requestCalls() {
    return lines(JniHelper::callStaticStringMethod("com/vorn/facebook/Request", "calls"));
}

// Takes the number before the first bar, so "12|1|bridge/probe|{}" gives 12. A line that does not
// start with a number makes stoll throw and fails the test.
int64_t codeOf(const std::string& call) {
    return std::stoll(call.substr(0, call.find('|')));
}

// Filled by recordInto. The count shows a callback that ran twice, and the error starts at -1 so
// that a reply with code 0 differs from no reply.
struct Reply {
    int calls = 0;
    int error = -1;
    engine::Value result;
};

// The callback keeps the bare pointer, so the Reply has to outlive the request. A missing result
// is stored as the null value.
Request::Callback recordInto(Reply* reply) {
    return [reply](int error, GraphObject* result) {
        ++reply->calls;
        reply->error = error;
        reply->result = result ? result->getValue() : engine::Value();
    };
}

// Our Java classes stand where the platform's would; this thread is the
// engine thread. The bridge must have started (a start-up report) before
// it carries requests.
class AndroidBridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance();
        // Reset comes before the start, so no session is active and the one waited for below must
        // come from this test's own start-up report.
        resetSocialState();
        vorn::facebook::Session::start();
        ASSERT_TRUE(runFramesUntil([] { return vorn::facebook::Session::getActiveSession() != nullptr; }));
        // Drops whatever was recorded during start-up, so the tests can count calls from zero.
        JniHelper::callStaticVoidMethod("com/vorn/facebook/Request", "clearCalls");
    }
    void TearDown() override {
        // Replies still on their way go with the director's queue.
        vorn::facebook::Session::destroyAllSessions();
        engine::Director::destroyInstance();
    }

    // Takes the autoreleased requests and dialogs the tests create. As a member it is destroyed
    // after TearDown has ended the sessions and the director.
    engine::AutoreleasePool pool;
};

TEST_F(AndroidBridge, params_arrive_as_a_bundle_of_text_forms_string_arrays_and_nested_bundles) {
    engine::ValueMap nested;
    nested["x"] = 1;
    engine::ValueMap params;
    params["i"] = 3;
    params["b"] = true;
    params["d"] = 0.5;
    params["f"] = 1.5f;
    params["v"] = engine::ValueVector{engine::Value("a"), engine::Value("b")};
    params["m"] = nested;
    // A map inside a list takes another path than the map under "m": that one becomes a nested
    // bundle, while this one has no text form and turns into an empty string.
    params["mixed"] = engine::ValueVector{engine::Value("p"), engine::Value(nested), engine::Value(7)};
    params["none"] = engine::Value();
    Request::create("bridge/probe", params, Request::POST, nullptr)->execute();

    const std::vector<std::string> calls = requestCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The code in front is cut off because its value depends on the requests sent before. What
    // stays is POST as 1, the path and the bundle: a double is written with more decimals than a
    // float, and the null value becomes empty text.
    EXPECT_EQ(calls[0].substr(calls[0].find('|')),
              "|1|bridge/probe|{b=true, d=0.5000000000000000, f=1.5000000, i=3, m={x=1}, mixed=[p, , 7], none=, v=[a, b]}");
}

TEST_F(AndroidBridge, codes_count_up_per_request_and_each_reply_reaches_only_its_own_callback_once) {
    Reply first;
    Reply second;
    Request::create("bridge/first", {}, Request::GET, recordInto(&first))->execute();
    Request::create("bridge/second", {}, Request::GET, recordInto(&second))->execute();
    Request::create("bridge/unanswered", {}, Request::GET, nullptr)->execute();
    const std::vector<std::string> calls = requestCalls();
    ASSERT_EQ(calls.size(), 3u);
    const int64_t code = codeOf(calls[0]);
    // Compared with the first code and not with fixed numbers, since the count need not start
    // afresh for each test.
    EXPECT_EQ(codeOf(calls[1]), code + 1);
    EXPECT_EQ(codeOf(calls[2]), code + 2) << "a request without a callback still takes a code";

    // A reply to a code the bridge never sent changes nothing.
    RequestAndroid::onRequestComplete(code + 1000, 0, "", "{}");
    EXPECT_EQ(first.calls + second.calls, 0);

    // Answers the second request before the first, to show that replies are matched by code and
    // not by order.
    RequestAndroid::onRequestComplete(code + 1, 7, "", "not json");
    // No frame has run since the reply, so the callback is called inside onRequestComplete itself.
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.error, 7);
    EXPECT_TRUE(second.result.isNull()) << "a reply that is not JSON wraps the null value";
    EXPECT_EQ(first.calls, 0);

    // The Java side's own replies arrive too: with no one signed in, the stand-in refuses.
    ASSERT_TRUE(runFramesUntil([&] { return first.calls > 0 && Request::getRequestsInFlight().empty(); }))
        << "a request, with or without a callback, never left the in-flight list";
    EXPECT_EQ(first.error, 401);
    // The refusal has a code of its own inside the body, apart from the 401 reported as the error,
    // and both come through.
    EXPECT_EQ(first.result.asValueMap().at("error").asValueMap().at("code").asInt(), 190);
    // The Java side also answers the second request by itself, although the reply above has used
    // up its code. These frames let that late answer arrive.
    for (int frame = 0; frame < 20; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    EXPECT_EQ(second.calls, 1) << "a second completion of a code reached its callback";
}

TEST_F(AndroidBridge, a_tweet_issued_while_one_waits_takes_over_and_the_first_caller_is_never_called) {
    std::vector<std::string> heard;
    // Sets the result the Java side will report, so the answer can be recognised by its 5.
    JniHelper::callStaticVoidMethod("com/vorn/twitter/Twitter", "setNextResult", 5);
    vorn::twitter::Twitter::tweet("first", [&](int result) { heard.push_back("first:" + std::to_string(result)); });
    vorn::twitter::Twitter::tweet("second", [&](int result) { heard.push_back("second:" + std::to_string(result)); });
    ASSERT_TRUE(runFramesUntil([&] { return !heard.empty(); }));
    // The wait above stops at the first answer, so further frames are run in which a late call to
    // the first callback would show.
    for (int frame = 0; frame < 20; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Only the callback registered last is heard, and it is heard once.
    EXPECT_EQ(heard, std::vector<std::string>{"second:5"});
    EXPECT_EQ(lines(JniHelper::callStaticStringMethod("com/vorn/twitter/Twitter", "calls")).back(), "second");
}

} // namespace

namespace {

// Dialog lines have the form "code|kind|params", so codeOf reads them as well.
std::vector<std::string> dialogCalls() {
    return lines(JniHelper::callStaticStringMethod("com/vorn/facebook/Dialog", "calls"));
}

TEST_F(AndroidBridge, web_dialogs_count_their_own_codes_and_a_result_that_is_not_an_object_reads_empty) {
    std::vector<engine::ValueMap> results;
    // The result is passed as a map that may be changed, so the error is stored in it and each
    // answer makes one entry. Both dialogs share this callback, and entries stand in order of
    // arrival.
    const vorn::facebook::WebDialog::Callback record = [&](int error, engine::ValueMap& result) {
        result["error"] = error;
        results.push_back(result);
    };
    // The text is valid JSON but an array, where a dialog result is expected to be an object.
    JniHelper::callStaticVoidMethod("com/vorn/facebook/WebDialog", "setNextResult", 4, std::string("[1,2]"));
    vorn::facebook::WebDialog::create("feed", {}, record)->show();
    // Sent between the two dialogs on purpose: with one counter for both kinds, the dialog codes
    // would lie 2 apart and not 1.
    Request::create("bridge/probe", {}, Request::GET, nullptr)->execute();
    vorn::facebook::WebDialog::create("feed", {}, record)->show();
    ASSERT_TRUE(runFramesUntil([&] { return results.size() == 2; }));

    // The only key is the one the callback added, so the array became an empty map while the error
    // 4 was kept.
    EXPECT_EQ(results[0], (engine::ValueMap{{"error", engine::Value(4)}}));
    // The result set above served the first dialog only. The second one gets the ordinary success
    // with a post id.
    EXPECT_EQ(results[1].at("error").asInt(), 0);
    EXPECT_FALSE(results[1].at("post_id").asString().empty());
    const std::vector<std::string> shown =
        lines(JniHelper::callStaticStringMethod("com/vorn/facebook/WebDialog", "calls"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(codeOf(shown[1]), codeOf(shown[0]) + 1) << "the request between the two took a dialog code";
}

TEST_F(AndroidBridge, a_cancelled_share_reports_its_flag_empty_texts_and_the_error_as_delivered) {
    // The flag for cancelled, two empty texts and the error 9, each of which is looked for in the
    // result below.
    JniHelper::callStaticVoidMethod("com/vorn/facebook/Dialog", "setNextResult", true, std::string(),
                                    std::string(), 9);
    // The cast gives the null pointer its type, so it is the share dialog that is asked about.
    ASSERT_TRUE(vorn::facebook::Dialog::canPresent(static_cast<vorn::facebook::ShareDialogParams*>(nullptr)));
    int error = -1;
    engine::Value result;
    vorn::facebook::Dialog::presentShareLink("http://127.0.0.1/kelvo", "", "", "", "",
                                             [&](GraphObject* shared, int code) {
                                                 error = code;
                                                 result = shared->getValue();
                                             });
    // The error starts at -1, so any other value means the callback has run and the result is
    // filled too.
    ASSERT_TRUE(runFramesUntil([&] { return error != -1; }));
    EXPECT_EQ(error, 9);
    // All three keys are present even for a cancelled share, with empty texts where there is
    // nothing to tell.
    EXPECT_EQ(result, engine::Value(engine::ValueMap{{"didCancel", engine::Value(true)},
                                                     {"completionGesture", engine::Value("")},
                                                     {"postId", engine::Value("")}}));
    // Arguments left empty are still sent, as empty texts under their keys.
    EXPECT_EQ(dialogCalls().back().substr(dialogCalls().back().find('|')),
              "|share|{caption=, description=, link=http://127.0.0.1/kelvo, name=, picture=}");

    // The same question was answered with true above, so this shows that the Java side is asked
    // again each time.
    JniHelper::callStaticVoidMethod("com/vorn/facebook/Dialog", "setCanPresent", false);
    EXPECT_FALSE(vorn::facebook::Dialog::canPresent(static_cast<vorn::facebook::ShareDialogParams*>(nullptr)));
}

TEST_F(AndroidBridge, an_open_graph_action_is_sent_as_the_same_json_text_every_time) {
    vorn::facebook::OpenGraphAction* action = vorn::facebook::OpenGraphAction::create();
    action->setTags({"100002"});
    action->set("game", "kelvo");
    vorn::facebook::OpenGraphActionShareDialogParams* params = vorn::facebook::OpenGraphActionShareDialogParams::create();
    params->setActionType("kelvo:win");
    params->setAction(action);
    params->retain(); // past the frames below
    int completions = 0;
    // The same parameters are presented twice without being rebuilt, so a first send that altered
    // them would show in the second text.
    for (int time = 0; time < 2; ++time) {
        vorn::facebook::Dialog::present(params, [&](GraphObject*, int) { ++completions; });
    }
    ASSERT_TRUE(runFramesUntil([&] { return completions == 2; }));

    const std::vector<std::string> calls = dialogCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(codeOf(calls[1]), codeOf(calls[0]) + 1);
    // Only the code may differ between the two lines, so it is cut off before they are compared.
    const std::string sent = calls[0].substr(calls[0].find('|'));
    EXPECT_EQ(calls[1].substr(calls[1].find('|')), sent);
    EXPECT_NE(sent.find("|openGraphAction|{action={"), std::string::npos) << sent;
    EXPECT_NE(sent.find("\"tags\":[\"100002\"]"), std::string::npos) << sent;
    // The parameters hold the action as JSON text and not as a map, which is why both sends carry
    // the same characters.
    EXPECT_EQ(params->get("action").getType(), engine::Value::Type::STRING);
    params->release();
}

// A Java side that throws took nothing: the caller hears of it once, on a later frame.
TEST_F(AndroidBridge, a_call_the_java_side_throws_on_ends_once_on_a_later_frame_as_not_sent) {
    // One way into Java per row. The name is the one failNext is told to fail, and send reduces
    // each class's callback to the error alone, so one loop can check them all.
    struct Row {
        const char* call;
        std::function<void(std::function<void(int)>)> send;
    };
    const std::vector<Row> rows = {
        {"Request.request",
         [](std::function<void(int)> heard) {
             Request::create("bridge/probe", {}, Request::GET, [heard](int error, GraphObject*) { heard(error); })
                 ->execute();
         }},
        {"WebDialog.show",
         [](std::function<void(int)> heard) {
             vorn::facebook::WebDialog::create("feed", {}, [heard](int error, engine::ValueMap&) { heard(error); })
                 ->show();
         }},
        {"Dialog.presentShareDialog",
         [](std::function<void(int)> heard) {
             vorn::facebook::Dialog::presentShareLink("http://127.0.0.1/kelvo", "", "", "", "",
                                                      [heard](GraphObject*, int error) { heard(error); });
         }},
        {"Twitter.tweet", [](std::function<void(int)> heard) { vorn::twitter::Twitter::tweet("lost", heard); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        // Set directly before the send, so the failure meets this row's call and no other.
        JniHelper::callStaticVoidMethod("com/vorn/facebook/CallFailures", "failNext", std::string(row.call));
        std::vector<int> heard;
        row.send([&heard](int error) { heard.push_back(error); });
        EXPECT_TRUE(heard.empty()) << "answered inside the call that sent it";
        ASSERT_TRUE(runFramesUntil([&] { return !heard.empty(); })) << "never answered";
        // Frames after the first answer, in which a second one would be counted.
        for (int frame = 0; frame < 10; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
        ASSERT_EQ(heard.size(), 1u);
        // Codes below zero are kept for calls that never left, apart from the zero and positive
        // codes that replies carry in the tests above.
        EXPECT_LT(heard.front(), 0) << "not sent";
    }
}

} // namespace
