// The lobby's on-sale banner on a headless engine: frames of one second each
// drive its countdown.
#include "engine/events/NotificationCenter.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Label.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "lobby/OnsaleBanner.h"
#include "state/Ads.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;
using slots_kelvo::Ads;
using slots_kelvo::OnsaleBanner;

// Runs one banner in a scene on a headless director and checks its countdown, its place and the
// messages it takes and sends. An ad reaches it by a direct call or by a message; the banner takes
// the first second off at once and then one more per stepped second, writing the result back into
// the ad, where the tests read it. The fixture holds its own reference to the ads made by sale(),
// so they stay readable after the banner has moved on. Times are in milliseconds.
class OnsaleBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);
        // The picture is registered under the banner's name for it before the banner exists. Its
        // size of 300 x 100 also decides which taps hit the button.
        engine::Texture2D* sheet = engine::Texture2D::create("onsale.png", engine::Size(512, 512));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 300, 100)), OnsaleBanner::PICTURE);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        banner = OnsaleBanner::create();
        scene->addChild(banner, OnsaleBanner::Z);
        input.stepFrames(1);
    }
    void TearDown() override {
        // The observer's lambda refers to a local of a test that has already ended, so it goes
        // before anything else is torn down.
        NotificationCenter::getInstance()->removeAllObservers(&watcher);
        for (Ads* ad : ads) {
            ad->release();
        }
        // The singletons are destroyed so that no scene, picture or observer carries over into the
        // next test.
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        NotificationCenter::destroyInstance();
    }

    // Makes an ad without showing it. Showing it costs the first second, so sale(60000) stands at
    // 59000 right after.
    Ads* sale(int left) {
        ads.push_back(new Ads());
        ads.back()->countdown = true;
        ads.back()->countdownLeftTime = left;
        return ads.back();
    }
    void seconds(int count) { input.stepFrames(count, 1.0f); }
    // The item does not exist before the first ad, and that counts as not shown.
    bool shown() const { return banner->getOnsaleItem() && banner->getOnsaleItem()->isVisible(); }
    std::string label() const { return banner->getOnsaleLabel()->getString(); }

    engine::Scene* scene = nullptr;
    OnsaleBanner* banner = nullptr;
    InputDriver input;
    std::vector<Ads*> ads;
    struct Watcher : engine::Ref {};
    Watcher watcher;
};

TEST_F(OnsaleBannerTest, it_stays_hidden_until_an_on_sale_ad_is_announced) {
    EXPECT_EQ(banner->getOnsaleItem(), nullptr);
    Ads* ad = sale(60000);
    NotificationCenter::getInstance()->postNotification("MSG_SHOW_ONSALE_ADS", ad);
    EXPECT_EQ(banner->getOnsaleAd(), ad);
    EXPECT_TRUE(shown());
    engine::MenuItem* item = banner->getOnsaleItem();
    EXPECT_EQ(item->getAnchorPoint(), engine::Vec2(1, 1));
    // This is the top-right corner, 712 left of the middle and 110 below the top, which gives
    // (248, 970).
    EXPECT_EQ(item->getPosition(), engine::Vec2(960 - 712, 1080 - 110));
    EXPECT_EQ(banner->getOnsaleLabel()->getPosition(), engine::Vec2(85, 50));
    EXPECT_EQ(banner->getOnsaleLabel()->getScale(), 0.6f);
}

