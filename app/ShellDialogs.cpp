/*
 * Keeps one process-wide set of dialog factories and builds dialogs through it. The create
 * functions go through make, which logs an empty factory and returns null; the two show functions
 * go through showOnce, which adds a dialog to a parent unless one with that tag is there.
 */
#include "app/ShellDialogs.h"

#include "app/DialogLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <utility>

namespace slots_kelvo {

namespace {

// Built on first use, so callers need not care about the order of static initialisation. Until
// install runs, each factory is empty.
ShellDialogs::Factories& installed() {
    static ShellDialogs::Factories factories;
    return factories;
}

template <typename Factory, typename... Args>
DialogLayer* make(const Factory& factory, const char* name, Args... args) {
    if (!factory) {
        engine::log("dialog", "no %s dialog is installed: nothing is shown", name);
        return nullptr;
    }
    return factory(args...);
}

bool showOnce(engine::Node* parent, int tag, int z, const std::function<DialogLayer*()>& create) {
    // The tag is looked up before the factory runs, so a repeated request builds nothing. The
    // limit holds for each parent: two parents can each hold a dialog with the same tag.
    if (!parent || parent->getChildByTag(tag)) {
        return false;
    }
    DialogLayer* dialog = create();
    if (!dialog) {
        return false;
    }
    parent->addChild(dialog, z, tag);
    return true;
}

} // namespace

// The whole set is replaced, so a factory left empty here also drops the one installed before.
void ShellDialogs::install(Factories factories) { installed() = std::move(factories); }

DialogLayer* ShellDialogs::createNetworkErrorDlg(int lobbyValue, SlotTheme* theme) {
    return make(installed().networkError, "connection-lost", lobbyValue, theme);
}

DialogLayer* ShellDialogs::createKicked(int lobbyValue, SlotTheme* theme) {
    return make(installed().kicked, "logged-on-elsewhere", lobbyValue, theme);
}

DialogLayer* ShellDialogs::createFBReconnect() { return make(installed().fbReconnect, "social reconnect"); }

DialogLayer* ShellDialogs::createUpgradeDlg(bool closable) {
    return make(installed().upgrade, "upgrade", closable);
}

DialogLayer* ShellDialogs::createMaintainDlg() { return make(installed().maintain, "maintenance"); }

DialogLayer* ShellDialogs::createDownloadErrDlg(SlotTheme* theme, int lobbyValue, bool unzipFailed) {
    return make(installed().downloadErr, "download-failed", theme, lobbyValue, unzipFailed);
}

bool ShellDialogs::showNetworkErrorDlg(engine::Node* parent, int lobbyValue, SlotTheme* theme) {
    // Capturing by reference works because showOnce calls the function before it returns and does
    // not keep it.
    return showOnce(parent, NETWORK_ERROR_TAG, NETWORK_ERROR_Z,
                    [&] { return createNetworkErrorDlg(lobbyValue, theme); });
}

bool ShellDialogs::showKicked(engine::Node* parent, int lobbyValue, SlotTheme* theme) {
    return showOnce(parent, KICKED_TAG, KICKED_Z, [&] { return createKicked(lobbyValue, theme); });
}

} // namespace slots_kelvo
