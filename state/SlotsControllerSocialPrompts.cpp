/*
 * Decides whether to ask for Facebook publishing rights or to suggest logging in. The two are
 * mutually exclusive, since the first needs an open session and the second needs none.
 */
#include "state/SlotsController.h"

#include "engine/storage/UserDefault.h"
#include "social/Facebook.h"
#include "social/GraphUser.h"
#include "social/Session.h"
#include "state/Me.h"

namespace slots_kelvo {

namespace {

const char* const kPublishActionKeyPrefix = "publish_action_";
const char* const kShowFacebookTipsKey = "show_fb_dlg";

bool sessionOpened() {
    vorn::facebook::Session* session = vorn::facebook::Session::getActiveSession();
    return session && session->isOpened();
}

} // namespace

bool SlotsController::shouldRequestPublishPermission() {
    // The facade needs an active session, which an open one implies.
    if (!sessionOpened()) {
        return false;
    }
    vorn::facebook::GraphUser* user = vorn::facebook::Facebook::getInstance()->getUser();
    // The answer is stored per user, and one without a stored value is asked.
    return user &&
           engine::UserDefault::getInstance()->getBoolForKey(kPublishActionKeyPrefix + user->getId(), true);
}

bool SlotsController::shouldShowFacebookTipsDlg(bool force) {
    if (sessionOpened()) {
        return false;
    }
    // A forced request, a missing record or zero experience shows the tip without using up the
    // stored flag.
    if (force || (playerRecord ? playerRecord->xp : 0) == 0) {
        return true;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(kShowFacebookTipsKey, true)) {
        // Cleared before returning, so other players see the tip once.
        store->setBoolForKey(kShowFacebookTipsKey, false);
        return true;
    }
    return false;
}

} // namespace slots_kelvo
