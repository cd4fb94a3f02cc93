// The rewards of the play screen's videos and collect bonus: the request
// for each, the credit the server's reply shows (once), the coin flight,
// and what a refusal shows or gives back.
#include "BonusButtonsFixture.h"

#include "dialogs/FreeCoinDlg.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/storage/UserDefault.h"
#include "play/CollectCountdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using slots_kelvo::PlayScene;
using slots_kelvo::PlayScreenState;

constexpr float kStripMiddle = 150.5f;

class VideoRewardsTest : public BonusButtonsFixture {
public:
    void pressCollect() { input.tap(kStripMiddle, 460); }

protected:
    // Entering the scene leaves sounds, requests and notifications behind, so they are cleared
    // last and a test counts just its own. The shown and target coins start equal to the player's
    // record, which makes a later rise of the target the credit alone. The fixed coinFlyTo gives
    // the flights a known end.
    void SetUp() override {
        BonusButtonsFixture::SetUp();
        played = play("ocean");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use played
        // without checking it.
        ASSERT_NE(played, nullptr);
        PlayScreenState::coinFlyTo = Vec2(700, 1040);
        PlayScreenState::shownCoins = PlayScreenState::targetCoins = coins();
        audio()->clearCalls();
        library.sent.clear();
        posted.clear();
    }

    static void dispatch(const char* event) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }
    // Adds one for a recorded call that contains the file name with a space on both sides, so a
    // longer name that merely ends in the same letters is not counted.
    int coinsFlySounds() const {
        int sounds = 0;
        for (const std::string& call : audio()->getCalls()) {
            sounds += call.find(" coins_fly.mp3 ") != std::string::npos;
        }
        return sounds;
    }
    // The picture of the one free-coin result dialog shown, or what else is shown.
    std::string failurePicture() const {
        const auto shown = dialogs<slots_kelvo::FreeCoinDlg>();
        // The count is returned as text, so a failed comparison tells whether no dialog or several
        // were open, for example "0 result dialogs". A caller looping over cases must close its
        // dialog before the next one, or the count becomes 2.
        if (shown.size() != 1) {
            return std::to_string(shown.size()) + " result dialogs";
        }
        for (const char* picture : {"ic_freecoins_reward_rejected.png", "ic_freecoins_not_available.png",
                                    "ic_freecoins_load_fail.png"}) {
            if (node_search::findPicture(shown.front(), picture)) {
                return picture;
            }
        }
        return "no picture";
    }
};

