#pragma once

#include "bonus/BonusRandom.h"
#include "bonus/wheels/RespinWheel.h"
#include "bonus/wheels/SpellWheelRules.h"
#include "bonus/wheels/WheelReport.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class EventCustom;
class Label;
class Menu;
class MenuItemImage;
class NotificationPayload;
class Ref;
class Scene;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class ShopItem;
class SlotTheme;
class SpinResult;

// The "sop" machine's bonus: a wheel of eight spell segments in a game
// scene over the play scene. It waits behind a busy layer for the respin
// offer, shows its intro, and pays each spin's segment in spells, times
// the tier of the spin's bonus count and its multiplier, through the
// server's update under "sop" (the reply raises the player's spells). The
// first spin is free; later ones are bought through the respin dialogs,
// and the wheel is left only through the respin offer, which posts the
// visit's spells and "MSG_BONUS_END" with the borrowed spin result. A
// report refused or not answered in time pays nothing and gives the close
// button back; should it be accepted later, its spells join the visit's
// or, once the wheel is left, the player record alone. Engine thread only.
class EgyptWheel : public engine::Layer, public RespinWheel {
public:
    static constexpr int LOADING_TAG = 101;
    static constexpr int CLOSE_TAG = 1005;
    static constexpr int RESPIN_DIALOG_Z = 1000;
    // Seconds of game time the busy layer waits for the respin offer;
    // after that the wheel goes on without one.
    static constexpr float OFFER_WAIT_LIMIT = 15.0f;

    static engine::Scene* createScene(SlotTheme* theme, SpinResult* result);
    static EgyptWheel* create();
    ~EgyptWheel() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void showCloseButton() override;
    void postVisitTotals() override;
    // "MSG_RESPIN_PURCHASED_OK": the next spin is free again.
    void startRespinReady(const engine::NotificationPayload& payload);

    // The places (world coordinates) a player who buys nothing touches now
    // to play the wheel through and leave it: the intro's start, the spin,
    // the collect, the close button, the offer's way out; empty while the
    // wheel turns or waits. The automatic player touches the first.
    std::vector<engine::Vec2> touchTargets() const;

    // Where the draws come from; a test gives its own before entering.
    RandomDraw random = engineRandom;

    SpinResult* getSpinResult() const { return spinResult; }
    int getCurrentSegment() const { return currentSegment; }
    int getTierFactor() const { return tierFactor; }
    bool isRespinRequired() const { return respinRequired; }
    bool isShareChecked() const { return shareChecked; }
    bool isReportAwaited() const { return report.isAwaited(); }
    const SpellWheelRules::Spells& getVisitSpells() const { return visitSpells; }
    ShopItem* getRespinOffer() const { return respinOffer; }
    engine::MenuItemImage* getSpinButton() const { return spinButton; }
    engine::MenuItemImage* getCloseButton() const { return closeButton; }
    engine::MenuItemImage* getCollectButton() const { return collectButton; }
    engine::MenuItemImage* getStartButton() const { return startButton; }
    engine::Label* getResultLabel() const { return resultLabel; }

private:
    EgyptWheel();

    void onRespinOfferReply(engine::EventCustom* event);
    void onOfferWaitOver();
    void onLoadingEnd();
    void showIntro();
    void onIntroStart();
    void showWheelScene();
    void initPanel();
    // The spin, collect and close buttons, told apart by the sender.
    void btnCallback(engine::Ref* sender);
    void onSpinTapped();
    void onCollectTapped();
    void onCloseTapped();
    void showExitDlg();
    void rotateWheel();
    void onRotateWheelFinished();
    void reportSpin();
    void onUpdateReply(engine::EventCustom* event);
    // An accepted report's reply: the spells (and the rest of the record) the server holds.
    static void applyReply(const ValueMap& reply);
    void showResult();
    void onShareToggled();
    void onCollectFinished();
    void hideResult();
    engine::Node* blinkingNode(int tag, bool onBoard) const;
    void startBlink();
    void stopBlink();
    void startMovingArrowIn();
    void startMovingArrowOut();

    std::shared_ptr<EgyptWheel*> life;
    SpinResult* spinResult = nullptr;
    unsigned int rotateSoundId = 0;
    bool rotateSoundPlaying = false;
    int currentSegment = SpellWheelRules::START_SEGMENT;
    int targetSegment = 0;
    // The drawn segment's prize, factors applied; cleared when collected.
    SpellWheelRules::Spells prize;
    int tierFactor = 1;
    bool respinRequired = false;
    bool offerStepDone = false;
    bool loadingStarted = false;
    bool screenBuilt = false;
    // The spin's report and the wait for its answer.
    WheelReport report{*this, &EgyptWheel::applyReply};
    // The spells of the report given up on, should it be accepted late.
    SpellWheelRules::Spells givenUpPrize;
    bool resultShown = false;
    ShopItem* respinOffer = nullptr;
    bool shareChecked = false;
    SpellWheelRules::Spells visitSpells;
    engine::Node* introPanel = nullptr;
    engine::MenuItemImage* startButton = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* mask = nullptr;
    engine::Node* arrow = nullptr;
    engine::Sprite* resultIcon = nullptr;
    engine::Sprite* collectPanel = nullptr;
    engine::Label* resultLabel = nullptr;
    engine::MenuItemImage* collectButton = nullptr;
    engine::MenuItemImage* closeButton = nullptr;
    engine::MenuItemImage* spinButton = nullptr;
    engine::MenuItemImage* shareToggle = nullptr;
};

} // namespace slots_kelvo
