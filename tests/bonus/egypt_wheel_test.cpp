// The spell wheel played by touches on a headless engine: its loading and
// intro, a spin paid in spells at the tier and multiplier, the respin mode
// and the way out that posts the visit's spells and ends the bonus.
#include "WheelSceneFixture.h"

#include "bonus/wheels/EgyptWheel.h"
#include "bonus/wheels/EgyptWheelLayout.h"
#include "bonus/wheels/RespinDialogs.h"
#include "bonus/wheels/WheelRespinDialog.h"
#include "support/FakeWebDialogPresenter.h"
#include "support/NodeSearch.h"

#include "FixtureJson.h"

namespace {

using slots_kelvo::EgyptWheel;
using namespace slots_kelvo::egypt_layout;

// The start button appears once this request is answered, or once the wheel stops waiting for it.
constexpr const char* kOfferRoute = "casino.purchaseHandler.listShopSopWheelRespin";

// Takes a wheel from its entrance to a spin whose report awaits an answer. The tests then choose
// the reply, its lateness or its absence, and read the messages gathered in ended when the player
// leaves.
class EgyptWheelTest : public WheelSceneFixture {
protected:
    // Fills in the dialog type for the fixture's template. This method hides the base's one of the
    // same name, so the call has to name the base class.
    void leaveThroughTheOffer(EgyptWheel* wheel) {
        WheelSceneFixture::leaveThroughTheOffer<slots_kelvo::EgyptWheelDialog>(wheel);
    }
    // Returns a wheel ready to spin, or null if its scene was not entered, so callers assert on
    // the result first. The count and multiplier are set before the scene is created from them.
    // The checks here are EXPECTs because a fatal assertion cannot be used in a function that
    // returns a value.
    EgyptWheel* startedWheel(int bonusCount, int multiplier) {
        result->bonusCount = bonusCount;
        result->multiplier = multiplier;
        wheelScene = EgyptWheel::createScene(nullptr, result);
        EgyptWheel* wheel = enterGame<EgyptWheel>(wheelScene);
        if (!wheel) return nullptr;
        EXPECT_EQ(wheel->getStartButton(), nullptr) << "no intro before the offer";
        answerOffer(kOfferRoute, "sopWheelRespin");
        stepFrame();
        EXPECT_NE(wheel->getStartButton(), nullptr);
        if (wheel->getStartButton()) tapOn(wheel->getStartButton());
        EXPECT_NE(wheel->getSpinButton(), nullptr);
        return wheel;
    }
    // Runs through the turn, the pause and the mask, with 0.2 s to spare, so on return the report
    // has been sent but not answered. The draw for the segment must be queued beforehand.
    void spin(EgyptWheel* wheel) {
        tapOn(wheel->getSpinButton());
        frames(TURN_SECONDS + STILL_AFTER_TURN + REPORT_AFTER_MASK + 0.2f);
    }
    // Answers the newest report, so it fits only while no other report has followed the wheel's
    // own. The spell numbers are the player's new totals, not the win, and they are the same
    // whatever the code. The extra 1.5 s lets the wheel act on the reply.
    void answerSpells(int code) {
        answerRequest(lastReport(), R"({"code":)" + std::to_string(code) + R"(,"wildSpell":45,"bomb":3,"boost5":2})");
        frames(1.5f);
    }

