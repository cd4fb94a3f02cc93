// One row of the gifts dialog: what it shows of its gift, its photo, its
// buttons, and the gift it holds.
#include "FriendsFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "friends/GiftItemLayout.h"
#include "friends/GiftLayer.h"
#include "social/PhotoLoaderEvent.h"

namespace friends_test {

namespace {

using slots_kelvo::GiftItemLayout;

// Rows are built here without a GiftLayer, and their two callbacks write to the fixture's trace,
// so a test reads a button press as a line such as "collect 9".
class GiftRowTest : public FriendsFixture {
public:
    GiftItemLayout* row(Gift* gift) {
        // The first callback is the gift-back action and the second the collect action. Both have
        // the same signature, so swapping them would still compile and show up only in the trace.
        GiftItemLayout* made = GiftItemLayout::create(
            1300, 160, [this](Gift* given) { trace.push_back("back " + std::to_string(given->id)); },
            [this](Gift* given) { trace.push_back("collect " + std::to_string(given->id)); });
        EXPECT_NE(made, nullptr);
        made->setGift(gift);
        scene->addChild(made);
        return made;
    }
    Gift* gift(int objType, const std::string& sender = "300001") {
        Gift* made = Gift::create();
        made->id = 9;
        made->objType = objType;
        made->objCount = 1;
        made->senderFacebookId = sender;
        made->senderFacebookName = "Ada";
        // The description states the kind and the count, as in "Send you 1 coins", so it is set
        // after both fields are filled in.
        controller->setGiftDesc(made);
        return made;
    }
};

TEST_F(GiftRowTest, a_gift_back_is_offered_from_the_level_that_may_send_the_kind) {
    // Each limited kind is tried one level below its limit and at it: 10009 opens at 15, 10002 at
    // 10 and 10004 at 20. Kinds 10001 and 10000 are offered from level 1.
    const struct {
        int objType;
        int level;
        bool offered;
    } cases[] = {{10009, 14, false}, {10009, 15, true}, {10002, 9, false}, {10002, 10, true},
                 {10004, 19, false}, {10004, 20, true}, {10001, 1, true},   {10000, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.objType) + " at level " + std::to_string(c.level));
        // The level is set before the row is made, because the button is read straight after with
        // no frame in between.
        me()->xpLevel = c.level;
        EXPECT_EQ(row(gift(c.objType))->getGiftBackButton()->isVisible(), c.offered);
    }
}

TEST_F(GiftRowTest, shows_the_sender_and_calls_the_action_of_the_button_pressed) {
    GiftItemLayout* shown = row(gift(10001));
    EXPECT_EQ(shown->getSenderNameLabel()->getString(), "Ada");
    EXPECT_EQ(shown->getGiftDescLabel()->getString(), "Send you 1 coins");
    EXPECT_EQ(shown->getSenderNameLabel()->getPosition(), engine::Vec2(158, 94));
    EXPECT_EQ(shown->getGiftDescLabel()->getPosition(), engine::Vec2(158, 44));
    tap(shown->getCollectButton());
    tap(shown->getGiftBackButton());
    EXPECT_EQ(trace, (std::vector<std::string>{"collect 9", "back 9"}));
    // The callbacks merely record, so the test marks both actions done itself. Clearing the trace
    // then leaves it empty unless one of the later taps gets through.
    shown->setCollected();
    shown->setGiftedBack();
    trace.clear();
    tap(shown->getCollectButton());
    tap(shown->getGiftBackButton());
    EXPECT_TRUE(trace.empty()) << "a button done still reacts";
}

TEST_F(GiftRowTest, a_photo_is_shown_128_points_wide_whatever_its_size) {
    // The scale is 128 divided by the width: 128 / 256 is 0.5 and 128 / 64 is 2.
    for (const auto& [width, scale] : {std::pair<int, float>{256, 0.5f}, {64, 2.0f}}) {
        SCOPED_TRACE(width);
        // Each width gets its own sender, 400256 and 400064, so one case cannot pick up the photo
        // stored for the other.
        const std::string sender = std::to_string(400000 + width);
        storePhoto(sender, width);
        engine::Sprite* avatar = row(gift(10001, sender))->getSenderAvatar();
        EXPECT_FLOAT_EQ(avatar->getScale(), scale);
        // The texture rectangle keeps the full photo size, so the fit comes from scaling and not
        // from cropping.
        EXPECT_EQ(avatar->getTextureRect().size, engine::Size(static_cast<float>(width), static_cast<float>(width)));
    }
}

TEST_F(GiftRowTest, a_photo_that_arrives_later_reaches_the_rows_of_its_sender) {
    giveGifts(R"([{"id":1,"objType":10001,"objCount":100,"senderFacebookId":"300007"},
                 {"id":2,"objType":10001,"objCount":100,"senderFacebookId":"300008"}])");
    answers["getUserInformation"] = R"({"code":200,"user":{}})";
    systemGiftDue(false);
    auto* dialog = slots_kelvo::GiftLayer::create(false);
    scene->addChild(dialog, 16);
    frames(5);
    const std::vector<GiftItemLayout*> rows = dialog->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getSenderAvatar()->getPictureName(), "ic_fb_default.png");
    // The photo is stored before the event goes out, since the row has to find it when told. No
    // frame runs before the checks, so the row must change during the dispatch itself. The second
    // row belongs to 300008 and keeps the default picture.
    storePhoto("300007", 256);
    vorn::facebook::PhotoLoaderEvent arrived(vorn::facebook::PhotoLoaderLoadedNotification, "300007");
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&arrived);
    EXPECT_FLOAT_EQ(rows[0]->getSenderAvatar()->getScale(), 0.5f);
    EXPECT_EQ(rows[1]->getSenderAvatar()->getPictureName(), "ic_fb_default.png");
}

TEST_F(GiftRowTest, a_row_keeps_its_gift_after_every_list_has_let_it_go) {
    engine::Vector<Gift*> list;
    list.pushBack(gift(10002));
    GiftItemLayout* shown = row(list.at(0));
    // With the list emptied and two frames passed, the row's own hold must keep the gift alive.
    // Reading the description and collecting both go through that pointer.
    list.clear();
    frames(2);
    ASSERT_NE(shown->getGift(), nullptr);
    EXPECT_EQ(shown->getGift()->desc, "Send you 1 bomb(s)");
    tap(shown->getCollectButton());
    EXPECT_EQ(trace, std::vector<std::string>{"collect 9"});
}

} // namespace

} // namespace friends_test
