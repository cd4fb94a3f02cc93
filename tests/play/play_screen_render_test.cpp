// The play screen drawn offscreen after a spin, every picture in a colour of
// its own: the reels show the symbols the cells hold, the control bar its
// panels and spin button, and the labels their letters over the panels.
// Regions of the picture are checked, not a golden image.
#include "ServerReelFixture.h"

#include "core/SpinResult.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Label.h"
#include "play/PlayScene.h"
#include "play/ReelGeometry.h"
#include "play/SlotsButtonLayer.h"
#include "play/SymbolSprite.h"
#include "state/Me.h"
#include "support/InputDriver.h"
#include "support/PictureFiles.h"
#include "support/PlayScreenPictures.h"
#include "support/Screenshot.h"

#include <functional>
#include <string>

namespace {

using engine::Color4B;
using play_screen_pictures::colourOf;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;

// One design point is one pixel.
constexpr int kShotWidth = 1920;
constexpr int kShotHeight = 1080;
constexpr float kFrame = 1.0f / 60;
// Game seconds a session may take before the test gives up on it.
constexpr float kSessionLimit = 60;
// A draw whose stop has no bonus, wild or other effect left over the cells when the session ends.
constexpr uint64_t kSeed = 1;

// A node's box on the screen, in pixels: columns left to right, rows top down.
struct PixelBox {
    int left, top, right, bottom;

