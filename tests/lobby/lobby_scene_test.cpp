// The lobby scene: its busy dialog, the back key, the stores and videos,
// the machines' open-to-all countdown and the replies that come late.
#include "LobbyFixture.h"

#include "core/Utils.h"
#include "core/Retained.h"
#include "dialogs/AdLayer.h"
#include "dialogs/CoinShop.h"
#include "dialogs/DailyBonus.h"
#include "dialogs/FacebookTipDlg.h"
#include "dialogs/FreeCoinDlg.h"
#include "dialogs/RateDlg.h"
#include "dialogs/SettingsDlg.h"
#include "dialogs/SingleItemBuyLayer.h"
#include "dialogs/SopLayer.h"
#include "dialogs/SpellShop.h"
#include "lobby/LobbyHouseAds.h"
#include "lobby/OnsaleBanner.h"
#include "state/Ads.h"
#include "state/ShopItem.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/nodes/Label.h"
#include "engine/menu/MenuItem.h"
#include "support/LocalHttpServer.h"
#include "support/PictureFiles.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace lobby_test {

namespace {

using engine::Director;

// Steps the lobby frame by frame with server replies taken from `answers`, and judges it by
// `trace`, the ordered record of what was shown, closed, opened, sent and posted. Tests set the
// player's and machines' values before arriving where the arrival itself depends on them.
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
        // An upgrade dialog serves as the plain one. The frame after adding it lets it enter the
        // scene before the caller goes on.
        auto* dialog = slots_kelvo::UpgradeDlg::create(true);
        lobby->addChild(dialog, LobbyScene::DIALOG_Z, tag);
        frames(1);
        return dialog;
    }
    // Counts by type and not by tag, so a second busy dialog is found even if it carries another
    // tag.
    size_t busyDialogs() const {
        size_t count = 0;
        for (engine::Node* child : lobby->getChildren()) {
            count += dynamic_cast<slots_kelvo::LoadingLayer*>(child) != nullptr;
        }
        return count;
    }
    // Frames until `done`, for work of other threads (bounded, never a measure of time).
    bool framesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Goes through the event dispatcher, a separate channel from the notification centre that
    // carries the MSG_ names.
    static void raise(const char* event) { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }
};

TEST_F(LobbySceneTest, a_second_busy_request_while_one_is_shown_adds_nothing) {
    arrived();
    post("MSG_SHOW_LOADING");
    // The value 1 asks for a closable dialog, the first request for one that is not. Had the
    // second replaced the first, isClosable would be true below.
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
    // The gifts dialog is open first, so a busy dialog looked up by a shared tag would be taken as
    // already shown.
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
    // No busy dialog is left by now. The end of a loading must then close nothing, and above all
    // not the dialog that happens to be open.
    lobby->onLobbyLoadingEnd();
    frames(2);
    EXPECT_EQ(lobby->getChildByTag(LobbyScene::GIFTS_DIALOG_TAG), gifts);
}

TEST_F(LobbySceneTest, the_back_key_closes_the_top_dialog_and_offers_the_exit_once_none_is_open) {
    arrived();
    // Both dialogs lack a tag, so the back key has to find the top one by its place and not by a
    // tag.
    addOtherDialog(engine::Node::INVALID_TAG);
    addOtherDialog(engine::Node::INVALID_TAG);
    EXPECT_EQ(LobbyState::openDialogCount, 2);
    input.pressBack();
    frames(1);
    EXPECT_EQ(LobbyState::openDialogCount, 1) << "the top one closed, the lobby's back key is still off";
    input.pressBack();
    frames(1);
    EXPECT_EQ(LobbyState::openDialogCount, 0);
    // With the count down from 2 to 0, this third press reaches the lobby itself and brings up the
    // exit dialog.
    input.pressBack();
    frames(1);
    EXPECT_EQ(traced({"show", "close"}), (std::vector<std::string>{"show upgrade", "show upgrade", "close upgrade",
                                                                   "close upgrade", "show exit"}));
}

