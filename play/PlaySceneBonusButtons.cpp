// The bonus buttons beside the reels: the collect bonus with its countdown,
// and the free-coins and free-spell videos.

#include "play/PlayScene.h"

#include "app/platform/FreeCoinClient.h"
#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "play/CollectCountdown.h"
#include "play/PlayScreenState.h"
#include "server/SlotsKelvoClient.h"
#include "state/CommonConfig.h"
#include "state/Me.h"
#include "state/SlotsController.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace slots_kelvo {

namespace {

const char* const kCollectArmature = "collect";
const char* const kCollectReady = "collect_hl";
const char* const kCollectWaiting = "collect_dis";
const char* const kCountdownFont = "ft_white.fnt";
const char* const kCountdownStep = "collect_countdown";
constexpr float kStepSeconds = 1.0f;
constexpr int kStepMs = 1000;
// The countdown label hangs under the collect button's anchor, above its pictures.
constexpr float kCountdownLabelY = -30;
constexpr int kCountdownLabelZ = 14;
constexpr float kFreeCoinsAboveCentre = 50;

// A video button waits this long after a press before it shows itself ready again.
constexpr float kVideoWaitSeconds = 180.0f;
// The waits' tags among the scene's actions.
constexpr int kFreeCoinsWait = 30001;
constexpr int kFreeSpellWait = 30002;

// One of the two video buttons.
struct VideoButton {
    const char* armature;
    const char* ready;
    const char* waiting;
    const char* event;
    const char* position;
    int waitTag;
};
const VideoButton kFreeCoins{"freecoins", "freecoins_hl", "freecoins_dis", "free_coin_play", "freecoin_play",
                            kFreeCoinsWait};
const VideoButton kFreeSpell{"freespell", "freespell_hl", "freespell_dis", "free_spell_play", "freespell",
                            kFreeSpellWait};

// Keeps the low 32 bits of the millisecond clock, which start again from 0 every 2^32 ms, about
// 49.7 days, so two such times compare by unsigned subtraction.
uint32_t nowLow32() { return static_cast<uint32_t>(Utils::nowInMilli()); }

// The middle of the free strip on either side of the reel frame.
float stripMiddle(const engine::Size& visible) {
    // With a visible width of 1136 and a reel frame 800 wide, (568 - 400) / 2 gives 84, the middle
    // of a strip 168 wide. reelFrameSize has to be set before the buttons are placed.
    return (visible.width / 2 - PlayScreenState::reelFrameSize.width / 2) / 2;
}

std::string levelText() {
    const Me* me = SlotsController::getInstance()->getMe();
    return std::to_string(me ? me->xpLevel : 0);
}

// Where a press counts, from the button's position and its unscaled size:
// below the position for the collect button (anchored at its top), above
// it for the video buttons.
enum class Reach { BELOW, ABOVE };

// The drawn scale plays no part here. For a collect button at (84, 320) with a content size of 160
// by 100, x from 4 to 164 and y from 220 to 320 count, edges included. ABOVE leaves out its lower
// edge.
bool reaches(const engine::Node* button, Reach reach, const engine::Vec2& at) {
    const engine::Vec2 position = button->getPosition();
    const engine::Size size = button->getContentSize();
    if (at.x < position.x - size.width / 2 || at.x > position.x + size.width / 2) {
        return false;
    }
    return reach == Reach::BELOW ? position.y - size.height <= at.y && at.y <= position.y
                                 : position.y < at.y && at.y <= position.y + size.height;
}

// A touch that begins on the visible button and ends on it presses it.
void listenForPress(engine::Node* button, Reach reach, std::function<void()> press) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch reaches onTouchEnded. While the
    // button is hidden the touch is declined, so it stays open to other listeners.
    listener->onTouchBegan = [button, reach](engine::Touch* touch, engine::Event*) {
        return button->isVisible() && reaches(button, reach, touch->getLocation());
    };
    listener->onTouchEnded = [button, reach, press](engine::Touch* touch, engine::Event*) {
        if (reaches(button, reach, touch->getLocation())) {
            press();
        }
    };
    button->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
}

engine::Armature* makeButton(const char* name) {
    engine::Armature* button = engine::Armature::create(name);
    if (!button) {
        engine::log("play", "no \"%s\" armature: the play screen shows no such button", name);
    }
    return button;
}

// Shows a video for `kind`; the button shows itself ready again once the wait is over.
void pressVideoButton(engine::Node* scene, engine::Armature* button, const VideoButton& kind, unsigned int& pressTime) {
    button->getAnimation()->play(kind.waiting);
    pressTime = nowLow32();
    // A later press starts the wait again.
    scene->stopActionByTag(kind.waitTag);
    // The wait runs on the scene, where the next press looks for its tag. The lambda has its own
    // copy of kind but only a plain pointer to the button, which has to outlive the wait.
    engine::Action* wait = engine::Sequence::create(
        engine::DelayTime::create(kVideoWaitSeconds),
        engine::CallFunc::create([button, kind] { button->getAnimation()->play(kind.ready); }));
    wait->setTag(kind.waitTag);
    scene->runAction(wait);
    UmengClient::event(kind.event, levelText());
    FreeCoinClient::getInstance()->showAds(kind.position);
}

} // namespace