    // Kept beside the wheel so that a test can ask whether the scene still runs after the player
    // has left.
    engine::Scene* wheelScene = nullptr;
};

TEST_F(EgyptWheelTest, a_spin_pays_its_segment_times_tier_and_multiplier_in_spells) {
    // The board makes five whole turns and then 45 degrees a step, stepping down from segment 2
    // through eight segments. Segment 4 is 6 steps away: 1800 + 6 x 45 = 2070. Its two wild
    // spells, times 4 for five symbols and 5 for the multiplier, make 40. Landing on segment 2
    // again takes 8 steps, not 0.
    const struct {
        int bonusCount;
        int multiplier;
        int draw;
        long long bombs, wilds, boosts;
        const char* shown;
        int degrees;
    } cases[] = {
        {5, 5, 60, 0, 40, 0, "40", 2070},  // segment 4, from segment 2: 6 steps
        {4, 1, 0, 2, 0, 0, "2", 1890},    // segment 0: 2 steps
        {3, 2, 37, 0, 0, 4, "4", 2160},   // segment 2 again: a whole turn
        {7, 1, 72, 2, 0, 0, "2", 2025},    // segment 5, 5 steps; any other count: factor 1
    };
    for (const auto& c : cases) {
        EgyptWheel* wheel = startedWheel(c.bonusCount, c.multiplier);
        ASSERT_NE(wheel, nullptr);
        draws = {c.draw};
        spin(wheel);
        EXPECT_EQ(sentText(lastReport(), "theme"), "sop");
        EXPECT_EQ(sentValue(lastReport(), "bombChange"), c.bombs) << c.draw;
        EXPECT_EQ(sentValue(lastReport(), "wildSpellChange"), c.wilds) << c.draw;
        EXPECT_EQ(sentValue(lastReport(), "boost5Change"), c.boosts) << c.draw;
        EXPECT_EQ(sentValue(lastReport(), "coinChange"), 0);
        // The rotation is compared with its whole turns included, so a board that stops at the
        // right segment after too few turns fails.
        EXPECT_FLOAT_EQ(wheel->getChildByTag(BOARD_TAG)->getRotation(), static_cast<float>(c.degrees)) << c.draw;
        answerSpells(200);
        // The panel shows the amount won, while the player's record takes the total from the
        // reply: 40 against 45 in the first case.
        EXPECT_EQ(wheel->getResultLabel()->getString(), c.shown);
        EXPECT_EQ(controller->getMe()->wildSpell, 45) << "the reply's spells are the player's";
        EXPECT_EQ(result->bonusWin, 0) << "the wheel pays no coins";
        // Drops the wheel without its way out, so the next case enters a new one from the root
        // scene.
        engine::Director::getInstance()->popToRootScene();
        stepFrame();
    }
}

TEST_F(EgyptWheelTest, leaving_posts_every_spell_total_and_ends_the_bonus_once) {
    EgyptWheel* wheel = startedWheel(5, 5);
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(shown(wheel->getCloseButton()));
    draws = {60};
    // Wins 40 wild spells, the only amount that the messages on leaving should carry.
    spin(wheel);
    answerSpells(200);
    EXPECT_FALSE(shown(wheel->getCloseButton())) << "only the collect opens the way out";
    tapOn(wheel->getCollectButton());
    frames(0.5f);
    ASSERT_TRUE(shown(wheel->getCloseButton()));
    // After the collect the spin button no longer spins for free; it opens the purchase tapped
    // next.
    EXPECT_TRUE(wheel->isRespinRequired());

    // A purchase cancelled from the spin button gives the way out back.
    tapOn(wheel->getSpinButton());
    auto* buying = dialogOn<slots_kelvo::EgyptWheelLoadingDialog>(wheel);
    ASSERT_NE(buying, nullptr);
    // The way out is hidden while the purchase is open, so the player cannot leave in the middle
    // of it.
    EXPECT_FALSE(shown(wheel->getCloseButton()));
    input.pressBack();
    stepFrame();
    EXPECT_TRUE(shown(wheel->getCloseButton()));
    EXPECT_TRUE(wheel->isRespinRequired());

    ASSERT_NO_FATAL_FAILURE(leaveThroughTheOffer(wheel));
    // The whole list is compared, which fixes the order too: the three spell counts come before
    // the end of the bonus, and a second end would fail. The wild count is the visit's 40, not the
    // 45 of the reply, and the end carries 0 because no coins are won.
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_BOMB_COUNT 0", "MSG_UPDATE_WILD_COUNT 40",
                                               "MSG_UPDATE_BOOST5_COUNT 0", "MSG_BONUS_END 0"}));
    // The scene is left on the next frame, not within the tap that closes the offer.
    stepFrame();
    EXPECT_FALSE(gameSceneRuns(wheelScene));
}

