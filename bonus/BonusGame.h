#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

#include "bonus/BonusRandom.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class EventCustom;
class Scene;
} // namespace engine

namespace slots_kelvo {

class SlotTheme;
class SpinResult;

// What every bonus game shares, on the skeleton the games follow: the
// borrowed spin result, the one report of the prize, the wait for the
// server's answer, the share box and the return to the reels.
//
// A game computes its prize, writes it into SpinResult::bonusWin and calls
// reportPrize; it shows its result (showResult) only once the server has
// accepted that report with code 200. A refused report, or one not answered
// within PRIZE_REPLY_LIMIT seconds of game time (or not sent at all, the
// connection being down), takes the one way out of BonusWayOut.h: the
// player is told the prize could not be confirmed and goes back to the
// reels with nothing credited. Collect shares the win when the box is
// ticked and a social session is open, then pops the game's scene and posts
// "MSG_BONUS_END" with the spin result, once. Engine thread only.
class BonusGame : public engine::Layer {
public:
    // Seconds of game time the game waits for the answer to its prize report.
    static constexpr float PRIZE_REPLY_LIMIT = 100.0f;

    ~BonusGame() override;

    // Stores the spin result; borrowed, never retained or released.
    void setSpinResult(SpinResult* result) { spinResult = result; }
    SpinResult* getSpinResult() const { return spinResult; }

    // The places (world coordinates) a player may touch now to play on: the
    // button or the cards, baskets, pots or holes that take a touch at this
    // moment; empty while the game animates or waits. The automatic player
    // touches these, as a person would.
    virtual std::vector<engine::Vec2> touchTargets() const = 0;

    // Where the game's draws come from; the engine's random seam unless a
    // test or a simulation gives another source before the game enters.
    RandomDraw random = engineRandom;

    // "updateCB": the answer to this game's report (another request's answer
    // is left alone). 200 applies it to the player record and shows the
    // result; another code takes the way out.
    void onUpdateReply(engine::EventCustom* event);
    // The share box was tapped: the flag flips (only with an open session).
    void onShareToggled();
    // Collect: shares when ticked, then onBonusFinished; a second tap does nothing.
    void onCollectClicked();
    // The share is over (its code is not read): back to the reels.
    void onBonusFinished(int shareCode);

    // True once the prize report went out (or was tried: the connection
    // may have been down).
    bool isPrizeReported() const { return _reportState != ReportState::NOT_SENT; }
    bool isResultShown() const { return _reportState == ReportState::ACCEPTED; }
    bool isShareChecked() const { return shareChecked; }

    // Whether the player's social session is open; no session counts as closed.
    static bool socialSessionOpen();

protected:
    // `themeKey` is the report's theme, `title` the share's game name.
    BonusGame(std::string themeKey, std::string title);

    // The plain layer's enter, then the "updateCB" listener, bound to the layer.
    void onEnter() override;

    // Reports `prize` once (and `bombs`, a bomb-spell prize, beside it):
    // SpinResult::bonusWin takes the coins, the server is told, and the
    // wait for the answer begins. Later calls do nothing.
    void reportPrize(long long prize, int bombs = 0);
    // The scene has been popped; "MSG_BONUS_END" follows.
    virtual void beforeBonusEnd() {}
    // The answer to the report came with `code`, before it is acted on.
    virtual void onReplyCode(int) {}
    // False for a game that runs as a layer over the play scene: its end
    // and its way out remove the layer instead of popping a scene.
    virtual bool inOwnScene() const { return true; }
    // The server accepted the prize: the game's result screen.
    virtual void showResult() = 0;
    // Removes the result screen before the scene is popped.
    virtual void hideResult() = 0;
    // The share box now shows `checked`; the game sets its picture (ShareCheckBox.h).
    virtual void showShareChecked(bool checked) = 0;

    // `then`, run only while this game still exists: for the completions of
    // loads that may answer after the game has gone.
    template <class Then>
    auto whileAlive(Then then) const {
        return [life = _life, then = std::move(then)](auto... args) {
            if (*life) {
                then(args...);
            }
        };
    }

    // The game's scene: a plain game scene holding `layer` as its only child,
    // the layer given `result` first. Null when `layer` is null.
    static engine::Scene* sceneFor(SlotTheme* theme, SpinResult* result, BonusGame* layer);

    SpinResult* spinResult = nullptr;
    // The share box is ticked; false whenever the result screen opens.
    bool shareChecked = false;

private:
    enum class ReportState { NOT_SENT, AWAITED, ACCEPTED, GIVEN_UP };

    // A layer over the play scene leaves it, with its children.
    void leaveParent();
    // The way out; `answerMayCome` while the report is still unanswered.
    void onPrizeNotConfirmed(const char* why, bool answerMayCome);

    // Points at the game while it exists; null once it is destroyed.
    std::shared_ptr<BonusGame*> _life;
    std::string _themeKey;
    std::string _title;
    ReportState _reportState = ReportState::NOT_SENT;
    std::uintptr_t _reportNumber = 0;
    long long _reportedPrize = 0;
    int _reportedBombs = 0;
    bool _collected = false;
    bool _finished = false;
};

} // namespace slots_kelvo