// The free-spell button is made first because its width sets the scale of all three; when it is
// missing, the width is 0 and the scale stays 1. A button that cannot be made does not hold up the
// others.
void PlayScene::addBonusButtons() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float halfMargin = stripMiddle(visible);
    freeSpellButton = makeButton(kFreeSpell.armature);
    // Buttons wider than the strip are scaled down to fit it.
    const float width = freeSpellButton ? freeSpellButton->getContentSize().width : 0;
    // With a halfMargin of 84, a 200-wide button gets 84 / 100 = 0.84 and is drawn 168 wide, the
    // whole strip. A 160-wide one has a half width of 80, fits, and keeps scale 1.
    const float scale = halfMargin < width / 2 ? halfMargin / (width / 2) : 1.0f;

    if (freeSpellButton) {
        freeSpellButton->setScale(scale);
        freeSpellButton->setPosition(visible.width - halfMargin, visible.height / 2);
        freeSpellButton->setVisible(false);
        addChild(freeSpellButton, BONUS_BUTTON_Z);
        freeSpellButton->getAnimation()->play(kFreeSpell.ready);
        listenForPress(freeSpellButton, Reach::ABOVE, [this] { playFreeSpell(); });
    }
    addCollectButton(scale);
    freeCoinsButton = makeButton(kFreeCoins.armature);
    if (freeCoinsButton) {
        freeCoinsButton->setScale(scale);
        // Anchored at its bottom centre, the picture rises from its position, which is the area
        // Reach::ABOVE tests.
        freeCoinsButton->setAnchorPoint(engine::Vec2(0.5f, 0));
        freeCoinsButton->setPosition(halfMargin, visible.height / 2 + kFreeCoinsAboveCentre);
        addChild(freeCoinsButton, BONUS_BUTTON_Z);
        freeCoinsButton->getAnimation()->play(kFreeCoins.ready);
        listenForPress(freeCoinsButton, Reach::ABOVE, [this] { playFreeCoins(); });
    }
}

void PlayScene::addCollectButton(float scale) {
    collectButton = makeButton(kCollectArmature);
    if (!collectButton) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    collectButton->setScale(scale);
    collectButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    collectButton->setPosition(stripMiddle(visible), visible.height / 2);
    addChild(collectButton, BONUS_BUTTON_Z);
    // collectCountdown must already hold the remaining time here, since it picks the first
    // picture.
    collectButton->getAnimation()->play(collectCountdown == 0 ? kCollectReady : kCollectWaiting);
    listenForPress(collectButton, Reach::BELOW, [this] { collect(); });

    collectCountdownLabel = engine::Label::createWithBMFont(kCountdownFont, "");
    if (collectCountdownLabel) {
        collectCountdownLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
        collectCountdownLabel->setPosition(0, kCountdownLabelY);
        collectButton->addChild(collectCountdownLabel, kCountdownLabelZ);
    }
    // The step is scheduled once; a second one would take two seconds off per second.
    if (!isScheduled(kCountdownStep)) {
        schedule([this](float elapsed) { updateCollectCountdown(elapsed); }, kStepSeconds, kCountdownStep);
    }
    // Sets the label at once rather than a second later. This first step also takes its 1000 ms: a
    // countdown of 5000 first shows 4000.
    updateCollectCountdown(0);
}

// One step of the countdown, in ms. From 2500 it goes to 1500, then 500, and the next step,
// finding less than 1000 left, sets 0. The elapsed time is ignored: each call counts as a full
// second, direct calls too.
void PlayScene::updateCollectCountdown(float) {
    if (collectCountdown < kStepMs) {
        // A visible label means the button was still waiting, so the ready picture is started on
        // the change and not again on every idle step.
        if (collectCountdownLabel && collectCountdownLabel->isVisible() && collectButton) {
            collectButton->getAnimation()->play(kCollectReady);
        }
        collectCountdown = 0;
        if (collectCountdownLabel) {
            collectCountdownLabel->setVisible(false);
        }
        return;
    }
    collectCountdown -= kStepMs;
    if (collectCountdownLabel) {
        collectCountdownLabel->setVisible(true);
        collectCountdownLabel->setString(Utils::toCountdownString(collectCountdown, true));
    }
}

void PlayScene::collect() {
    // A remainder of exactly 1000 already passes, so a press can be taken shortly before the step
    // that turns the button ready.
    if (collectCountdown > kStepMs) {
        return;
    }
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Given back should the server refuse the collect.
    refundableCollect = settings->getStringForKey(LAST_PLAY_COLLECT_TIME_KEY, "0");
    // Overwritten only after the previous time has been kept in refundableCollect; in the other
    // order a refused collect would give back the new time.
    settings->setStringForKey(LAST_PLAY_COLLECT_TIME_KEY, std::to_string(nowLow32()));
    collectButton->getAnimation()->play(kCollectWaiting);
    collectCountdown = std::max(collectPeriodMs(), 0);
    updateCollectCountdown(0);

    const CommonConfig* config = SlotsController::getInstance()->getConfig();
    // Passing collectButton as the coins' source lets flyCoinsFrom tell a collect from a video.
    // Without a config the request is for 0 coins.
    askForFreeCoins(config ? config->collectCoins : 0, collectButton);
    UmengClient::event("collect", levelText());
}

// Called from onEarnFreeCoinCB when the reply is not OK. A held refundableCollect is the sign that
// a collect awaits its answer; resetting it keeps the same time from being restored twice.
void PlayScene::giveCollectBack() {
    if (!refundableCollect) {
        return;
    }
    engine::UserDefault::getInstance()->setStringForKey(LAST_PLAY_COLLECT_TIME_KEY, *refundableCollect);
    refundableCollect.reset();
    collectCountdown = 0;
    updateCollectCountdown(0);
}

void PlayScene::playFreeCoins() { pressVideoButton(this, freeCoinsButton, kFreeCoins, freeCoinsPressTime); }

void PlayScene::playFreeSpell() { pressVideoButton(this, freeSpellButton, kFreeSpell, freeSpellPressTime); }

} // namespace slots_kelvo