// A refused spin adds nothing, and the player is not held in the wheel: the
// way out comes back.
TEST_F(EgyptWheelTest, a_refused_report_adds_nothing_and_gives_the_way_out_back) {
    EgyptWheel* wheel = startedWheel(3, 1);
    ASSERT_NE(wheel, nullptr);
    draws = {0};
    spin(wheel);
    // The refusal lists the same spells as a success, so the zero below shows that the code
    // decides and not the presence of numbers.
    answerSpells(500);
    frames(1.5f);
    EXPECT_EQ(wheel->getVisitSpells().bombs, 0);
    EXPECT_FALSE(wheel->isRespinRequired());
    // The refused spin is not handed back: the button stays off and no respin is asked for, which
    // leaves the close button as the way on.
    EXPECT_FALSE(wheel->getSpinButton()->isEnabled());
    ASSERT_TRUE(shown(wheel->getCloseButton()));
    ASSERT_NO_FATAL_FAILURE(leaveThroughTheOffer(wheel));
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_BOMB_COUNT 0", "MSG_UPDATE_WILD_COUNT 0",
                                               "MSG_UPDATE_BOOST5_COUNT 0", "MSG_BONUS_END 0"}));
}

// An unanswered spin does not hold the player: after the bonus games' wait
// the way out comes back with nothing paid. Spells the server stores after
// all count once: with the visit's while the player is still in the wheel,
// in the player record alone once it is left.
TEST_F(EgyptWheelTest, an_unanswered_report_gives_the_way_out_back_after_the_wait_and_late_spells_count_once) {
    const struct {
        bool leftFirst;
        const char* bombsOnLeaving;
    } cases[] = {{false, "MSG_UPDATE_BOMB_COUNT 2"}, {true, "MSG_UPDATE_BOMB_COUNT 0"}};
    for (const auto& c : cases) {
        // Set anew for each case, since the first one ends with 3 in the record.
        controller->getMe()->bomb = 1;
        EgyptWheel* wheel = startedWheel(4, 1);
        ASSERT_NE(wheel, nullptr);
        draws = {0};  // segment 0: one bomb, twice for four symbols
        spin(wheel);
        // Remembered now because the late answer must go to this report even if other requests are
        // sent in between.
        const size_t ours = lastReport();
        // Stops about a second short of the limit; the two seconds after the check then pass it.
        frames(slots_kelvo::BonusGame::PRIZE_REPLY_LIMIT - 1);
        EXPECT_FALSE(shown(wheel->getCloseButton())) << "still waiting";
        frames(2);
        ASSERT_TRUE(shown(wheel->getCloseButton())) << c.leftFirst;
        EXPECT_FALSE(wheel->isReportAwaited());
        EXPECT_FALSE(wheel->isRespinRequired());
        EXPECT_EQ(wheel->getVisitSpells().bombs, 0);

        const auto answerLate = [&] {
            answerRequest(ours, R"({"code":200,"bomb":3})");
            frames(0.5f);
        };
        // In the wheel, the late reply adds the two bombs to the visit, so leaving reports 2.
        // After leaving, the count of 0 has already been posted, and the reply may change only the
        // player's record.
        if (!c.leftFirst) {
            answerLate();
            EXPECT_FALSE(wheel->isRespinRequired()) << "the player has gone on";
            EXPECT_EQ(wheel->getVisitSpells().bombs, 2);
        }
        ASSERT_NO_FATAL_FAILURE(leaveThroughTheOffer(wheel));
        EXPECT_EQ(ended, (std::vector<std::string>{c.bombsOnLeaving, "MSG_UPDATE_WILD_COUNT 0",
                                                   "MSG_UPDATE_BOOST5_COUNT 0", "MSG_BONUS_END 0"}));
        stepFrame();
        ASSERT_FALSE(gameSceneRuns(wheelScene));
        // Forgets the messages of leaving, so that the check below sees just what the late reply
        // might add.
        ended.clear();
        if (c.leftFirst) {
            // Giving up the wait took nothing from the record and added nothing to it: the single
            // bomb from the start is still there.
            EXPECT_EQ(controller->getMe()->bomb, 1);
            answerLate();
        }
        EXPECT_TRUE(ended.empty()) << "no coins and no second count";
        // The reply's total replaces the old one. The 1 from before and the 2 won make 3 in both
        // cases; adding the visit's bombs on top would give 5.
        EXPECT_EQ(controller->getMe()->bomb, 3) << "the spells the server stored";
    }
}