TEST_F(OnsaleBannerTest, the_first_second_goes_at_once_and_the_banner_hides_when_the_time_is_over) {
    struct Case {
        int left;
        // The label after the immediate step, then after each one-second step.
        std::vector<std::string> labels;
        // Whether it shows after the immediate step, then after each step.
        std::vector<bool> shows;
    };
    // A step takes 1000 off while time is left and hides the banner otherwise. So 1000 falls to 0
    // and still shows, and only the next step hides it. The label drops part seconds, 1500 giving
    // 00:00:01, and stays at zero for negative times.
    const Case cases[] = {
        {1000, {"00:00:00", "00:00:00"}, {true, false}},
        {0, {"00:00:00", "00:00:00"}, {false, false}},
        {-5000, {"00:00:00"}, {false}},
        // 500 left is still time: the step takes it below 0, the next one hides.
        {2500, {"00:00:01", "00:00:00", "00:00:00", "00:00:00"}, {true, true, true, false}},
        {7200000, {"01:59:59", "01:59:58", "01:59:57"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        Ads* ad = sale(c.left);
        // The same banner serves all rows, so the row of 2500 also proves that a hidden banner
        // comes back for a new ad.
        banner->showOnsaleAd(ad);
        for (size_t step = 0; step < c.labels.size(); ++step) {
            // Step 0 is the one showOnsaleAd takes by itself, so no frame is run for it.
            if (step > 0) {
                seconds(1);
            }
            EXPECT_EQ(label(), c.labels[step]) << c.left << ", step " << step;
            EXPECT_EQ(shown(), c.shows[step]) << c.left << ", step " << step;
            EXPECT_EQ(banner->isCounting(), c.shows[step]) << c.left << ", step " << step;
        }
    }
}

TEST_F(OnsaleBannerTest, while_the_offer_is_open_the_banner_only_follows_its_countdown) {
    Ads* ad = sale(10000);
    banner->showOnsaleAd(ad);
    EXPECT_EQ(ad->countdownLeftTime, 9000);
    // From here the dialog takes the seconds off. If the banner did so too, three seconds would
    // cost 6000 and leave 3000 instead of 6000.
    ad->inOfferDialog = true;
    for (int i = 0; i < 3; ++i) {
        // What the open dialog does each second.
        ad->countdownLeftTime -= 1000;
        seconds(1);
    }
    EXPECT_EQ(ad->countdownLeftTime, 6000);
    EXPECT_EQ(label(), "00:00:06");
    ad->inOfferDialog = false;
    seconds(2);
    EXPECT_EQ(ad->countdownLeftTime, 4000);
    EXPECT_EQ(label(), "00:00:04");
}

TEST_F(OnsaleBannerTest, time_in_the_background_comes_off_and_the_next_step_shows_it) {
    struct Case {
        int left;
        int away;
        bool showsAfter;
        int leftAfter;
    };
    // After 600000 away 300000 becomes -300000, and the step only hides, taking nothing more.
    // After 60000 away 240000 is left, and the step takes it to 239000.
    const Case cases[] = {
        {300000, 600000, false, -300000},
        {300000, 60000, true, 239000},
        {300000, 2147483647, false, 300000 - 2147483647},
    };
    for (const Case& c : cases) {
        // The extra 1000 is used up by the immediate step, so exactly c.left remains when the app
        // resumes.
        Ads* ad = sale(c.left + 1000);
        banner->showOnsaleAd(ad);
        NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", c.away);
        seconds(1);
        EXPECT_EQ(shown(), c.showsAfter) << c.away;
        EXPECT_EQ(ad->countdownLeftTime, c.leftAfter) << c.away;
    }
}

TEST_F(OnsaleBannerTest, the_background_time_comes_off_even_after_the_banner_has_hidden) {
    Ads* ad = sale(1000);
    banner->showOnsaleAd(ad);
    seconds(1);
    ASSERT_FALSE(shown());
    NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", 5000);
    EXPECT_EQ(ad->countdownLeftTime, -5000);
    // However long it was away, the time left stays within 32 bits.
    NotificationCenter::getInstance()->postNotification("MSG_APP_RESUME", 2147483647);
    // Taking 2147483647 from -5000 would pass the lowest 32-bit value, so the result stops there.
    // It is written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(ad->countdownLeftTime, -2147483647 - 1);
}

TEST_F(OnsaleBannerTest, a_second_ad_takes_the_banner_and_the_first_is_counted_no_more) {
    Ads* first = sale(60000);
    Ads* second = sale(30000);
    banner->showOnsaleAd(first);
    seconds(1);
    banner->showOnsaleAd(second);
    seconds(2);
    // The first ad lost one second on being shown and one by a step, then stayed at 58000 while
    // the second went from 30000 to 27000.
    EXPECT_EQ(first->countdownLeftTime, 58000);
    EXPECT_EQ(second->countdownLeftTime, 27000);
    EXPECT_EQ(label(), "00:00:27");
}

TEST_F(OnsaleBannerTest, a_tap_asks_for_the_ads_offer_again) {
    Ads* ad = sale(60000);
    banner->showOnsaleAd(ad);
    std::vector<engine::Ref*> asked;
    NotificationCenter::getInstance()->addObserver(
        &watcher, [&asked](const engine::NotificationPayload& payload) { asked.push_back(payload.asObject()); },
        "MSG_SHOW_ADS");
    // The banner's top-right corner is at (248, 970); it is 300 x 100.
    input.tap(150, 920);
    // One tap sends one message, and its payload is the very ad on show.
    EXPECT_EQ(asked, std::vector<engine::Ref*>{ad});
}

TEST_F(OnsaleBannerTest, it_keeps_its_ad_alive_after_the_queue_that_made_it_lets_go) {
    auto* ad = new Ads();
    ad->countdownLeftTime = 5000;
    banner->showOnsaleAd(ad);
    // This ad is not in the fixture's list, so after this line only the banner's reference keeps
    // it alive. Without one, the lines below would read freed memory.
    ad->release();
    seconds(2);
    EXPECT_EQ(banner->getOnsaleAd()->countdownLeftTime, 2000);
    EXPECT_EQ(label(), "00:00:02");
}

} // namespace
