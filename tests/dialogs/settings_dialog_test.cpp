/*
 * Drives the settings dialog by taps on its background and compares the stored values, the switch
 * pictures, the audio volumes and the posted messages. The stored value leads: the picture follows
 * it on opening, and a press reads it again, reverses it and stores the result. The other buttons
 * close the dialog, and the social one posts a message that depends on the session found when the
 * dialog was made. Settings, volumes and sessions outlast a dialog, so tests that depend on them
 * set them anew for each case.
 */
#include "SettingsFixture.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/Label.h"

#include <functional>
#include <optional>
#include <string>

namespace {

using engine::Vec2;
using slots_kelvo::SettingsDlg;

class SettingsDialogTest : public SettingsFixture {
protected:
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
    // The picture the switch of `key` shows.
    static std::string switchPicture(SettingsDlg* dialog, const char* key) {
        // A missing switch, or an image that is no sprite, gives "none", which fails the
        // comparison instead of crashing.
        engine::MenuItemSprite* item = dialog->getSwitch(key);
        auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        return normal ? normal->getPictureName() : "none";
    }
};

// Worked through for sound stored as off: the dialog opens with the off picture, the first press
// stores true and sets the volume to ON_VOLUME, the second stores false and sets it to 0.
TEST_F(SettingsDialogTest, a_switch_shows_what_is_stored_and_each_press_turns_it_the_other_way_and_stores_that) {
    struct Case {
        const char* key;
        int row;
        // Stored before the dialog opens; nullopt: nothing stored.
        std::optional<bool> stored;
        // The volume the switch drives, or null for notifications.
        float (engine::SimpleAudioEngine::*volume)() const;
    };
    // Pointers to the getters let one loop check either volume; a null one skips the check.
    const auto music = &engine::SimpleAudioEngine::getBackgroundMusicVolume;
    const auto sound = &engine::SimpleAudioEngine::getEffectsVolume;
    const Case cases[] = {
        {SettingsDlg::MUSIC_KEY, 0, std::nullopt, music},
        {SettingsDlg::MUSIC_KEY, 0, true, music},
        {SettingsDlg::MUSIC_KEY, 0, false, music},
        {SettingsDlg::SOUND_KEY, 1, std::nullopt, sound},
        {SettingsDlg::SOUND_KEY, 1, false, sound},
        {SettingsDlg::NOTIFICATION_KEY, 2, std::nullopt, nullptr},
        {SettingsDlg::NOTIFICATION_KEY, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.key) + " stored " + (c.stored ? (*c.stored ? "on" : "off") : "never");
        // With nullopt nothing is written, so the dialog has to fall back on its own default,
        // which is on.
        if (c.stored) {
            settings()->setBoolForKey(c.key, *c.stored);
        }
        // Neither 0 nor 0.5: the press, not the start-up, sets the volume.
        audio()->setBackgroundMusicVolume(0.8f);
        audio()->setEffectsVolume(0.8f);
        SettingsDlg* dialog = show(SettingsDlg::create({}));
        ASSERT_NE(dialog, nullptr) << name;
        bool on = c.stored.value_or(true);
        EXPECT_EQ(switchPicture(dialog, c.key), on ? "bt_settings_on.png" : "bt_settings_off.png") << name;
        for (int press = 1; press <= 2; ++press) {
            tapOnBackground({kControlX, rowY(c.row)});
            on = !on;
            // The default passed in is the wrong answer, so a press that stored nothing fails
            // here.
            EXPECT_EQ(settings()->getBoolForKey(c.key, !on), on) << name << ", press " << press;
            EXPECT_EQ(switchPicture(dialog, c.key), on ? "bt_settings_on.png" : "bt_settings_off.png")
                << name << ", press " << press;
            if (c.volume) {
                EXPECT_FLOAT_EQ((audio()->*c.volume)(), on ? SettingsDlg::ON_VOLUME : 0.0f)
                    << name << ", press " << press;
            }
            EXPECT_TRUE(inScene(dialog)) << name << ": a switch keeps the dialog open";
        }
        dialog->exit(false);
        input.stepFrames(1);
        // The presses leave the key stored, so it is deleted to keep its value out of the next
        // case.
        settings()->deleteValueForKey(c.key);
    }
}

// The picture says on while the store says off. The press reads the store, so it turns false into
// true and the picture stays on; going by the picture, it would have stored false and set the
// volume to 0.
TEST_F(SettingsDialogTest, the_stored_value_not_the_picture_decides_which_way_a_switch_turns) {
    SettingsDlg* dialog = show(SettingsDlg::create({}));
    ASSERT_EQ(switchPicture(dialog, SettingsDlg::SOUND_KEY), "bt_settings_on.png");
    // Changed behind the dialog's back, as another dialog could.
    settings()->setBoolForKey(SettingsDlg::SOUND_KEY, false);
    tapOnBackground({kControlX, rowY(1)});
    EXPECT_TRUE(settings()->getBoolForKey(SettingsDlg::SOUND_KEY, false));
    EXPECT_EQ(switchPicture(dialog, SettingsDlg::SOUND_KEY), "bt_settings_on.png");
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), SettingsDlg::ON_VOLUME);
}

