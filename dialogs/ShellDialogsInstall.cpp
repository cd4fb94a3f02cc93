/*
 * Hands the shell a set of dialog factories in one step. The set is filled locally and then moved
 * into ShellDialogs, so the shell receives it complete. The lambdas capture nothing and create
 * their dialog when called, not here.
 */
#include "dialogs/ShellDialogsInstall.h"

#include "app/ShellDialogs.h"
#include "dialogs/DownloadErrDlg.h"
#include "dialogs/FBReconnect.h"
#include "dialogs/Kicked.h"
#include "dialogs/MaintainDlg.h"
#include "dialogs/NetworkErrorDlg.h"
#include "dialogs/UpgradeDlg.h"

#include <utility>

namespace slots_kelvo {

void installShellDialogs() {
    ShellDialogs::Factories factories;
    factories.networkError = [](int lobbyValue, SlotTheme* theme) -> DialogLayer* {
        return NetworkErrorDlg::create(lobbyValue, theme);
    };
    factories.kicked = [](int lobbyValue, SlotTheme* theme) -> DialogLayer* {
        return Kicked::create(lobbyValue, theme);
    };
    factories.fbReconnect = []() -> DialogLayer* { return FBReconnect::create(); };
    factories.upgrade = [](bool closable) -> DialogLayer* { return UpgradeDlg::create(closable); };
    factories.maintain = []() -> DialogLayer* { return MaintainDlg::create(); };
    // The theme comes before the lobby value here, the reverse of the connection-lost and kicked
    // factories.
    factories.downloadErr = [](SlotTheme* theme, int lobbyValue, bool unzipFailed) -> DialogLayer* {
        return DownloadErrDlg::create(theme, lobbyValue, unzipFailed);
    };
    ShellDialogs::install(std::move(factories));
}

} // namespace slots_kelvo
