/*
 * Drives the game by touches as a state machine that advances once per frame. An unfinished touch
 * goes first, then whatever covers the screen (a dialog, a bonus game, the level-up panel), and
 * the current step runs when none of these took the frame. Steps lead from the lobby into the
 * machine, loop over press, start and session for each spin, then read the coin label and return
 * to the lobby. Steps judge progress by the screen shown and by comparing the watch's counts with
 * those saved at the press. Changing step restarts the clock that the time limits are measured
 * against.
 */
#include "desktop/AutoPlayer.h"

#include "app/DialogLayer.h"
#include "bonus/BonusGame.h"
#include "bonus/wheels/EgyptWheel.h"
#include "desktop/ListEntryFinder.h"
#include "desktop/MenuItemFinder.h"
#include "dialogs/AdLayer.h"
#include "engine/base/Log.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "lobby/LobbyMainLayer.h"
#include "lobby/MachineAccess.h"
#include "play/PlayScene.h"
#include "play/SlotsButtonLayer.h"
#include "state/Me.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <string>
#include <utility>

namespace desktop {

namespace {

const char* const kTag = "autoplay";

// Limits of the waits, in game seconds.
// A screen change: the login, a machine's download and loading, the way back.
constexpr double kSceneLimit = 300;
// A button to show up, or to come back once a session has freed the controls.
constexpr double kButtonLimit = 20;
// The reels to start after a press on the spin button.
constexpr double kSpinStartLimit = 5;
// One session, free spins and bonus games included.
constexpr double kSessionLimit = 1200;
// The coin label counts to a new balance in 100 frames.
constexpr double kCoinCountSeconds = 2;

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

template <typename T>
bool showing() {
    return dynamic_cast<T*>(runningScene()) != nullptr;
}

// The amount the coin label on the control bar's coin panel shows
// ("1,234,567"); -1 when the screen shows none.
long long coinLabelAmount() {
    const engine::Label* label = nullptr;
    if (engine::Scene* scene = runningScene()) {
        scene->visit([&label](engine::Node* node, const engine::AffineTransform&) {
            auto* found = dynamic_cast<engine::Label*>(node);
            if (found && node->getParent() && node->getParent()->getTag() == slots_kelvo::SlotsButtonLayer::TAG_COIN_PANEL) {
                // The visit goes on after a match, so the last matching label visited wins.
                label = found;
            }
        });
    }
    std::string figures = label ? label->getString() : std::string();
    figures.erase(std::remove(figures.begin(), figures.end(), ','), figures.end());
    // At most 18 digits are let through because a long long holds any such number, so stoll cannot
    // throw. "1,234,567" arrives here as "1234567", while an empty or non-numeric label gives -1.
    if (figures.empty() || figures.size() > 18 || figures.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(figures);
}

// The lobby is the screen whose machine list shows.
bool lobbyShown() {
    return findShownList(runningScene(), slots_kelvo::LobbyMainLayer::MACHINE_LIST_NAME) != nullptr;
}

// The dialog drawn on top of the running scene, or null.
slots_kelvo::DialogLayer* topDialog() {
    slots_kelvo::DialogLayer* dialog = nullptr;
    if (engine::Scene* scene = runningScene()) {
        scene->visit([&dialog](engine::Node* node, const engine::AffineTransform&) {
            if (auto* found = dynamic_cast<slots_kelvo::DialogLayer*>(node)) {
                // Later finds replace earlier ones, so of several stacked dialogs the one visited
                // last is returned.
                dialog = found;
            }
        });
    }
    return dialog;
}

} // namespace

AutoPlayer::AutoPlayer(int spins, std::string machineTag) : _spinsWanted(spins), _machineTag(std::move(machineTag)) {
    // The first step is entered without goTo, so its clock has to be started here.
    _stepStart = engine::Director::getInstance()->getRunningTime();
}

void AutoPlayer::update() {
    // A tap: down on one frame, up before the next; a drag moves a frame at a time.
    if (_touch.advance()) {
        return;
    }
    // The order is the priority: a dialog over a bonus game is dealt with before the game is
    // touched. While one of these returns true the step is held back, but its clock keeps running.
    if (_step == Step::DONE || handleDialog() || playBonusGame() || handleLevelupPanel()) {
        return;
    }
    runStep();
}

void AutoPlayer::followScreenChange() {
    switch (_step) {
    case Step::MACHINE_BUTTON:
        if (!lobbyShown()) {
            goTo(Step::LOBBY);
        }
        break;
    case Step::SPIN_BUTTON:
    case Step::SPIN_START:
    case Step::SESSION:
    case Step::COIN_COUNT:
    case Step::LOBBY_BUTTON:
        if (!showing<slots_kelvo::PlayScene>()) {
            engine::log(kTag, "the play screen went away after spin %d: waiting for the game to come back", _spins);
            goTo(Step::COME_BACK);
        }
        break;
    // The remaining steps either wait for a screen to appear themselves or are done, so a missing
    // screen is normal for them.
    default:
        break;
    }
}

void AutoPlayer::comeBack() {
    if (showing<slots_kelvo::PlayScene>()) {
        engine::log(kTag, "back on \"%s\": play goes on", _machineTag.c_str());
        // The spins already started stay counted, so a run cut off after spin 3 of 10 goes on with
        // spin 4. If all were made, pressSpin moves straight on to the coin count.
        goTo(Step::SPIN_BUTTON);
    } else if (lobbyShown() && slots_kelvo::SlotsController::getInstance()->getMe()) {
        engine::log(kTag, "back in the lobby: entering \"%s\" again", _machineTag.c_str());
        chooseMachine();
    } else if (stepTime() > kSceneLimit) {
        fail("the game never came back after the play screen went away");
    }
}

void AutoPlayer::runStep() {
    // This must come before the switch, so that a step whose screen has gone is replaced in the
    // same frame instead of looking for buttons that are no longer there.
    followScreenChange();
    switch (_step) {
    case Step::LOBBY:
        // The list can show before there is a player object, and chooseMachine reads the player's
        // coins without checking for null.
        if (lobbyShown() && slots_kelvo::SlotsController::getInstance()->getMe()) {
            chooseMachine();
        } else if (stepTime() > kSceneLimit) {
            fail("the lobby was never reached");
        }
        break;
    case Step::MACHINE_BUTTON:
        touchMachineEntry();
        break;
    case Step::MACHINE:
        if (showing<slots_kelvo::PlayScene>()) {
            goTo(Step::SPIN_BUTTON);
        } else if (stepTime() > kSceneLimit) {
            fail("the machine \"" + _machineTag + "\" was never entered");
        }
        break;
    case Step::SPIN_BUTTON:
        pressSpin();
        break;
    case Step::SPIN_START:
        afterSpinPress();
        break;
    case Step::SESSION:
        afterSession();
        break;
    case Step::COIN_COUNT:
        // The label is read once its counting animation has had time to end; an earlier reading
        // could catch a number between the old and new balance. It must also happen before
        // leaving, as the label belongs to the play screen.
        if (stepTime() >= kCoinCountSeconds) {
            _coinsShown = coinLabelAmount();
            goTo(Step::LOBBY_BUTTON);
        }
        break;
    case Step::LOBBY_BUTTON:
        if (touchWhenSettled(runningScene(), MenuItemQuery::byTag(LOBBY_BUTTON_TAG))) {
            goTo(Step::BACK_IN_LOBBY);
        } else if (stepTime() > kButtonLimit) {
            fail("the play screen shows no lobby button (tag " + std::to_string(LOBBY_BUTTON_TAG) + ")");
        }
        break;
    case Step::BACK_IN_LOBBY:
        if (lobbyShown()) {
            _backInLobby = true;
            finish();
        } else if (stepTime() > kSceneLimit) {
            fail("the lobby was never reached again");
        }
        break;
    case Step::COME_BACK:
        comeBack();
        break;
    case Step::DONE:
        break;
    }
}

void AutoPlayer::chooseMachine() {
    slots_kelvo::SlotsController* controller = slots_kelvo::SlotsController::getInstance();
    // Kept as the balance to report if no spin report is ever accepted.
    _loginCoins = controller->getMe()->coins;
    slots_kelvo::SlotTheme* theme =
        _machineTag.empty() ? slots_kelvo::firstOpenMachine() : controller->getThemeByTag(_machineTag);
    if (!theme) {
        fail(_machineTag.empty() ? "the player may open no machine of the catalogue"
                                 : "the catalogue has no machine \"" + _machineTag + "\"");
        return;
    }
    // Storing the tag fixes the choice: after a lost connection the same machine is looked up
    // again, even if the run began with an empty tag.
    _machineTag = theme->tag;
    if (!slots_kelvo::canOpenMachine(*theme)) {
        fail("the player may not open the machine \"" + _machineTag + "\"");
        return;
    }
    goTo(Step::MACHINE_BUTTON);
}

void AutoPlayer::pressSpin() {
    // Each finished or given-up spin leads back here, so this test is what ends the loop. A run of
    // 0 spins goes directly to the coin count.
    if (_spins == _spinsWanted) {
        goTo(Step::COIN_COUNT);
        return;
    }
    // The counts are saved before the touch, and again on every frame until the button has
    // settled, so whatever the press causes shows as an increase. With 4 starts saved here, a
    // fifth one proves that this press worked.
    _startsAtPress = _watch.spinStarts();
    _stopsAtPress = _watch.actionsStopped();
    _abandonedAtPress = _watch.abandonedSpins();
    _outOfCoinsAtPress = _watch.outOfCoins();
    if (touchWhenSettled(runningScene(), MenuItemQuery::byTag(SPIN_BUTTON_TAG))) {
        goTo(Step::SPIN_START);
    } else if (stepTime() > kButtonLimit) {
        engine::log(kTag, "the play screen offers no spin button (tag %d): no more spins", SPIN_BUTTON_TAG);
        goTo(Step::COIN_COUNT);
    }
}

void AutoPlayer::afterSpinPress() {
    // A spin is counted when the reels start, not when the button is touched, so a press without
    // effect never raises the total.
    if (_watch.spinStarts() > _startsAtPress) {
        ++_spins;
        engine::log(kTag, "spin %d of %d", _spins, _spinsWanted);
        goTo(Step::SESSION);
    } else if (_watch.outOfCoins() > _outOfCoinsAtPress) {
        engine::log(kTag, "out of coins: no more spins");
        // The run still returns to the lobby in good order, but with fewer spins than asked for
        // its report does not pass.
        goTo(Step::COIN_COUNT);
    } else if (stepTime() > kSpinStartLimit) {
        engine::log(kTag, "the spin button started no spin: no more spins");
        goTo(Step::COIN_COUNT);
    }
}

void AutoPlayer::afterSession() {
    // The comparison is with the count at the press, not at the start of this step, so a session
    // that ended before this step first ran is noticed too.
    if (_watch.actionsStopped() > _stopsAtPress) {
        goTo(Step::SPIN_BUTTON);
    } else if (_watch.abandonedSpins() > _abandonedAtPress) {
        // Counted as a failure; the controls come back and play goes on.
        engine::log(kTag, "spin %d was given up: refused or unanswered", _spins);
        goTo(Step::SPIN_BUTTON);
    } else if (stepTime() > kSessionLimit) {
        fail("the session of spin " + std::to_string(_spins) + " never ended");
    }
}

bool AutoPlayer::handleDialog() {
    slots_kelvo::DialogLayer* dialog = topDialog();
    if (!dialog) {
        return false;
    }
    // The first way out the dialog offers: reconnect, OK, "continue", the download, a collect (the
    // daily bonus), or its close button.
    const MenuItemQuery reconnect = MenuItemQuery::byPicture(RECONNECT_BUTTON_PICTURE);
    // Reconnect is kept apart from the other ways out because its touches are counted. Finding the
    // button already claims the frame, even while it is still settling.
    if (findTouchableItem(dialog, reconnect)) {
        if (touchWhenSettled(dialog, reconnect)) {
            ++_reconnects;
            engine::log(kTag, "the connection was lost: reconnecting (%d)", _reconnects);
        }
        return true;
    }
    const MenuItemQuery waysOut[] = {MenuItemQuery::byPicture(OK_BUTTON_PICTURE),
                                     MenuItemQuery::byPicture(CONTINUE_BUTTON_PICTURE),
                                     MenuItemQuery::byPicture(DOWNLOAD_BUTTON_PICTURE),
                                     MenuItemQuery::byPicture(COLLECT_BUTTON_PICTURE),
                                     MenuItemQuery::byTag(slots_kelvo::DialogLayer::CLOSE_ITEM_TAG)};
    // The array order is the preference. The first item found is the one waited for, so a close
    // button is not touched while an OK button is still sliding into place.
    for (const MenuItemQuery& way : waysOut) {
        if (findTouchableItem(dialog, way)) {
            touchWhenSettled(dialog, way);
            return true;
        }
    }
    // An offer has no button: a touch in its close corner closes it, anywhere else would buy.
    if (const auto* offer = dynamic_cast<const slots_kelvo::AdLayer*>(dialog)) {
        touchPointWhenSettled(offer, offer->closeCornerPoint());
    }
    // A dialog with no known way out still claims the frame, which keeps touches from landing on
    // the screen beneath it.
    return true;
}

bool AutoPlayer::handleLevelupPanel() {
    auto* play = dynamic_cast<slots_kelvo::PlayScene*>(runningScene());
    // On any other screen the cast gives null, and the panel counts as absent.
    engine::Node* lines = play ? play->getChildByTag(slots_kelvo::PlayScene::LINE_LAYER_TAG) : nullptr;
    const MenuItemQuery collect = MenuItemQuery::byPicture(COLLECT_BUTTON_PICTURE);
    if (!lines || !findTouchableItem(lines, collect)) {
        return false;
    }
    touchWhenSettled(lines, collect);
    return true;
}

bool AutoPlayer::playBonusGame() {
    engine::Scene* scene = runningScene();
    if (!scene) {
        return false;
    }
    // A bonus game, or the spell wheel, which is played through and left without buying.
    const slots_kelvo::BonusGame* game = nullptr;
    const slots_kelvo::EgyptWheel* wheel = nullptr;
    // Only direct children of the scene are looked at, so a bonus game nested deeper would not be
    // found. If both kinds are present, the game is played before the wheel.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<slots_kelvo::BonusGame*>(child)) {
            game = found;
        } else if (auto* foundWheel = dynamic_cast<slots_kelvo::EgyptWheel*>(child)) {
            wheel = foundWheel;
        }
    }
    if (!game && !wheel) {
        return false;
    }
    const std::vector<engine::Vec2> places = game ? game->touchTargets() : wheel->touchTargets();
    // The game is up but offers nothing to touch right now; the frame is still claimed so that the
    // step beneath does not act.
    if (places.empty()) {
        _bonusSightedFrames = 0;
        return true;
    }
    // The touch count walks round the list: with 3 places, touches 0, 1, 2, 3 go to places 0, 1,
    // 2, 0. It is not reset between games, and the modulo keeps the index valid when the list
    // changes length.
    const engine::Vec2 at = places[_bonusTouches % places.size()];
    const bool still = at.distance(_bonusSightedAt) < STILL_DRIFT;
    // The position is updated every frame, so drift is measured from frame to frame and not from
    // the start. A barrel moving 0.5 a frame covers 10 in 20 frames and still counts as in place;
    // the touch goes to where it is now.
    _bonusSightedAt = at;
    if (!still) {
        _bonusSightedFrames = 0;
        return true;
    }
    if (++_bonusSightedFrames < SETTLE_FRAMES) {
        return true;
    }
    _bonusSightedFrames = 0;
    ++_bonusTouches;
    _touch.press(at);
    return true;
}

