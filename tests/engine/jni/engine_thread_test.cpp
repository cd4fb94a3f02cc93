/*
 * Checks that tasks posted from Java threads wait in a queue until the engine runs a frame, and
 * then run on the thread that runs it. The tests post through the Java probe, drive one frame with
 * runFrame() and read back what ran with record(). The fixture fetches the Director before the
 * probe marks the current thread as the engine thread, and destroys it after each test.
 */
#include "engine/jni/JniHelper.h"
#include "engine/runtime/Director.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::JniHelper;

const char* const kProbe = "com/brontek/engine/JniProbe";

// This test thread is the engine thread: it runs the frames, and JniProbe
// counts every posted task that runs on any other thread.
class JniEngineThread : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance();
        JniHelper::callStaticVoidMethod(kProbe, "markEngineThread");
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    static void runFrame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }

    // An empty answer gives an empty vector, because getline fails at once and the loop body never
    // runs. "0:0,0:1" gives two entries.
    static std::vector<std::string> record() {
        std::vector<std::string> entries;
        std::istringstream text(JniHelper::callStaticStringMethod(kProbe, "postedRecord"));
        for (std::string entry; std::getline(text, entry, ',');) {
            entries.push_back(entry);
        }
        return entries;
    }
};

TEST_F(JniEngineThread, tasks_posted_from_java_threads_all_run_on_the_engine_thread_in_posting_order) {
    const int threads = 4;
    const int perThread = 250;
    JniHelper::callStaticVoidMethod(kProbe, "postFromThreads", threads, perThread);
    EXPECT_TRUE(record().empty()) << "a task ran before the engine thread's frame";

    runFrame();

    const std::vector<std::string> entries = record();
    EXPECT_EQ(entries.size(), static_cast<size_t>(threads * perThread));
    // The Java threads may interleave freely, so order is checked only within one thread. The text
    // before the colon picks a counter that operator[] starts at 0: the record 0:0, 1:0, 0:1
    // passes, while a record that begins with 0:1 fails.
    std::map<std::string, int> nextIndex;
    for (const std::string& entry : entries) {
        const size_t colon = entry.find(':');
        ASSERT_NE(colon, std::string::npos) << entry;
        const int index = std::stoi(entry.substr(colon + 1));
        EXPECT_EQ(index, nextIndex[entry.substr(0, colon)]++) << "out of order: " << entry;
    }
    EXPECT_EQ(nextIndex.size(), static_cast<size_t>(threads));
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "runsOffEngineThread"), 0);
}

TEST_F(JniEngineThread, a_throwing_task_is_dropped_and_the_tasks_after_it_still_run) {
    JniHelper::callStaticVoidMethod(kProbe, "postThrowing");
    JniHelper::callStaticVoidMethod(kProbe, "postFromThreads", 1, 3);
    runFrame();
    EXPECT_EQ(record(), (std::vector<std::string>{"0:0", "0:1", "0:2"}));
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
}

TEST_F(JniEngineThread, tasks_dropped_with_the_director_never_run) {
    JniHelper::callStaticVoidMethod(kProbe, "postFromThreads", 2, 5);
    // runFrame() fetches the Director anew, so a task that outlived the destroyed one would show
    // up in the record.
    engine::Director::destroyInstance();
    runFrame();
    EXPECT_TRUE(record().empty());
}

} // namespace
