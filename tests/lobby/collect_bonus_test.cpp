// The lobby's collect bonus: the button and countdown follow the player
// record, a tap asks the server for the bonus of the level, the reply
// updates the record and the counter.
#include "LobbyFixture.h"

#include "engine/menu/MenuItemImage.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"

namespace lobby_test {

namespace {

// Each test opens a lobby on a chosen time left and count, drives it by taps, frames and whole
// seconds, and then compares three things: the button as one line of text, the player record, and
// the trace of what the lobby sent, showed and opened. The record has to be set before the lobby
// arrives, and the trace starts after the arrival, so expected lists hold only what the test
// itself caused.
class CollectBonusTest : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        useQuietArrivals();
    }
    // The record is filled before arrive(), so the lobby is built from these values. Ten frames
    // settle it, too few for the first one-second step of the countdown, and clearing the trace
    // last drops the arrival's own entries.
    void openLobby(long long leftTime, int count) {
        me()->collectCoinLeftTime = leftTime;
        me()->collectCoinCount = count;
        arrive(1);
        frames(10);
        trace.clear();
    }
    engine::MenuItemImage* button() const { return layer()->collectItem; }
    // A missing image and a node that is no sprite both give an empty name, so a wrong button
    // shows up as a failed comparison instead of a crash.
    static std::string pictureOf(engine::Node* image) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        return sprite ? sprite->getPictureName() : "";
    }
    // "enabled|disabled <normal picture> <pressed picture> label <text>|hidden"
    std::string collectState() const {
        // The text is quoted so that a visible label without text, label "", can be told from
        // label hidden.
        const engine::Label* label = layer()->collectLabel;
        return std::string(button()->isEnabled() ? "enabled " : "disabled ") + pictureOf(button()->getNormalImage()) +
               " " + pictureOf(button()->getSelectedImage()) + " label " +
               (label->isVisible() ? "\"" + label->getString() + "\"" : "hidden");
    }
    void tapCollect() {
        // The tap goes to the button's centre in world coordinates; the frame after it lets the
        // tap take effect before the caller looks.
        const engine::Vec2 at = button()->convertToWorldSpace(engine::Vec2(button()->getContentSize()) / 2);
        input.tap(at.x, at.y);
        frames(1);
    }
};

const std::string kPlain = "bt_lobby_collect_nor.png bt_lobby_collect_hl.png";
const std::string kMega = "bt_lobby_mega_nor.png bt_lobby_mega_hl.png";

// Only the sign of the time matters here: 1 ms still waits, 0 and -5 are ready. The mega pictures
// need both a count of exactly 4 and a ready button, so 60000 ms with count 4, and count 5 or -1
// when ready, stay plain. A waiting label is visible but empty, because its text is first written
// by a one-second step.
TEST_F(CollectBonusTest, the_button_and_countdown_follow_the_time_left_and_the_count) {
    struct Case {
        long long leftTime;
        int count;
        std::string state;
    };
    const Case cases[] = {
        {0, 2, "enabled " + kPlain + " label hidden"},    {-5, 2, "enabled " + kPlain + " label hidden"},
        {1, 2, "disabled " + kPlain + " label \"\""},     {0, 4, "enabled " + kMega + " label hidden"},
        {60000, 4, "disabled " + kPlain + " label \"\""}, {0, 5, "enabled " + kPlain + " label hidden"},
        {0, -1, "enabled " + kPlain + " label hidden"},
    };
    for (const Case& c : cases) {
        openLobby(c.leftTime, c.count);
        EXPECT_EQ(collectState(), c.state) << c.leftTime << " ms, count " << c.count;
        // The disabled picture is the same in every row, the mega one included.
        EXPECT_EQ(button()->getDisabledImage() ? pictureOf(button()->getDisabledImage()) : "",
                  "bt_lobby_collect_dis.png");
        // Each row gets a fresh fixture by hand. The SetUp after the last row is needed too, since
        // the framework runs its own TearDown when the test ends.
        TearDown();
        SetUp();
    }
}

// A step takes 1000 ms off and then decides. 2500 becomes 1500, shown as 00:00:01 with the
// fraction dropped; the next step leaves 500, which is below one second, so the button turns
// ready.
TEST_F(CollectBonusTest, the_countdown_steps_each_second_and_turns_ready_below_one_second) {
    struct Case {
        long long leftTime;
        // The state after each one-second step, and the time left then.
        std::vector<std::string> steps;
        // Turning ready stores 0, not the remainder: 1500 ms leaves 500 after one step, yet the
        // record reads 0.
        long long leftAfter;
    };
    const std::string ready = "enabled " + kPlain + " label hidden";
    const Case cases[] = {
        {1, {ready}, 0},
        {1500, {ready}, 0},
        {2500, {"disabled " + kPlain + " label \"00:00:01\"", ready}, 0},
        {3601000,
         {"disabled " + kPlain + " label \"01:00:00\"", "disabled " + kPlain + " label \"00:59:59\""},
         3599000},
    };
    for (const Case& c : cases) {
        openLobby(c.leftTime, 2);
        std::vector<std::string> seen;
        // The number of expected states also sets how many seconds are run.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            seconds(1.0f);
            seen.push_back(collectState());
        }
        EXPECT_EQ(seen, c.steps) << c.leftTime;
        EXPECT_EQ(me()->collectCoinLeftTime, c.leftAfter) << c.leftTime;
        TearDown();
        SetUp();
    }
}

