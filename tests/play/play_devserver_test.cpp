// One machine played end to end against the dev server (the ctest fixture's
// run, in KELVO_DEVSERVER_DIR), with the real Java side and the desktop's
// resources: the game's own start-up to the lobby, a touch on the machine,
// spins through the control bar's spin button until one wins, its lines
// drawn by the line layer, the session's end, the coin label against the
// coins the server stored, and the way back to the lobby. Only touches
// drive it; it reads the screens to know when to touch.
#include "app/DialogLayer.h"
#include "app/GameApplication.h"
#include "core/ScoredLine.h"
#include "core/SpinResult.h"
#include "dialogs/AdLayer.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/DrawContext.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "lobby/LobbyScene.h"
#include "play/DrawLineNode.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "play/SlotsButtonLayer.h"
#include "play/SymbolLineLayer.h"
#include "support/DevserverPlayer.h"
#include "support/EngineFrames.h"
#include "support/GameOnDevserver.h"
#include "support/JvmTestEnvironment.h"
#include "support/LaunchToLobby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using engine::Director;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;
using slots_kelvo::SlotsButtonLayer;
using slots_kelvo::SymbolLineLayer;

::testing::Environment* const jvm =
    ::testing::AddGlobalTestEnvironment(kelvo_test::JvmTestEnvironment::withOwnDataFolder());

// Spins enough that a machine of the catalogue pays a line in one of them.
// A session's celebrations take seconds of game time; a guard against hanging.
constexpr auto kSessionGuard = std::chrono::seconds(90);
constexpr int kSpinLimit = 60;

// Whether `node` and every ancestor are shown and it is in the running scene.
bool onScreen(const engine::Node* node) {
    const engine::Node* top = node;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        top = node;
    }
    return top == Director::getInstance()->getRunningScene();
}

// The coin amount a label shows ("1,234,567"); -1 when it shows none.
long long shownAmount(const engine::Label* label) {
    std::string digits = label ? label->getString() : std::string();
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(digits);
}

// What the line layer draws this frame: the group of lines it shows, four
// segments a line, and whether the segments start where a line of the spin
// it holds starts.
struct DrawnLines {
    int segments = 0;
    bool ofTheResult = false;
};

DrawnLines drawnLines(const SymbolLineLayer& layer) {
    DrawnLines drawn;
    if (!layer.drawLineNode || !layer.currentResult || !onScreen(layer.drawLineNode)) {
        return drawn;
    }
    engine::DrawContext context{engine::AffineTransform::IDENTITY};
    layer.drawLineNode->draw(context);
    drawn.segments = static_cast<int>(context.getPrimitives().size());
    for (const engine::DrawPrimitive& primitive : context.getPrimitives()) {
        for (const slots_kelvo::ScoredLine* line : layer.currentResult->scoredLines) {
            drawn.ofTheResult = drawn.ofTheResult || (line && !line->points.empty() &&
                                                      primitive.points[0].x == line->points[0].x &&
                                                      primitive.points[0].y == line->points[0].y);
        }
    }
    return drawn;
}

class PlayDevserverTest : public GameOnDevserver {
protected:
    void SetUp() override {
        GameOnDevserver::SetUp();
        if (IsSkipped()) {
            return;
        }
        player = std::make_unique<DevserverPlayer>();
        usePlaceholderArt();
        installPlayAndDialogs();
        countPosts("MSG_ON_SPIN_STARTED", spinStarts);
        countPosts("MSG_SPIN_SESSION_END", sessionEnds);
        countPosts("MSG_ALLACTION_STOPPED", allStopped);
        countPosts("MSG_SPIN_ABANDONED", abandoned);
    }

    // What a player closes on the play screen: a dialog, by its OK, its
    // "continue" or its close button (an offer by its close corner), and the
    // level-up panel, by its collect button; true when there was one.
    bool closeDialog() {
        engine::Node* panel = nullptr;
        Director::getInstance()->getRunningScene()->visit([&panel](engine::Node* node, const engine::AffineTransform&) {
            if (dynamic_cast<slots_kelvo::DialogLayer*>(node)) {
                panel = node;
            }
        });
        auto* play = dynamic_cast<PlayScene*>(Director::getInstance()->getRunningScene());
        engine::Node* root = panel ? panel : play ? play->getChildByTag(PlayScene::LINE_LAYER_TAG) : nullptr;
        if (!root) {
            return false;
        }
        if (dynamic_cast<const slots_kelvo::AdLayer*>(panel)) {
            return closeOffer();
        }
        engine::MenuItem* accept = nullptr;
        engine::MenuItem* close = nullptr;
        root->visit([&accept, &close](engine::Node* node, const engine::AffineTransform&) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
            auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
            if (!item || !onScreen(item)) {
                return;
            }
            const std::string picture = normal ? normal->getPictureName() : std::string();
            if (picture == "bt_ok_nor.png" || picture == "bt_new_game_unlocked_continue_nor.png" ||
                picture == "bt_collect_nor.png") {
                accept = item;
            } else if (item->getTag() == slots_kelvo::DialogLayer::CLOSE_ITEM_TAG) {
                close = item;
            }
        });
        if (accept || close) {
            touch(accept ? accept : close);
        }
        return panel || accept;
    }
    std::unique_ptr<DevserverPlayer> player;
    int spinStarts = 0;
    int sessionEnds = 0;
    int allStopped = 0;
    int abandoned = 0;
};

