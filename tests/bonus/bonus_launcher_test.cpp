/*
 * Checks the step from a bonus win on the reels to what follows it: a machine's tag is turned into
 * a kind of game, and the launch then pushes that game's scene, pays at once, or tells the player
 * that there is no game. The launcher tests set the theme, launch and run one frame, then look at
 * the running scene, the notice and the recorded messages. The last test plays a whole session
 * instead and compares the coins shown with the server's.
 */
#include "BonusSceneFixture.h"
#include "SequenceFixture.h"

#include "app/GameScene.h"
#include "bonus/BonusLauncher.h"
#include "bonus/candy/CandyMonster.h"
#include "bonus/forest/FairyGame.h"
#include "bonus/fruit/FruitBasket.h"
#include "bonus/grich/GoldenMiner.h"
#include "bonus/vampire/BloodyCard.h"
#include "play/SymbolSprite.h"
#include "state/SlotTheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using slots_kelvo::BonusGameKind;
using slots_kelvo::PlayScreenState;

// The match is exact: a different case, a space before or after, or an empty tag all give NONE.
// Two tags may lead to one kind, as ocean and australia do.
TEST(BonusLauncherTable, every_tag_of_the_table_names_its_game_and_a_near_miss_names_none) {
    const struct {
        const char* tag;
        BonusGameKind kind;
    } cases[] = {
        {"oz", BonusGameKind::WITCH_CARDS},        {"forest", BonusGameKind::FAIRY_CARDS},
        {"ocean", BonusGameKind::OCEAN_LIFE},      {"australia", BonusGameKind::OCEAN_LIFE},
        {"farm", BonusGameKind::FARM},             {"pirates", BonusGameKind::PIRATE_BARRELS},
        {"sop", BonusGameKind::SPELL_WHEEL},       {"jurassic", BonusGameKind::DINOSAUR_EGGS},
        {"fruit", BonusGameKind::FRUIT_BASKET},    {"candy", BonusGameKind::CANDY_MONSTER},
        {"vampire", BonusGameKind::VAMPIRE_CARDS}, {"luxury", BonusGameKind::LUXURY},
        {"vegas", BonusGameKind::CASINO_CARDS},    {"grich", BonusGameKind::GOLD_MINING},
        {"Fruit", BonusGameKind::NONE},            {"fruit ", BonusGameKind::NONE},
        {" oz", BonusGameKind::NONE},              {"OCEAN", BonusGameKind::NONE},
        {"", BonusGameKind::NONE},                 {"mystery", BonusGameKind::NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slots_kelvo::bonusGameOf(c.tag), c.kind) << "\"" << c.tag << "\"";
    }
}

class BonusLauncherTest : public BonusSceneFixture {
protected:
    // The theme has to be in place before the launch, which is given no tag of its own. The frame
    // afterwards lets the director switch to a scene that was pushed.
    void launchOn(const std::string& tag, slots_kelvo::SlotsSymbolLayer* reels = nullptr) {
        PlayScreenState::theme = machine(tag);
        slots_kelvo::launchBonusGame(reels, result);
        stepFrame();
    }
    // The game layer of the running scene, when it is a game's scene.
    engine::Node* runningGame() const {
        // Null while the play scene itself is running, so a null answer means that no game was
        // started. Otherwise the game is the first child of the pushed scene.
        auto* running = dynamic_cast<slots_kelvo::GameScene*>(engine::Director::getInstance()->getRunningScene());
        return running && running != scene && !running->getChildren().empty() ? running->getChildren().at(0)
                                                                                : nullptr;
    }
    // Each round of a loop must start from the play scene, or the next game would be pushed on top
    // of the last one.
    void backToThePlayScene() {
        engine::Director::getInstance()->popToRootScene();
        stepFrame();
    }
};