TEST_F(CollectBonusTest, a_tap_asks_for_the_bonus_of_the_level_and_the_reply_shows_what_the_server_stored) {
    openLobby(0, 3);
    // The reply moves the count from 3 to 4 and sets a wait of 10800000 ms, three hours, so the
    // button must go back to waiting.
    answers["collect"] = R"({"code":200,"coins":1250300,"collectCoinLeftTime":10800000,"collectCoinCount":4})";
    tapCollect();
    frames(3);
    EXPECT_EQ(traced({"send collect", "show", "close"}),
              (std::vector<std::string>{
                  "show busy", R"(send collect {"bombChange":0,"boost5Change":0,"coinChange":300,"wildSpellChange":0})",
                  "close busy"}));
    // The record takes the server's total, 1250000 + 300 here, as soon as the reply is in; the
    // counter on screen is read only after many more frames.
    EXPECT_EQ(me()->coins, 1250300);
    EXPECT_EQ(me()->collectCoinCount, 4);
    EXPECT_EQ(collectState(), "disabled " + kPlain + " label \"\"") << "a count of 4 still waits for its time";
    frames(120);
    EXPECT_EQ(layer()->coinLabel->getString(), "1,250,300");
}

// The 120 frames give a wrong late change of the counter time to show. Coins, text and button must
// all be what they were before the tap.
TEST_F(CollectBonusTest, a_refused_collect_changes_nothing_but_closes_the_busy_dialog) {
    openLobby(0, 1);
    answers["collect"] = R"({"code":504,"errMsg":"no"})";
    tapCollect();
    frames(120);
    EXPECT_EQ(traced({"show", "close"}), (std::vector<std::string>{"show busy", "close busy"}));
    EXPECT_EQ(me()->coins, 1250000);
    EXPECT_EQ(layer()->coinLabel->getString(), "1,250,000");
    EXPECT_EQ(collectState(), "enabled " + kPlain + " label hidden") << "it can be tapped again";
}

// A count below 4 asks the server directly. From 4 on the wheel is tried first, and the server is
// asked only if the wheel does not open. Time left, or a level without a row, stops the tap before
// anything is sent.
TEST_F(CollectBonusTest, what_a_tap_does_follows_the_time_the_count_and_the_level_table) {
    struct Case {
        const char* name;
        long long leftTime;
        int count;
        // The trace notes the attempt to open the wheel in either case; this flag decides whether
        // the attempt succeeds.
        bool wheelOpens;
        bool hasLevelRow;
        std::vector<std::string> expected;
    };
    const std::string send = R"(send collect {"bombChange":0,"boost5Change":0,"coinChange":300,"wildSpellChange":0})";
    const Case cases[] = {
        // Far enough off that however many frames the login takes, it is still counting.
        {"not ready", 600000, 2, false, true, {}},
        {"ready", 0, 2, false, true, {"show busy", send}},
        // From the count of 4 on the tap opens the wheel; the count is compared unsigned.
        {"count 3", 0, 3, true, true, {"show busy", send}},
        {"count 4, the wheel opens", 0, 4, true, true, {"open collect wheel"}},
        {"count 4 while the wheel is not in the game", 0, 4, false, true, {"open collect wheel", "show busy", send}},
        {"count 5, the wheel opens", 0, 5, true, true, {"open collect wheel"}},
        {"count 5 while the wheel is not in the game", 0, 5, false, true, {"open collect wheel", "show busy", send}},
        {"count -1 read unsigned, the wheel opens", 0, -1, true, true, {"open collect wheel"}},
        {"count 0", 0, 0, true, true, {"show busy", send}},
        {"no row for the level", 0, 2, false, false, {}},
    };
    for (const Case& c : cases) {
        // Rows that need the wheel missing come after rows that allow it, so they rely on the
        // fixture's restart to forget this entry.
        if (c.wheelOpens) {
            openable.insert("collect wheel");
        }
        if (!c.hasLevelRow) {
            // The level table is given a single row, for level 13, which is not the player's level
            // here, so no bonus amount can be found.
            controller->parseLevelInfo(ValueVector{ValueMap{{"userLevel", 13}, {"specialBonus", 300}}}, true);
        }
        openLobby(c.leftTime, c.count);
        tapCollect();
        EXPECT_EQ(traced({"send", "show", "open"}), c.expected) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(CollectBonusTest, a_second_tap_before_the_wheel_comes_opens_it_once) {
    openable.insert("collect wheel");
    openLobby(0, 4);
    // The position is taken once and both taps are made before a frame runs, so the second one
    // arrives while the wheel is still on its way.
    const engine::Vec2 at = button()->convertToWorldSpace(engine::Vec2(button()->getContentSize()) / 2);
    input.tap(at.x, at.y);
    input.tap(at.x, at.y);
    frames(1);
    EXPECT_EQ(traced({"send", "show", "open"}), (std::vector<std::string>{"open collect wheel"}));
    // An empty scene pushed and popped again stands for the visit to the wheel: the lobby is left
    // and entered anew, which has to make the button usable again.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    frames(1);
    engine::Director::getInstance()->popScene();
    frames(1);
    EXPECT_EQ(collectState(), "enabled " + kMega + " label hidden") << "back from the wheel, the button is set anew";
}

TEST_F(CollectBonusTest, time_spent_in_the_background_counts_and_a_countdown_past_zero_turns_ready) {
    // 5000 ms less the 7000 spent away leaves -2000 in the record. The resume itself does not
    // clamp it; the next one-second step turns the button ready and stores 0.
    openLobby(5000, 2);
    post("MSG_APP_RESUME", 7000);
    EXPECT_EQ(me()->collectCoinLeftTime, -2000);
    seconds(1.0f);
    EXPECT_EQ(collectState(), "enabled " + kPlain + " label hidden");
    EXPECT_EQ(me()->collectCoinLeftTime, 0);
}

} // namespace

} // namespace lobby_test