bool AutoPlayer::touchWhenSettled(engine::Node* root, const MenuItemQuery& query) {
    engine::MenuItem* item = findTouchableItem(root, query);
    return item && touchNodeWhenSettled(item);
}

bool AutoPlayer::touchNodeWhenSettled(const engine::Node* node) {
    return touchPointWhenSettled(node, worldCentre(*node));
}

bool AutoPlayer::touchPointWhenSettled(const engine::Node* node, const engine::Vec2& at) {
    // Unlike in a bonus game, the slightest movement or a different node starts the count again.
    // The first sight sets it to 0, so the touch falls on the 21st look in a row that finds the
    // node unmoved.
    if (node != _sighted || at != _sightedAt) {
        _sighted = node;
        _sightedAt = at;
        _sightedFrames = 0;
        return false;
    }
    if (++_sightedFrames < SETTLE_FRAMES) {
        return false;
    }
    // Forgetting the node means the next touch, even on the same one, has to wait for it to settle
    // again.
    _sighted = nullptr;
    _touch.press(at);
    return true;
}

void AutoPlayer::touchMachineEntry() {
    engine::ListView* list = findShownList(runningScene(), slots_kelvo::LobbyMainLayer::MACHINE_LIST_NAME);
    engine::Widget* entry = list ? findListEntry(*list, _machineTag) : nullptr;
    if (!entry) {
        if (stepTime() > kButtonLimit) {
            fail("the lobby lists no machine \"" + _machineTag + "\"");
        }
        return;
    }
    const engine::Vec2 at = worldCentre(*entry);
    // The centre is what gets touched, so the entry has to be visible at that point and not merely
    // somewhere along its edge.
    if (!entry->isUnclippedAt(at)) {
        // Swipe the list so that the entry comes toward its middle.
        const engine::Vec2 middle = worldCentre(*list);
        // The finger moves the way the entry should go, by at most a third of the list's width on
        // either axis. With the middle at 500, the entry at 1500 and a width of 900, the swipe
        // runs from 500 to 200; later frames swipe again until the entry shows.
        engine::Vec2 toward = middle - at;
        const float reach = list->getContentSize().width / 3;
        toward.x = std::max(-reach, std::min(reach, toward.x));
        toward.y = std::max(-reach, std::min(reach, toward.y));
        // The swipe moves the entry, so any settling counted so far is void.
        _sighted = nullptr;
        _touch.startDrag(middle, middle + toward, DRAG_STEPS);
        return;
    }
    if (touchNodeWhenSettled(entry)) {
        engine::log(kTag, "entering \"%s\"", _machineTag.c_str());
        goTo(Step::MACHINE);
    }
}

