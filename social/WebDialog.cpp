/*
 * Creates web dialogs and hands them to the plugged-in presenter, or reports the failure when
 * there is none. The presenter is made in the constructor, so setPlatform must run before a dialog
 * is created.
 */
#include "social/WebDialog.h"

#include "social/InFlight.h"
#include "social/utils/LaterFrame.h"

#include "engine/base/Log.h"

#include <utility>

namespace vorn {
namespace facebook {

namespace {

WebDialogImplFactory& platform() {
    static WebDialogImplFactory createImpl;
    return createImpl;
}

} // namespace

engine::Vector<WebDialog*> WebDialog::_dialogs;

void WebDialog::setPlatform(WebDialogImplFactory createImpl) {
    platform() = std::move(createImpl);
}

// The first call fetches the factory, the second runs it.
WebDialog::WebDialog() {
    if (platform()) {
        _impl = platform()();
    }
}

WebDialog::WebDialog(const std::string& dialog, const engine::ValueMap& params, const Callback& callback)
    : WebDialog() {
    _dialog = dialog;
    _params = params;
    _callback = callback;
}

WebDialog::~WebDialog() = default;

WebDialog* WebDialog::create(const std::string& dialog, const engine::ValueMap& params, const Callback& callback) {
    auto* webDialog = new WebDialog(dialog, params, callback);
    webDialog->autorelease();
    return webDialog;
}

void WebDialog::show() {
    // Must come before the presenter's show, which copies the callback: the copy has to be the one
    // that ends the wait.
    _callback = InFlight::keepUntilReply(this, _dialogs, _callback);
    if (!_impl) {
        engine::log("WebDialog", "no platform presenter: the dialog is not shown");
        // Deferred so that the completion does not run inside the caller's show.
        utils::LaterFrame::run([completion = _callback] {
            engine::ValueMap empty;
            completion(ERROR_NOT_SHOWN, empty);
        });
        return;
    }
    _impl->show(this);
}

const engine::Vector<WebDialog*>& WebDialog::getDialogsInFlight() {
    return _dialogs;
}

} // namespace facebook
} // namespace vorn