TEST_F(BonusLauncherTest, a_built_game_starts_in_a_scene_of_its_own_over_the_play_scene) {
    const struct {
        const char* tag;
        std::function<bool(engine::Node*)> isTheGame;
    } cases[] = {
        {"fruit", [](engine::Node* n) { return dynamic_cast<slots_kelvo::FruitBasket*>(n) != nullptr; }},
        {"vampire", [](engine::Node* n) { return dynamic_cast<slots_kelvo::BloodyCard*>(n) != nullptr; }},
        {"forest", [](engine::Node* n) { return dynamic_cast<slots_kelvo::FairyGame*>(n) != nullptr; }},
        {"candy", [](engine::Node* n) { return dynamic_cast<slots_kelvo::CandyMonster*>(n) != nullptr; }},
        {"grich", [](engine::Node* n) { return dynamic_cast<slots_kelvo::GoldenMiner*>(n) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        launchOn(c.tag);
        engine::Node* game = runningGame();
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(c.isTheGame(game));
        // The game must work on the very result object it was launched with, since its prize is
        // read back from there.
        EXPECT_EQ(static_cast<slots_kelvo::BonusGame*>(game)->getSpinResult(), result);
        EXPECT_EQ(notice(), nullptr);
        backToThePlayScene();
    }
}

TEST_F(BonusLauncherTest, a_game_not_built_or_an_unknown_tag_tells_the_player_and_ends_unconfirmed) {
    // The first eight tags have a kind in the table, yet here they end the same way as the three
    // unknown ones.
    for (const char* tag : {"oz", "ocean", "australia", "farm", "pirates", "sop", "jurassic", "vegas", "Fruit",
                            "fruit ", "mystery"}) {
        SCOPED_TRACE(tag);
        ended.clear();
        // A value left over on purpose: the ending must report 0, not this 40.
        result->bonusWin = 40;
        launchOn(tag);
        EXPECT_EQ(runningGame(), nullptr) << "no scene is pushed";
        ASSERT_NE(notice(), nullptr);
        EXPECT_TRUE(ended.empty());
        closeNotice();
        EXPECT_EQ(ended, std::vector<std::string>{"MSG_BONUS_UNCONFIRMED 0"});
        EXPECT_EQ(notice(), nullptr);
    }
}

TEST_F(BonusLauncherTest, luxury_pays_the_line_value_x_bet_x_multiplier_at_once) {
    // The reels come from the ocean machine; launchOn then changes only the theme to luxury.
    slots_kelvo::SlotsSymbolLayer* reels = enter("ocean");
    withBets({100}, 0);
    std::vector<std::string> posted;
    // The callback captures the name by value because the loop variable changes, and adds the
    // number only when the payload is an integer.
    for (const char* name : {"MSG_UPDATE_WIN_LABEL", "MSG_DO_COINS_ANIMATION"}) {
        engine::NotificationCenter::getInstance()->addObserver(
            recorder,
            [&posted, name](const engine::NotificationPayload& payload) {
                posted.push_back(payload.isInt() ? std::string(name) + " " + std::to_string(payload.asLongLong())
                                                 : std::string(name));
            },
            name);
    }
    // The line value 20 x the bet 100 x the multiplier 5 gives 10000, which replaces the 20 in the
    // result. The label shows it on top of the 350 already won: 10350.
    result->bonusWin = 20;
    result->multiplier = 5;
    result->totalWin = 350;
    launchOn("luxury", reels);
    EXPECT_EQ(result->bonusWin, 10000);
    EXPECT_EQ(posted, (std::vector<std::string>{"MSG_UPDATE_WIN_LABEL 10350", "MSG_DO_COINS_ANIMATION"}));
    EXPECT_EQ(runningGame(), nullptr);
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(BonusLauncherTest, every_bonus_cell_on_the_reels_stops_its_animation_and_no_other) {
    enter("ocean");
    writeArmature("cellfx");
    // Three bonus cells out of order, the very first cell among them, and one ordinary symbol as
    // the control.
    const struct {
        size_t cell;
        const char* symbol;
    } cells[] = {{1, "Bonus"}, {10, "Bonus"}, {0, "Bonus"}, {5, "A"}};
    for (const auto& c : cells) {
        slots_kelvo::SymbolSprite* cell = PlayScreenState::reelSprites.at(c.cell);
        cell->symbolName = c.symbol;
        cell->attachSymbolArmature("cellfx", -1, nullptr);
        ASSERT_NE(cell->armature, nullptr) << c.cell;
    }
    // No reel layer is passed, so the cells can only be reached through the shared reelSprites.
    launchOn("fruit");
    for (const auto& c : cells) {
        // Compares two truths, so it fails both when a bonus cell keeps its armature and when the
        // other cell loses it.
        EXPECT_EQ(PlayScreenState::reelSprites.at(c.cell)->armature == nullptr, std::string(c.symbol) == "Bonus")
            << "cell " << c.cell;
    }
}

// A whole session on the "luxury" machine: what the bonus step shows is
// what the spin's report told the server.
class LuxurySessionTest : public SequenceFixture {};

TEST_F(LuxurySessionTest, the_shown_coins_are_the_server_s_after_a_luxury_bonus_with_the_boost) {
    slots_kelvo::installBonusGames();
    // The first draw brings the bonus together with scatters; the two after it win nothing.
    enterMachine("luxury", {draws::bonusAndScatters(), draws::noWin(), draws::noWin()});
    PlayScreenState::multiplier = 5;
    post("MSG_SPIN");
    runSession();
    // Shows that the session ran to its end, and only once, before the totals are compared.
    ASSERT_EQ(std::count(trace.begin(), trace.end(), "MSG_ALLACTION_STOPPED"), 1);
    // Without a win the comparison below could hold even if the bonus had paid nothing.
    EXPECT_GT(PlayScreenState::sessionWin, 0);
    EXPECT_EQ(PlayScreenState::targetCoins, serverCoins);
}

} // namespace