TEST_F(VideoRewardsTest, each_reward_asks_for_its_coins_and_shows_what_the_server_credited_once_with_its_flight) {
    struct Case {
        const char* name;
        // The test is passed in because pressCollect is a member that needs the fixture's input,
        // while the two videos go through the static dispatch.
        std::function<void(VideoRewardsTest*)> earn;
        long long asked;
        // The flight's start against the button's position; none without a button.
        bool flies;
        Vec2 fromButton;
        std::function<engine::Node*(PlayScene*)> button;
    };
    const auto freeCoinsButton = [](PlayScene* scene) -> engine::Node* { return scene->freeCoinsButton; };
    const auto collectButton = [](PlayScene* scene) -> engine::Node* { return scene->collectButton; };
    // Both videos ask for 1500 and the collect for 900. The store's video has no button in the
    // scene, so it gets its credit without a flight and its button function stays null.
    const Case cases[] = {
        {"the free-coins video", [](VideoRewardsTest*) { dispatch("freecoin_play"); }, 1500, true, {0, 180},
         freeCoinsButton},
        {"the coin store's video", [](VideoRewardsTest*) { dispatch("coinshop"); }, 1500, false, {}, nullptr},
        {"the collect bonus", [](VideoRewardsTest* test) { test->pressCollect(); }, 900, true, {0, -115},
         collectButton},
    };
    for (const Case& c : cases) {
        library.sent.clear();
        posted.clear();
        flights.clear();
        audio()->clearCalls();
        const long long before = coins();
        // The target is brought back to the record for each case, so the credit checked below is
        // this case's and not a sum with the one before.
        PlayScreenState::shownCoins = PlayScreenState::targetCoins = before;

        c.earn(this);
        // The place of the request is kept, since the reply has to go to this very request.
        const size_t request = lastOn(kEarnFreeCoin);
        EXPECT_EQ(sentValue(request, "coinChange"), c.asked) << c.name;
        EXPECT_EQ(busyDialogs(), 1) << c.name;
        // The asked amount stays pending on the scene until the reply, and is checked to be 0
        // again afterwards.
        EXPECT_EQ(played->pendingFreeCoins, c.asked) << c.name;

        answerRequest(request, coinsReply(before + c.asked));
        // The same balance told again credits nothing more.
        auto* again = SlotsKelvoResponse::create();
        // This reply skips the request and goes straight to the event. Its balance equals the one
        // the first reply stored, so the difference is 0 and no second credit may be posted.
        again->result = {{"code", 200}, {"coins", before + c.asked}};
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("earnFreeCoinCB", again);
        // The credit comes before the coin animation, and the comparison of whole lists checks
        // that order as well as the absence of a second pair from the repeated reply.
        std::vector<std::string> expected = {"MSG_COIN_PURCHASED_OK " + std::to_string(c.asked)};
        if (c.flies) {
            expected.push_back("MSG_DO_COINS_ANIMATION");
        }
        EXPECT_EQ(posted, expected) << c.name;
        EXPECT_EQ(PlayScreenState::targetCoins, before + c.asked) << c.name;
        EXPECT_EQ(busyDialogs(), 0) << c.name;
        // One sound comes from the answered request and one from the repeated reply, even for the
        // store's video, which has no flight. The sound therefore follows the reply's code and not
        // the credit.
        EXPECT_EQ(coinsFlySounds(), 2) << c.name << ": the sound of each reply of code 200";
        EXPECT_EQ(played->pendingFreeCoins, 0) << c.name;
        EXPECT_EQ(played->coinFlySource, nullptr) << c.name;
        // Fatal, because flights.at(0) is read next. A size of 1 also shows that the repeated
        // reply started no second flight.
        ASSERT_EQ(flights.size(), c.flies ? 1u : 0u) << c.name;
        if (c.flies) {
            slots_kelvo::ParticleAnimationParams* flight = flights.at(0);
            // The start is the button's position plus the case's offset, 180 above the free-coins
            // button or 115 below the collect button. The null button function of the store's
            // video is not called, as that case does not fly.
            EXPECT_EQ(flight->from, c.button(played)->getPosition() + c.fromButton) << c.name;
            EXPECT_EQ(flight->to, Vec2(700, 1040)) << c.name;
            EXPECT_EQ(flight->parent, played) << c.name;
            EXPECT_EQ(flight->particleFile, "coin_particle_star.plist");
            EXPECT_EQ(flight->sheetFile, "coin_kelvo.plist");
            EXPECT_EQ(flight->firstFrame, "coin_kelvo_00001.png");
            EXPECT_EQ(flight->framePattern, "coin_kelvo_000%02d.png");
            EXPECT_EQ(flight->sheetTexture, "coin_kelvo.png");
            EXPECT_EQ(flight->arrivalSound, "coins_increase.mp3");
        }
    }
}

