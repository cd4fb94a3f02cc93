// The lobby scene: its busy dialog, the back key, the stores and videos,
// the machines' open-to-all countdown and the replies that come late.
#include "LobbyFixture.h"

#include "core/Utils.h"
#include "core/Retained.h"
#include "dialogs/AdLayer.h"
#include "dialogs/CoinShop.h"
#include "dialogs/FacebookTipDlg.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/RateDlg.h"
#include "dialogs/SingleItemBuyLayer.h"
#include "dialogs/SpellShop.h"
#include "state/Ads.h"
#include "state/ShopItem.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/nodes/Label.h"
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace lobby_test {

namespace {

using engine::Director;

class LobbySceneTest : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        useQuietArrivals();
    }
    // A lobby back from a machine whose arrival has ended.
    LobbyScene* arrived() {
        LobbyScene* scene = arrive(3);
        frames(10);
        trace.clear();
        return scene;
    }
    // A plain dialog, tagged, in the lobby.
    slots_kelvo::DialogLayer* addOtherDialog(int tag) {
        auto* dialog = slots_kelvo::UpgradeDlg::create(true);
        lobby->addChild(dialog, LobbyScene::DIALOG_Z, tag);
        frames(1);
        return dialog;
    }
    size_t busyDialogs() const {
        size_t count = 0;
        for (engine::Node* child : lobby->getChildren()) {
            count += dynamic_cast<slots_kelvo::LoadingLayer*>(child) != nullptr;
        }
        return count;
    }
    static void raise(const char* event) { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }
};

TEST_F(LobbySceneTest, a_second_busy_request_while_one_is_shown_adds_nothing) {
    arrived();
    post("MSG_SHOW_LOADING");
    post("MSG_SHOW_LOADING", 1);
    frames(1);
    EXPECT_EQ(busyDialogs(), 1u);
    auto* busy = dynamic_cast<slots_kelvo::DialogLayer*>(lobby->getChildByTag(LobbyScene::BUSY_DIALOG_TAG));
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->isClosable()) << "the first one stays as it was asked for";
    post("MSG_DISMISS_LOADING");
    frames(1);
    EXPECT_EQ(busyDialogs(), 0u);
}

TEST_F(LobbySceneTest, the_busy_dialog_has_a_tag_of_its_own_so_closing_it_leaves_the_gifts_dialog) {
    arrived();
    slots_kelvo::DialogLayer* gifts = addOtherDialog(LobbyScene::GIFTS_DIALOG_TAG);
    post("MSG_SHOW_LOADING");
    frames(1);
    EXPECT_EQ(busyDialogs(), 1u) << "the gifts dialog does not stand in for the busy dialog";

    // The collect reply closes the busy dialog, and so does the end of a loading.
    answers["collect"] = R"({"code":200,"coins":1250300,"collectCoinLeftTime":10800000})";
    client->collect(300, 0, 0, 0);
    frames(5);
    EXPECT_EQ(busyDialogs(), 0u);
    EXPECT_EQ(lobby->getChildByTag(LobbyScene::GIFTS_DIALOG_TAG), gifts);
    lobby->onLobbyLoadingEnd();
    frames(2);
    EXPECT_EQ(lobby->getChildByTag(LobbyScene::GIFTS_DIALOG_TAG), gifts);
}

TEST_F(LobbySceneTest, the_back_key_closes_the_top_dialog_and_offers_the_exit_once_none_is_open) {
    arrived();
    addOtherDialog(engine::Node::INVALID_TAG);
    addOtherDialog(engine::Node::INVALID_TAG);
    EXPECT_EQ(LobbyState::openDialogCount, 2);
    input.pressBack();
    frames(1);
    EXPECT_EQ(LobbyState::openDialogCount, 1) << "the top one closed, the lobby's back key is still off";
    input.pressBack();
    frames(1);
    EXPECT_EQ(LobbyState::openDialogCount, 0);
    input.pressBack();
    frames(1);
    EXPECT_EQ(traced({"show", "close"}), (std::vector<std::string>{"show upgrade", "show upgrade", "close upgrade",
                                                                   "close upgrade", "show exit"}));
}

