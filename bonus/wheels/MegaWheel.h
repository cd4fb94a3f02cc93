#pragma once

#include "bonus/BonusRandom.h"
#include "bonus/wheels/CollectWheelRules.h"
#include "bonus/wheels/RespinWheel.h"
#include "bonus/wheels/WheelReport.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class EventCustom;
class Label;
class Menu;
class MenuItemImage;
class NotificationPayload;
class Scene;
class Sprite;
} // namespace engine

namespace slots_kelvo {

class ShopItem;

// The lobby's collect wheel, in a plain game scene of its own pushed over
// the lobby. While it loads (behind a busy layer) it fetches the respin
// offer, the player's friends and its three armature exports; one spin
// per visit is free and pays the drawn segment of the level's collect coins
// plus the friends bonus. The first paid-out spin is reported as the
// collect itself, later ones as updates under "megawheel"; further spins
// are bought through the respin dialogs, and the player leaves through the
// respin offer, which raises the lobby's shown coins by the visit's wins
// ("MSG_UPDATE_SHOWING_COIN"). A report refused or not answered in time
// pays nothing and gives the close button back; should it be accepted
// later, its coins join the visit's wins or, once the wheel is left, the
// lobby's shown coins. Engine thread only.
class MegaWheel : public engine::Layer, public RespinWheel {
public:
    // Loading steps: the three exports and the friends.
    static constexpr int LOADING_STEPS = 4;
    // Seconds of game time the busy layer waits for the respin offer;
    // after that the wheel goes on without one.
    static constexpr float OFFER_WAIT_LIMIT = 15.0f;
    static constexpr int LOADING_TAG = 101;
    static constexpr int MENU_TAG = 100;
    static constexpr int SPIN_TAG = 6;
    static constexpr int CLOSE_TAG = 102;
    static constexpr int COLLECT_TAG = 9;
    static constexpr int WHEEL_TAG = 4;
    static constexpr int PANEL_TAG = 103;
    static constexpr int RESPIN_DIALOG_Z = 1000;

    static engine::Scene* createScene();
    static MegaWheel* create();
    ~MegaWheel() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

    void showCloseButton() override;
    void postVisitTotals() override;
    // "MSG_RESPIN_PURCHASED_OK": the next spin is free again.
    void startRespinReady(const engine::NotificationPayload& payload);

    // Where the draws come from; a test gives its own before entering.
    RandomDraw random = engineRandom;

    // What tests and the automatic player read.
    int getCurrentSegment() const { return currentSegment; }
    long long getSpinTotal() const { return spinTotal; }
    long long getAccuScore() const { return accuScore; }
    int getFriendCount() const { return friendCount; }
    int getLoadingSteps() const { return loadingSteps; }
    int getReportCount() const { return reportCount; }
    bool isRespinRequired() const { return respinRequired; }
    bool isShareChecked() const { return shareChecked; }
    bool isReportAwaited() const { return report.isAwaited(); }
    ShopItem* getRespinOffer() const { return respinOffer; }
    const CollectWheelRules::Values& getSegmentValues() const { return segmentValues; }
    engine::MenuItemImage* getSpinButton() const { return spinButton; }
    engine::MenuItemImage* getCloseButton() const { return closeButton; }
    engine::MenuItemImage* getCollectButton() const { return collectButton; }

private:
    MegaWheel();

    void showLoading();
    void onloadingProgress();
    void onRespinOfferReply(engine::EventCustom* event);
    void onOfferWaitOver();
    void loadingFriends();
    void onFriendsFetched();
    void onLoadingEnd();
    void showWheelScene();
    void addSegments(engine::Sprite* wheel);
    void initCloud();
    void initPanel();
    void btnCallback(int tag);
    void startSpin();
    void rotateWheel();
    void startAnimate();
    void onRotateWheelFinished();
    void updateCoin();
    void onReply(engine::EventCustom* event);
    // An accepted report's reply (the collect's holds the whole player record).
    static void applyReply(const ValueMap& reply);
    void showResult();
    void onShareToggled();
    void onCollectFinished();
    void hideCollectPanel();
    void showExitDlg();
    void startMovingArrowIn();
    void startMovingArrowOut();
    void enableMenu();

    // Points at the wheel while it exists; for the loads that may end after it.
    std::shared_ptr<MegaWheel*> life;
    int loadingSteps = 0;
    unsigned int rotateSoundId = 0;
    bool rotateSoundPlaying = false;
    int currentSegment = CollectWheelRules::START_SEGMENT;
    int targetSegment = 0;
    long long segmentCoins = 0;
    long long friendsBonus = 0;
    long long spinTotal = 0;
    long long accuScore = 0;
    ShopItem* respinOffer = nullptr;
    int friendCount = 0;
    bool respinRequired = false;
    bool spinEnabled = true;
    int reportCount = 0;
    // The offer step is over: the offer came, or its wait ran out.
    bool offerStepDone = false;
    // The friends fetch this wheel asked for, not yet counted.
    bool friendsFetchAwaited = false;
    // The spin's report and the wait for its answer.
    WheelReport report{*this, &MegaWheel::applyReply};
    // The coins of the report given up on, should it be accepted late.
    long long givenUpCoins = 0;
    bool loadingStarted = false;
    bool screenBuilt = false;
    CollectWheelRules::Values segmentValues{};
    engine::Menu* menu = nullptr;
    engine::MenuItemImage* spinButton = nullptr;
    engine::MenuItemImage* closeButton = nullptr;
    engine::MenuItemImage* collectButton = nullptr;
    engine::Node* arrow = nullptr;
    engine::Sprite* wheelSprite = nullptr;
    engine::Sprite* frame = nullptr;
    std::array<engine::Sprite*, 4> clouds{};
    engine::MenuItemImage* shareToggle = nullptr;
    bool shareChecked = true;
    engine::Sprite* collectPanel = nullptr;
    std::array<engine::Label*, 3> panelLabels{};
};

} // namespace slots_kelvo
