/*
 * Shows the time left of one house ad and counts it down. An ad arrives by notification and
 * replaces the one held before; a step repeated each second then lowers its time and rewrites the
 * label, until a step finds no time left, stops the repeats and hides the banner. The time is kept
 * in the ad and not here, so the banner, the offer dialog and the correction after a pause all
 * work on the same number.
 */
#include "lobby/OnsaleBanner.h"

#include "core/Utils.h"
#include "engine/base/CreateHelper.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "state/Ads.h"

#include <algorithm>
#include <climits>

namespace slots_kelvo {

namespace {

const char* const kShowOnsaleAds = "MSG_SHOW_ONSALE_ADS";
const char* const kShowAds = "MSG_SHOW_ADS";
const char* const kAppResume = "MSG_APP_RESUME";
const char* const kStepKey = "onsale_countdown";
const char* const kTimeOver = "00:00:00";
// The banner's top-right corner, left of the middle and below the top of the screen.
constexpr float kLeftOfMiddle = 712;
constexpr float kBelowTop = 110;
constexpr float kLabelX = 85;
constexpr float kLabelScale = 0.6f;

} // namespace

OnsaleBanner* OnsaleBanner::create() {
    auto* banner = new OnsaleBanner();
    banner = engine::autoreleasedOrNull(banner, banner->init());
    if (banner) {
        // Registered only once init() has succeeded, and independent of onEnter(), so an ad
        // announced while the banner is off the scene still arrives.
        engine::NotificationCenter::getInstance()->addObserver(
            banner, [banner](const engine::NotificationPayload& payload) {
                banner->showOnsaleAd(dynamic_cast<Ads*>(payload.asObject()));
            },
            kShowOnsaleAds);
    }
    return banner;
}

OnsaleBanner::~OnsaleBanner() {
    // The observers hold a plain pointer to this banner and must not outlive it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(onsaleAd);
}

void OnsaleBanner::onEnter() {
    Node::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](const engine::NotificationPayload& payload) { onAppResume(payload.asInt()); }, kAppResume);
}

void OnsaleBanner::onExit() {
    Node::onExit();
    // Removed by name, so that the observer for new ads stays.
    engine::NotificationCenter::getInstance()->removeObserver(this, kAppResume);
}

void OnsaleBanner::showOnsaleAd(Ads* ad) {
    if (!ad) {
        return;
    }
    // Retained before the old one is released: when the same ad is shown again, releasing first
    // could destroy it.
    ad->retain();
    engine::safeRelease(onsaleAd);
    onsaleAd = ad;
    // After a failed build the ad stays held, and the next ad tries to build again.
    if (!onsaleItem && !buildBanner()) {
        return;
    }
    onsaleItem->setVisible(true);
    updateOnsaleAdCountTime(0);
}

bool OnsaleBanner::buildBanner() {
    auto* item = engine::MenuItemImage::create(PICTURE, "", [this](engine::Ref*) { onTap(); });
    if (!item) {
        engine::log("lobby", "no picture %s: the on-sale banner is not shown", PICTURE);
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    item->setAnchorPoint(engine::Vec2(1, 1));
    // On a screen of 1920 by 1080 the corner lies at (248, 970).
    item->setPosition(visible.width / 2 - kLeftOfMiddle, visible.height - kBelowTop);
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    onsaleItem = item;

    onsaleLabel = engine::Label::createWithBMFont(FONT, "");
    if (onsaleLabel) {
        onsaleLabel->setPosition(kLabelX, item->getContentSize().height / 2);
        onsaleLabel->setScale(kLabelScale);
        item->addChild(onsaleLabel);
    }
    return true;
}

void OnsaleBanner::updateOnsaleAdCountTime(float) {
    if (!onsaleAd) {
        return;
    }
    const int left = onsaleAd->countdownLeftTime;
    // From 2000 the steps show 1000 and then 0; the step after that finds 0 and hides the banner.
    if (left > 0) {
        // The open offer dialog counts the ad down itself.
        const int next = onsaleAd->inOfferDialog ? left : left - STEP_MILLISECONDS;
        // A new ad joins steps that are already running instead of starting a second series.
        if (!isCounting()) {
            schedule([this](float dt) { updateOnsaleAdCountTime(dt); }, STEP_SECONDS, kStepKey);
        }
        onsaleAd->countdownLeftTime = next;
        if (onsaleLabel) {
            onsaleLabel->setString(Utils::toCountdownString(next, true));
        }
        return;
    }
    if (onsaleLabel) {
        onsaleLabel->setString(kTimeOver);
    }
    unschedule(kStepKey);
    if (onsaleItem) {
        onsaleItem->setVisible(false);
    }
}

void OnsaleBanner::onAppResume(int milliseconds) {
    if (!onsaleAd) {
        return;
    }
    // Kept within 32 bits, however long the game was away.
    const long long left = static_cast<long long>(onsaleAd->countdownLeftTime) - milliseconds;
    onsaleAd->countdownLeftTime = static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}

bool OnsaleBanner::isCounting() const { return getScheduler()->isScheduled(kStepKey, this); }

void OnsaleBanner::onTap() {
    if (onsaleAd) {
        engine::NotificationCenter::getInstance()->postNotification(kShowAds, onsaleAd);
    }
}

} // namespace slots_kelvo
