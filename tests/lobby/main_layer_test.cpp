// The lobby main layer: where its elements go, its buttons, its gift and
// tournament badges, the social button's pictures and the machine it
// belongs to.
#include "LobbyFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "app/ShellScreens.h"
#include "lobby/LobbyScreen.h"
#include "state/Gift.h"

#include <functional>

namespace lobby_test {

namespace {

using engine::Vec2;

// Drives the lobby's main layer through the lobby fixture and checks where its nodes sit, what a
// tap sets off and how pictures and badges react to state and messages. A test prepares gifts,
// server answers or stored settings first and then arrives in the lobby, so that the arrival
// already sees them. Taps go in as screen input at a button's middle, and traced() gives back the
// posts and opens they caused, in order. Tests that walk a table rebuild the fixture after each
// row, so that a row does not start from the lobby of the one before.
class MainLayerTest : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        useQuietArrivals();
    }
    // The ten frames let the arrival run on, and emptying the trace afterwards leaves only what
    // the test itself sets off. Whatever the arrival has to see must be set before this call.
    void openLobby(int lobbyValue = 1) {
        arrive(lobbyValue);
        frames(10);
        trace.clear();
    }
    // Searches the grandchildren of the layer: each child is asked for the tag, and one without it
    // is passed over because casting null gives null. The result is null when nothing matches.
    engine::MenuItemImage* button(int tag) const {
        for (engine::Node* child : layer()->getChildren()) {
            if (auto* item = dynamic_cast<engine::MenuItemImage*>(child->getChildByTag(tag))) {
                return item;
            }
        }
        return tag == LobbyMainLayer::COLLECT_TAG ? layer()->collectItem : nullptr;
    }
    // The middle of the item's own box is turned into world coordinates, so its anchor, scale and
    // parents are accounted for. The assertion leaves only this helper; the calling test runs on
    // with the failure recorded.
    void tap(int tag) {
        engine::MenuItemImage* item = button(tag);
        ASSERT_NE(item, nullptr) << tag;
        const Vec2 at = item->convertToWorldSpace(Vec2(item->getContentSize()) / 2);
        input.tap(at.x, at.y);
        frames(1);
    }
    static engine::Sprite* childPicture(engine::Node* parent, const std::string& picture) {
        for (engine::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getPictureName() == picture) {
                return sprite;
            }
        }
        return nullptr;
    }
    // Null or an image that is no sprite gives an empty name, so a comparison fails with readable
    // text instead of crashing.
    static std::string pictureOf(engine::Node* image) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        return sprite ? sprite->getPictureName() : "";
    }
    // "hidden", or the badge's count and its label's scale.
    static std::string badge(engine::Label* label) {
        // The visible flag read is the parent's, as a badge is hidden together with its number.
        if (!label || !label->getParent()->isVisible()) {
            return "hidden";
        }
        // The scale is cut, not rounded, to three characters: 0.8 is printed as 0.800000 and
        // becomes "0.8".
        return label->getString() + " at " + std::to_string(label->getScale()).substr(0, 3);
    }
    // The reference from new is given up once the list has the gift, which leaves the list to keep
    // it alive.
    void giveGifts(int count) {
        for (int i = 0; i < count; ++i) {
            auto* gift = new slots_kelvo::Gift();
            controller->getGifts().pushBack(gift);
            gift->release();
        }
    }
};

TEST_F(MainLayerTest, the_bars_follow_the_screen_and_the_sizes_of_their_pictures) {
    openLobby();
    struct Case {
        const char* name;
        engine::Node* node;
        Vec2 anchor;
        // Positions count from the parent's corner, so rows noted as lying on a bar, frame or
        // button are not screen coordinates.
        Vec2 position;
    };
    // The top bar is 1800 x 140: its row is 70 below the top.
    const Case cases[] = {
        {"settings", button(LobbyMainLayer::SETTINGS_TAG), {1, 0.5f}, {1820, 1010}},
        {"gifts", button(LobbyMainLayer::GIFTS_TAG), {1, 0.5f}, {1680, 1010}},
        {"coin store", button(LobbyMainLayer::COIN_SHOP_TAG), {0, 0.5f}, {700, 1010}},
        {"coin counter", layer()->coinLabel, {0.5f, 0.5f}, {470, 1010}},
        {"collect button (on the collect bar)", button(LobbyMainLayer::COLLECT_TAG), {0.5f, 0}, {450, 0}},
        {"social", button(LobbyMainLayer::SOCIAL_TAG), {1, 0}, {810, 0}},
        {"tournament", button(LobbyMainLayer::TOURNAMENT_TAG), {0, 0}, {1110, 0}},
        {"machine list", layer()->getMachineList(), {0.5f, 0.5f}, {960, 570}},
        {"exp bar (on its frame)", layer()->expBar, {0, 0.5f}, {0, 25}},
        {"tournament badge (on its button)", layer()->tournamentBadge, {1, 1}, {90, 100}},
    };
    for (const Case& c : cases) {
        // Stops at a missing node, because the next lines dereference it.
        ASSERT_NE(c.node, nullptr) << c.name;
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor) << c.name;
        EXPECT_EQ(c.node->getPosition(), c.position) << c.name;
    }
    EXPECT_FLOAT_EQ(button(LobbyMainLayer::GIFTS_TAG)->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(layer()->expBar->getPercentage(), controller->getCurrentExpPercentage(0));
    EXPECT_EQ(layer()->coinLabel->getString(), "1,250,000");
    EXPECT_EQ(LobbyState::coinFlyTarget, Vec2(242, 1028));
}

