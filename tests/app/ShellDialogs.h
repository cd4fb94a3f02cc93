#pragma once

// Stand-ins for the dialogs the shell opens through ShellScreens: each is a
// plain DialogLayer on the default background, and every factory call is
// written to a journal ("networkError -1 none", "kicked 3 ocean", ...).

#include "app/DialogLayer.h"
#include "app/ShellScreens.h"
#include "engine/base/CreateHelper.h"
#include "engine/math/Rect.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "state/SlotTheme.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class StandInDialog : public slots_kelvo::DialogLayer {
public:
    // `onLeaving` (may be empty) runs when the dialog leaves the scene.
    static StandInDialog* create(std::function<void()> onLeaving = nullptr) {
        auto* dialog = new StandInDialog();
        dialog->leaving = std::move(onLeaving);
        return engine::autoreleasedOrNull(dialog, dialog->init("", false));
    }
    void onExit() override {
        DialogLayer::onExit();
        // Calling an empty std::function throws, and most factories pass no callback.
        if (leaving) {
            leaving();
        }
    }

private:
    std::function<void()> leaving;
};

// Fills every dialog factory of the shell's screens with a stand-in and keeps what was asked.
class ShellDialogs {
public:
    // The frames must be in the cache before a factory runs, because a dialog whose background
    // picture is not found is not created.
    ShellDialogs() {
        engine::Texture2D* sheet = engine::Texture2D::create("dialogs.png", engine::Size(1024, 1024));
        for (const char* name : {slots_kelvo::DialogLayer::DEFAULT_BACKGROUND, "bt_dlg_close_nor.png"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 100, 100)), name);
        }
        slots_kelvo::ShellScreens& screens = slots_kelvo::shellScreens();
        screens.networkErrorDlg = [this](int lobbyValue, slots_kelvo::SlotTheme* theme) {
            return opened("networkError " + std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none"));
        };
        screens.kickedDlg = [this](int lobbyValue, slots_kelvo::SlotTheme* theme) {
            return opened("kicked " + std::to_string(lobbyValue) + " " + (theme ? theme->tag : "none"));
        };
        screens.fbReconnectDlg = [this] { return opened("fbReconnect"); };
        screens.upgradeDlg = [this](bool closable) { return opened(closable ? "upgrade closable" : "upgrade"); };
        screens.maintainDlg = [this] { return opened("maintain"); };
        // The theme is not written down: a failed unzip with lobby value 3 gives "downloadErr 3
        // unzip", otherwise "downloadErr 3 storage".
        screens.downloadErrDlg = [this](slots_kelvo::SlotTheme*, int lobbyValue, bool unzipFailed) {
            return opened("downloadErr " + std::to_string(lobbyValue) + (unzipFailed ? " unzip" : " storage"));
        };
        screens.giftRefusedDlg = [this](std::function<void()> onClosed) {
            return opened("giftRefused", std::move(onClosed));
        };
        screens.roomRefusedDlg = [this](int code, std::function<void()> onClosed) {
            return opened("roomRefused " + std::to_string(code), std::move(onClosed));
        };
    }
    // The factories capture `this`, so they must not stay installed after it.
    ~ShellDialogs() { slots_kelvo::shellScreens() = slots_kelvo::ShellScreens(); }
    ShellDialogs(const ShellDialogs&) = delete;
    ShellDialogs& operator=(const ShellDialogs&) = delete;

    std::vector<std::string> asked;

private:
    // The line is kept before the dialog is made, so `asked` follows the order of the calls.
    slots_kelvo::DialogLayer* opened(const std::string& line, std::function<void()> onLeaving = nullptr) {
        asked.push_back(line);
        return StandInDialog::create(std::move(onLeaving));
    }
};