TEST_F(EgyptWheelTest, an_answer_within_the_wait_pays_as_ever_and_nothing_is_given_up) {
    EgyptWheel* wheel = startedWheel(4, 1);
    ASSERT_NE(wheel, nullptr);
    draws = {0};
    spin(wheel);
    // The answer comes about a second before the limit, the latest moment this test tries.
    frames(slots_kelvo::BonusGame::PRIZE_REPLY_LIMIT - 1);
    answerSpells(200);
    EXPECT_TRUE(wheel->isRespinRequired());
    EXPECT_EQ(wheel->getResultLabel()->getString(), "2");
    // These five seconds carry the clock past the limit. A wait still running after the answer
    // would open the way out here, before the collect.
    frames(5);
    EXPECT_FALSE(shown(wheel->getCloseButton())) << "only the collect opens the way out";
    EXPECT_EQ(wheel->getVisitSpells().bombs, 2);
}

TEST_F(EgyptWheelTest, an_answer_to_another_request_is_not_the_wheel_s) {
    EgyptWheel* wheel = startedWheel(3, 1);
    ASSERT_NE(wheel, nullptr);
    draws = {0};
    spin(wheel);
    // The next request becomes the last report, so the wheel's own has to be noted first.
    const size_t ours = lastReport();
    // Another game's update goes out through the same client. Its successful answer, with 9 bombs,
    // must neither end the wheel's wait nor count as its win.
    client->update(100, 0, 0, 0, 0, 0, "fruit", 0, 0, 100);
    answerRequest(lastReport(), R"({"code":200,"bomb":9})");
    frames(1.5f);
    EXPECT_FALSE(wheel->isRespinRequired());
    EXPECT_EQ(wheel->getVisitSpells().bombs, 0);
    answerRequest(ours, R"({"code":200,"bomb":4})");
    frames(1.5f);
    EXPECT_TRUE(wheel->isRespinRequired());
    // One bomb, as segment 0 pays for three symbols; the 4 in the reply is the player's total.
    EXPECT_EQ(wheel->getVisitSpells().bombs, 1);
    EXPECT_EQ(wheel->getResultLabel()->getString(), "1");
}

