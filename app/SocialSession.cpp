/*
 * Narrows the active session to an open one, so callers need a single null check.
 */
#include "app/SocialSession.h"

#include "social/Session.h"

namespace slots_kelvo {

vorn::facebook::Session* openSocialSession() {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->isOpened() ? session : nullptr;
}

} // namespace slots_kelvo