TEST_F(MainLayerTest, the_lobby_belongs_to_the_machine_it_comes_back_from_or_to_the_last_one_played) {
    struct Case {
        int lobbyValue;
        const char* lastPlayed;
        int focus;
    };
    // A machine number of 5 wins over the stored name, while -1 falls back to that name, "ocean"
    // being machine 3. With no name or an unknown one the focus is 0, and so it is for 12 with
    // nothing stored.
    const Case cases[] = {
        {5, "ocean", 5}, {-1, "ocean", 3}, {-1, nullptr, 0}, {-1, "nosuch", 0}, {12, nullptr, 0},
    };
    for (const Case& c : cases) {
        if (c.lastPlayed) {
            engine::UserDefault::getInstance()->setStringForKey("last_played_kelvo", c.lastPlayed);
        } else {
            engine::UserDefault::getInstance()->deleteValueForKey("last_played_kelvo");
        }
        arrive(c.lobbyValue);
        EXPECT_EQ(LobbyState::focusIndex, c.focus) << c.lobbyValue << " " << (c.lastPlayed ? c.lastPlayed : "none");
        // The entry value stays as it was passed in: for 12 the focus is 0 but this is still 12.
        EXPECT_EQ(LobbyState::entryValue, c.lobbyValue);
        EXPECT_EQ(lobby->lobbyValue, c.lobbyValue);
        // These two values are static and outlive the scene, so leaving the lobby has to put them
        // back to 0 and -1.
        clearStage();
        EXPECT_EQ(LobbyState::focusIndex, 0);
        EXPECT_EQ(LobbyState::entryValue, -1);
        // The framework sets up once per test, not per row, so the fixture is renewed by hand.
        // Ending on SetUp leaves something for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(MainLayerTest, the_shell_builds_the_lobby_through_the_installed_factory) {
    slots_kelvo::ShellScreens screens;
    slots_kelvo::installLobbyScreen(screens);
    ASSERT_TRUE(screens.lobbyScene);
    auto* built = dynamic_cast<LobbyScene*>(screens.lobbyScene(4, slots_kelvo::PENDING_ACTION_NONE));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->lobbyValue, 4);
    // The scene is built but not run here: the main layer is already its child while the theme is
    // still null.
    EXPECT_EQ(built->theme, nullptr);
    EXPECT_NE(dynamic_cast<LobbyMainLayer*>(built->getChildByTag(LobbyScene::MAIN_LAYER_TAG)), nullptr);
}

TEST_F(MainLayerTest, each_button_opens_its_feature_with_the_press_sound) {
    struct Case {
        int tag;
        std::vector<std::string> expected;
    };
    // The order within a row counts: the coin shop posts its message before it opens. No session
    // is open here, so the social button asks for a login.
    const Case cases[] = {
        {LobbyMainLayer::COIN_SHOP_TAG, {"post MSG_SHOW_COINSHOP lobby", "open coin shop lobby"}},
        {LobbyMainLayer::SETTINGS_TAG, {"open settings"}},
        {LobbyMainLayer::GIFTS_TAG, {"open gifts"}},
        {LobbyMainLayer::SOCIAL_TAG, {"post MSG_LOGIN"}},
        {LobbyMainLayer::TOURNAMENT_TAG, {"open tournaments"}},
    };
    for (const Case& c : cases) {
        openLobby();
        auto* audio =
            static_cast<engine::HeadlessAudioBackend*>(engine::SimpleAudioEngine::getInstance()->getBackend());
        // Drops the sounds of the arrival, so that the first call left is the one made by the tap.
        audio->clearCalls();
        tap(c.tag);
        EXPECT_EQ(traced({"post", "open"}), c.expected) << c.tag;
        ASSERT_FALSE(audio->getCalls().empty());
        EXPECT_NE(audio->getCalls().front().find("press_button.mp3"), std::string::npos) << c.tag;
        TearDown();
        SetUp();
    }
}

