#pragma once

#include "social/WebDialog.h"

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace vorn {
namespace facebook {

// Assembles the request dialog ("apprequests"), through which the player
// invites friends or sends them gifts as app requests, and reads its
// completion. Each setter replaces an earlier value of its key and returns
// the builder.
class RequestDialogBuilder : public engine::Ref {
public:
    // The new request's id (empty when cancelled) and the recipients' ids in
    // the order the dialog lists them.
    using Callback =
        std::function<void(int error, const std::string& requestId, const std::vector<std::string>& recipients)>;

    // Autoreleased.
    static RequestDialogBuilder* create();

    RequestDialogBuilder* setMessage(const std::string& message);
    RequestDialogBuilder* setFilters(const std::string& filters);
    RequestDialogBuilder* setTitle(const std::string& title);
    RequestDialogBuilder* setTo(const std::string& id);
    // The ids joined with ",".
    RequestDialogBuilder* setTo(const std::vector<std::string>& ids);
    RequestDialogBuilder* setActionType(const std::string& actionType);
    RequestDialogBuilder* setObjectId(const std::string& objectId);
    // The kind of the request, AppRequestsDataTypeKey of its data.
    RequestDialogBuilder* setType(int type);
    RequestDialogBuilder* setData(const std::string& key, const engine::Value& value);
    RequestDialogBuilder* setCallback(const Callback& callback);

    // A new autoreleased dialog, not yet shown, whose params carry the data
    // map as JSON text (also when empty). The dialog does not reference the
    // builder.
    WebDialog* build() const;

private:
    RequestDialogBuilder* setParam(const char* key, const std::string& value);

    engine::ValueMap _params;
    engine::ValueMap _data;
    Callback _callback;
};

} // namespace facebook
} // namespace vorn
