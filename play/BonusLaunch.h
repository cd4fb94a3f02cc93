#pragma once

#include <functional>

namespace engine {
class Scene;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SlotsSymbolLayer;
class SpinResult;

// The bonus launcher: what starts the played machine's bonus game once the
// first bonus cell's animation has completed. The games live in a higher
// folder, which installs its launcher here at start-up, before the first
// play scene. It gets the reel layer and the spin result (both borrowed;
// the play screen keeps the result alive) and must lead, sooner or later,
// to "MSG_BONUS_END", to "MSG_BONUS_UNCONFIRMED" or to a direct call of
// SlotsSymbolLayer::onBonusEnd. Without one the reel layer ends the bonus
// step as unconfirmed. Engine thread only.
using BonusLauncher = std::function<void(SlotsSymbolLayer* reels, SpinResult* result)>;

// The process's one launcher; empty until installed.
BonusLauncher& bonusLauncher();

// The control bar's double-win game: the scene that gambles `stake` coins
// of the session on the machine `theme`, which posts "MSG_ON_CARDGAME_END"
// with the change of coins when it ends; null when it cannot be made.
// Installed with the bonus launcher; empty until then.
using DoubleWinGame = std::function<engine::Scene*(SlotTheme* theme, long long stake)>;
DoubleWinGame& doubleWinGame();

// Posted, with the spin result as object, by a bonus game whose prize the
// server did not confirm, or by the launcher when the machine's game is
// missing: the reel layer credits nothing and ends the session.
constexpr const char* MSG_BONUS_UNCONFIRMED = "MSG_BONUS_UNCONFIRMED";

} // namespace slots_kelvo