TEST_F(LobbySceneTest, the_stores_and_the_video_outcomes_open_on_their_notifications) {
    arrived();
    post("MSG_SHOW_SPELLSHOP");
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_COINSHOP", std::string("ads"));
    post("MSG_SHOW_FREE_COIN_FAILED_DLG", 3);
    raise(slots_kelvo::FreeCoinClient::kValidationFailedEvent);
    EXPECT_EQ(traced({"open"}), (std::vector<std::string>{"open spell shop ads 10002", "open coin shop ads",
                                                          "open free coin result ic_freecoins_not_available.png",
                                                          "open free coin result ic_freecoins_reward_rejected.png"}));
}

TEST_F(LobbySceneTest, the_games_own_openers_show_the_free_coin_result_the_rate_dialog_and_the_social_tip) {
    arrived();
    for (const char* picture :
         {"bt_ok_nor.png", "bt_ok_hl.png", "bt_rate_us_nor.png", "bt_rate_us_hl.png", "bt_fb_connect_nor.png",
          "bt_fb_connect_hl.png", "bt_play_as_guest_nor.png", "bt_play_as_guest_hl.png",
          "ic_freecoins_reward_rejected.png"}) {
        addPicture(picture, {300, 120});
    }
    const slots_kelvo::LobbyExtras standard = slots_kelvo::LobbyExtras::standard();
    slots_kelvo::LobbyExtras& extras = slots_kelvo::LobbyExtras::get();
    extras.openFreeCoinResult = standard.openFreeCoinResult;
    extras.openRateUs = standard.openRateUs;
    extras.openSocialTip = standard.openSocialTip;

    post("MSG_SHOW_FREE_COIN_FAILED_DLG", 4);
    post("MSG_SHOW_RATE_US");
    EXPECT_TRUE(extras.openSocialTip(lobby, true));
    std::vector<std::string> opened;
    for (engine::Node* child : lobby->getChildren()) {
        const char* kind = dynamic_cast<slots_kelvo::FreeCoinDlg*>(child)      ? "free coin result"
                           : dynamic_cast<slots_kelvo::RateDlg*>(child)        ? "rate us"
                           : dynamic_cast<slots_kelvo::FacebookTipDlg*>(child) ? "social tip"
                                                                                : nullptr;
        if (kind) {
            EXPECT_EQ(child->getLocalZOrder(), LobbyScene::DIALOG_Z) << kind;
            opened.push_back(kind);
        }
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"free coin result", "rate us", "social tip"}));
}

TEST_F(LobbySceneTest, the_stores_the_one_item_purchase_and_an_offer_open_over_the_lobby_at_their_depths) {
    arrived();
    addPicture("offer_picture.png", {1920, 1080});
    const slots_kelvo::LobbyExtras standard = slots_kelvo::LobbyExtras::standard();
    slots_kelvo::LobbyExtras& extras = slots_kelvo::LobbyExtras::get();
    extras.openCoinShop = standard.openCoinShop;
    extras.openSpellShop = standard.openSpellShop;
    extras.openSingleItemBuy = standard.openSingleItemBuy;
    extras.showAd = standard.showAd;

    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("MSG_SHOW_COINSHOP", std::string("lobby"));
    post("MSG_SHOW_SPELLSHOP");
    // Held until the dialogs that borrow them are gone.
    const auto item = slots_kelvo::retained(new slots_kelvo::ShopItem());
    item->release();
    item->sku = "kelvo.coins.rescue";
    centre->postNotification("MSG_SHOW_BUY_SINGLEITEM", item.get());
    const auto ad = slots_kelvo::retained(new slots_kelvo::Ads());
    ad->release();
    ad->fileName = "offer_picture.png";
    centre->postNotification("MSG_SHOW_ADS", ad.get());
    // Without an item or an ad there is nothing to show.
    centre->postNotification("MSG_SHOW_BUY_SINGLEITEM");
    centre->postNotification("MSG_SHOW_ADS");

    std::vector<std::pair<std::string, int>> opened;
    std::vector<engine::Node*> dialogs;
    for (engine::Node* child : lobby->getChildren()) {
        const char* kind = dynamic_cast<slots_kelvo::CoinShop*>(child)             ? "coin shop"
                           : dynamic_cast<slots_kelvo::SpellShop*>(child)          ? "spell shop"
                           : dynamic_cast<slots_kelvo::SingleItemBuyLayer*>(child) ? "one item"
                           : dynamic_cast<slots_kelvo::AdLayer*>(child)            ? "offer"
                                                                                    : nullptr;
        if (kind) {
            opened.emplace_back(kind, child->getLocalZOrder());
            dialogs.push_back(child);
        }
    }
    for (engine::Node* dialog : dialogs) {
        dialog->removeFromParent();
    }
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{
                          {"coin shop", 16}, {"offer", 17}, {"one item", 0}, {"spell shop", 16}}));
}