TEST_F(VideoRewardsTest, the_label_grows_by_what_the_server_stored_whatever_was_asked) {
    struct Case {
        const char* name;
        // The change of the server's balance, which may be negative, and not the amount asked for.
        // The reply carries the balance as before plus this value.
        long long stored;
        std::vector<std::string> posted;
    };
    // The second amount is 2 to the power of 33, whose low 32 bits are all 0. Cut to 32 bits
    // anywhere on the way, it would look like no gain and the notification would be missing.
    const Case cases[] = {
        {"less than asked", 1000, {"MSG_COIN_PURCHASED_OK 1000"}},
        {"beyond 32 bits", 8589934592LL, {"MSG_COIN_PURCHASED_OK 8589934592"}},
        {"a balance that fell", -5000, {}},
        {"nothing", 0, {}},
    };
    for (const Case& c : cases) {
        posted.clear();
        const long long before = coins();
        // After the case of the fallen balance the target stands 5000 above the record. Setting
        // both again keeps that gap out of the next case.
        PlayScreenState::shownCoins = PlayScreenState::targetCoins = before;
        dispatch("coinshop");
        answerRequest(lastOn(kEarnFreeCoin), coinsReply(before + c.stored));
        EXPECT_EQ(posted, c.posted) << c.name;
        // A gain raises the target, while a loss leaves it where it was. For -5000 the target
        // stays at before, although the record checked below goes down to before - 5000.
        EXPECT_EQ(PlayScreenState::targetCoins, before + std::max(0LL, c.stored)) << c.name;
        EXPECT_EQ(coins(), before + c.stored) << c.name << ": the record is the server's";
    }
}

TEST_F(VideoRewardsTest, a_reply_without_the_coins_shows_no_credit) {
    dispatch("freecoin_play");
    answerRequest(lastOn(kEarnFreeCoin), R"({"code":200})");
    // The animation message depends on the code 200 alone, while the credit message needs a
    // balance to compare with. So the first is posted here and the second is not.
    EXPECT_EQ(posted, std::vector<std::string>{"MSG_DO_COINS_ANIMATION"});
    EXPECT_EQ(busyDialogs(), 0);
}

TEST_F(VideoRewardsTest, two_seconds_after_a_collect_s_coins_a_video_is_offered_unasked) {
    pressCollect();
    answerRequest(lastOn(kEarnFreeCoin), coinsReply(coins() + 900));
    slots_kelvo::FreeCoinClient* videos = slots_kelvo::FreeCoinClient::getInstance();
    // At 60 frames a second, 115 frames are about 1.92 s and the 10 more below make about 2.08 s,
    // so the two checks stand close on either side of the 2 s delay.
    frames(115);
    EXPECT_EQ(videos->getAdsPosition(), "") << "not before 2 s";
    frames(10);
    // The position names the place that asked for a video. It is set even though no video is ready
    // there, which is how the test sees the offer without a dialog.
    EXPECT_EQ(videos->getAdsPosition(), "collect");
    EXPECT_TRUE(dialogs<slots_kelvo::FreeCoinDlg>().empty()) << "no video ready at \"collect\" shows nothing";
}

TEST_F(VideoRewardsTest, a_refused_collect_gives_its_countdown_and_its_stored_time_back) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // Two different earlier values show that the refusal brings back what was stored before the
    // press, and not a fixed "0".
    for (const char* storedBefore : {"0", "12345"}) {
        settings->setStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY, storedBefore);
        // A running countdown would stand in the way of the press, so it is put to 0 first.
        played->collectCountdown = 0;
        posted.clear();
        pressCollect();
        // The press has to overwrite the stored time at once. Without this check the comparison
        // after the refusal would also pass if the time had not been touched at all.
        ASSERT_NE(settings->getStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY), storedBefore);
        answerRequest(lastOn(kEarnFreeCoin), R"({"code":503,"errMsg":"busy"})");
        EXPECT_EQ(settings->getStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY), storedBefore);
        EXPECT_EQ(played->collectCountdown, 0) << storedBefore;
        EXPECT_FALSE(played->collectCountdownLabel->isVisible()) << storedBefore;
        EXPECT_EQ(movementOf(played->collectButton), "collect_hl") << storedBefore;
        EXPECT_EQ(busyDialogs(), 0) << storedBefore;
        EXPECT_TRUE(posted.empty()) << storedBefore << ": nothing credited, nothing shown";
    }
    // The requests of the loop are dropped, so the single one counted below can come from this
    // press alone.
    library.sent.clear();
    pressCollect();
    EXPECT_EQ(sentOn(kEarnFreeCoin).size(), 1u) << "the collect can be taken again";
}

