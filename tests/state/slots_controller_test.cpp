/*
 * Checks the life of the SlotsController singleton: its starting values, the social id that
 * outlives it in the key-value store, and the references it gives back when it goes. Destroying
 * the controller and the store object together plays the part of a new run of the program. After
 * that the tests fetch the controller through getInstance() again and leave the fixture's pointer
 * alone.
 */
#include "ControllerFixture.h"

#include "engine/runtime/Director.h"
#include "state/LevelInfo.h"
#include "state/Me.h"

#include <vector>

using slots_kelvo::SlotsController;
using slots_kelvo::ValueMap;
using slots_kelvo::ValueVector;

namespace {

using SlotsControllerTest = ControllerFixture;

TEST_F(SlotsControllerTest, starts_with_the_initial_values) {
    EXPECT_EQ(SlotsController::getInstance(), controller);
    EXPECT_EQ(controller->getFacebookId(), "");
    EXPECT_EQ(controller->getMe(), nullptr);
    EXPECT_EQ(controller->getConfig(), nullptr);
    EXPECT_TRUE(controller->getThemes().empty());
    EXPECT_EQ(controller->spinCount, 0);
    EXPECT_EQ(controller->wildMagicSlot, -1);
    EXPECT_EQ(controller->expBet, 1);
    EXPECT_EQ(controller->symbols, nullptr);
    EXPECT_FALSE(controller->usingScriptedStops);
}

TEST_F(SlotsControllerTest, the_social_id_is_read_back_by_a_later_run) {
    controller->saveFacebookId("1000123");
    EXPECT_EQ(controller->getFacebookId(), "1000123");

    // A new process: the store is opened again and a new controller reads it.
    SlotsController::destroyInstance();
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(SlotsController::getInstance()->getFacebookId(), "1000123");

    // An empty id is stored like any other and replaces the earlier one, so the next run starts
    // without an id.
    SlotsController::getInstance()->saveFacebookId("");
    SlotsController::destroyInstance();
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(SlotsController::getInstance()->getFacebookId(), "");
}

TEST_F(SlotsControllerTest, destroying_twice_is_harmless) {
    SlotsController::destroyInstance();
    SlotsController::destroyInstance();
    EXPECT_NE(SlotsController::getInstance(), nullptr);
}

TEST_F(SlotsControllerTest, destruction_gives_back_the_records_it_created) {
    controller->parseMe(ValueMap{{"coins", 1}});
    controller->parseLevelInfo(ValueVector{ValueMap{{"userLevel", 1}}}, true);
    controller->parseLevelInfo(ValueVector{ValueMap{{"userLevel", 2}}}, true);
    // Drops the references still waiting in the pool, so that they do not add to the counts read
    // below.
    pool.clear();
    // The player record, a row of the table and a row the second parse replaced.
    std::vector<engine::Ref*> records{controller->getMe(), controller->getLevelInfo(2), controller->replacedLevels.at(0)};
    for (engine::Ref* record : records) {
        // One reference of the test's own keeps each record alive past the controller. A count of
        // 1 afterwards means that the controller gave back what it held, neither more nor less.
        record->retain();
    }
    SlotsController::destroyInstance();
    for (engine::Ref* record : records) {
        EXPECT_EQ(record->getReferenceCount(), 1u);
        record->release();
    }
}

TEST_F(SlotsControllerTest, platform_answers_are_empty_without_a_java_side) {
    EXPECT_FALSE(SlotsController::isIpad());
    EXPECT_EQ(controller->getDeviceId(), "");
    EXPECT_EQ(controller->getRegistrationId(), "");
}

TEST_F(SlotsControllerTest, ending_the_game_stops_the_engine_loop) {
    engine::Director* director = engine::Director::getInstance();
    ASSERT_FALSE(director->isEnded());
    controller->endGame();
    EXPECT_TRUE(director->isEnded());
    // An ended director would stay ended; destroying it lets the next user start with a fresh one,
    // as the ASSERT at the top of this test requires.
    engine::Director::destroyInstance();
}

} // namespace
