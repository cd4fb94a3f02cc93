#include "dialogs/ShellDialogsInstall.h"

#include "app/ShellDialogs.h"
#include "dialogs/Kicked.h"
#include "dialogs/NetworkErrorDlg.h"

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
    ShellDialogs::install(std::move(factories));
}

} // namespace slots_kelvo
