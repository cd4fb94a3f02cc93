/*
 * Connects the shell's screens to concrete dialogs by storing a lambda in each factory field it
 * sets. Nothing is created during installation: a dialog comes into being when a screen calls its
 * field, and the result is returned as a DialogLayer pointer. The lambdas capture nothing, so they
 * stay valid however long the screens keep them.
 */
#include "dialogs/ShellDialogs.h"

#include "app/ShellScreens.h"
#include "dialogs/DownloadErrDlg.h"
#include "dialogs/FBReconnect.h"
#include "dialogs/GiftRefusedDlg.h"
#include "dialogs/Kicked.h"
#include "dialogs/LiveFullDlg.h"
#include "dialogs/MaintainDlg.h"
#include "dialogs/NetworkErrorDlg.h"
#include "dialogs/UpgradeDlg.h"

#include <utility>

namespace slots_kelvo {

void installShellDialogs(ShellScreens& screens) {
    screens.networkErrorDlg = [](int lobbyValue, SlotTheme* theme) -> DialogLayer* {
        return NetworkErrorDlg::create(lobbyValue, theme);
    };
    screens.kickedDlg = [](int lobbyValue, SlotTheme* theme) -> DialogLayer* {
        return Kicked::create(lobbyValue, theme);
    };
    screens.fbReconnectDlg = []() -> DialogLayer* { return FBReconnect::create(); };
    screens.upgradeDlg = [](bool closable) -> DialogLayer* { return UpgradeDlg::create(closable); };
    screens.maintainDlg = []() -> DialogLayer* { return MaintainDlg::create(); };
    screens.downloadErrDlg = [](SlotTheme* theme, int lobbyValue, bool unzipFailed) -> DialogLayer* {
        return DownloadErrDlg::create(theme, lobbyValue, unzipFailed);
    };
    screens.giftRefusedDlg = [](std::function<void()> onClosed) -> DialogLayer* {
        return GiftRefusedDlg::create(std::move(onClosed));
    };
    // Unlike its neighbours, this one goes through a free function, which receives the refusal
    // code along with the closing callback.
    screens.roomRefusedDlg = [](int code, std::function<void()> onClosed) -> DialogLayer* {
        return createRoomRefusedDlg(code, std::move(onClosed));
    };
}

} // namespace slots_kelvo
