#pragma once

#include "core/Value.h"

#include <cstdint>
#include <string>

namespace engine {
class Scene;
} // namespace engine

namespace slots_kelvo {

class SpinResult;

// The one way out of a bonus that cannot pay: its prize report was refused
// or never answered, or the machine's game is missing. A notice with
// `message` and an OK button goes over the running scene; once the player
// closes it, `gameScene` (null when no game scene was pushed) is popped
// when it still runs, and "MSG_BONUS_UNCONFIRMED" is posted with `result`
// (held until then), so the reel layer credits nothing, shows the server's
// coins and ends the session. Engine thread only.
void leaveBonusUnconfirmed(SpinResult* result, engine::Scene* gameScene, const std::string& message);

// The way out of the double-win game whose change of coins was refused or
// never answered: the notice with `message`; once closed, `gameScene` is
// popped when it still runs and "MSG_ON_CARDGAME_END" is posted with no
// change, so the play screen keeps the coins it shows.
void leaveDoubleWinUnconfirmed(engine::Scene* gameScene, const std::string& message);

// Applies an accepted reply to the player record.
using ReplyApply = void (*)(const ValueMap& reply);
// The bonus games' way: the reply of a spin or prize report.
void applyPrizeReply(const ValueMap& reply);

// After the way out: should the server still accept the prize report
// `reportNumber` (its answer, the event `replyEvent`, came late), `apply`
// takes its reply into the player record and the shown coins rise by
// `prize` ("MSG_COIN_PURCHASED_OK", not posted for 0), once. One report is
// watched at a time; 0 watches nothing.
void watchLatePrize(std::uintptr_t reportNumber, long long prize, const char* replyEvent = "updateCB",
                    ReplyApply apply = applyPrizeReply);

} // namespace slots_kelvo
