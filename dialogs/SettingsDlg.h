#pragma once

#include "app/DialogLayer.h"

#include <functional>
#include <string>

namespace engine {
class MenuItemSprite;
} // namespace engine

namespace slots_kelvo {

// The settings: switches for the music, the sound effects and push
// notifications, kept in the key-value store under MUSIC_KEY, SOUND_KEY and
// NOTIFICATION_KEY (true unless stored otherwise); links to the privacy
// policy and to customer support; rating the app; connecting to the social
// network or signing out ("MSG_LOGIN", "MSG_LOGOUT"); and the version.
// A switch keeps the dialog open; the other buttons act, then close it.
class SettingsDlg : public DialogLayer {
public:
    static constexpr const char* MUSIC_KEY = "music";
    static constexpr const char* SOUND_KEY = "sound";
    static constexpr const char* NOTIFICATION_KEY = "notification";
    // The volume a switch turned on sets.
    static constexpr float ON_VOLUME = 0.5f;

    // Keeps a copy of `callback` for its lifetime and never calls it.
    // Autoreleased, or null when its background picture is missing.
    static SettingsDlg* create(const std::function<void()>& callback);
    ~SettingsDlg() override = default;

    using DialogLayer::init;
    bool init() override;

    // "Version: 1.9 (R1235R)": the last letter is D while the game-server
    // client reports a debug server.
    static std::string versionText();
    // The switch of a stored key: the value read decides the direction.
    void toggle(const std::string& key);
    // The switch item of a key; null for another key.
    engine::MenuItemSprite* getSwitch(const std::string& key) const;

private:
    explicit SettingsDlg(std::function<void()> callback) : callback(std::move(callback)) {}

    void addRows();
    void addButtons();

    std::function<void()> callback;
    engine::MenuItemSprite* switches[3] = {nullptr, nullptr, nullptr};
};

} // namespace slots_kelvo
