#pragma once

#include <functional>

namespace engine {
class Node;
} // namespace engine

namespace slots_kelvo {

class DialogLayer;
class SlotTheme;

// The dialogs that the shell's screens (base game scene, loading layer) open
// but that a higher layer builds: that layer installs their factories once at
// start-up, and the shell reaches them only through here. Engine thread only.
class ShellDialogs {
public:
    // Tags and depths of the two dialogs a scene holds at most one of each;
    // both lie above the ordinary dialog depth, the kicked one on top.
    static constexpr int NETWORK_ERROR_TAG = 100000;
    static constexpr int NETWORK_ERROR_Z = 18;
    static constexpr int KICKED_TAG = 100001;
    static constexpr int KICKED_Z = 19;

    // Each returns an autoreleased dialog, or null when it cannot be built
    // (its picture is missing). The machine is borrowed, or null.
    struct Factories {
        std::function<DialogLayer*(int lobbyValue, SlotTheme* theme)> networkError;
        std::function<DialogLayer*(int lobbyValue, SlotTheme* theme)> kicked;
        std::function<DialogLayer*()> fbReconnect;
        std::function<DialogLayer*(bool closable)> upgrade;
        std::function<DialogLayer*()> maintain;
        std::function<DialogLayer*(SlotTheme* theme, int lobbyValue, bool unzipFailed)> downloadErr;
    };

    // Replaces the installed factories; one left empty makes no dialog.
    static void install(Factories factories);

    // The installed factories' dialogs; null when none is installed or the
    // dialog cannot be built.
    static DialogLayer* createNetworkErrorDlg(int lobbyValue, SlotTheme* theme);
    static DialogLayer* createKicked(int lobbyValue, SlotTheme* theme);
    static DialogLayer* createFBReconnect();
    static DialogLayer* createUpgradeDlg(bool closable);
    static DialogLayer* createMaintainDlg();
    static DialogLayer* createDownloadErrDlg(SlotTheme* theme, int lobbyValue, bool unzipFailed);

    // The openers of the connection-lost and kicked dialogs: each adds its
    // dialog to `parent` with its tag at its depth, only when `parent` has no
    // child with that tag yet. True when a dialog was added.
    static bool showNetworkErrorDlg(engine::Node* parent, int lobbyValue, SlotTheme* theme);
    static bool showKicked(engine::Node* parent, int lobbyValue, SlotTheme* theme);
};

} // namespace slots_kelvo