TEST_F(PlayDevserverTest, a_machine_played_from_the_loading_screen_until_a_win_shows_its_lines_and_the_servers_coins) {
    slots_kelvo::GameApplication application;
    slots_kelvo::LobbyScene* lobby = launchToLobby(application);
    ASSERT_NE(lobby, nullptr) << "the lobby was never reached";

    // The lobby's arrival may open dialogs (a newer version on the server): the player closes them.
    int quietFrames = 0;
    ASSERT_TRUE(runFramesUntil([this, &quietFrames] {
        quietFrames = closeDialog() ? 0 : quietFrames + 1;
        return quietFrames > 60;
    })) << "the lobby's dialogs never closed";
    engine::Widget* oz = machineEntry(lobby, "oz");
    ASSERT_NE(oz, nullptr) << "the lobby lists no \"oz\"";
    touch(oz);
    PlayScene* play = nullptr;
    ASSERT_TRUE(runFramesUntil([this, &play] {
        play = dynamic_cast<PlayScene*>(Director::getInstance()->getRunningScene());
        // The package is not on the device yet: its download is taken.
        if (engine::MenuItem* download = downloadOfferButton()) {
            touch(download);
        }
        return play != nullptr;
    })) << "the machine was never entered";
    auto* lines = dynamic_cast<SymbolLineLayer*>(play->getChildByTag(PlayScene::LINE_LAYER_TAG));
    SlotsButtonLayer* bar = nullptr;
    for (engine::Node* child : play->getChildren()) {
        bar = bar ? bar : dynamic_cast<SlotsButtonLayer*>(child);
    }
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->spinItem, nullptr);
    ASSERT_NE(bar->coinLabel, nullptr);

    // Spins until one pays a line; each session is watched frame by frame.
    int spins = 0;
    int mostSegments = 0;
    bool drawnOfTheResult = false;
    size_t winningLines = 0;
    while (winningLines == 0 && spins < kSpinLimit) {
        ASSERT_TRUE(runFramesUntil([&] { return !closeDialog() && bar->spinItem->isEnabled(); }))
            << "the spin button never came back after spin " << spins;
        const int startsBefore = spinStarts;
        const int stoppedBefore = allStopped;
        touch(bar->spinItem);
        ASSERT_TRUE(runFramesUntil([&] { return spinStarts > startsBefore; })) << "spin " << spins + 1 << " never started";
        ++spins;
        ASSERT_TRUE(runFramesUntil([&] {
            closeDialog();
            const DrawnLines drawn = drawnLines(*lines);
            mostSegments = std::max(mostSegments, drawn.segments);
            drawnOfTheResult = drawnOfTheResult || drawn.ofTheResult;
            return allStopped > stoppedBefore || abandoned > 0;
        }, kSessionGuard)) << "the session of spin " << spins << " never ended";
        ASSERT_EQ(abandoned, 0) << "the server gave up spin " << spins;
        const slots_kelvo::SpinResult* result = PlayScreenState::spinResult;
        ASSERT_NE(result, nullptr);
        winningLines = result->scoredLines.size();
    }
    ASSERT_GT(winningLines, 0u) << "no line paid in " << spins << " spins";
    EXPECT_EQ(sessionEnds, spins) << "each spin is one session";
    EXPECT_GT(mostSegments, 0) << "the winning lines were never drawn";
    EXPECT_EQ(mostSegments % 4, 0) << "a line is four segments through its five cells";
    EXPECT_TRUE(drawnOfTheResult) << "what was drawn is not a line of the spin";
    EXPECT_TRUE(lines->currentResult == PlayScreenState::spinResult) << "the display shows the last spin";

    // The label counts toward the new balance; once it rests it shows what the server stored.
    const long long stored = player->serverCoins();
    ASSERT_GE(stored, 0) << "the server never told the player's coins";
    EXPECT_TRUE(runFramesUntil([&] { return shownAmount(bar->coinLabel) == stored; }))
        << "the coin label shows " << bar->coinLabel->getString() << ", the server stored " << stored;
    EXPECT_EQ(PlayScreenState::targetCoins, stored);

    ASSERT_NE(bar->lobbyItem, nullptr);
    ASSERT_TRUE(runFramesUntil([&] { return !closeDialog() && bar->lobbyItem->isEnabled(); }));
    touch(bar->lobbyItem);
    EXPECT_TRUE(runFramesUntil([] {
        return dynamic_cast<slots_kelvo::LobbyScene*>(Director::getInstance()->getRunningScene()) != nullptr;
    })) << "the lobby was never reached again";
}

} // namespace