TEST_F(LobbySceneTest, the_stores_and_the_video_outcomes_open_on_their_notifications) {
    arrived();
    // Posted without a value, yet the opener still gets "ads" and 10002, the lobby's own defaults.
    post("MSG_SHOW_SPELLSHOP");
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_COINSHOP", std::string("ads"));
    // The value picks the picture of the result: 3 shows the not-available one. The event raised
    // next shows the rejected one without passing a value.
    post("MSG_SHOW_FREE_COIN_FAILED_DLG", 3);
    raise(slots_kelvo::FreeCoinClient::kValidationFailedEvent);
    EXPECT_EQ(traced({"open"}), (std::vector<std::string>{"open spell shop ads 10002", "open coin shop ads",
                                                          "open free coin result ic_freecoins_not_available.png",
                                                          "open free coin result ic_freecoins_reward_rejected.png"}));
}

TEST_F(LobbySceneTest, the_games_own_openers_show_the_free_coin_result_the_rate_dialog_and_the_social_tip) {
    arrived();
    // The real dialogs build their buttons and pictures from these names, so the files must exist
    // before the openers run.
    for (const char* picture :
         {"bt_ok_nor.png", "bt_ok_hl.png", "bt_rate_us_nor.png", "bt_rate_us_hl.png", "bt_fb_connect_nor.png",
          "bt_fb_connect_hl.png", "bt_play_as_guest_nor.png", "bt_play_as_guest_hl.png",
          "ic_freecoins_reward_rejected.png"}) {
        addPicture(picture, {300, 120});
    }
    const slots_kelvo::LobbyExtras standard = slots_kelvo::LobbyExtras::standard();
    slots_kelvo::LobbyExtras& extras = slots_kelvo::LobbyExtras::get();
    // Only these three openers become the game's own. The others stay as the fixture set them, so
    // this test opens no other real dialog through them.
    extras.openFreeCoinResult = standard.openFreeCoinResult;
    extras.openRateUs = standard.openRateUs;
    extras.openSocialTip = standard.openSocialTip;

    post("MSG_SHOW_FREE_COIN_FAILED_DLG", 4);
    post("MSG_SHOW_RATE_US");
    EXPECT_TRUE(extras.openSocialTip(lobby, true));
    std::vector<std::string> opened;
    // The chain of casts names each child by its type, and children of other types give null and
    // are passed over. As the three share one depth, their order among the children is the order
    // in which they were opened.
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

TEST_F(LobbySceneTest, each_opener_shows_its_dialog_over_the_lobby_at_its_depth) {
    arrived();
    for (const char* picture : {"offer_picture.png", "ic_high_roller_kelvo_info.png", "bt_ok_nor.png", "bt_ok_hl.png",
                                "bt_collect_nor.png", "bt_collect_hl.png"}) {
        addPicture(picture, {600, 400});
    }
    // Here the whole set is the game's own, so each row below builds a real dialog.
    slots_kelvo::LobbyExtras::get() = slots_kelvo::LobbyExtras::standard();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // Held until the dialogs that borrow them are gone.
    const auto item = slots_kelvo::retained(new slots_kelvo::ShopItem());
    // The object starts with one reference and retained() adds a second. Dropping the first (1, 2,
    // then 1 again) leaves the local holder as the sole owner; without this the object would never
    // be freed.
    item->release();
    item->sku = "kelvo.coins.rescue";
    const auto ad = slots_kelvo::retained(new slots_kelvo::Ads());
    ad->release();
    // Has to be one of the pictures added above, since the offer shows this file.
    ad->fileName = "offer_picture.png";

    // One row of the table: a name for the failure message, the action, and the single dialog
    // expected from it. An empty text means that nothing may open.
    struct Opener {
        const char* name;
        std::function<void()> open;
        // "<dialog> on <scene or layer> at <z>"
        std::string opened;
    };
    // The depths are written out as numbers, not taken from the scene's constants, so a changed
    // constant fails here. The offer's 17 puts it above the other dialogs at 16.
    const Opener openers[] = {
        {"coin store", [&] { centre->postNotification("MSG_SHOW_COINSHOP", std::string("lobby")); },
         "coin shop on scene at 16"},
        {"spell store", [&] { centre->postNotification("MSG_SHOW_SPELLSHOP"); }, "spell shop on scene at 16"},
        {"one item", [&] { centre->postNotification("MSG_SHOW_BUY_SINGLEITEM", item.get()); },
         "one item on scene at 0"},
        {"on-sale banner's tap", [&] { centre->postNotification("MSG_SHOW_ADS", ad.get()); }, "offer on scene at 17"},
        {"high-roller information", [&] { centre->postNotification("MSG_SHOW_SOPINFO_DLG"); },
         "high-roller information on scene at 16"},
        {"settings button",
         [&] {
             // The callback goes by the sender's tag, so a bare node with the settings tag does
             // the work of the button.
             engine::Node* settings = engine::Node::create();
             settings->setTag(LobbyMainLayer::SETTINGS_TAG);
             layer()->btnCallback(settings);
         },
         "settings on layer at 16"},
        // The queue is done: a store closing asks for the next ad, and the bonus now due follows.
        {"daily bonus",
         [&] {
             me()->dailyBonusCount = 2;
             centre->postNotification("MSG_SHOW_NEXT_ADS");
         },
         "daily bonus on scene at 16"},
        // Without an item or an ad there is nothing to show.
        {"one item without an item", [&] { centre->postNotification("MSG_SHOW_BUY_SINGLEITEM"); }, ""},
        {"on-sale tap without an ad", [&] { centre->postNotification("MSG_SHOW_ADS"); }, ""},
    };
    for (const Opener& opener : openers) {
        opener.open();
        std::vector<std::string> opened;
        // The dialogs are gathered first and removed after the search, because removing one inside
        // the loop would change the list of children being walked.
        std::vector<engine::Node*> dialogs;
        // Both parents are searched because the settings dialog belongs to the layer and the
        // others to the scene.
        for (engine::Node* parent : {static_cast<engine::Node*>(lobby), static_cast<engine::Node*>(layer())}) {
            for (engine::Node* child : parent->getChildren()) {
                const char* kind = dynamic_cast<slots_kelvo::CoinShop*>(child)             ? "coin shop"
                                   : dynamic_cast<slots_kelvo::SpellShop*>(child)          ? "spell shop"
                                   : dynamic_cast<slots_kelvo::SingleItemBuyLayer*>(child) ? "one item"
                                   : dynamic_cast<slots_kelvo::AdLayer*>(child)            ? "offer"
                                   : dynamic_cast<slots_kelvo::SopLayer*>(child)   ? "high-roller information"
                                   : dynamic_cast<slots_kelvo::SettingsDlg*>(child) ? "settings"
                                   : dynamic_cast<slots_kelvo::DailyBonus*>(child)  ? "daily bonus"
                                                                                    : nullptr;
                if (kind) {
                    opened.push_back(std::string(kind) + (parent == lobby ? " on scene" : " on layer") + " at " +
                                     std::to_string(child->getLocalZOrder()));
                    dialogs.push_back(child);
                }
            }
        }
        // The whole list is compared, so a second dialog opened along with the expected one fails
        // the row too.
        EXPECT_EQ(opened, opener.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{opener.opened})
            << opener.name;
        for (engine::Node* dialog : dialogs) {
            dialog->removeFromParent();
        }
        // A frame between the rows lets the removal settle, so the next row starts on an empty
        // stage.
        frames(1);
    }
}

TEST_F(LobbySceneTest, house_ads_from_the_servers_list_show_in_turn_the_on_sale_one_with_its_banner_counting) {
    LocalHttpServer pictures;
    // A real encoded picture, small as it is, because the offers have to load what was downloaded.
    const std::vector<unsigned char> png = picture_files::encodePng(4, 4, picture_files::patternRgba(4, 4));
    for (const char* path : {"/sale.png", "/plain.png"}) {
        pictures.setReply(path, LocalHttpServer::Reply{200, {}, std::string(png.begin(), png.end())});
    }
    // The reply is put together at run time because the pictures' addresses come from the local
    // server. The first ad is the one on sale, with 60000 ms left; the second has no countdown.
    answers["listAds"] =
        R"({"code":200,"ads":[{"countdown":true,"countdownLeftTime":60000,"click":{"action":0},"image":{"url":")" +
        pictures.url("/sale.png") +
        R"(","padding_right":0,"padding_bottom":0}},{"countdown":false,"click":{"action":0},"image":{"url":")" +
        pictures.url("/plain.png") + R"("}}]})";
    // Set before the arrival, so the bonus is due the whole time and only the two offers hold it
    // back until the end.
    me()->dailyBonusCount = 4;
    arrive(3);
    // One offer at a time, over the other dialogs.
    const auto offerShown = [this] {
        size_t offers = 0;
        for (engine::Node* child : lobby->getChildren()) {
            if (auto* offer = dynamic_cast<slots_kelvo::AdLayer*>(child)) {
                EXPECT_EQ(offer->getLocalZOrder(), LobbyScene::OFFER_Z);
                ++offers;
            }
        }
        EXPECT_LE(offers, 1u);
        return offers == 1;
    };
    // The pictures come over a real connection on other threads, so a fixed number of frames would
    // not be a reliable wait.
    ASSERT_TRUE(framesUntil(offerShown));
    EXPECT_EQ(pictures.requests().size(), 2u) << "both pictures were fetched before the first offer";
    const engine::Vector<slots_kelvo::Ads*>& queue = lobby->getHouseAds().getAds();
    ASSERT_EQ(queue.size(), 2u);
    slots_kelvo::Ads* sale = queue.at(0);
    EXPECT_TRUE(sale->downloaded);
    EXPECT_TRUE(sale->inOfferDialog) << "the first offer is the sale's";

    // The banner shows the sale and, while its offer is open, takes nothing off itself.
    slots_kelvo::OnsaleBanner* banner = layer()->onsaleBanner;
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getParent(), layer());
    EXPECT_EQ(banner->getLocalZOrder(), slots_kelvo::OnsaleBanner::Z);
    EXPECT_EQ(banner->getOnsaleAd(), sale);
    ASSERT_NE(banner->getOnsaleItem(), nullptr);
    EXPECT_TRUE(banner->getOnsaleItem()->isVisible());
    // Read now and not assumed to be 60000, since the offer may already have counted while the
    // test waited for it.
    const int whileOpen = sale->countdownLeftTime;
    // In 3.5 seconds the offer takes three whole steps of 1000 ms. If the banner counted as well,
    // the time would fall by about 6000 instead of 3000.
    seconds(3.5f);
    EXPECT_EQ(sale->countdownLeftTime, whileOpen - 3000) << "only the offer counted";

    // Closing it moves the queue on to the plain ad; the banner then counts alone.
    input.pressBack();
    frames(1);
    ASSERT_TRUE(offerShown());
    // The flag moves from the sale to the plain ad. Once it is off the sale, the banner takes over
    // the counting, so the time goes on falling at the same rate.
    EXPECT_FALSE(sale->inOfferDialog);
    EXPECT_TRUE(queue.at(1)->inOfferDialog);
    const int alone = sale->countdownLeftTime;
    seconds(2.0f);
    EXPECT_EQ(sale->countdownLeftTime, alone - 2000);
    EXPECT_EQ(banner->getOnsaleLabel()->getString(),
              slots_kelvo::Utils::toCountdownString(sale->countdownLeftTime, true));

    // The last offer closed: the daily bonus follows the queue.
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{});
    input.pressBack();
    frames(2);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{"open daily bonus 4"});
}

