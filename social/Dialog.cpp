/*
 * Passes share dialogs on to the functions a platform layer has plugged in. Each present call goes
 * through one template, which either hands the parameters and callback to the platform or reports
 * that nothing could be shown. The platform has to be set before a dialog is presented, since it
 * is looked up at the time of the call.
 */
#include "social/Dialog.h"

#include "social/utils/JsonUtils.h"
#include "social/utils/LaterFrame.h"

#include "engine/base/Log.h"

#include <utility>

namespace vorn {
namespace facebook {

namespace {

// Built on first use with empty functions, so until setPlatform is called canPresent answers
// false.
DialogPlatform& platform() {
    static DialogPlatform plugged;
    return plugged;
}

template <class Params>
void presentWith(const std::function<void(Params*, const Dialog::Callback&)>& show, Params* params,
                 const Dialog::Callback& callback) {
    if (show) {
        show(params, callback);
        return;
    }
    engine::log("Dialog", "no platform share dialog: nothing is shown");
    if (callback) {
        // The lambda keeps its own copy of the callback, because the caller's reference may be
        // gone by the later frame.
        utils::LaterFrame::run([callback] { callback(nullptr, Dialog::ERROR_NOT_SHOWN); });
    }
}

} // namespace

void Dialog::setPlatform(DialogPlatform plugged) {
    platform() = std::move(plugged);
}

bool Dialog::canPresent(ShareDialogParams*) {
    return platform().canPresentShareDialog && platform().canPresentShareDialog();
}

bool Dialog::canPresent(OpenGraphActionShareDialogParams*) {
    // The cast picks the ShareDialogParams overload; passing the parameter on would make this call
    // itself without end.
    return canPresent(static_cast<ShareDialogParams*>(nullptr));
}

void Dialog::present(ShareDialogParams* params, const Callback& callback) {
    presentWith(platform().presentShareDialog, params, callback);
}

void Dialog::present(OpenGraphActionShareDialogParams* params, const Callback& callback) {
    const engine::Value& action = params->get("action");
    if (action.getType() == engine::Value::Type::MAP) {
        params->set("action", utils::JsonUtils::toJsonString(action));
    }
    presentWith(platform().presentShareActionDialog, params, callback);
}

void Dialog::presentShareLink(const std::string& link, const std::string& name, const std::string& caption,
                              const std::string& description, const std::string& picture,
                              const Callback& callback) {
    ShareDialogParams* params = ShareDialogParams::create();
    params->setLink(link);
    params->setName(name);
    params->setCaption(caption);
    params->setDescription(description);
    params->setPicture(picture);
    present(params, callback);
}

} // namespace facebook
} // namespace vorn
