/*
 * Points the controller at tips.json files and checks which text getTip returns for a key. A
 * controller reads the file once, so a test that needs another file destroys the instance and
 * takes a new one. Where several texts share a key, a random draw picks among them, and the tests
 * fix the seed where that draw matters.
 */
#include "ControllerTest.h"

#include "engine/base/Random.h"
#include "state/Tips.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

using namespace slots_kelvo;
using ::testing::AnyOf;
using ::testing::Eq;

class TipsTest : public ControllerTest {
protected:
    void TearDown() override {
        engine::useSystemRandom();
        engine::FileUtils::getInstance()->setSearchPaths({});
        ControllerTest::TearDown();
    }
    void useTipsFolder(const std::string& folderPath) {
        engine::FileUtils::getInstance()->setSearchPaths({folderPath});
    }
    void writeTips(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a parse can open it.
        std::ofstream(folder.path() + "tips.json") << text;
        useTipsFolder(folder.path());
    }
};

TEST_F(TipsTest, fixture_tips_come_from_their_key) {
    engine::useSeededRandom(1);
    useTipsFolder(KELVO_FIXTURES_DIR);
    controller->parseTips();

    EXPECT_EQ(controller->getTip("vegas"), "Neon wilds pay double on every line they complete.");
    EXPECT_THAT(controller->getTip("oz"),
                AnyOf(Eq("Follow the emerald road: three bonus symbols open the bonus game."),
                      Eq("The wild spell turns a whole reel wild.")));
    EXPECT_EQ(controller->getTip("ocean"), "");
    EXPECT_EQ(controller->getTip("atlantis"), "");

    std::set<std::string> seen;
    // Four distinct texts in 200 draws show that more than one or two can be reached; the fixed
    // seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        seen.insert(controller->getTip("common"));
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TipsTest, the_file_is_read_once_per_process) {
    writeTips(R"({"common": ["first"]})");
    controller->parseTips();
    writeTips(R"({"common": ["second"]})");
    controller->parseTips();
    EXPECT_EQ(controller->getTip("common"), "first");
}

TEST_F(TipsTest, broken_or_odd_files_give_empty_tips_without_failing) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"{\"common\": [\"cut", ""},
        {"[\"common\"]", ""},
        {R"({"common": "not a list"})", ""},
        {R"({"common": [1, null, "kept", {"a": 1}]})", "kept"},
    };
    for (const auto& [text, tip] : cases) {
        writeTips(text);
        controller->parseTips();
        EXPECT_EQ(controller->getTip("common"), tip) << text;
        // Without a new controller the next file would be ignored, and every row would see the
        // result of the first.
        slots_kelvo::SlotsController::destroyInstance();
        controller = slots_kelvo::SlotsController::getInstance();
    }
}

TEST_F(TipsTest, tip_before_reading_is_empty) {
    EXPECT_EQ(controller->getTip("common"), "");
}

// The magnitude keeps negative draws in range: -7 gives 7, and 7 modulo 3 is 1. INT32_MIN has no
// positive counterpart in 32 signed bits, so its magnitude needs a wider or unsigned type.
TEST(TipsRecord, draw_selects_by_magnitude_modulo_count) {
    const struct {
        int32_t draw;
        size_t count;
        size_t index;
    } cases[] = {
        {7, 3, 1}, {-7, 3, 1}, {0, 3, 0}, {INT32_MAX, 2, 1},
        // |INT32_MIN| is 2^31, which leaves 2 modulo 3.
        {INT32_MIN, 3, 2}, {INT32_MIN, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tips::indexForDraw(c.draw, c.count), c.index) << c.draw << " of " << c.count;
    }
}

TEST_F(TipsTest, one_text_is_returned_without_a_draw_and_more_texts_use_the_controller_draw) {
    engine::useSeededRandom(42);
    const int32_t firstDraw = static_cast<int32_t>(engine::nextRandom());

    Tips* tips = new Tips();
    tips->texts = {"only"};
    engine::useSeededRandom(42);
    EXPECT_EQ(tips->getTip(), "only");
    // Seed 42 was set again just before getTip, so this value equals firstDraw only if getTip took
    // nothing from the generator.
    EXPECT_EQ(static_cast<int32_t>(engine::nextRandom()), firstDraw);

    tips->texts = {"a", "b", "c", "d", "e"};
    engine::useSeededRandom(42);
    EXPECT_EQ(tips->getTip(), tips->texts[Tips::indexForDraw(firstDraw, 5)]);
    tips->release();
}