TEST_F(LobbySceneTest, a_paid_out_video_is_credited_by_the_server_and_counted_to_what_it_stored) {
    arrived();
    const long long before = me()->coins;
    // Level 14 has the multiple 2 (levelMultipleThreshold "1:1,10:2,..."), free coins 500.
    answers["earnFreeCoin"] = R"({"code":200,"coins":1251000})";
    // The name of the video's position is also the name of the event that reports it paid out.
    raise(LobbyState::ADS_POSITION_FREE_COIN);
    frames(3);
    // The order is part of the check: the busy dialog is up before the request goes out, and
    // closes only after the credit is applied. The 1000 sent is 500 free coins times the multiple
    // 2, and 1,250,000 plus 1000 is the 1251000 of the reply.
    EXPECT_EQ(traced({"send earnFreeCoin", "show", "close", "post MSG_ON_FREECOIN"}),
              (std::vector<std::string>{"show busy closable", R"(send earnFreeCoin {"coinChange":1000})",
                                        "post MSG_ON_FREECOIN_APPLIED", "close busy closable"}));
    EXPECT_EQ(me()->coins, before + 1000);
    // The player's coins change at once, but the label counts up to them over the following
    // frames.
    frames(120);
    EXPECT_EQ(layer()->coinLabel->getString(), "1,251,000");
}

