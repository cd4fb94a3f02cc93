// The shown spell counts and their badges: what the badges add when spells
// are gained or spent, the pop that shows a gain, and the return to the
// owned counts of the player record.

#include "play/SlotsButtonLayer.h"

#include "core/Utils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "play/PlayScreenState.h"
#include "play/SpellPanelLayout.h"
#include "state/SaturatingInt.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kPopGrowth = 0.8f;
constexpr int kPopActionTag = 0x504f50;
const char* const kOwnedSpellsKey = "owned_spells";

void showCount(engine::Label* label, int count) {
    if (label) {
        label->setString(Utils::to_string(count));
    }
}

// The badge's text and its scale for `count`, at once.
void settleBadge(engine::Label* label, int count) {
    if (label) {
        label->setScale(SpellPanelLayout::countScale(count));
    }
    showCount(label, count);
}

void takeOwnedCount(int& shown, int owned, engine::Label* label) {
    if (shown != owned) {
        shown = owned;
        settleBadge(label, shown);
    }
}

} // namespace

void SlotsButtonLayer::updateBombCount(const engine::NotificationPayload& payload) {
    updateBombCount(payload.asInt(), true);
}

void SlotsButtonLayer::updateWildCount(const engine::NotificationPayload& payload) {
    updateWildCount(payload.asInt(), true);
}

void SlotsButtonLayer::updateBoost5Count(const engine::NotificationPayload& payload) {
    updateBoost5Count(payload.asInt(), true);
}

void SlotsButtonLayer::updateBombCount(int delta, bool animate) {
    updateSpellCount(PlayScreenState::bombCount, bombBadge, bombCountLabel, delta, animate);
}

void SlotsButtonLayer::updateWildCount(int delta, bool animate) {
    updateSpellCount(PlayScreenState::wildCount, wildBadge, wildCountLabel, delta, animate);
}

void SlotsButtonLayer::updateBoost5Count(int delta, bool animate) {
    updateSpellCount(PlayScreenState::boost5Count, boost5Badge, boost5CountLabel, delta, animate);
}

void SlotsButtonLayer::updateSpellCount(int& count, engine::Sprite* badge, engine::Label* label, int delta,
                                        bool animate) {
    if (delta == 0) {
        return;
    }
    count = saturateToInt(static_cast<long long>(count) + delta);
    if (!animate || !badge) {
        settleBadge(label, count);
        return;
    }
    if (label) {
        label->setScale(SpellPanelLayout::countScale(count));
    }
    // A pop still running is cut short, so the badge always comes back to its own size.
    if (badge->getActionByTag(kPopActionTag)) {
        badge->stopActionByTag(kPopActionTag);
        badge->setScale(1);
    }
    const float scale = badge->getScale();
    const int* shown = &count;
    engine::Action* pop = badge->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kPopSeconds, scale + kPopGrowth),
        engine::CallFunc::create([label, shown] { showCount(label, *shown); }),
        engine::ScaleTo::create(kPopSeconds, scale)));
    pop->setTag(kPopActionTag);
}

void SlotsButtonLayer::showOwnedSpellCounts() {
    SlotsController* controller = SlotsController::getInstance();
    takeOwnedCount(PlayScreenState::bombCount, controller->getBombCount(), bombCountLabel);
    takeOwnedCount(PlayScreenState::wildCount, controller->getWildCount(), wildCountLabel);
    takeOwnedCount(PlayScreenState::boost5Count, controller->getBoost5Count(), boost5CountLabel);
}

void SlotsButtonLayer::onOwnedSpellsChanged(const engine::NotificationPayload&) {
    if (PlayScreenState::spinState != 0) {
        return;
    }
    // A frame later: whoever applied the reply announces its gain first, and
    // the badges then settle on what the server holds.
    scheduleOnce([this](float) { showOwnedSpellCounts(); }, 0.0f, kOwnedSpellsKey);
}

} // namespace slots_kelvo
