// The card gamble's reports: the bonus game's prize and result panel, the
// double-win game's change of coins and its end.

#include "bonus/vegas/CasinoCard.h"

#include "bonus/BonusNodes.h"
#include "bonus/BonusWayOut.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/vegas/CasinoLayout.h"
#include "core/SpinResult.h"
#include "core/Utils.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "server/SlotsKelvoClient.h"
#include "server/SlotsKelvoResponse.h"
#include "state/Me.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

using namespace casino_layout;

namespace {

// Settles the gamble once its amount is final. A bonus game hands its prize to reportPrize and
// later shows the result panel. A double win sends its net change to the server and then waits for
// whichever comes first, the matching reply or the time limit; _changeReport holds the number of
// the awaited request. Both ways out, endDoubleWin and onChangeNotConfirmed, set _doubleEnded, so
// the game is left only once.
const char* const kChangeLimitKey = "casino_change_limit";
constexpr ShareCheckBox kShareBox;
constexpr int kAccepted = 200;
const char* const kNotStored =
    "The server could not store the double win.\nYour coins are as they were.";

void tintGrey(engine::Node* node) {
    if (node) {
        node->setColor(engine::Color3B(GREY, GREY, GREY));
    }
}

} // namespace

// The argument is not read: prize and change are worked out from stakes, so what a caller passes
// has no effect on what is reported.
void CasinoCard::updateScore(long long) {
    if (!isInCommongame()) {
        // Without a spin result the multiplier passed on is 0.
        reportPrize(CasinoRules::bonusPrize(stakes, spinResult ? spinResult->multiplier : 0,
                                            SlotsController::getInstance()->getCurrentBet()));
        return;
    }
    const long long change = CasinoRules::netChange(stakes, stake);
    // Nothing was won or lost, so there is nothing to store and the game ends without asking the
    // server.
    if (change == 0) {
        endDoubleWin(0);
        return;
    }
    // A report under way or a finished game blocks another one, so the same change is not sent
    // twice.
    if (_changeReport != 0 || _doubleEnded) {
        return;
    }
    _changeReport =
        SlotsKelvoClient::getInstance()->update(change, 0, 0, 0, 0, 0, DOUBLE_THEME, 0, 0, change);
    if (_changeReport == 0) {
        // 0 means that no request went out, so no reply can come. Leaving is put off to the
        // scheduler instead of happening inside the call that reported, which may still be a
        // button's callback.
        scheduleOnce([this](float) { onChangeNotConfirmed("not sent"); }, 0.0f, kChangeLimitKey);
        return;
    }
    // Both timers use the same key, so a single unschedule stops whichever is pending. The late
    // watch must be set up before onChangeNotConfirmed leaves the game, while this layer still
    // holds the request's number.
    scheduleOnce(
        [this, change](float) {
            // The server may still store it; its coins are shown then.
            watchLatePrize(_changeReport, change);
            onChangeNotConfirmed("not answered");
        },
        PRIZE_REPLY_LIMIT, kChangeLimitKey);
}

void CasinoCard::onChangeReply(engine::EventCustom* event) {
    auto* reply = event ? static_cast<SlotsKelvoResponse*>(event->getUserData()) : nullptr;
    // The event can carry the reply to some other request, so only the number kept in
    // _changeReport is accepted. Replies that arrive after the game has ended are dropped here
    // too.
    if (!reply || _changeReport == 0 || reply->requestNumber != _changeReport || _doubleEnded) {
        return;
    }
    // The answer has come, whether good or bad, so the time limit must not fire as well.
    unschedule(kChangeLimitKey);
    const int code = reply->result["code"].asInt();
    if (code != kAccepted) {
        engine::log("bonus", "the double win was refused with code %d", code);
        onChangeNotConfirmed("refused");
        return;
    }
    SlotsController* controller = SlotsController::getInstance();
    // Read before the reply is parsed, because parsing updates the player's coins. With 5000
    // before and 5500 after, the change handed on is 500, even if another amount was sent.
    const long long before = controller->getMe()->coins;
    controller->parseUploadSpinResultCallbackData(reply->result);
    // What the labels take is what the server's coins moved by; a reply
    // without the player's coins stored the change as sent.
    const long long change =
        reply->result.count("coins") ? controller->getMe()->coins - before : CasinoRules::netChange(stakes, stake);
    endDoubleWin(change);
}