TEST_F(LobbySceneTest, a_refused_credit_closes_the_busy_dialog_shows_the_refusal_and_counts_nothing) {
    arrived();
    answers["earnFreeCoin"] = R"({"code":500,"errMsg":"request failed, status error"})";
    // Another position than in the test above, with the credit handled the same way.
    raise(LobbyState::ADS_POSITION_COIN_SHOP);
    // As many frames as the paid credit gets for its count, so a count wrongly begun would show in
    // the label by now.
    frames(120);
    EXPECT_EQ(busyDialogs(), 0u);
    EXPECT_EQ(traced({"open free coin result"}),
              (std::vector<std::string>{"open free coin result ic_freecoins_reward_rejected.png"}));
    EXPECT_EQ(layer()->coinLabel->getString(), "1,250,000");
}

TEST_F(LobbySceneTest, the_daily_bonus_is_offered_once_per_arrival_however_often_a_store_closes) {
    me()->dailyBonusCount = 2;
    openable.insert("daily bonus");
    arrive(3);
    frames(10);
    // Stores post this as they close, after the house ads are done.
    post("MSG_SHOW_NEXT_ADS");
    // The arrival and the two posts together may give one offer of the bonus.
    post("MSG_SHOW_NEXT_ADS");
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{"open daily bonus 2"});

    // Taking the lobby down and starting a new one must clear the memory of the offer; the emptied
    // trace keeps the first one out of the next check.
    clearStage();
    trace.clear();
    arrive(3);
    frames(10);
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{"open daily bonus 2"})
        << "a new arrival offers it again";
}

