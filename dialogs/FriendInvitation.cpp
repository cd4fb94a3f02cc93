/*
 * Builds the social network's request dialog in one chain and shows it. The callback captures
 * nothing, so it does not depend on any object still being alive when the answer comes.
 */
#include "dialogs/FriendInvitation.h"

#include "app/platform/UmengClient.h"
#include "social/RequestDialogBuilder.h"

namespace slots_kelvo {

namespace {

const char* const kTitle = "Slots Kelvo";
const char* const kMessage = "Slots Kelvo, great game, john me!!!";
const char* const kNonPlayers = "app_non_users";
const char* const kInvitedEvent = "invite_friends";
constexpr int kInvitationType = 0;

} // namespace

void inviteFriends() {
    vorn::facebook::RequestDialogBuilder::create()
        ->setType(kInvitationType)
        ->setFilters(kNonPlayers)
        ->setMessage(kMessage)
        ->setTitle(kTitle)
        ->setCallback([](int error, const std::string&, const std::vector<std::string>&) {
            // Error 0 means the request was sent; every other code ends here without an event.
            if (error == 0) {
                UmengClient::event(kInvitedEvent, "");
            }
        })
        ->build()
        ->show();
}

} // namespace slots_kelvo