void CasinoCard::onChangeNotConfirmed(const char* why) {
    if (_doubleEnded) {
        return;
    }
    // Set before leaving, so that neither a late reply nor endDoubleWin can finish the game a
    // second time. MSG_ON_CARDGAME_END is not posted from here.
    _doubleEnded = true;
    unschedule(kChangeLimitKey);
    engine::log("bonus", "the double win's change was %s: the coins stay as they were", why);
    leaveDoubleWinUnconfirmed(dynamic_cast<engine::Scene*>(getParent()), kNotStored);
}

void CasinoCard::endDoubleWin(long long change) {
    if (_doubleEnded) {
        return;
    }
    _doubleEnded = true;
    engine::Director* director = engine::Director::getInstance();
    // Pops only when this layer's own scene is the running one; otherwise popScene would take away
    // some other scene. The message is posted in both cases.
    if (getParent() && director->getRunningScene() == getParent()) {
        director->popScene();
    }
    // From the pop onwards only locals and the argument are used, no member of this layer.
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    if (change == 0) {
        centre->postNotification("MSG_ON_CARDGAME_END");
    } else {
        centre->postNotification("MSG_ON_CARDGAME_END", change);
    }
}

void CasinoCard::showResult() {
    beginShowResult();
}

// Darkens the table, takes away the game's controls and drops the result panel in front. The title
// is tinted separately from the background it sits on, as in the intro.
void CasinoCard::beginShowResult() {
    engine::Node* background = getChildByTag(BACKGROUND);
    tintGrey(background);
    tintGrey(background ? background->getChildByTag(TITLE) : nullptr);
    tintGrey(getChildByTag(CARD_FACE));
    hideResource();
    playSound("complete_dialog.mp3");
    const VisibleArea area = VisibleArea::now();
    engine::Sprite* panel =
        addPicture(this, "vegasgame_result.png", {area.centre().x, area.top() + PANEL_ABOVE_TOP}, PANEL_Z, RESULT_PANEL);
    // Without the panel picture there is no prize label and no collect button.
    if (!panel) {
        return;
    }
    const engine::Size size = panel->getContentSize();
    // Relies on spinResult being set, which createScene demands of a bonus game; a double win ends
    // through endDoubleWin instead.
    addLabel(panel, "ft_vegas_game_coins.fnt", Utils::to_string(spinResult->bonusWin), PRIZE_ON_PANEL, 0, PRIZE_LABEL);
    kShareBox.addOutline(panel, SHARE_ON_PANEL, 0);
    engine::Menu* menu = addMenu(panel, 2, PANEL_MENU);
    auto* collect = engine::MenuItemImage::create("vegas_collect_nor.png", "vegas_collect_hl.png",
                                                  [this](engine::Ref*) { onCollectClicked(); });
    if (menu && collect) {
        collect->setPosition(engine::Vec2(size.width / 2, size.height / 2) + COLLECT_ON_PANEL);
        // Collect is added before the share button so that it is the menu's first item, the one
        // touchTargets offers while the result is up.
        menu->addChild(collect);
    }
    kShareBox.addButton(this, menu, SHARE_ON_PANEL);
    // The same path as the start panel: down by half the height plus the offset it was placed
    // above the top.
    panel->runAction(engine::MoveBy::create(PANEL_DROP_SECONDS, engine::Vec2(0, -(area.size.height / 2 + PANEL_ABOVE_TOP))));
}

// The menu is only made invisible, not removed, so the pointers in guessButtons stay valid while
// the result is shown. The tips exist only in a bonus game.
void CasinoCard::hideResource() {
    if (engine::Node* menu = gameMenu()) {
        menu->setVisible(false);
    }
    removeChildByTag(TIPS);
}

// Can be called with no result panel up; the share box is then given null instead of a menu.
void CasinoCard::showShareChecked(bool checked) {
    engine::Node* panel = getChildByTag(RESULT_PANEL);
    kShareBox.showCheckedIn(panel ? panel->getChildByTag(PANEL_MENU) : nullptr, checked);
}

void CasinoCard::hideResult() {
    // The children go before their textures are dropped. With them goes the game menu that owned
    // the buttons, so guessButtons must not be followed afterwards; guessesOpen and takeWinOpen
    // are false from here on because they no longer find a menu.
    removeAllChildren();
    dropTextures({"bg_card_game.jpg", "vegasgame_result.png", "vegas_collect_nor.png", "vegas_collect_hl.png",
                  "ic_card_back.png", "ic_card_spade_big.png", "ic_card_heart_big.png", "ic_card_club_big.png",
                  "ic_card_diamond_big.png"});
}

} // namespace slots_kelvo
