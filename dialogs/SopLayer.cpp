/*
 * Shows one fixed picture as an information page, leaving the layout to initPage.
 */
#include "dialogs/SopLayer.h"

#include "engine/base/CreateHelper.h"

namespace slots_kelvo {

SopLayer* SopLayer::create() {
    auto* dialog = new SopLayer();
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

bool SopLayer::init() { return initPage(PICTURE); }

} // namespace slots_kelvo
