// The game's own openers of features from other units, as the lobby uses
// them: the binding bonus's coin flight.
#include "LobbyFixture.h"

#include "app/ShellScreens.h"
#include "engine/menu/MenuItemImage.h"

namespace lobby_test {

namespace {

using engine::Vec2;

// Keeps the fixture's quiet lobby but gives it the game's own coin-flight opener, whose flights
// end in a recorder or, when none is set, nowhere.
class LobbyExtrasTest : public LobbyFixture {
public:
    void SetUp() override {
        LobbyFixture::SetUp();
        useQuietArrivals();
        // Comes after the two calls above, so that neither of them can replace this one opener
        // again.
        slots_kelvo::LobbyExtras::get().flyBindingCoins = slots_kelvo::LobbyExtras::standard().flyBindingCoins;
    }
    void TearDown() override {
        // The recorder holds a pointer to this fixture, so it must be gone before the fixture is.
        slots_kelvo::shellScreens().coinFlight = nullptr;
        LobbyFixture::TearDown();
    }

    struct Flight {
        engine::Node* parent;
        Vec2 from;
        Vec2 to;
    };
    std::vector<Flight> flights;
};

TEST_F(LobbyExtrasTest, the_binding_bonus_flies_from_the_social_button_to_the_coin_counter) {
    slots_kelvo::shellScreens().coinFlight = [this](engine::Node* parent, const Vec2& from, const Vec2& to) {
        flights.push_back({parent, from, to});
    };
    arrive(1);
    frames(10);
    layer()->showFbCoinAnimation();
    ASSERT_EQ(flights.size(), 1u);
    const engine::MenuItemImage* social = layer()->socialItem;
    ASSERT_NE(social, nullptr);
    const engine::Size button = social->getContentSize();
    EXPECT_EQ(flights[0].parent, layer());
    // The flight starts half the button's size from its position: a button at (100, 50) of size 80
    // by 40 gives (140, 70).
    EXPECT_EQ(flights[0].from, social->getPosition() + Vec2(button.width / 2, button.height / 2));
    EXPECT_EQ(flights[0].to, LobbyState::coinFlyTarget);
    EXPECT_NE(flights[0].from, flights[0].to);
}

TEST_F(LobbyExtrasTest, without_the_play_screens_flight_the_bonus_flies_nothing) {
    arrive(1);
    frames(10);
    // With no coinFlight set the opener answers false, and the layer's own call has to cope with
    // that.
    EXPECT_FALSE(slots_kelvo::LobbyExtras::get().flyBindingCoins(layer()));
    EXPECT_NO_THROW(layer()->showFbCoinAnimation());
}

} // namespace

} // namespace lobby_test