TEST_F(VideoRewardsTest, a_video_reward_the_server_refuses_shows_the_rejected_picture) {
    struct Case {
        const char* reward;
        const char* route;
        const char* reply;
    };
    // The cases differ in reward, route, code and error text, yet all must end in the same outcome
    // 4 and the same picture.
    const Case cases[] = {
        {"freecoin_play", kEarnFreeCoin, R"({"code":503})"},
        {"coinshop", kEarnFreeCoin, R"({"code":500,"errMsg":"disconnect"})"},
        {"freespell", kEarnFreeSpell, R"({"code":400,"errMsg":"no"})"},
    };
    for (const Case& c : cases) {
        posted.clear();
        dispatch(c.reward);
        answerRequest(lastOn(c.route), c.reply);
        EXPECT_EQ(posted, std::vector<std::string>{"MSG_SHOW_FREE_COIN_FAILED_DLG 4"}) << c.reward;
        EXPECT_EQ(failurePicture(), "ic_freecoins_reward_rejected.png") << c.reward;
        EXPECT_EQ(busyDialogs(), 0) << c.reward;
        // -1 means that no spell kind is pending. A refused free spell has to return to it, or the
        // next reward would ask for the refused kind again instead of drawing one.
        EXPECT_EQ(played->pendingSpellType, -1) << c.reward;
        // failurePicture accepts exactly one open dialog, so this one is closed before the next
        // case opens its own.
        for (auto* dialog : dialogs<slots_kelvo::FreeCoinDlg>()) {
            dialog->exit(false);
        }
    }
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The default "none" comes back just when the key holds nothing, so this shows that none of
    // the refusals wrote a collect time.
    EXPECT_EQ(settings->getStringForKey(slots_kelvo::LAST_PLAY_COLLECT_TIME_KEY, "none"), "none")
        << "a video's refusal gives no collect back";
}

// These events come from the video client before any reward is asked for, so the scene goes
// straight to the failure dialog and sends no request to the server.
TEST_F(VideoRewardsTest, the_video_networks_refusals_show_the_rejected_picture) {
    for (const char* refusal : {slots_kelvo::FreeCoinClient::kOverQuotaEvent,
                                slots_kelvo::FreeCoinClient::kRewardRejectedEvent,
                                slots_kelvo::FreeCoinClient::kValidationFailedEvent}) {
        posted.clear();
        dispatch(refusal);
        EXPECT_EQ(posted, std::vector<std::string>{"MSG_SHOW_FREE_COIN_FAILED_DLG 4"}) << refusal;
        EXPECT_EQ(failurePicture(), "ic_freecoins_reward_rejected.png") << refusal;
        EXPECT_TRUE(library.sent.empty()) << refusal << ": nothing to credit";
        dialogs<slots_kelvo::FreeCoinDlg>().front()->exit(false);
    }
}

TEST_F(VideoRewardsTest, the_free_coin_result_dialog_names_each_outcome) {
    // Outcomes 4 and 3 have pictures of their own, while 5 and 2 share the load-failure picture,
    // as does a notification posted without an outcome further down.
    const std::pair<int, const char*> cases[] = {
        {4, "ic_freecoins_reward_rejected.png"},
        {3, "ic_freecoins_not_available.png"},
        {5, "ic_freecoins_load_fail.png"},
        {2, "ic_freecoins_load_fail.png"},
    };
    for (const auto& [outcome, picture] : cases) {
        engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_FREE_COIN_FAILED_DLG", outcome);
        EXPECT_EQ(failurePicture(), picture) << outcome;
        EXPECT_EQ(dialogs<slots_kelvo::FreeCoinDlg>().front()->getLocalZOrder(), PlayScene::DIALOG_Z);
        dialogs<slots_kelvo::FreeCoinDlg>().front()->exit(false);
    }
    engine::NotificationCenter::getInstance()->postNotification("MSG_SHOW_FREE_COIN_FAILED_DLG");
    EXPECT_EQ(failurePicture(), "ic_freecoins_load_fail.png") << "no outcome at all";
}

