/*
 * Supplies the fixed message to the notice dialog's initText and moves the callback into it
 * without copying.
 */
#include "dialogs/GiftRefusedDlg.h"

#include "engine/base/CreateHelper.h"

#include <utility>

namespace slots_kelvo {

GiftRefusedDlg* GiftRefusedDlg::create(std::function<void()> onClosed) {
    auto* dialog = new GiftRefusedDlg();
    return engine::autoreleasedOrNull(dialog, dialog->initText(MESSAGE, std::move(onClosed)));
}

} // namespace slots_kelvo