void AutoPlayer::goTo(Step step) {
    _step = step;
    _stepStart = engine::Director::getInstance()->getRunningTime();
    // A sighting from the previous step must not count toward a touch in the new one.
    _sighted = nullptr;
}

double AutoPlayer::stepTime() const {
    return engine::Director::getInstance()->getRunningTime() - _stepStart;
}

void AutoPlayer::fail(const std::string& reason) {
    engine::log(kTag, "%s: the run ends", reason.c_str());
    finish();
}

void AutoPlayer::finish() {
    // DONE is set before the director is told to end, so any further update runs no step.
    goTo(Step::DONE);
    engine::Director::getInstance()->end();
}

AutoPlayReport AutoPlayer::report() const {
    AutoPlayReport report;
    report.machine = _machineTag;
    report.spins = _spins;
    report.coinsShown = _coinsShown;
    // Without an accepted report the coins seen when the machine was chosen stand in, so a run of
    // 0 spins can still match the label.
    report.coinsServer = _watch.hasServerCoins() ? _watch.serverCoins() : _loginCoins;
    report.sessions = _watch.sessions();
    report.freeSpins = _watch.freeSpins();
    report.bonusGames = _watch.bonusGames();
    report.spinsWanted = _spinsWanted;
    // One event may be counted in more than one of these, which does no harm because passed() only
    // asks whether the sum is zero.
    report.failures = _watch.refusedReports() + _watch.abandonedSpins() + _watch.outOfCoins();
    report.backInLobby = _backInLobby;
    report.reconnects = _reconnects;
    return report;
}

} // namespace desktop
