/*
 * Lays out the settings as five rows, three stored switches and two links, with the rating and
 * sign-in buttons and the version text below. The switches are driven by a table that pairs a
 * storage key with a caption and a function, and the `switches` array runs parallel to it by
 * index. A press goes to toggle, which applies the new value, changes the picture and stores it,
 * so the stored value is what the next opening shows. The links and the lower buttons act at once
 * and then close the dialog.
 */
#include "dialogs/SettingsDlg.h"

#include "app/platform/JavaBridge.h"
#include "core/AppVersion.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/CreateHelper.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "server/SlotsKelvoClient.h"
#include "social/Session.h"

#include <iterator>

namespace slots_kelvo {

namespace {

const char* const kTitle = "ic_settings_title.png";
const char* const kOnPicture = "bt_settings_on.png";
const char* const kOffPicture = "bt_settings_off.png";
const char* const kVersionFont = "arial.ttf";
constexpr float kVersionFontSize = 36;
// The title's top below the background's top edge.
constexpr float kTitleBelowTop = 70;
// Rows go down from here by kRowPitch: 790, 680, 570, 460 and 350.
constexpr float kFirstRowY = 790;
constexpr float kRowPitch = 110;
constexpr float kCaptionX = 145;
// The controls' centres in from the background's right edge.
constexpr float kControlInset = 200;
constexpr float kRateY = 100;
constexpr float kSocialAboveRate = 135;
// The version's bottom-right corner in from the background's.
constexpr float kVersionInsetX = 80;
constexpr float kVersionY = 45;

// One switch row: the key its value is stored under, its caption picture, and the function that
// puts a new value into effect.
struct Switch {
    const char* key;
    const char* caption;
    void (*turn)(bool on);
};

// Off means volume 0; the music itself is not stopped here.
void turnMusic(bool on) {
    engine::SimpleAudioEngine::getInstance()->setBackgroundMusicVolume(on ? SettingsDlg::ON_VOLUME : 0.0f);
}
void turnSound(bool on) {
    engine::SimpleAudioEngine::getInstance()->setEffectsVolume(on ? SettingsDlg::ON_VOLUME : 0.0f);
}
void turnNotification(bool on) {
    if (on) {
        enable_notification();
    } else {
        disable_notification();
    }
}

// The first three rows, top to bottom.
const Switch kSwitches[] = {
    {SettingsDlg::MUSIC_KEY, "ic_settings_music.png", turnMusic},
    {SettingsDlg::SOUND_KEY, "ic_settings_sound_effects.png", turnSound},
    {SettingsDlg::NOTIFICATION_KEY, "ic_settings_notification.png", turnNotification},
};

// One link row: its caption, the two pictures of its button, and the function a press calls before
// the dialog closes.
struct Link {
    const char* caption;
    const char* normal;
    const char* pressed;
    void (*open)();
};

// The two rows below the switches.
const Link kLinks[] = {
    {"ic_settings_privacypolicy.png", "bt_settings_more_nor.png", "bt_settings_more_hl.png", open_privacypolicy},
    {"ic_settings_customer_support.png", "bt_settings_email_us_nor.png", "bt_settings_email_us_hl.png",
     send_feedback},
};

// A switch that was never stored counts as on.
bool storedSwitch(const char* key) { return engine::UserDefault::getInstance()->getBoolForKey(key, true); }

// May be null when the picture cannot be made; both callers check for it.
engine::Sprite* switchPicture(bool on) { return engine::Sprite::create(on ? kOnPicture : kOffPicture); }

} // namespace

SettingsDlg* SettingsDlg::create(const std::function<void()>& callback) {
    auto* dialog = new SettingsDlg(callback);
    return engine::autoreleasedOrNull(dialog, dialog->init());
}

std::string SettingsDlg::versionText() {
    // Only the last letter depends on the server: name 1.2 and revision 34 give "Version: 1.2
    // (R34D)" on the debug server and "(R34R)" otherwise. The first R is fixed.
    const char mark = SlotsKelvoClient::getInstance()->isConnectedToDebugServer() ? 'D' : 'R';
    return std::string("Version: ") + APP_VERSION_NAME + " (R" + std::to_string(APP_REVISION) + mark + ")";
}

bool SettingsDlg::init() {
    if (!DialogLayer::init("", true)) {
        return false;
    }
    const engine::Size frame = background->getContentSize();
    // The title and the version label are optional: if either cannot be made, the dialog opens
    // without it.
    if (engine::Sprite* title = engine::Sprite::create(kTitle)) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(frame.width / 2, frame.height - kTitleBelowTop);
        background->addChild(title);
    }
    addRows();
    addButtons();
    if (engine::Label* version = engine::Label::createWithTTF(versionText(), kVersionFont, kVersionFontSize)) {
        version->setAnchorPoint(engine::Vec2(1, 0));
        version->setPosition(frame.width - kVersionInsetX, kVersionY);
        background->addChild(version);
    }
    return true;
}

