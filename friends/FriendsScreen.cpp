/*
 * Plugs this folder's two dialogs into the lobby's table of factories; each call of an entry makes
 * a new dialog.
 */
#include "friends/FriendsScreen.h"

#include "app/FriendsScreens.h"
#include "friends/GiftLayer.h"
#include "friends/Leadboard.h"

namespace slots_kelvo {

void installFriendsScreens(FriendsScreens& screens) {
    screens.giftsDialog = [](bool sendPage) -> DialogLayer* { return GiftLayer::create(sendPage); };
    screens.leaderboard = []() -> DialogLayer* { return Leadboard::create(); };
}

} // namespace slots_kelvo
