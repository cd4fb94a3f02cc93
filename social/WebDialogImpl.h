#pragma once

#include <functional>
#include <memory>

namespace vorn {
namespace facebook {

class WebDialog;

// The platform's presenter of web dialogs, one per dialog, owned by it.
//
// show reads the dialog's name and params at the time of the call, presents
// the dialog, and later delivers exactly one completion, on the engine
// thread, by calling a copy of the dialog's callback taken during show: the
// error (0 for success) and the dialog's result map.
class WebDialogImpl {
public:
    virtual ~WebDialogImpl() = default;
    virtual void show(WebDialog* dialog) = 0;
};

// Makes the presenter of a dialog being constructed (WebDialog::setPlatform).
using WebDialogImplFactory = std::function<std::unique_ptr<WebDialogImpl>()>;

} // namespace facebook
} // namespace vorn