TEST_F(EgyptWheelTest, without_an_offer_the_busy_layer_gives_up_and_the_wheel_can_only_be_left) {
    result->bonusCount = 3;
    wheelScene = EgyptWheel::createScene(nullptr, result);
    EgyptWheel* wheel = enterGame<EgyptWheel>(wheelScene);
    ASSERT_NE(wheel, nullptr);
    // The offer request is left unanswered on purpose. The first check falls a second before the
    // limit and the next half a second after it.
    frames(EgyptWheel::OFFER_WAIT_LIMIT - 1);
    EXPECT_EQ(wheel->getStartButton(), nullptr) << "still waiting";
    EXPECT_NE(wheel->getChildByTag(EgyptWheel::LOADING_TAG), nullptr);
    frames(1.5f);
    EXPECT_EQ(wheel->getChildByTag(EgyptWheel::LOADING_TAG), nullptr);
    ASSERT_NE(wheel->getStartButton(), nullptr);
    tapOn(wheel->getStartButton());
    draws = {0};
    spin(wheel);
    // The free spin needs no offer, so it is still paid and can be collected.
    answerSpells(200);
    tapOn(wheel->getCollectButton());
    frames(0.5f);

    tapOn(wheel->getSpinButton());
    EXPECT_EQ(dialogOn<slots_kelvo::EgyptWheelLoadingDialog>(wheel), nullptr) << "no respin is sold";
    ASSERT_TRUE(shown(wheel->getCloseButton()));
    tapOn(wheel->getCloseButton());
    frames(0.5f);
    auto* offer = dialogOn<slots_kelvo::EgyptWheelDialog>(wheel);
    ASSERT_NE(offer, nullptr);
    // Leaving still goes through the offer dialog, but with no spin to sell it has no button to
    // buy one, only its close button.
    EXPECT_EQ(offer->getSpinNowButton(), nullptr);
    ended.clear();
    tapOn(dialogCloseButton(offer));
    EXPECT_EQ(ended, (std::vector<std::string>{"MSG_UPDATE_BOMB_COUNT 1", "MSG_UPDATE_WILD_COUNT 0",
                                               "MSG_UPDATE_BOOST5_COUNT 0", "MSG_BONUS_END 0"}));
}

TEST_F(EgyptWheelTest, with_its_exports_the_win_area_shows_from_the_turn_s_end_until_the_collect) {
    // The effects are written before the wheel is created, so that it finds them when it builds
    // its nodes.
    for (const char* name : {"sopwheel", "sopwheelarrow", "sopwheelwinarea"}) writeArmature(name);
    EgyptWheel* wheel = startedWheel(3, 1);
    ASSERT_NE(wheel, nullptr);
    engine::Node* arrow = wheel->getChildByTag(ARROW_TAG);
    ASSERT_NE(arrow, nullptr);
    frames(1.2f);
    EXPECT_EQ(arrow->getPosition(), slots_kelvo::VisibleArea::now().centre() + ARROW_FROM_TOP_RIGHT);
    EXPECT_FALSE(wheel->getChildByTag(LOWER_GLOW_TAG)->getChildren().empty()) << "the glow's effect";
    engine::Node* mask = wheel->getChildByTag(MASK_TAG);
    draws = {0};
    // The helper runs past the end of the turn, when the mask is shown with the win area as its
    // child. The collect has to undo both.
    spin(wheel);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_NE(mask->getChildByTag(WIN_AREA_TAG), nullptr);
    answerSpells(200);
    tapOn(wheel->getCollectButton());
    frames(0.5f);
    EXPECT_EQ(mask->getChildByTag(WIN_AREA_TAG), nullptr);
    EXPECT_FALSE(mask->isVisible());
}

TEST_F(EgyptWheelTest, the_share_box_is_offered_unticked_only_in_a_social_session) {
    for (const bool session : {false, true}) {
        // No session is closed here, so the pass without one must come first.
        if (session) openSocialSession();
        EgyptWheel* wheel = startedWheel(3, 1);
        ASSERT_NE(wheel, nullptr);
        draws = {0};
        spin(wheel);
        answerSpells(200);
        engine::MenuItemSprite* box = node_search::findButton(wheel, "sop_share_unsel.png");
        // The box must be missing without a session and present with one; a single comparison
        // covers both.
        EXPECT_EQ(box != nullptr, session);
        EXPECT_FALSE(wheel->isShareChecked());
        if (box) {
            tapOn(box);
            EXPECT_TRUE(wheel->isShareChecked());
            // The tick swaps the box's picture as well as the wheel's flag, so what the player
            // sees and what the collect reads agree.
            EXPECT_EQ(static_cast<engine::Sprite*>(box->getNormalImage())->getPictureName(), "sop_share_sel.png");
        }
        tapOn(wheel->getCollectButton());
        frames(0.5f);
        EXPECT_TRUE(shown(wheel->getCloseButton())) << "the share's outcome does not hold the collect";
        engine::Director::getInstance()->popToRootScene();
        stepFrame();
    }
}

