#pragma once

#include "social/WebDialogImpl.h"

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

#include <functional>
#include <memory>
#include <string>

namespace vorn {
namespace facebook {

// One web dialog ("apprequests" or "feed") shown over the game by the
// platform's presenter (WebDialogImpl). A shown dialog keeps itself alive
// until its completion. Engine thread only.
class WebDialog : public engine::Ref {
public:
    // The error of a dialog that no presenter could show.
    static constexpr int ERROR_NOT_SHOWN = -1;

    using Callback = std::function<void(int error, engine::ValueMap& result)>;

    // Plugs in the platform's presenter for dialogs constructed from now on.
    static void setPlatform(WebDialogImplFactory createImpl);

    WebDialog();
    WebDialog(const std::string& dialog, const engine::ValueMap& params, const Callback& callback);
    ~WebDialog() override;

    // Autoreleased.
    static WebDialog* create(const std::string& dialog, const engine::ValueMap& params, const Callback& callback);

    // Presents the dialog; the caller need keep no reference. The completion
    // is delivered once; without a presenter it comes on a later frame, with
    // ERROR_NOT_SHOWN and an empty result.
    void show();

    // The dialogs waiting for their completion, each held once by the list.
    static const engine::Vector<WebDialog*>& getDialogsInFlight();

    const std::string& getDialog() const { return _dialog; }
    const engine::ValueMap& getParams() const { return _params; }
    const Callback& getCallback() const { return _callback; }
    void setDialog(const std::string& dialog) { _dialog = dialog; }
    void setParams(const engine::ValueMap& params) { _params = params; }
    void setCallback(const Callback& callback) { _callback = callback; }

private:
    static engine::Vector<WebDialog*> _dialogs;

    std::string _dialog;
    engine::ValueMap _params;
    Callback _callback;
    std::unique_ptr<WebDialogImpl> _impl;
};

} // namespace facebook
} // namespace vorn
