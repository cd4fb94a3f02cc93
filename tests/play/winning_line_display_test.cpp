/*
 * Shows hand-made spin results on a reel scene and checks which lines, frames and sounds appear at
 * which second. A test posts its SpinResult with MSG_DRAW_LINE and steps the frames itself, so the
 * display's time moves only as the test says. What is shown is read back from the layer's own
 * nodes: the line node is drawn into a fresh context, and the frames are the children of the
 * stencil node. Results are reference counted, and the tests drop their own reference at different
 * moments to see that the layer's is enough.
 */
#include "ReelFixture.h"

#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawContext.h"
#include "engine/nodes/DrawNode.h"
#include "play/DrawLineNode.h"
#include "play/SymbolLineLayer.h"
#include "play/SymbolSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using slots_kelvo::PlayScreenState;
using slots_kelvo::ScoredLine;
using slots_kelvo::SpinResult;
using slots_kelvo::SymbolLineLayer;

// A quarter of a second is exact in binary, so sums of it reach 3, 4 or 12 exactly and times can
// be compared with ==.
constexpr float kFrame = 0.25f;

// One winning line to be made: pattern has an entry per reel, and count is the length of the run,
// from reel 0 up or, when reversed, from the last reel down. A reversed run of 2 is reels 4 and 3.
struct LineCase {
    std::vector<int> pattern;
    int count;
    bool reversed = false;
    int wildCount = 0;
};

// The reels of "ocean" with the line layer over them; results made by the test.
class WinningLineDisplayTest : public ReelFixture {
protected:
    void SetUp() override {
        ReelFixture::SetUp();
        enter("ocean");
        lines = SymbolLineLayer::create();
        ASSERT_NE(lines, nullptr);
        scene->addChild(lines, 5, 104);
        watcher = engine::Node::create();
        // The watcher is added to no parent, so the test holds its own reference until TearDown.
        watcher->retain();
        engine::NotificationCenter::getInstance()->addObserver(
            watcher, [this](const engine::NotificationPayload&) { finishedAt.push_back(elapsed); },
            "MSG_FINISH_ONE_CIRCLE_DRAW_LINE");
        stepFrame();
    }
    void TearDown() override {
        // The observer captures this and is found by the watcher's pointer, so it must go before
        // the watcher is released.
        engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
        watcher->release();
        engine::SimpleAudioEngine::end();
        ReelFixture::TearDown();
    }

    // A new result (one reference for the caller) holding the lines.
    static SpinResult* resultWith(const std::vector<LineCase>& lines) {
        auto* result = new SpinResult();
        for (size_t i = 0; i < lines.size(); ++i) {
            auto* line = new ScoredLine();
            line->pattern = lines[i].pattern;
            line->count = lines[i].count;
            line->reversed = lines[i].reversed;
            line->wildCount = lines[i].wildCount;
            line->color = {static_cast<int>(40 * i), 200, 255};
            result->scoredLines.push_back(line);
        }
        return result;
    }
    void show(SpinResult* result) {
        // The clock is reset first because the display makes its first tick during the post, which
        // ticks() notes as second 0.
        elapsed = 0;
        engine::NotificationCenter::getInstance()->postNotification("MSG_DRAW_LINE", result);
    }
    // What the display shows: "-" for nothing, else the lines drawn, each as
    // its number (1 up) in the result, and the columns framed.
    std::string shown(const SpinResult& result) const {
        engine::DrawContext context{engine::AffineTransform::IDENTITY};
        lines->drawLineNode->draw(context);
        if (context.getPrimitives().empty()) {
            return "-";
        }
        std::ostringstream out;
        // A line over five reels is four segments, so each step of four primitives begins a new
        // line. Its start is matched with the first point of the result's lines, which tells them
        // apart only while a test's lines start at different points. Three lines have starts at 0,
        // 4 and 8 and print "1,2,3".
        for (size_t segment = 0; segment < context.getPrimitives().size(); segment += 4) {
            const engine::Vec2 start = context.getPrimitives()[segment].points[0];
            for (size_t i = 0; i < result.scoredLines.size(); ++i) {
                const ScoredLine::Point& point = result.scoredLines[i]->points[0];
                if (point.x == start.x && point.y == start.y) {
                    out << (segment ? "," : "") << i + 1;
                }
            }
        }
        const std::vector<int> framed = framedColumns();
        if (!framed.empty()) {
            out << " framed";
            for (int col : framed) {
                out << " " << col;
            }
        }
        return out.str();
    }
    // The columns whose cells are framed, by the inner polygons' places.
    std::vector<int> framedColumns() const {
        std::vector<int> columns;
        // Columns come out in child order, unsorted, which is how a reversed run reads 4 3 and not
        // 3 4.
        for (engine::Node* node : lines->stencilNode->getChildren()) {
            // The inner polygon starts at the cell's left edge, and its first
            // two corners lie the same inset inside the cell's width.
            const auto* inner = static_cast<engine::DrawNode*>(node);
            const std::vector<engine::Vec2>& corners = inner->getPrimitives().at(0).points;
            const float centre = inner->getPositionX() + (corners[0].x + corners[1].x) / 2;
            // A centre at 126 is column 0 and each further symbol width adds one, so 126 plus two
            // widths gives 2.
            columns.push_back(static_cast<int>(std::lround((centre - 126) / PlayScreenState::symbolSize.width)));
        }
        return columns;
    }
    // Runs `seconds` and notes what each tick of the display shows, "<seconds> <shown>".
    std::vector<std::string> ticks(const SpinResult& result, float seconds) {
        std::vector<std::string> seen;
        // Starting from 0 lets the note before the loop record the tick that show() already
        // caused. A run of 0 seconds yields just that entry.
        int lastTick = 0;
        const auto note = [&] {
            if (lines->drawLineNode->tick != lastTick) {
                lastTick = lines->drawLineNode->tick;
                std::ostringstream line;
                line << std::lround(elapsed) << " " << shown(result);
                seen.push_back(line.str());
            }
        };
        note();
        while (elapsed < seconds) {
            // Time moves before the frame, so whatever happens in a frame is stamped with the
            // frame's end.
            elapsed += kFrame;
            stepFrame(kFrame);
            note();
        }
        return seen;
    }
    static size_t soundsPlayed(const char* name) {
        auto* audio =
            static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
        size_t played = 0;
        for (const std::string& call : audio->getCalls()) {
            // Searching backwards from position 0 is a prefix test, so a call counts only if it
            // begins with playEffect and also names the file.
            played += call.rfind("playEffect", 0) == 0 && call.find(name) != std::string::npos ? 1 : 0;
        }
        return played;
    }