TEST_F(LobbySceneTest, the_entry_video_is_asked_once_per_arrival_not_again_when_a_pushed_scene_goes) {
    // The value -1 is that of a lobby entered at the application's start and not from a machine.
    arrive(-1);
    // Pushing a scene makes the lobby leave the stage, and popping it makes the same lobby enter
    // again. Asking for the video on each entering would therefore record it twice.
    Director::getInstance()->pushScene(engine::Scene::create());
    frames(2);
    Director::getInstance()->popScene();
    frames(2);
    EXPECT_EQ(traced({"video"}), std::vector<std::string>{"video start"});
}

TEST_F(LobbySceneTest, the_open_to_all_countdown_steps_a_second_and_keeps_the_time_spent_away) {
    slots_kelvo::SlotTheme* fruit = machine("fruit");
    slots_kelvo::SlotTheme* oz = machine("oz");
    // Chosen so that the time does not run out on a whole step: 2500, 1500, 500, then -500. The
    // second machine starts at 0 and must not be stepped at all.
    fruit->openToAllLeftTime = 2500;
    oz->openToAllLeftTime = 0;
    arrived();
    const long long start = fruit->openToAllLeftTime;
    seconds(1.0f);
    EXPECT_EQ(fruit->openToAllLeftTime, start - 1000);
    // Four more seconds pass but only two more steps are taken, as the time is below zero after
    // the second. That makes 3000 in all and not 5000.
    seconds(4.0f);
    EXPECT_EQ(fruit->openToAllLeftTime, start - 3000) << "a time that ran out is left alone";
    EXPECT_EQ(oz->openToAllLeftTime, 0);

    // 90 s under a pushed scene, with 60 s left.
    fruit->openToAllLeftTime = 60000;
    Director::getInstance()->pushScene(engine::Scene::create());
    frames(2);
    // Moves the moment of leaving back by 90 seconds in place of a real wait. It has to come after
    // the push, when the lobby has left, and before the pop, which reads it.
    lobby->leaveTime = slots_kelvo::Utils::nowInMilli() - 90000;
    Director::getInstance()->popScene();
    frames(1);
    // 60000 less 90000 is -30000. The second of room below that is for the real milliseconds spent
    // between setting the time and coming back.
    EXPECT_LE(fruit->openToAllLeftTime, -30000);
    EXPECT_GT(fruit->openToAllLeftTime, -31000);
    // A time that ran out while the lobby was away is treated like one that ran out on screen: the
    // steps leave it as it is.
    const long long away = fruit->openToAllLeftTime;
    seconds(2.0f);
    EXPECT_EQ(fruit->openToAllLeftTime, away);
}