TEST_F(VideoRewardsTest, a_free_spell_is_the_kind_still_pending_or_one_of_the_three_drawn_at_random) {
    // The fixed seed gives the same draws on each run. Sixty draws among three kinds leave a tiny
    // chance of missing one, and the seed keeps even that from changing between runs.
    engine::useSeededRandom(17);
    std::set<long long> drawn;
    for (int reward = 0; reward < 60; ++reward) {
        // The first reward finds nothing pending and draws a kind. The second, sent before the
        // reply, finds that kind still pending and reuses it, with a request and a busy dialog of
        // its own.
        dispatch("freespell");
        const size_t first = lastOn(kEarnFreeSpell);
        EXPECT_EQ(sentValue(first, "count"), 1);
        // A second reward before the reply asks for the same kind.
        dispatch("freespell");
        const size_t second = lastOn(kEarnFreeSpell);
        EXPECT_EQ(sentValue(second, "type"), sentValue(first, "type"));
        EXPECT_EQ(busyDialogs(), 2);
        answerRequest(first, R"({"code":200})");
        answerRequest(second, R"({"code":200})");
        // Checked after both replies. The kind has to be free again here, or all sixty rounds
        // would repeat the first draw.
        EXPECT_EQ(played->pendingSpellType, -1);
        EXPECT_EQ(busyDialogs(), 0);
        drawn.insert(sentValue(first, "type"));
    }
    // The random source is shared by the whole process, so it is put back for the tests that
    // follow.
    engine::useSystemRandom();
    EXPECT_EQ(drawn, (std::set<long long>{10002, 10004, 10009}));
}

TEST_F(VideoRewardsTest, a_free_spell_raises_the_badge_of_its_kind_by_what_the_server_stored) {
    struct Case {
        int pending;
        const char* key;
        const char* notification;
    };
    const Case cases[] = {
        {10002, "bomb", "MSG_UPDATE_BOMB_COUNT 1"},
        {10004, "boost5", "MSG_UPDATE_BOOST5_COUNT 1"},
        {10009, "wildSpell", "MSG_UPDATE_WILD_COUNT 1"},
    };
    for (const Case& c : cases) {
        posted.clear();
        // The player owns 2 and the reply says 3, so the badge is raised by the difference of 1.
        // Had the notification carried the stored count, it would end in 3.
        withPlayer(slots_kelvo::ValueMap{{c.key, 2}});
        // A kind set beforehand takes the place of the random draw, so the case decides which
        // spell is asked for.
        played->pendingSpellType = c.pending;
        dispatch("freespell");
        const size_t request = lastOn(kEarnFreeSpell);
        EXPECT_EQ(sentValue(request, "type"), c.pending);
        answerRequest(request, std::string(R"({"code":200,")") + c.key + R"(":3})");
        EXPECT_EQ(posted, std::vector<std::string>{c.notification}) << c.key;
    }
}

TEST_F(VideoRewardsTest, replies_reaching_a_scene_that_is_gone_touch_nothing) {
    dispatch("freecoin_play");
    const size_t request = lastOn(kEarnFreeCoin);
    // Another scene takes over while the request is still open. The pointer is cleared next, since
    // the old scene may no longer be used, and then the late reply arrives with a real gain of
    // 1500 that nobody may announce.
    run(engine::Scene::create());
    played = nullptr;
    answerRequest(request, coinsReply(coins() + 1500));
    EXPECT_TRUE(posted.empty());
}

} // namespace
