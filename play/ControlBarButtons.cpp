// The control bar's one press handler: every button, by its tag.

#include "play/SlotsButtonLayer.h"

#include "app/LoadingFlow.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItemSprite.h"
#include "play/PlayScene.h"
#include "play/PlayScreenState.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

namespace {

// Does nothing on a null item, so callers can pass a button that was not made.
void disable(engine::MenuItem* item) {
    if (item) {
        item->setEnabled(false);
    }
}

} // namespace

// Picks the action by the sender's tag. A sender that is null or no node gets INVALID_TAG, so no
// tag is read through a null pointer.
void SlotsButtonLayer::btnCallback(engine::Ref* sender) {
    engine::SimpleAudioEngine::getInstance()->playEffect("press_button.mp3", false, 1.0f, 0.0f, 1.0f);
    SlotsController* controller = SlotsController::getInstance();
    auto* pressed = dynamic_cast<engine::Node*>(sender);
    switch (pressed ? pressed->getTag() : engine::Node::INVALID_TAG) {
    case TAG_SPIN:
        // One button both starts and stops: while auto spin is on, a press ends it and starts no
        // spin.
        if (PlayScreenState::autoSpin) {
            stopAutoSpin();
        } else {
            startNewSpin();
        }
        break;
    case TAG_MAX_BET:
        if (!PlayScreenState::autoSpin) {
            // The controller changes first, then the labels read it back, and the spin starts
            // last, with the bar already showing its bet.
            controller->tryMaxBet();
            updateLineLabel();
            updateBetLabel();
            updateTbetLabel();
            startNewSpin();
        }
        break;
    case TAG_BET:
        controller->addBet();
        updateBetLabel();
        updateTbetLabel();
        // The bomb re-spins the last spin at its own bet.
        disable(bombButton);
        break;
    case TAG_LINES:
        controller->addLine();
        updateLineLabel();
        updateTbetLabel();
        disable(bombButton);
        break;
    case TAG_LOBBY:
        leaveForLobby();
        break;
    case TAG_PAY_TABLE:
        post("MSG_SHOW_PAYTABLE");
        break;
    case TAG_COIN_SHOP:
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_COINSHOP", std::string("playscene"));
        break;
    case TAG_SETTINGS:
        post("MSG_SHOW_SETTINGS_DLG");
        break;
    case TAG_SPELL_INFO:
        post("MSG_SHOW_SPELLINFO");
        break;
    case TAG_BUY_SPELLS:
        post("MSG_SHOW_SPELLSHOP");
        break;
    case TAG_BOMB:
    case TAG_WILD:
    case TAG_BOOST5:
        // The three spells share one handler, which receives the pressed item itself.
        pressSpell(dynamic_cast<engine::MenuItem*>(pressed));
        break;
    case TAG_CLOSE_SPELLS:
        closeSpellPanel();
        break;
    case TAG_OPEN_SPELLS:
        openSpellPanel();
        break;
    default:
        break;
    }
    // The double-win item gets no tag in addToolbar, so it is known by its pointer. The null check
    // keeps a null sender from matching a doubleWinItem that was not created.
    if (sender && sender == doubleWinItem) {
        pressDoubleWin();
    }
}

void SlotsButtonLayer::leaveForLobby() {
    // The scene gets ready to quit before the lobby flow starts. Under any other parent this step
    // is skipped and the move still happens.
    if (auto* scene = dynamic_cast<PlayScene*>(getParent())) {
        scene->prepareToQuit();
    }
    LoadingFlow::goToLobby(PlayScreenState::lobbyValue, nullptr, PENDING_ACTION_NONE);
}

} // namespace slots_kelvo
