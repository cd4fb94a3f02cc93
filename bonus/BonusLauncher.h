#pragma once

#include <string>

namespace slots_kelvo {

class SlotsSymbolLayer;
class SpinResult;

// The machines' bonus games, by the launcher's table.
enum class BonusGameKind {
    WITCH_CARDS,
    FAIRY_CARDS,
    OCEAN_LIFE,
    FARM,
    PIRATE_BARRELS,
    SPELL_WHEEL,
    DINOSAUR_EGGS,
    FRUIT_BASKET,
    CANDY_MONSTER,
    VAMPIRE_CARDS,
    // No game: the bonus is paid at once.
    LUXURY,
    CASINO_CARDS,
    GOLD_MINING,
    // A tag the table does not know.
    NONE,
};

// The game the machine tagged `tag` plays, by the table in its order; the
// tags are compared exactly ("Fruit" or "fruit " start nothing).
BonusGameKind bonusGameOf(const std::string& tag);

// The launcher (see play/BonusLaunch.h): every "Bonus" cell on the reels
// stops its animation; then the played machine's game starts in a scene
// pushed over the play scene, the "luxury" bonus is paid at once (its coins
// as the spin's report carried them, multiplier included) and handed to
// the reel layer, and a machine whose game is not built, whose game cannot
// be made, or whose tag is unknown takes the way out of BonusWayOut.h.
void launchBonusGame(SlotsSymbolLayer* reels, SpinResult* result);

// Installs launchBonusGame as the reel layer's launcher; at start-up.
void installBonusGames();

} // namespace slots_kelvo
