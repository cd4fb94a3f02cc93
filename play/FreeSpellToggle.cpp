/*
 * Fades the free-spell button in or out, doing nothing when the scene has no such button.
 */
#include "play/PlayScene.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"

namespace slots_kelvo {

namespace {

constexpr float kFadeSeconds = 1.0f;

} // namespace

void PlayScene::toggleFreeSpell(bool shown) {
    if (!freeSpellButton) {
        return;
    }
    if (shown) {
        // Made transparent before it becomes visible, so it does not flash at full opacity.
        freeSpellButton->setOpacity(0);
        freeSpellButton->setVisible(true);
        freeSpellButton->runAction(engine::FadeIn::create(kFadeSeconds));
    } else {
        // Hiding waits for the fade, because a transparent node still counts as visible.
        freeSpellButton->runAction(
            engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::Hide::create()));
    }
}

} // namespace slots_kelvo
