#pragma once

namespace slots_kelvo {

struct FriendsScreens;

// Fills in the gifts dialog and the leaderboard the lobby opens.
void installFriendsScreens(FriendsScreens& screens);

} // namespace slots_kelvo
