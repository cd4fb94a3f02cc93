#pragma once

namespace slots_kelvo {

// What the lobby does when it is entered.
enum PendingAction {
    PENDING_ACTION_NONE = 0,
    PENDING_ACTION_LOGIN = 1,
    // Show the busy dialog and log out of the social network a second later.
    PENDING_ACTION_LOGOUT = 2,
};

} // namespace slots_kelvo