    SymbolLineLayer* lines = nullptr;
    engine::Node* watcher = nullptr;
    // Seconds since the last show(). Tests that step frames without adding to it leave it at 0,
    // and finishedAt then tells only how often the message came.
    float elapsed = 0;
    std::vector<float> finishedAt;
};

struct DisplayCase {
    const char* name;
    std::vector<LineCase> lines;
    float seconds;
    std::vector<std::string> ticks;
};

TEST_F(WinningLineDisplayTest, shows_all_lines_then_each_one_blinking_every_second) {
    const DisplayCase cases[] = {
        {"one line blinks with its frames from the first tick",
         {{{1, 1, 1, 1, 1}, 3}},
         6,
         {"0 1 framed 0 1 2", "1 -", "2 1 framed 0 1 2", "3 -", "4 1 framed 0 1 2", "5 -", "6 1 framed 0 1 2"}},
        {"three lines: all of them, then each for four seconds, then all again",
         {{{1, 1, 1, 1, 1}, 3}, {{0, 0, 0, 0, 0}, 4}, {{2, 2, 2, 2, 2}, 5}},
         17,
         {"0 1,2,3", "1 -", "2 1,2,3", "3 -", "4 1 framed 0 1 2", "5 -", "6 1 framed 0 1 2", "7 -",
          "8 2 framed 0 1 2 3", "9 -", "10 2 framed 0 1 2 3", "11 -", "12 3 framed 0 1 2 3 4", "13 -",
          "14 3 framed 0 1 2 3 4", "15 -", "16 1,2,3", "17 -"}},
        {"a reversed line frames its run from the last reel down",
         {{{2, 1, 0, 1, 2}, 2, true}},
         0,
         {"0 1 framed 4 3"}},
        {"a line without a run is drawn without frames",
         {{{0, 1, 2, 1, 0}, 0}},
         0,
         {"0 1"}},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share this list, so the stamp of the case before has to go.
        finishedAt.clear();
        SpinResult* result = resultWith(c.lines);
        show(result);
        EXPECT_EQ(ticks(*result, c.seconds), c.ticks);
        // The cases of 0 seconds end before the first round does. The one of 17 seconds runs far
        // past it, so a single entry also shows that the message is not repeated.
        if (c.seconds > 3) {
            EXPECT_EQ(finishedAt, std::vector<float>{3.0f}) << "the reels go on once, 3.0 s in";
        }
        // The stop makes the layer give up its reference, and the next case starts from an idle
        // display.
        engine::NotificationCenter::getInstance()->postNotification("MSG_STOP_DRAW_LINE");
        result->release();
    }
}

TEST_F(WinningLineDisplayTest, the_wild_sound_of_a_single_line_comes_from_its_third_showing_on) {
    SpinResult* result = resultWith({{{1, 1, 1, 1, 1}, 3, false, 1}});
    show(result);
    std::vector<float> soundedAt;
    size_t before = soundsPlayed("wild.mp3");
    // Showings fall on seconds 0, 2, 4 and so on, and the sound is expected with every other one
    // from the third: 4, 8 and 12. Ending at 13 takes in the last of these.
    while (elapsed < 13) {
        elapsed += kFrame;
        stepFrame(kFrame);
        if (soundsPlayed("wild.mp3") != before) {
            before = soundsPlayed("wild.mp3");
            soundedAt.push_back(elapsed);
        }
    }
    EXPECT_EQ(soundedAt, (std::vector<float>{4, 8, 12}));
    result->release();
}

