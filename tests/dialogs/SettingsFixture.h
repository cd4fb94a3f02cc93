#pragma once

#include "DialogTest.h"

#include "dialogs/SettingsDlg.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "social/Session.h"
#include "support/TempFolder.h"

// The settings dialog's pictures as frames of known sizes, its key-value
// store in a folder of the test's own, and the places of its buttons on the
// default background (1200 x 800).
class SettingsFixture : public DialogTest {
protected:
    static constexpr float kControlX = 1200 - 200;
    // The rows' centres, top to bottom: music, sound, notification, privacy
    // policy, customer support.
    static float rowY(int row) { return 790 - 110.0f * static_cast<float>(row); }
    static constexpr float kRateY = 100;
    static constexpr float kSocialY = 100 + 135;

    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        DialogTest::SetUp();
        for (const char* name :
             {"bt_settings_on.png", "bt_settings_off.png", "bt_settings_more_nor.png", "bt_settings_more_hl.png",
              "bt_settings_email_us_nor.png", "bt_settings_email_us_hl.png"}) {
            addPicture(name, {160, 80});
        }
        for (const char* name : {"bt_rate_us_nor.png", "bt_rate_us_hl.png", "bt_settings_fb_connect_nor.png",
                                 "bt_settings_fb_connect_hl.png", "bt_settings_fb_signout_nor.png",
                                 "bt_settings_fb_signout_hl.png"}) {
            addPicture(name, {400, 100});
        }
        for (const char* name : {"ic_settings_title.png", "ic_settings_music.png", "ic_settings_sound_effects.png",
                                 "ic_settings_notification.png", "ic_settings_privacypolicy.png",
                                 "ic_settings_customer_support.png"}) {
            addPicture(name, {300, 60});
        }
    }
    void TearDown() override {
        vorn::facebook::Session::destroyAllSessions();
        DialogTest::TearDown();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
    }

    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
    static void openSocialSession() {
        vorn::facebook::Session::initActiveSession(vorn::facebook::Session::OPENED, "kelvo-app", {});
    }

    TempFolder folder;
};
