/*
 * Drives the full-screen offer dialog through simulated taps, keys, payment results and app
 * notifications, and checks what it posts, logs and leaves in the scene. A test builds an Ads with
 * offer, puts the dialog up with open, acts through input, then compares the calls and analytics
 * lists kept by the fixture. Those lists grow through a whole test, so the table-driven tests that
 * read them clear them before a row. A dialog still up after its row is taken out with exit(true),
 * and a frame is stepped before the next one opens, so that rows don't affect one another.
 */
#include "ShopDialogTest.h"

#include "dialogs/AdLayer.h"
#include "state/Ads.h"
#include "state/ShopItem.h"

#include <string>
#include <vector>

namespace {

using engine::KeyCode;
using engine::Vec2;
using slots_kelvo::AdLayer;
using slots_kelvo::Ads;

// An offer on the full-screen picture, its top-right corner at (1920, 1080).
Ads* offer(int action, int displayTime = 0, bool withItem = true) {
    // Autoreleased, so the test owns no reference. Reading the Ads after frames have run, as the
    // background test does, counts on the dialog keeping it.
    auto* ads = new Ads();
    ads->autorelease();
    ads->fileName = "offer_picture.png";
    ads->action = action;
    ads->displayTime = displayTime;
    if (withItem) {
        ads->shopItem = new slots_kelvo::ShopItem();
        ads->shopItem->sku = "kelvo.coins.rescue";
    }
    return ads;
}

class AdLayerTest : public ShopDialogTest {
protected:
    // The messages that closing the offer or clicking it can lead to. A recorded message ends up
    // in calls by its name, with a string it carries added in quotes, as in MSG_SHOW_COINSHOP
    // 'ads'.
    void SetUp() override {
        ShopDialogTest::SetUp();
        for (const char* name : {"MSG_SHOW_NEXT_ADS", "MSG_SHOW_SPELLSHOP", "MSG_SHOW_COINSHOP"}) {
            record(name);
        }
    }
    AdLayer* open(Ads* ads) { return show(AdLayer::create(ads), 17); }
    std::string countdown(AdLayer* dialog) const { return dialog->getCountdownLabel()->getString(); }
};

// The tap's position is judged first: in the corner it closes without logging a click, even for an
// offer whose action is to buy. Elsewhere the action decides: 0 opens the coin store, -1 the spell
// store, 1 starts a purchase and keeps the dialog up, and -100 does nothing. displayTime picks the
// analytics text, 0 to 3 giving launch, back_from_spin, back_from_shop and outofcoin; with 3 the
// coin store is also told 'outofcoin_ads' instead of 'ads'.
TEST_F(AdLayerTest, a_tap_closes_from_the_corner_or_carries_out_the_click_action) {
    struct Case {
        const char* name;
        int action;
        int displayTime;
        bool withItem;
        Vec2 tap;
        std::vector<std::string> posted;
        std::vector<std::string> analytics;
        bool stays;
        bool buying;
    };
    const Vec2 middle(900, 500);
    // The corner's left limit lies between two of the taps: x 1820, 100 from the right edge,
    // closes, while x 1760, 160 from it at the same height, counts as a click.
    const Vec2 corner(1920 - 100, 1080 - 100);
    const Case cases[] = {
        {"the corner", 1, 0, true, corner, {"MSG_SHOW_NEXT_ADS"}, {}, false, false},
        {"just outside the corner", 0, 1, true, Vec2(1920 - 160, 1080 - 100), {"MSG_SHOW_COINSHOP 'ads'"},
         {"ad_clicked display_when_back_from_spin"}, false, false},
        {"spell store", -1, 2, true, middle, {"MSG_SHOW_SPELLSHOP"}, {"ad_clicked display_when_back_from_shop"}, false,
         false},
        {"coin store out of coins", 0, 3, true, middle, {"MSG_SHOW_COINSHOP 'outofcoin_ads'"},
         {"ad_clicked display_when_outofcoin"}, false, false},
        {"buy", 1, 0, true, middle, {}, {"ad_clicked display_when_launch"}, true, true},
        {"buy, but the click named no product", 1, 0, false, middle, {}, {"ad_clicked display_when_launch"}, true,
         false},
        {"no action from the server", -100, 5, true, middle, {}, {}, true, false},
    };
    for (const Case& c : cases) {
        // Cleared before opening, so that a message posted while the dialog opens would fail the
        // row too.
        calls.clear();
        analytics.clear();
        AdLayer* dialog = open(offer(c.action, c.displayTime, c.withItem));
        input.tap(c.tap.x, c.tap.y);
        EXPECT_EQ(calls, c.posted) << c.name;
        EXPECT_EQ(analytics, c.analytics) << c.name;
        EXPECT_EQ(inScene(dialog), c.stays) << c.name;
        // The pending item tells a started purchase from a mere click: without a shopItem the
        // click is still logged and the dialog stays, but nothing is pending.
        EXPECT_EQ(dialog->getPendingItem() != nullptr, c.buying) << c.name;
        if (c.buying) {
            EXPECT_TRUE(findPicture(dialog, "ic_dlg_loading.png")->isVisible()) << c.name;
            // A second tap while it buys is no second purchase.
            slots_kelvo::ShopItem* buying = dialog->getPendingItem();
            input.tap(middle.x, middle.y);
            EXPECT_EQ(dialog->getPendingItem(), buying) << c.name;
            // Still one entry, because a tap on a dialog that is already buying isn't logged as a
            // click either.
            EXPECT_EQ(analytics.size(), 1u) << c.name;
        }
        if (inScene(dialog)) {
            dialog->exit(true);
        }
        input.stepFrames(1);
    }
}

// Taps (900, 500), the same point that counts as the middle of the full-screen picture. On this
// picture it is 100 from the top right on both axes, so it closes. Action 0 makes a wrong measure
// visible, as a click would post MSG_SHOW_COINSHOP instead.
TEST_F(AdLayerTest, a_smaller_picture_closes_from_its_own_size_measured_in_the_layer) {
    Ads* ads = offer(0);
    ads->fileName = "small_offer_picture.png";
    AdLayer* dialog = open(ads);
    // The layer covers the screen; the corner is measured against the 1000 x 600 picture.
    input.tap(1000 - 100, 600 - 100);
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"});
    EXPECT_FALSE(inScene(dialog));
}

// The point the automatic player and the dev-server tests tap to close an offer.
TEST_F(AdLayerTest, a_tap_on_the_close_corner_point_closes_a_full_screen_or_a_smaller_picture) {
    for (const char* picture : {"offer_picture.png", "small_offer_picture.png"}) {
        SCOPED_TRACE(picture);
        calls.clear();
        Ads* ads = offer(0);
        ads->fileName = picture;
        AdLayer* dialog = open(ads);
        // Asked of the open dialog, so that whoever taps it need not know the size of the picture.
        const Vec2 at = dialog->closeCornerPoint();
        input.tap(at.x, at.y);
        EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"});
        EXPECT_FALSE(inScene(dialog));
    }
}

// A step reads the label, then runs 10 frames of 0.1 s, one second. With 3600000 ms the first
// reading is 00:59:59, so a second is already off before the first step. 1500 ms leaves 500, which
// shows as 00:00:00 in whole seconds, and from there, as with 0 or -5000, the label stays at zero.
TEST_F(AdLayerTest, the_countdown_starts_a_second_below_the_time_left_and_never_shows_a_negative_time) {
    struct Case {
        const char* name;
        int left;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"one hour", 3600000, {"00:59:59", "00:59:58", "00:59:57"}},
        {"one and a half seconds", 1500, {"00:00:00", "00:00:00", "00:00:00"}},
        {"over", 0, {"00:00:00", "00:00:00", "00:00:00"}},
        {"over long ago", -5000, {"00:00:00", "00:00:00", "00:00:00"}},
    };
    for (const Case& c : cases) {
        Ads* ads = offer(1);
        ads->countdown = true;
        ads->countdownLeftTime = c.left;
        AdLayer* dialog = open(ads);
        std::vector<std::string> shown;
        for (int second = 0; second < 3; ++second) {
            shown.push_back(countdown(dialog));
            input.stepFrames(10, 0.1f);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(inScene(dialog)) << c.name << ": the offer stays when its time is up";
        dialog->exit(true);
        input.stepFrames(1);
    }
}

// MSG_APP_RESUME carries the milliseconds spent away. The label starts at 00:59:59, 10000 ms away
// make it 00:59:49, and the second stepped afterwards gives 00:59:48.
TEST_F(AdLayerTest, time_spent_in_the_background_comes_off_the_countdown) {
    Ads* ads = offer(1);
    ads->countdown = true;
    ads->countdownLeftTime = 3600000;
    AdLayer* dialog = open(ads);
    engine::NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", 10000);
    input.stepFrames(10, 0.1f);
    EXPECT_EQ(countdown(dialog), "00:59:48");

    // Eight hours are 28800000 ms, far more than is left. The result is held at zero in the label
    // and also in countdownLeftTime, which the dialog writes back to the Ads.
    engine::NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", 8 * 3600 * 1000);
    input.stepFrames(10, 0.1f);
    EXPECT_EQ(countdown(dialog), "00:00:00");
    EXPECT_EQ(ads->countdownLeftTime, 0);
}

// The label hangs by its bottom right corner, in the picture's own coordinates. Its x is the
// picture's width less the right margin plus 65: 1825 for 160, 1889 for 96, and 1985 for 0, past
// the picture's edge. Its y is the bottom margin, raised by 4 in the row with margin 160, which
// also has the scale 0.9 instead of 0.7.
TEST_F(AdLayerTest, the_countdown_sits_by_the_pictures_margins_larger_for_a_margin_of_160) {
    struct Case {
        float right;
        float bottom;
        Vec2 at;
        float scale;
    };
    const Case cases[] = {
        {160, 40, Vec2(1920 - 160 + 65, 40 + 4), 0.9f},
        {96, 48.5f, Vec2(1920 - 96 + 65, 48.5f), 0.7f},
        {0, 0, Vec2(1920 + 65, 0), 0.7f},
    };
    for (const Case& c : cases) {
        Ads* ads = offer(1);
        ads->countdown = true;
        ads->countdownLeftTime = 60000;
        ads->paddingRight = c.right;
        ads->paddingBottom = c.bottom;
        AdLayer* dialog = open(ads);
        engine::Label* label = dialog->getCountdownLabel();
        EXPECT_EQ(label->getPosition(), c.at) << c.right;
        EXPECT_EQ(label->getScale(), c.scale) << c.right;
        EXPECT_EQ(label->getAnchorPoint(), Vec2(1, 0)) << c.right;
        EXPECT_EQ(label->getParent(), findPicture(dialog, "offer_picture.png")) << c.right;
        dialog->exit(true);
        input.stepFrames(1);
    }
    EXPECT_EQ(open(offer(1))->getCountdownLabel(), nullptr) << "an offer without a countdown has none";
}

TEST_F(AdLayerTest, a_key_posts_the_next_offer_only_when_it_closes_the_dialog_and_at_most_once) {
    struct Case {
        const char* name;
        KeyCode key;
        bool onResultPanel;
        std::vector<std::string> posted;
        bool stays;
    };
    const Case cases[] = {
        {"back", KeyCode::KEY_BACK, false, {"MSG_SHOW_NEXT_ADS"}, false},
        {"menu", KeyCode::KEY_MENU, false, {}, true},
        {"back on the result panel", KeyCode::KEY_BACK, true, {}, true},
    };
    for (const Case& c : cases) {
        calls.clear();
        AdLayer* dialog = open(offer(1));
        if (c.onResultPanel) {
            // The way to the result panel: the tap starts a purchase, which needs action 1 and a
            // shopItem, the payment error is reported, and 30 frames let the panel come up.
            input.tap(900, 500);
            paid(slots_kelvo::PAYMENT_ERROR, "kelvo.coins.rescue", "");
            input.stepFrames(30);
        }
        input.pressKey(c.key);
        input.releaseKey(c.key);
        input.stepFrames(1);
        EXPECT_EQ(calls, c.posted) << c.name;
        EXPECT_EQ(inScene(dialog), c.stays) << c.name;
        if (c.onResultPanel) {
            tapOn(findButton(dialog, "bt_ok_nor.png"));
            // calls hasn't been cleared since the key, so a single entry shows that back and OK
            // together posted once.
            EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"}) << c.name << ": OK, once";
        } else if (inScene(dialog)) {
            dialog->exit(true);
        }
        input.stepFrames(1);
    }
}

// inOfferDialog is set while the dialog is up and cleared when it closes. In between, a cancelled
// payment brings the picture back and hides the spinner without closing or posting, and the corner
// still works afterwards.
TEST_F(AdLayerTest, the_offer_is_marked_shown_while_in_the_scene_and_a_cancel_shows_it_again) {
    Ads* ads = offer(1);
    AdLayer* dialog = open(ads);
    EXPECT_TRUE(ads->inOfferDialog);
    EXPECT_FALSE(closeButton(dialog)->isVisible());

    input.tap(900, 500);
    paid(slots_kelvo::PAYMENT_USER_CANCELLED, "kelvo.coins.rescue", "");
    input.stepFrames(30);
    EXPECT_TRUE(findPicture(dialog, "offer_picture.png")->isVisible());
    EXPECT_FALSE(findPicture(dialog, "ic_dlg_loading.png")->isVisible());
    EXPECT_TRUE(inScene(dialog));
    EXPECT_TRUE(calls.empty());

    input.tap(1920 - 10, 1080 - 10);
    EXPECT_FALSE(ads->inOfferDialog);
    EXPECT_EQ(calls, std::vector<std::string>{"MSG_SHOW_NEXT_ADS"});
}

// create gives null both for a picture that can't be found and for a null Ads, so a caller must
// check the result before using it.
TEST_F(AdLayerTest, an_offer_without_a_picture_is_not_made) {
    Ads* ads = offer(1);
    ads->fileName = "never_downloaded.png";
    EXPECT_EQ(AdLayer::create(ads), nullptr);
    EXPECT_EQ(AdLayer::create(nullptr), nullptr);
}

} // namespace
