#pragma once

namespace slots_kelvo {

// Shows the social network's invitation dialog to the player's friends who
// do not play yet (request type 0, filter "app_non_users"). An invitation
// sent is logged as the analytics event "invite_friends"; a cancelled or
// failed one is not. Engine thread only.
void inviteFriends();

} // namespace slots_kelvo
