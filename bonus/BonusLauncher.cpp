/*
 * Turns the theme tag of the played machine into one of three outcomes: a bonus scene pushed over
 * the running one, coins paid at once, or a notice that there is no game. The tag is looked up in
 * a constant table and a switch then turns the kind into a scene, so a new game needs both a table
 * row and a case. The spin result is shared by all three outcomes, and two of them rewrite its
 * bonusWin. installBonusGames has to run before the first bonus, since it stores the function to
 * be called.
 */
#include "bonus/BonusLauncher.h"

#include "bonus/BonusWayOut.h"
#include "bonus/candy/CandyMonster.h"
#include "bonus/forest/FairyGame.h"
#include "bonus/fruit/FruitBasket.h"
#include "bonus/grich/GoldenMiner.h"
#include "bonus/vampire/BloodyCard.h"
#include "core/SpinResult.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "play/BonusLaunch.h"
#include "play/PlayScreenState.h"
#include "play/SlotsSymbolLayer.h"
#include "play/SpinReport.h"
#include "play/SymbolSprite.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <array>
#include <utility>

namespace slots_kelvo {

namespace {

const char* const kMissingGame = "This machine's bonus game cannot be played yet.\nNothing was added to your coins.";

// The launcher's table, in the order its tags are compared.
const std::array<std::pair<const char*, BonusGameKind>, 14> kTable{{
    {"oz", BonusGameKind::WITCH_CARDS},
    {"forest", BonusGameKind::FAIRY_CARDS},
    {"ocean", BonusGameKind::OCEAN_LIFE},
    {"australia", BonusGameKind::OCEAN_LIFE},
    {"farm", BonusGameKind::FARM},
    {"pirates", BonusGameKind::PIRATE_BARRELS},
    {"sop", BonusGameKind::SPELL_WHEEL},
    {"jurassic", BonusGameKind::DINOSAUR_EGGS},
    {"fruit", BonusGameKind::FRUIT_BASKET},
    {"candy", BonusGameKind::CANDY_MONSTER},
    {"vampire", BonusGameKind::VAMPIRE_CARDS},
    {"luxury", BonusGameKind::LUXURY},
    {"vegas", BonusGameKind::CASINO_CARDS},
    {"grich", BonusGameKind::GOLD_MINING},
}};

// The scene of a built game, or null (not built, or it could not be made).
engine::Scene* gameScene(BonusGameKind kind, SlotTheme* theme, SpinResult* result) {
    // A kind without a case falls to the default. The tag "ocean", for example, is in the table
    // and gives OCEAN_LIFE, which ends here as null and so leads to the notice.
    switch (kind) {
    case BonusGameKind::FAIRY_CARDS:
        return FairyGame::createScene(theme, result);
    case BonusGameKind::FRUIT_BASKET:
        return FruitBasket::createScene(theme, result);
    case BonusGameKind::CANDY_MONSTER:
        return CandyMonster::createScene(theme, result);
    case BonusGameKind::VAMPIRE_CARDS:
        return BloodyCard::createScene(theme, result);
    case BonusGameKind::GOLD_MINING:
        return GoldenMiner::createScene(theme, result);
    default:
        return nullptr;
    }
}

// No game: the line's bonus value times the bet and the multiplier, as the
// spin's report already gave the server.
void payLuxuryBonus(SlotsSymbolLayer* reels, SpinResult* result) {
    // bonusWin is both the input and the place of the answer, so a second call on the same result
    // would start from the paid coins instead of the line's value.
    result->bonusWin =
        luxuryBonusCoins(result->bonusWin, SlotsController::getInstance()->getCurrentBet(), result->multiplier);
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // totalWin is widened first so that the sum is taken in 64 bits. This has to follow the
    // assignment above, because the label shows the new bonusWin.
    centre->postNotification("MSG_UPDATE_WIN_LABEL", static_cast<long long>(result->totalWin) + result->bonusWin);
    centre->postNotification("MSG_DO_COINS_ANIMATION");
    reels->onBonusEnd(result);
}

} // namespace

BonusGameKind bonusGameOf(const std::string& tag) {
    for (const auto& [key, kind] : kTable) {
        if (tag == key) {
            return kind;
        }
    }
    return BonusGameKind::NONE;
}

void launchBonusGame(SlotsSymbolLayer* reels, SpinResult* result) {
    for (SymbolSprite* cell : PlayScreenState::reelSprites) {
        if (cell->symbolName == "Bonus") {
            cell->stopSymbolAction();
        }
    }
    SlotTheme* theme = PlayScreenState::theme;
    const std::string tag = theme ? theme->tag : std::string();
    const BonusGameKind kind = bonusGameOf(tag);
    if (kind == BonusGameKind::LUXURY) {
        payLuxuryBonus(reels, result);
        return;
    }
    engine::Scene* scene = gameScene(kind, theme, result);
    if (!scene) {
        engine::log("bonus", "machine \"%s\" has no bonus game to start", tag.c_str());
        // Zeroed before leaving, because the same result travels with MSG_BONUS_UNCONFIRMED once
        // the notice is closed. The null scene passed next means that nothing was pushed, so
        // nothing gets popped.
        result->bonusWin = 0;
        leaveBonusUnconfirmed(result, nullptr, kMissingGame);
        return;
    }
    engine::Director::getInstance()->pushScene(scene);
}

void installBonusGames() {
    bonusLauncher() = launchBonusGame;
}

} // namespace slots_kelvo