TEST_F(SettingsDialogTest, the_other_buttons_act_and_close_the_dialog_and_the_social_one_follows_the_session) {
    struct Case {
        const char* name;
        bool sessionOpen;
        Vec2 at;
        const char* picture;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {"privacy policy", false, {kControlX, rowY(3)}, "bt_settings_more_nor.png", {}},
        {"customer support", false, {kControlX, rowY(4)}, "bt_settings_email_us_nor.png", {}},
        {"rate us", false, {600, kRateY}, "bt_rate_us_nor.png", {}},
        {"connect", false, {600, kSocialY}, "bt_settings_fb_connect_nor.png", {"MSG_LOGIN"}},
        {"sign out", true, {600, kSocialY}, "bt_settings_fb_signout_nor.png", {"MSG_LOGOUT"}},
    };
    watch("MSG_LOGIN");
    watch("MSG_LOGOUT");
    for (const Case& c : cases) {
        // A session left open by an earlier case would otherwise decide which social button the
        // next dialog gets.
        vorn::facebook::Session::destroyAllSessions();
        if (c.sessionOpen) {
            openSocialSession();
        }
        calls.clear();
        SettingsDlg* dialog = show(SettingsDlg::create({}));
        ASSERT_NE(dialog, nullptr) << c.name;
        engine::MenuItemSprite* button = findButton(dialog, c.picture);
        ASSERT_NE(button, nullptr) << c.name;
        // Checked before the tap, so a button that moved is reported as such and not as a tap that
        // missed.
        EXPECT_EQ(button->getPosition(), c.at) << c.name;
        tapOnBackground(c.at);
        EXPECT_FALSE(inScene(dialog)) << c.name;
        EXPECT_EQ(calls, c.posted) << c.name;
    }
}

// The session opens after the dialog was made, so the dialog keeps its connect button, and a tap
// on it still asks for a login.
TEST_F(SettingsDialogTest, the_social_button_is_chosen_when_the_dialog_opens) {
    SettingsDlg* dialog = show(SettingsDlg::create({}));
    openSocialSession();
    watch("MSG_LOGIN");
    watch("MSG_LOGOUT");
    EXPECT_NE(findButton(dialog, "bt_settings_fb_connect_nor.png"), nullptr);
    EXPECT_EQ(findButton(dialog, "bt_settings_fb_signout_nor.png"), nullptr);
    tapOnBackground({600, kSocialY});
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_LOGIN"});
}

TEST_F(SettingsDialogTest, the_version_names_the_build_in_the_bottom_right_corner) {
    EXPECT_EQ(SettingsDlg::versionText(), "Version: 1.9 (R1235R)");
    SettingsDlg* dialog = show(SettingsDlg::create({}));
    engine::Label* version = nullptr;
    for (engine::Node* child : findPicture(dialog, "bg_common_dlg.png")->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            version = label;
        }
    }
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getString(), "Version: 1.9 (R1235R)");
    // With the anchor at the label's bottom-right corner, a longer text grows to the left and the
    // corner stays at (1120, 45) on the 1200 wide background.
    EXPECT_EQ(version->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(version->getPosition(), Vec2(1200 - 80, 45));
}

TEST_F(SettingsDialogTest, the_callback_it_is_made_with_is_never_called) {
    int called = 0;
    const std::function<void()> callback = [&called] { ++called; };
    // The first point is a switch, which leaves the dialog open for the inputs that follow; the
    // second is the privacy policy button, which closes it at once.
    const Vec2 presses[] = {{kControlX, rowY(0)}, {kControlX, rowY(3)}};
    for (const Vec2& at : presses) {
        show(SettingsDlg::create(callback));
        tapOnBackground(at);
        tapOnBackground({1190, 790});
        input.pressBack();
        input.stepFrames(2);
    }
    EXPECT_EQ(called, 0);
}

TEST_F(SettingsDialogTest, the_close_button_and_the_back_key_close_it_without_changing_anything) {
    for (bool backKey : {false, true}) {
        SettingsDlg* dialog = show(SettingsDlg::create({}));
        backKey ? input.pressBack() : tapOnBackground({1200 - 10, 800 - 10});
        EXPECT_FALSE(inScene(dialog)) << backKey;
        EXPECT_TRUE(calls.empty()) << backKey;
        // Reads true as long as closing has not stored false.
        EXPECT_TRUE(settings()->getBoolForKey(SettingsDlg::MUSIC_KEY, true)) << backKey;
    }
}

} // namespace