TEST_F(LobbySceneTest, the_end_of_a_lobby_replaced_in_the_frame_of_its_reply_shows_nothing_later) {
    // With no answer prepared, the house-ad request stays open until the test replies to it by
    // hand.
    answers.erase("listAds");
    me()->dailyBonusCount = 2;
    arrive(3);
    frames(1);
    // The next lobby is built, and the first one's house-ad reply comes in the
    // frame that replaces it: its loading ends, and it is gone before its
    // queued step runs.
    LobbyScene* next = LobbyMainLayer::createScene(4, slots_kelvo::PENDING_ACTION_NONE);
    // The change of scene waits for the next frame, so the first lobby is still alive when the
    // reply below reaches it.
    Director::getInstance()->replaceScene(next);
    // The fixture must let go of the old lobby here, because the coming frames free it.
    lobby = next;
    // Ends the first lobby's loading with an empty list, after which the due bonus would normally
    // follow.
    library.reply(0, R"({"ads":[],"code":200})");
    frames(3);
    EXPECT_EQ(traced({"open daily"}), std::vector<std::string>{}) << "the gone lobby showed what follows its ads";
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

TEST_F(LobbySceneTest, a_late_http_reply_for_a_lobby_that_is_gone_reaches_nothing) {
    LocalHttpServer pictures;
    pictures.setReply("/ad.png",
                      LocalHttpServer::Reply{200, {}, "picture", false, true, std::chrono::milliseconds(300)});
    std::vector<std::string> reached;
    arrived();
    engine::HttpRequest* request = engine::HttpRequest::create();
    // The test keeps a reference of its own, so it can watch the count after the client has let
    // the request go.
    request->retain();
    request->setUrl(pictures.url("/ad.png"));
    // whileAlive wraps the callback so that it runs only while this lobby exists, and hands it the
    // scene; the callback itself needs no pointer to a lobby that may be gone.
    request->setResponseCallback(lobby->whileAlive<engine::HttpClient*, engine::HttpResponse*>(
        [&reached](LobbyScene* scene, engine::HttpClient*, engine::HttpResponse* response) {
            reached.push_back(std::to_string(scene->lobbyValue) + " " + std::to_string(response->getResponseCode()));
        }));
    engine::HttpClient::getInstance()->send(request);
    // The next lobby comes up while the picture downloads.
    clearStage();
    arrive(5);
    ASSERT_TRUE(pictures.waitForRequests(1, std::chrono::seconds(10)));
    // A count of 1 means that the test's reference is the last, so the client has finished with
    // the request and its callback has had its turn. Checking earlier would prove nothing, as the
    // reply is held back by 300 ms.
    EXPECT_TRUE(framesUntil([request] { return request->getReferenceCount() == 1; }));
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
    EXPECT_TRUE(framesUntil([&reached] { return !reached.empty(); }));
    // The 5 is the value of the lobby now alive and 200 the status, which shows that the wrapped
    // callback got the right scene.
    EXPECT_EQ(reached, std::vector<std::string>{"5 200"});
    // Ends the client while the server and the list its callback writes to still exist.
    engine::HttpClient::destroyInstance();
}

TEST_F(LobbySceneTest, logging_out_without_an_open_session_does_nothing) {
    arrived();
    post("MSG_LOGOUT");
    frames(2);
    // The whole trace is compared, without a filter, so neither a dialog nor a request may have
    // been recorded.
    EXPECT_EQ(trace, std::vector<std::string>{});
}

} // namespace

} // namespace lobby_test