    int area() const { return (right - left) * (bottom - top); }
};

PixelBox boxOf(const engine::Node& node) {
    const engine::Vec2 low = node.convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node.convertToWorldSpace(engine::Vec2(node.getContentSize()));
    return {static_cast<int>(low.x), kShotHeight - static_cast<int>(high.y), static_cast<int>(high.x),
            kShotHeight - static_cast<int>(low.y)};
}

bool sameColour(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The pixels of `box` for which `wanted` holds.
int countIn(const Screenshot& shot, const PixelBox& box, const std::function<bool(const Color4B&)>& wanted) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            count += wanted(shot.at(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Of four points halfway to each edge from the centre, how many show `colour`:
// a line drawn through the centre crosses two of them at most.
int pointsShowing(const Screenshot& shot, const PixelBox& box, const Color4B& colour) {
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    const int dx = (box.right - box.left) / 4;
    const int dy = (box.bottom - box.top) / 4;
    int showing = 0;
    for (const auto& [x, y] : {std::pair{cx - dx, cy}, {cx + dx, cy}, {cx, cy - dy}, {cx, cy + dy}}) {
        showing += sameColour(shot.at(x, y), colour) ? 1 : 0;
    }
    return showing;
}

class PlayScreenRenderTest : public ServerReelFixture {
protected:
    void SetUp() override {
        ServerReelFixture::SetUp();
        // The same draw every run: the effects of some stops cover cells when the session ends.
        engine::useSeededRandom(kSeed);
        engine::SimpleAudioEngine::getInstance()->useBackend(nullptr);
        ASSERT_TRUE(MachineFixture::load("ocean", machineText("ocean")));
        play_screen_pictures::addPlayScreenPictures();
        slots_kelvo::PlayScene* play = slots_kelvo::PlayScene::createScene(machines.back(), 7);
        ASSERT_NE(play, nullptr);
        engine::Director::getInstance()->replaceScene(play);
        scene = play;
        stepFrame();
        for (engine::Node* child : play->getChildren()) {
            bar = bar ? bar : dynamic_cast<SlotsButtonLayer*>(child);
        }
        ASSERT_NE(bar, nullptr);
        engine::NotificationCenter::getInstance()->addObserver(
            &watcher, [this](const engine::NotificationPayload&) { sessionOver = true; }, "MSG_ALLACTION_STOPPED");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
        ServerReelFixture::TearDown();
        engine::SimpleAudioEngine::end();
        engine::useSystemRandom();
    }

    // The server accepts every request; a spin report's coins are the player's after it.
    void serve() {
        for (size_t place = 0; place < library.sent.size(); ++place) {
            if (wasAnswered(place)) {
                continue;
            }
            std::string reply = R"({"code":200})";
            if (library.sent[place].route == kUpdateRoute) {
                coins += sentValue(place, "coinChange");
                reply = R"({"code":200,"coins":)" + std::to_string(coins) + "}";
            }
            library.reply(place, reply);
            answered.push_back(place);
        }
    }

    // A tap on the spin button, then frames until the session is over.
    void spin() {
        const engine::Rect box = bar->spinItem->getBoundingBox();
        const engine::Vec2 centre = bar->spinItem->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
        InputDriver().tap(centre.x, centre.y);
        for (float time = 0; time < kSessionLimit && !sessionOver; time += kFrame) {
            serve();
            stepFrame(kFrame);
        }
    }

    // On failure the picture is kept beside the test program, to be looked at.
    void keepOnFailure(const Screenshot& shot) {
        if (HasFailure()) {
            picture_files::writeFile("play_screen_after_a_spin.png",
                                     picture_files::encodePng(shot.width, shot.height, shot.rgba));
        }
    }

    SlotsButtonLayer* bar = nullptr;
    long long coins = 1000000;
    bool sessionOver = false;
    struct Watcher : engine::Ref {};
    Watcher watcher;
};

TEST_F(PlayScreenRenderTest, after_a_spin_the_screen_shows_the_reels_the_control_bar_and_the_labels) {
    spin();
    ASSERT_TRUE(sessionOver) << "the session never ended";
    ASSERT_NE(PlayScreenState::spinResult, nullptr);
    const Screenshot shot = takeScreenshot(1, kShotWidth, kShotHeight);
    ASSERT_EQ(shot.width, kShotWidth) << "no offscreen renderer";
    EXPECT_FALSE(shot.isUniform());

    // Each of the fifteen cells in the window shows the picture of the symbol it holds.
    for (int col = 0; col < slots_kelvo::ReelGeometry::COLUMNS; ++col) {
        for (int row = 1; row <= 3; ++row) {
            const slots_kelvo::SymbolSprite* cell =
                PlayScreenState::reelSprites.at(static_cast<size_t>(slots_kelvo::ReelGeometry::cellIndex(col, row)));
            const std::string picture = cell->getPictureName();
            EXPECT_GE(pointsShowing(shot, boxOf(*cell), colourOf(picture)), 2)
                << "column " << col << " row " << row << " does not show " << picture;
        }
    }

    // The bar: its two panels, and the spin button in its normal look.
    for (int tag : {SlotsButtonLayer::TAG_TOOLBAR, SlotsButtonLayer::TAG_TITLE_BAR}) {
        auto* panel = dynamic_cast<engine::Sprite*>(bar->getChildByTag(tag));
        ASSERT_NE(panel, nullptr) << tag;
        const PixelBox box = boxOf(*panel);
        const Color4B colour = colourOf(panel->getPictureName());
        EXPECT_GT(countIn(shot, box, [&colour](const Color4B& c) { return sameColour(c, colour); }), box.area() / 10)
            << panel->getPictureName() << " does not show";
    }
    ASSERT_TRUE(bar->spinItem->isEnabled());
    EXPECT_GE(pointsShowing(shot, boxOf(*bar->spinItem), colourOf("bt_spin_nor.png")), 3);

    // The labels: letters (the fallback font's white) over their panels.
    const struct {
        const char* name;
        engine::Label* label;
    } labels[] = {{"coins", bar->coinLabel},   {"bet", bar->betLabel},     {"lines", bar->linesLabel},
                  {"total bet", bar->totalBetLabel}, {"win", bar->winLabel}, {"level", bar->levelLabel}};
    for (const auto& shown : labels) {
        ASSERT_NE(shown.label, nullptr) << shown.name;
        ASSERT_FALSE(shown.label->getString().empty()) << shown.name;
        const int letters = countIn(shot, boxOf(*shown.label),
                                    [](const Color4B& c) { return c.r > 230 && c.g > 230 && c.b > 230; });
        EXPECT_GT(letters, 20) << "the " << shown.name << " label \"" << shown.label->getString() << "\" does not show";
    }
    keepOnFailure(shot);
}

} // namespace