TEST_F(EgyptWheelTest, a_ticked_share_carries_the_count_the_panel_shows_and_the_collect_waits_for_it) {
    controller->parseCommonConfig(fixture_json::load("common_configure.json")["commonConfigure"].asValueMap());
    // The list is shared with the presenter, which adds each dialog it is asked to show. The test
    // reads the text there and later finishes the dialog by its index.
    FakeWebDialogPresenter::ShownList feeds = std::make_shared<std::vector<FakeWebDialogPresenter::Shown>>();
    FakeWebDialogPresenter::plugIn(feeds);
    openSocialSession();
    EgyptWheel* wheel = startedWheel(5, 5);
    ASSERT_NE(wheel, nullptr);
    // The share must name this multiplied amount, 2 x 4 x 5 = 40, and not the segment's plain two.
    draws = {60};  // segment 4: two wild spells, times 4 for five symbols and 5 for the boost
    spin(wheel);
    answerSpells(200);
    ASSERT_EQ(wheel->getResultLabel()->getString(), "40");
    tapOn(node_search::findButton(wheel, "sop_share_unsel.png"));
    tapOn(wheel->getCollectButton());
    frames(0.5f);
    ASSERT_EQ(feeds->size(), 1u);
    EXPECT_EQ(feeds->back().params.at("name").asString(), "I got 40 wild(s) from the pharaoh's wheel!");
    EXPECT_FALSE(shown(wheel->getCloseButton())) << "the collect waits for the share";
    // Finishing the dialog is what lets the collect go on; until then the close button stays
    // hidden.
    FakeWebDialogPresenter::finish(feeds, 0);
    frames(0.5f);
    EXPECT_TRUE(shown(wheel->getCloseButton()));
}

} // namespace

namespace {

TEST_F(EgyptWheelTest, touching_its_first_target_plays_the_wheel_through_and_leaves_without_buying) {
    // The wheel is entered by hand because the helper taps the start button itself, and here each
    // tap has to come from the wheel's own targets.
    result->bonusCount = 4;
    wheelScene = EgyptWheel::createScene(nullptr, result);
    EgyptWheel* wheel = enterGame<EgyptWheel>(wheelScene);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->touchTargets().empty()) << "nothing to touch behind the busy layer";
    answerOffer(kOfferRoute, "sopWheelRespin");
    draws = {0};
    // The limit of ten turns a wheel that offers targets without end into a failure instead of a
    // hang.
    for (int touches = 0; touches < 10 && gameSceneRuns(wheelScene); ++touches) {
        // The wait ends on a target or a sent report. Without a target it is the report that holds
        // the wheel up, so it is answered and the loop goes round again.
        ASSERT_TRUE(framesUntil([&] { return !wheel->touchTargets().empty() || !sentOn(kUpdateRoute).empty(); }, 20));
        if (wheel->touchTargets().empty()) {
            answerSpells(200);
            continue;
        }
        frames(1.0f);
        tap(wheel->touchTargets().front());
        // The tap may have been the one that left the scene, so the wheel is looked at only while
        // it still runs.
        if (gameSceneRuns(wheelScene)) {
            EXPECT_EQ(dialogOn<slots_kelvo::EgyptWheelLoadingDialog>(wheel), nullptr) << "nothing is bought";
        }
    }
    EXPECT_FALSE(gameSceneRuns(wheelScene));
    EXPECT_EQ(ended.back(), "MSG_BONUS_END 0");
    // One report for the whole run means one spin: the first target after the collect led out and
    // not to another turn.
    EXPECT_EQ(sentOn(kUpdateRoute).size(), 1u);
}

} // namespace
