#pragma once

#include "desktop/AutoPlayReport.h"
#include "desktop/AutoPlayWatch.h"
#include "desktop/TouchDriver.h"
#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class MenuItem;
class Node;
} // namespace engine

namespace desktop {

class MenuItemQuery;

// The automatic player: plays the game through its screens the way a person
// would, acting only by touches on the engine's input path. It waits for
// the lobby, touches the button of its machine (named after the machine's
// tag), waits for the play screen, presses the control bar's spin button
// and waits for each session to end, plays the bonus games that come up
// (touching, one after another, what each game offers to touch), closes the
// dialogs a person would close (their OK or close button; the
// connection-lost dialog's reconnect), and after its spins touches the lobby
// button, waits for the lobby and ends the game as closing the window would.
// When the connection is lost the play screen goes away; once the game is
// back, on the machine or in the lobby, play goes on where it was. It
// reads the play screen's state and notifications (AutoPlayWatch) only to
// know when to act and what the labels show. Each wait has a limit in game
// time; a wait that runs out ends the run with a log line saying why.
// Engine thread only; destroyed before the director.
class AutoPlayer {
public:
    // The control bar's spin and lobby buttons; the pictures of a dialog's OK
    // button, of the machine-unlocked dialog's "continue", of the download
    // offer's download button and of the level-up panel's collect button.
    static constexpr int SPIN_BUTTON_TAG = 17;
    static constexpr int LOBBY_BUTTON_TAG = 24;
    static constexpr const char* OK_BUTTON_PICTURE = "bt_ok_nor.png";
    static constexpr const char* RECONNECT_BUTTON_PICTURE = "bt_reconnect_nor.png";
    static constexpr const char* CONTINUE_BUTTON_PICTURE = "bt_new_game_unlocked_continue_nor.png";
    static constexpr const char* DOWNLOAD_BUTTON_PICTURE = "bt_download_nor.png";
    static constexpr const char* COLLECT_BUTTON_PICTURE = "bt_collect_nor.png";
    // A button is touched once it has stayed in place this many frames
    // (dialogs pop in, panels slide).
    static constexpr int SETTLE_FRAMES = 20;
    // A bonus game's place that moves less than this a frame (design
    // pixels) counts as in place: floating barrels bob without rest, and a
    // finger follows them.
    static constexpr float STILL_DRIFT = 1.0f;
    // A swipe over the machine list takes this many frames.
    static constexpr int DRAG_STEPS = 10;

    // `machineTag` empty: the first machine of the catalogue the player may open.
    AutoPlayer(int spins, std::string machineTag);

    // One look at the screen and at most one touch; called before every frame.
    void update();
    bool isDone() const { return _step == Step::DONE; }
    // The run so far; the whole run once isDone.
    AutoPlayReport report() const;

private:
    enum class Step {
        LOBBY,
        MACHINE_BUTTON,
        MACHINE,
        SPIN_BUTTON,
        SPIN_START,
        SESSION,
        COIN_COUNT,
        LOBBY_BUTTON,
        BACK_IN_LOBBY,
        // The play screen went away (the connection was lost): waiting for
        // the game to come back, on the machine or in the lobby.
        COME_BACK,
        DONE,
    };

    void runStep();
    // The screen the step acts on is gone: the step that waits for the game to come back.
    void followScreenChange();
    void comeBack();
    void goTo(Step step);
    // Game seconds since the step began.
    double stepTime() const;
    // A dialog is up: its first way out (OK, "continue", close) is touched
    // once settled, and nothing else is touched meanwhile.
    bool handleDialog();
    // The play screen's level-up panel is up: its collect button is touched
    // once settled, and nothing else meanwhile.
    bool handleLevelupPanel();
    // A bonus game runs: one of the places it offers is touched once
    // settled, a different one each time, as a person would try them.
    bool playBonusGame();
    // Touches the item of `root` that `query` finds once it has settled;
    // true when it touched.
    bool touchWhenSettled(engine::Node* root, const MenuItemQuery& query);
    // Touches the centre of `node` once it has stayed in place; true when it touched.
    bool touchNodeWhenSettled(const engine::Node* node);
    // Touches `at` once `node`, and the point on it, have stayed in place; true when it touched.
    bool touchPointWhenSettled(const engine::Node* node, const engine::Vec2& at);
    // The lobby's entry of the machine: swiped into view, then touched.
    void touchMachineEntry();
    void chooseMachine();
    void pressSpin();
    void afterSpinPress();
    void afterSession();
    // Ends the run at once, saying why.
    void fail(const std::string& reason);
    void finish();

    const int _spinsWanted;
    std::string _machineTag;
    AutoPlayWatch _watch;
    TouchDriver _touch;
    Step _step = Step::LOBBY;
    double _stepStart = 0;
    // The node seen last and where, compared by address only (never read).
    const engine::Node* _sighted = nullptr;
    engine::Vec2 _sightedAt;
    int _sightedFrames = 0;
    // The bonus game's place seen last (where it was on the frame before),
    // how long it stayed, and the touches made.
    engine::Vec2 _bonusSightedAt{-1, -1};
    int _bonusSightedFrames = 0;
    size_t _bonusTouches = 0;
    // The watch's counts when the spin button was last pressed.
    int _startsAtPress = 0;
    int _stopsAtPress = 0;
    int _abandonedAtPress = 0;
    int _outOfCoinsAtPress = 0;
    int _spins = 0;
    long long _loginCoins = 0;
    long long _coinsShown = 0;
    bool _backInLobby = false;
    int _reconnects = 0;
};

} // namespace desktop