TEST_F(LobbySceneTest, a_paid_out_video_is_credited_by_the_server_and_counted_to_what_it_stored) {
    arrived();
    const long long before = me()->coins;
    // Level 14 has the multiple 2 (levelMultipleThreshold "1:1,10:2,..."), free coins 500.
    answers["earnFreeCoin"] = R"({"code":200,"coins":1251000})";
    raise(LobbyState::ADS_POSITION_FREE_COIN);
    frames(3);
    EXPECT_EQ(traced({"send earnFreeCoin", "show", "close", "post MSG_ON_FREECOIN"}),
              (std::vector<std::string>{"show busy closable", R"(send earnFreeCoin {"coinChange":1000})",
                                        "post MSG_ON_FREECOIN_APPLIED", "close busy closable"}));
    EXPECT_EQ(me()->coins, before + 1000);
    frames(120);
    EXPECT_EQ(layer()->coinLabel->getString(), "1,251,000");
}

TEST_F(LobbySceneTest, a_refused_credit_closes_the_busy_dialog_shows_the_refusal_and_counts_nothing) {
    arrived();
    answers["earnFreeCoin"] = R"({"code":500,"errMsg":"request failed, status error"})";
    raise(LobbyState::ADS_POSITION_COIN_SHOP);
    frames(120);
    EXPECT_EQ(busyDialogs(), 0u);
    EXPECT_EQ(traced({"open free coin result"}),
              (std::vector<std::string>{"open free coin result ic_freecoins_reward_rejected.png"}));
    EXPECT_EQ(layer()->coinLabel->getString(), "1,250,000");
}

TEST_F(LobbySceneTest, the_daily_bonus_is_offered_once_per_arrival_however_often_a_store_closes) {
    me()->dailyBonusCount = 2;
    arrive(3);
    frames(10);
    // Stores post this as they close, after the house ads are done.
    post("MSG_SHOW_NEXT_ADS");
    post("MSG_SHOW_NEXT_ADS");
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{"open daily bonus 2"});

    clearStage();
    trace.clear();
    arrive(3);
    frames(10);
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{"open daily bonus 2"})
        << "a new arrival offers it again";
}

TEST_F(LobbySceneTest, the_entry_video_is_asked_once_per_arrival_not_again_when_a_pushed_scene_goes) {
    arrive(-1);
    Director::getInstance()->pushScene(engine::Scene::create());
    frames(2);
    Director::getInstance()->popScene();
    frames(2);
    EXPECT_EQ(traced({"video"}), std::vector<std::string>{"video start"});
}

