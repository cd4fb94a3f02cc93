// The wild spell: armed, column 0 gives way to the big wild for every paid
// spin; disarmed, its own cells show again.

#include "play/SlotsButtonLayer.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItem.h"
#include "play/LoadedArmature.h"
#include "play/PlayScreenState.h"
#include "play/ReelGeometry.h"
#include "play/SymbolSprite.h"

#include <algorithm>

namespace slots_kelvo {

namespace {

const char* const kWildFile = "wildspell.ExportJson";

// Column 0's cells, the entering one and the three in the window, shown or
// kept hidden (also when a symbol animation on them stops).
void showColumnZero(bool shown) {
    const engine::Vector<SymbolSprite*>& cells = PlayScreenState::reelSprites;
    const size_t columnZero = std::min(static_cast<size_t>(ReelGeometry::ROWS), cells.size());
    for (size_t i = 0; i < columnZero; ++i) {
        cells.at(i)->stayHidden = !shown;
        cells.at(i)->setVisible(shown);
    }
}

} // namespace

void SlotsButtonLayer::useWildSpell() {
    PlayScreenState::wildSpellArmed = true;
    playOnCentre(wildButton, kWildFile, "wildspell", TAG_WILD_ANIMATION);
    post("MSG_SHOW_WILDSPELL_ANIMATION");
    post("MSG_STOP_DRAW_LINE");
    showColumnZero(false);
}

void SlotsButtonLayer::dropWildSpell(const engine::NotificationPayload&) {
    PlayScreenState::wildSpellArmed = false;
    if (wildButton) {
        wildButton->removeChildByTag(TAG_WILD_ANIMATION);
    }
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kWildFile);
    post("MSG_REMOVE_WILDSPELL_ANIMATION");
    showColumnZero(true);
    post("MSG_STOP_DRAW_LINE");
}

} // namespace slots_kelvo
