/*
 * Owns the single `FriendsScreens`, a function-local static constructed on first call.
 */
#include "app/FriendsScreens.h"

namespace slots_kelvo {

FriendsScreens& friendsScreens() {
    static FriendsScreens screens;
    return screens;
}

} // namespace slots_kelvo