TEST_F(MainLayerTest, the_social_button_shows_the_leaderboard_while_a_session_is_open) {
    openLobby();
    engine::MenuItemImage* social = button(LobbyMainLayer::SOCIAL_TAG);
    EXPECT_EQ(pictureOf(social->getNormalImage()), "bt_facebbook_nor.png");
    EXPECT_EQ(pictureOf(social->getSelectedImage()), "bt_facebbook_hl.png");
    openSession({});
    knowUser("100001");
    // The session and the user are in place before the event goes out, so the layer finds an open
    // session when it handles it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        vorn::facebook::FacebookLoginStatusChangedNotification);
    EXPECT_EQ(pictureOf(social->getNormalImage()), "bt_leaderboard_nor.png");
    EXPECT_EQ(pictureOf(social->getSelectedImage()), "bt_leaderboard_hl.png");
    tap(LobbyMainLayer::SOCIAL_TAG);
    EXPECT_EQ(traced({"post", "open"}), std::vector<std::string>{"open leaderboard"});
}

TEST_F(MainLayerTest, the_tournament_scene_opens_once_however_often_the_button_is_pressed_until_the_lobby_shows_again) {
    openable.insert("tournaments");
    openLobby();
    tap(LobbyMainLayer::TOURNAMENT_TAG);
    tap(LobbyMainLayer::TOURNAMENT_TAG);
    EXPECT_EQ(traced({"open"}), std::vector<std::string>{"open tournaments"});
    // Covering the lobby with another scene and taking that away again makes it show once more,
    // which lets the button open the tournaments a second time.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    frames(2);
    engine::Director::getInstance()->popScene();
    frames(2);
    tap(LobbyMainLayer::TOURNAMENT_TAG);
    EXPECT_EQ(traced({"open"}), (std::vector<std::string>{"open tournaments", "open tournaments"}));
}

TEST_F(MainLayerTest, the_gift_badge_counts_the_gifts_and_the_system_gift) {
    struct Case {
        int gifts;
        bool systemGift;
        std::string badge;
    };
    // The rows sit on both sides of each change in digits: 9 and 10, then 99 and 100. 99 gifts
    // with the system gift make 100, so the scale drops from 0.8 to 0.5.
    const Case cases[] = {
        {0, false, "hidden"},     {0, true, "1 at 1.0"},    {9, false, "9 at 1.0"},     {10, false, "10 at 0.8"},
        {99, false, "99 at 0.8"}, {99, true, "100 at 0.5"}, {150, false, "150 at 0.5"},
    };
    for (const Case& c : cases) {
        // With no time left the system gift is ready and counts as one more; with 60000 left it
        // does not count.
        me()->presentGiftLeftTime = c.systemGift ? 0 : 60000;
        giveGifts(c.gifts);
        openLobby();
        EXPECT_EQ(badge(layer()->giftBadgeLabel), c.badge) << c.gifts << (c.systemGift ? " and the system gift" : "");
        TearDown();
        SetUp();
    }
}

TEST_F(MainLayerTest, the_gift_badge_follows_the_list_when_the_arrival_ends_and_after_a_logout) {
    me()->presentGiftLeftTime = 60000;
    openLobby();
    EXPECT_EQ(badge(layer()->giftBadgeLabel), "hidden");
    giveGifts(3);
    post("MSG_ON_GIFT_LOADED");
    EXPECT_EQ(badge(layer()->giftBadgeLabel), "3 at 1.0");
    // The list is emptied before the message, so a count made on it finds no gift and hides the
    // badge.
    controller->getGifts().clear();
    post("MSG_LOGOUT_END");
    EXPECT_EQ(badge(layer()->giftBadgeLabel), "hidden");
}

TEST_F(MainLayerTest, the_tournament_badge_shows_the_unclaimed_prizes_the_server_counts) {
    struct Case {
        std::string reply;
        std::string badge;
    };
    const Case cases[] = {
        {R"({"code":200,"count":0})", "hidden"},
        {R"({"code":200,"count":5})", "5 at 1.0"},
        {R"({"code":200,"count":10})", "10 at 0.8"},
        {R"({"code":200,"count":150})", "150 at 0.5"},
        {R"({"code":500,"count":7,"errMsg":"no"})", "hidden"},
    };
    for (const Case& c : cases) {
        // The answer must be in place before the arrival asks for it. A code of 500 keeps the
        // badge hidden although that reply carries a count of 7.
        answers["getUnclaimedTournamentHistoryCount"] = c.reply;
        openLobby();
        EXPECT_EQ(badge(layer()->tournamentBadgeLabel), c.badge) << c.reply;
        TearDown();
        SetUp();
    }
}

} // namespace

} // namespace lobby_test
