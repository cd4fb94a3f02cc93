#pragma once

#include <functional>

namespace slots_kelvo {

class DialogLayer;

// The dialogs of friends/ that the lobby opens: the gifts dialog and the
// leaderboard. Neither folder includes the other, so the program that
// links both fills these in once at start-up, before the first scene. Each
// factory returns an autoreleased dialog, or null when it could not be
// built; an empty factory opens nothing. Engine thread only.
struct FriendsScreens {
    // GiftLayer::create: on its send page when `sendPage`, else on its collect page.
    std::function<DialogLayer*(bool sendPage)> giftsDialog;
    // Leadboard::create.
    std::function<DialogLayer*()> leaderboard;
};

// The process's one set; start-up writes its fields, the lobby reads them.
FriendsScreens& friendsScreens();

} // namespace slots_kelvo
