// The ocean-bubble game's result: the prize spelled out as score x factor
// x bet x multiplier, the large prize, the share box and collect.

#include "bonus/ocean/OceanLife.h"

#include "bonus/BonusNodes.h"
#include "bonus/ShareCheckBox.h"
#include "bonus/ocean/OceanLayout.h"
#include "bonus/ocean/OceanRules.h"
#include "core/SpinResult.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/SlotsController.h"

#include <string>

namespace slots_kelvo {

using namespace ocean_layout;

namespace {

constexpr ShareCheckBox kShareBox;

} // namespace

// Clears the field, then builds the result in steps: the panel and its numbers slide in at once,
// the large prize appears at 0.3 s and collect is armed at 0.5 s, when the prize's 0.2 s slide
// ends.
void OceanLife::showResult() {
    hideBubblesAndLifeAndScore();
    const VisibleArea area = VisibleArea::now();
    if (engine::Sprite* background = addPicture(this, "game_bg.jpg", area.centre(), 0, BACKGROUND)) {
        background->setColor(engine::Color3B(BACKGROUND_GREY, BACKGROUND_GREY, BACKGROUND_GREY));
    }
    slideDownFrom(addPicture(this, "game_result.png", area.centre(), 1, RESULT_PANEL), SLIDE, SLIDE_SECONDS);
    const engine::Vec2 button = area.fromCentre(0, -BUTTON_BELOW_CENTRE);
    // Carries the tag BUTTON like the intro's button, which hideIntro has removed, so armButton
    // and touchTargets work on it unchanged.
    slideDownFrom(addPicture(this, "ocean_game_ctrl_button.png", button, 2, BUTTON), SLIDE, SLIDE_SECONDS);
    slideDownFrom(addPicture(this, "ocean_game_ctrl_collect.png", button, 3, COLLECT_LABEL), SLIDE, SLIDE_SECONDS);
    const engine::Vec2 box = area.fromCentre(SHARE_DX, SHARE_DY);
    slideDownFrom(kShareBox.addOutline(this, box, 2), SLIDE, SLIDE_SECONDS);
    // The box has a menu of its own, made only when it can be ticked.
    if (socialSessionOpen()) {
        slideDownFrom(kShareBox.addButton(this, addMenu(this, 8, SHARE_MENU), box), SLIDE, SLIDE_SECONDS);
    }
    // Each result starts with the box unticked, whatever was chosen before.
    shareChecked = false;

    // Computed afresh from the kept picks. The prize comes from the same OceanRules::prize call
    // that onUpdateLifeAndScoreFinished reported, so both agree as long as the bet and multiplier
    // have not changed in between.
    const long long score = computeScore();
    const int factor = computeMultiplier();
    const int bet = SlotsController::getInstance()->getCurrentBet();
    const int multiplier = spinResult->multiplier;
    const long long prize = OceanRules::prize(bubbleValues, pickedBubbles, bet, multiplier);
    const std::string numbers[] = {std::to_string(score), std::to_string(factor), std::to_string(bet),
                                   std::to_string(multiplier), std::to_string(prize)};
    // The order of `numbers` must match both NUMBER_DX and the tags RESULT_SCORE to RESULT_PRIZE,
    // which run from 4 to 8; hideResult removes the labels by those names.
    for (int i = 0; i < 5; ++i) {
        if (engine::Label* label = addLabel(this, "fnt_green.fnt", numbers[i], area.fromCentre(NUMBER_DX[i], NUMBERS_DY),
                                            7, RESULT_SCORE + i)) {
            label->setScale(NUMBERS_SCALE);
            slideDownFrom(label, SLIDE, SLIDE_SECONDS);
        }
    }
    playSound("complete_dialog.mp3");
    // `area` and `prize` are captured by value because the callback runs after this method has
    // returned. The label starts 140 above the centre and settles at 110.
    runAfter(this, PRIZE_AT, [this, area, prize] {
        if (engine::Label* won = addLabel(this, "fnt_yellow.fnt", std::to_string(prize),
                                          area.fromCentre(PRIZE_DX, PRIZE_DY), 7, PRIZE_LABEL)) {
            won->setScale(PRIZE_SCALE);
            moveAfter(won, 0, SLIDE_SECONDS, engine::Vec2(0, -PRIZE_DROP), false);
        }
    });
    runAfter(this, COLLECT_ARMED_AT, [this] { onShowResultFinished(); });
}

void OceanLife::onShowResultFinished() {
    armButton(&OceanLife::onResultButtonClicked);
}

void OceanLife::onResultButtonClicked() {
    onCollectClicked();
}

void OceanLife::showShareChecked(bool checked) {
    kShareBox.showCheckedIn(getChildByTag(SHARE_MENU), checked);
}

// Disarms first, while the button can still be found by its tag to drop its listener. SHARE_MENU
// is in the list although the menu exists only if a social session was open when the result was
// built.
void OceanLife::hideResult() {
    disarmButton();
    for (const int tag : {RESULT_PANEL, PRIZE_LABEL, RESULT_SCORE, RESULT_FACTOR, RESULT_BET, RESULT_MULTIPLIER,
                          RESULT_PRIZE, BUTTON, COLLECT_LABEL, BACKGROUND, SHARE_MENU}) {
        removeChildByTag(tag);
    }
}

} // namespace slots_kelvo