TEST_F(WinningLineDisplayTest, a_column_under_the_wild_spell_gets_one_frame_round_its_three_cells) {
    PlayScreenState::wildSpellArmed = true;
    SpinResult* result = resultWith({{{0, 1, 1, 1, 1}, 2}});
    show(result);
    // The run of 2 covers columns 0 and 1: the first gets the tall frame, the second keeps a frame
    // for one cell.
    ASSERT_EQ(lines->stencilNode->getChildrenCount(), 2u);
    auto* column = dynamic_cast<engine::DrawNode*>(lines->stencilNode->getChildren().at(0));
    auto* cell = dynamic_cast<engine::DrawNode*>(lines->stencilNode->getChildren().at(1));
    ASSERT_TRUE(column && cell);
    // From the bottom cell of column 0 up over all three, 8 above the top cell.
    const slots_kelvo::SymbolSprite* bottom = PlayScreenState::reelSprites.at(3);
    // Height as drawn, after scaling. At 100 the tall frame's inside would reach 308 and the
    // single cell's 92.
    const float h = bottom->getContentSize().height * bottom->getScaleY();
    EXPECT_FLOAT_EQ(column->getPositionY(), bottom->getPositionY() - h / 2);
    EXPECT_FLOAT_EQ(column->getPrimitives()[0].points[2].y, 3 * h + 8);
    // A single cell's inside stops 8 inside its edge.
    EXPECT_FLOAT_EQ(cell->getPrimitives()[0].points[2].y, h - 8);
    engine::NotificationCenter::getInstance()->postNotification("MSG_STOP_DRAW_LINE");
    result->release();
}

TEST_F(WinningLineDisplayTest, a_stop_ends_the_display_and_hides_the_lines) {
    engine::NotificationCenter::getInstance()->postNotification("MSG_STOP_DRAW_LINE");
    EXPECT_FALSE(lines->clipNode->isVisible()) << "a stop with nothing shown hides the lines";

    SpinResult* result = resultWith({{{1, 1, 1, 1, 1}, 3}, {{0, 0, 0, 0, 0}, 3}});
    show(result);
    EXPECT_TRUE(lines->clipNode->isVisible());
    EXPECT_EQ(result->getReferenceCount(), 2u) << "the layer holds the result it shows";
    engine::NotificationCenter::getInstance()->postNotification("MSG_STOP_DRAW_LINE");
    EXPECT_EQ(result->getReferenceCount(), 1u);
    EXPECT_FALSE(lines->clipNode->isVisible());
    EXPECT_TRUE(lines->drawLineNode->groups.empty());
    const int tick = lines->drawLineNode->tick;
    // Twenty frames are 5 s, past the 3 s at which a running display reports its first round, so
    // one that kept going would show in both the tick and finishedAt.
    for (int frame = 0; frame < 20; ++frame) {
        stepFrame(kFrame);
    }
    EXPECT_EQ(lines->drawLineNode->tick, tick);
    EXPECT_TRUE(finishedAt.empty());
    result->release();
}

TEST_F(WinningLineDisplayTest, lines_go_on_reading_their_result_after_the_play_screen_let_it_go) {
    // As the bomb's re-spin does: the shown result is replaced without a stop.
    SpinResult* result = resultWith({{{1, 1, 1, 1, 1}, 3}, {{0, 0, 0, 0, 0}, 3}});
    PlayScreenState::keepSpinResult(result);
    result->release();
    show(result);
    auto* respun = new SpinResult();
    // From here on the test must not touch result: its own reference is gone and the play screen
    // keeps the new one, which leaves the layer's.
    PlayScreenState::keepSpinResult(respun);
    respun->release();
    // Forty frames are 10 s: one tick at 0 and one for each second after it make 11.
    for (int frame = 0; frame < 40; ++frame) {
        stepFrame(kFrame);
    }
    EXPECT_EQ(lines->drawLineNode->tick, 11);
    EXPECT_EQ(finishedAt.size(), 1u);
}

TEST_F(WinningLineDisplayTest, a_display_that_the_reels_stop_at_its_first_round_reads_nothing_after) {
    // The reel layer's answer to the first round may stop the display at once.
    engine::NotificationCenter::getInstance()->addObserver(
        watcher,
        [](const engine::NotificationPayload&) {
            engine::NotificationCenter::getInstance()->postNotification("MSG_STOP_DRAW_LINE");
        },
        "MSG_FINISH_ONE_CIRCLE_DRAW_LINE");
    SpinResult* result = resultWith({{{1, 1, 1, 1, 1}, 3}});
    show(result);
    // The layer now has the last reference, so the stop sent from inside the notification lets the
    // result go in the middle of a tick.
    result->release();
    // Six seconds are stepped, yet the count stays at the ticks of 0, 1, 2 and 3, the last of
    // which ends the round.
    for (int frame = 0; frame < 24; ++frame) {
        stepFrame(kFrame);
    }
    EXPECT_EQ(lines->drawLineNode->tick, 4);
    EXPECT_TRUE(lines->drawLineNode->groups.empty());
    EXPECT_EQ(lines->currentResult, nullptr);
}

} // namespace