void SettingsDlg::addRows() {
    const engine::Size frame = background->getContentSize();
    const float controlX = frame.width - kControlInset;
    int row = 0;
    auto place = [&](const char* caption, engine::MenuItem* control) {
        // The row is counted even when its caption or control is missing, so the rows below keep
        // their places.
        const float y = kFirstRowY - kRowPitch * static_cast<float>(row++);
        if (engine::Sprite* picture = engine::Sprite::create(caption)) {
            picture->setAnchorPoint(engine::Vec2(0, 0.5f));
            picture->setPosition(kCaptionX, y);
            background->addChild(picture);
        }
        if (control) {
            control->setPosition(controlX, y);
            menu->addChild(control);
        }
    };
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        // Copied into a string that the callback captures by value, so it stays valid after this
        // loop has ended.
        const std::string key = kSwitches[i].key;
        engine::Sprite* picture = switchPicture(storedSwitch(key.c_str()));
        // An empty sprite stands in for the pressed picture. Without an on or off picture the
        // entry is null: the row keeps its caption but has no control.
        switches[i] = picture ? engine::MenuItemSprite::create(picture, engine::Sprite::create(),
                                                               [this, key](engine::Ref*) { toggle(key); })
                              : nullptr;
        place(kSwitches[i].caption, switches[i]);
    }
    for (const Link& link : kLinks) {
        // The function pointer is copied out, so the callback does not hold on to the loop's
        // reference.
        auto open = link.open;
        place(link.caption, engine::MenuItemImage::create(link.normal, link.pressed, [this, open](engine::Ref*) {
                  open();
                  exit(true);
              }));
    }
}

void SettingsDlg::addButtons() {
    const float centreX = background->getContentSize().width / 2;
    if (auto* rate = engine::MenuItemImage::create("bt_rate_us_nor.png", "bt_rate_us_hl.png", [this](engine::Ref*) {
            rating_us();
            exit(true);
        })) {
        rate->setPosition(centreX, kRateY);
        menu->addChild(rate);
    }
    // Chosen once: the dialog closes as soon as the player asks to change it.
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    // No active session counts as signed out, and the button then offers to connect.
    const bool signedIn = session && session->isOpened();
    const char* request = signedIn ? "MSG_LOGOUT" : "MSG_LOGIN";
    auto* social = signedIn ? engine::MenuItemImage::create("bt_settings_fb_signout_nor.png",
                                                            "bt_settings_fb_signout_hl.png")
                            : engine::MenuItemImage::create("bt_settings_fb_connect_nor.png",
                                                            "bt_settings_fb_connect_hl.png");
    if (social) {
        // Set after creation so that both forms of the button share one callback; `request` points
        // to a string literal and stays valid for as long as the button lives.
        social->setCallback([this, request](engine::Ref*) {
            engine::NotificationCenter::getInstance()->postNotification(request);
            exit(true);
        });
        // Centred at y 235, that is 100 + 135, above the rating button.
        social->setPosition(centreX, kRateY + kSocialAboveRate);
        menu->addChild(social);
    }
}

void SettingsDlg::toggle(const std::string& key) {
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        if (key != kSwitches[i].key) {
            continue;
        }
        // The new value is the opposite of the stored one, not of the picture on show, so a switch
        // whose picture could not be replaced still toggles correctly.
        const bool on = !storedSwitch(kSwitches[i].key);
        kSwitches[i].turn(on);
        // The setting has already taken effect; only the picture depends on the button and the new
        // sprite being there.
        if (switches[i]) {
            if (engine::Sprite* picture = switchPicture(on)) {
                switches[i]->setNormalImage(picture);
            }
        }
        // Stored last: storedSwitch must still give the old value when the new one is worked out
        // above.
        engine::UserDefault::getInstance()->setBoolForKey(kSwitches[i].key, on);
    }
}

// Null for an unknown key, and also for a known one whose button could not be made.
engine::MenuItemSprite* SettingsDlg::getSwitch(const std::string& key) const {
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        if (key == kSwitches[i].key) {
            return switches[i];
        }
    }
    return nullptr;
}

} // namespace slots_kelvo
