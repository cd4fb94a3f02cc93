#pragma once

#include "social/DialogPlatform.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/ShareDialogParams.h"

#include <string>

namespace vorn {
namespace facebook {

// The native share dialogs: a link, or an Open Graph action. Engine thread
// only.
class Dialog {
public:
    // The error of a dialog that no platform could show.
    static constexpr int ERROR_NOT_SHOWN = -1;

    using Callback = DialogPlatform::Callback;

    static void setPlatform(DialogPlatform platform);

    // Both ask the same question of the platform; the parameters are not read.
    static bool canPresent(ShareDialogParams* params);
    static bool canPresent(OpenGraphActionShareDialogParams* params);

    // Without a platform the callback is called on a later frame with a null
    // result and ERROR_NOT_SHOWN.
    static void present(ShareDialogParams* params, const Callback& callback);
    // Changes `params`: an "action" map is replaced by its JSON text, the
    // form the platform sends (a text already there is left as it is).
    static void present(OpenGraphActionShareDialogParams* params, const Callback& callback);
    static void presentShareLink(const std::string& link, const std::string& name, const std::string& caption,
                                 const std::string& description, const std::string& picture,
                                 const Callback& callback);
};

} // namespace facebook
} // namespace vorn