TEST_F(LobbySceneTest, the_open_to_all_countdown_steps_a_second_and_keeps_the_time_spent_away) {
    slots_kelvo::SlotTheme* fruit = machine("fruit");
    slots_kelvo::SlotTheme* oz = machine("oz");
    fruit->openToAllLeftTime = 2500;
    oz->openToAllLeftTime = 0;
    arrived();
    const long long start = fruit->openToAllLeftTime;
    seconds(1.0f);
    EXPECT_EQ(fruit->openToAllLeftTime, start - 1000);
    seconds(4.0f);
    EXPECT_EQ(fruit->openToAllLeftTime, start - 3000) << "a time that ran out is left alone";
    EXPECT_EQ(oz->openToAllLeftTime, 0);

    // 90 s under a pushed scene, with 60 s left.
    fruit->openToAllLeftTime = 60000;
    Director::getInstance()->pushScene(engine::Scene::create());
    frames(2);
    lobby->leaveTime = slots_kelvo::Utils::nowInMilli() - 90000;
    Director::getInstance()->popScene();
    frames(1);
    EXPECT_LE(fruit->openToAllLeftTime, -30000);
    EXPECT_GT(fruit->openToAllLeftTime, -31000);
    const long long away = fruit->openToAllLeftTime;
    seconds(2.0f);
    EXPECT_EQ(fruit->openToAllLeftTime, away);
}

TEST_F(LobbySceneTest, the_end_of_a_lobby_replaced_in_the_frame_of_its_reply_shows_nothing_later) {
    answers.erase("listAds");
    arrive(3);
    frames(1);
    // The next lobby is built, and the first one's house-ad reply comes in the
    // frame that replaces it: its loading ends, and it is gone before its
    // queued step runs.
    LobbyScene* next = LobbyMainLayer::createScene(4, slots_kelvo::PENDING_ACTION_NONE);
    Director::getInstance()->replaceScene(next);
    lobby = next;
    library.reply(0, R"({"ads":[],"code":200})");
    frames(3);
    EXPECT_EQ(traced({"open next ad"}), std::vector<std::string>{});
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

TEST_F(LobbySceneTest, a_late_http_reply_for_a_lobby_that_is_gone_reaches_nothing) {
    LocalHttpServer pictures;
    pictures.setReply("/ad.png",
                      LocalHttpServer::Reply{200, {}, "picture", false, true, std::chrono::milliseconds(300)});
    std::vector<std::string> reached;
    arrived();
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->retain();
    request->setUrl(pictures.url("/ad.png"));
    request->setResponseCallback(lobby->whileAlive<engine::HttpClient*, engine::HttpResponse*>(
        [&reached](LobbyScene* scene, engine::HttpClient*, engine::HttpResponse* response) {
            reached.push_back(std::to_string(scene->lobbyValue) + " " + std::to_string(response->getResponseCode()));
        }));
    engine::HttpClient::getInstance()->send(request);
    // The next lobby comes up while the picture downloads.
    clearStage();
    arrive(5);
    ASSERT_TRUE(pictures.waitForRequests(1, std::chrono::seconds(10)));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp && request->getReferenceCount() > 1) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    request->release();
    frames(2);
    EXPECT_EQ(reached, std::vector<std::string>{});

    // The same reply while its lobby lives reaches it.
    request = engine::HttpRequest::create();
    request->setUrl(pictures.url("/ad.png"));
    request->setResponseCallback(lobby->whileAlive<engine::HttpClient*, engine::HttpResponse*>(
        [&reached](LobbyScene* scene, engine::HttpClient*, engine::HttpResponse* response) {
            reached.push_back(std::to_string(scene->lobbyValue) + " " + std::to_string(response->getResponseCode()));
        }));
    engine::HttpClient::getInstance()->send(request);
    const auto giveUpAgain = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUpAgain && reached.empty()) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(reached, std::vector<std::string>{"5 200"});
    engine::HttpClient::destroyInstance();
}

TEST_F(LobbySceneTest, logging_out_without_an_open_session_does_nothing) {
    arrived();
    post("MSG_LOGOUT");
    frames(2);
    EXPECT_EQ(trace, std::vector<std::string>{});
}

} // namespace

} // namespace lobby_test
