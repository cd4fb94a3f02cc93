#pragma once

#include <functional>

namespace slots_kelvo {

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

// Posted, with the spin result as object, by a bonus game whose prize the
// server did not confirm, or by the launcher when the machine's game is
// missing: the reel layer credits nothing and ends the session.
constexpr const char* MSG_BONUS_UNCONFIRMED = "MSG_BONUS_UNCONFIRMED";

} // namespace slots_kelvo
