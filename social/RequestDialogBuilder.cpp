/*
 * Collects the parameters of an app request and turns them into a WebDialog. The setters fill two
 * maps: dialog parameters go straight into _params, while the type and custom values go into
 * _data, which build writes as JSON text under "data". On completion, the lambda made in build
 * unpacks the result map into a request id and a list of recipients for the callback.
 */
#include "social/RequestDialogBuilder.h"

#include "social/AppRequests.h"
#include "social/utils/JsonUtils.h"
#include "social/utils/StringUtils.h"

namespace vorn {
namespace facebook {

namespace {

// Looks the key up with find, so a missing key gives empty text and the map gains no entry.
std::string text(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

} // namespace

RequestDialogBuilder* RequestDialogBuilder::create() {
    auto* builder = new RequestDialogBuilder();
    builder->autorelease();
    return builder;
}

RequestDialogBuilder* RequestDialogBuilder::setParam(const char* key, const std::string& value) {
    _params[key] = value;
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setMessage(const std::string& message) {
    return setParam("message", message);
}

RequestDialogBuilder* RequestDialogBuilder::setFilters(const std::string& filters) {
    return setParam("filters", filters);
}

RequestDialogBuilder* RequestDialogBuilder::setTitle(const std::string& title) {
    return setParam("title", title);
}

RequestDialogBuilder* RequestDialogBuilder::setTo(const std::string& id) {
    return setParam("to", id);
}

// Shares the "to" key with the single-id overload, so whichever is called last wins: the ids "12"
// and "34" give "12,34".
RequestDialogBuilder* RequestDialogBuilder::setTo(const std::vector<std::string>& ids) {
    return setTo(utils::StringUtils::join(ids, ","));
}

RequestDialogBuilder* RequestDialogBuilder::setActionType(const std::string& actionType) {
    return setParam("action_type", actionType);
}

RequestDialogBuilder* RequestDialogBuilder::setObjectId(const std::string& objectId) {
    return setParam("object_id", objectId);
}

// Stored in _data, not _params, so a setData call with the same key replaces the type.
RequestDialogBuilder* RequestDialogBuilder::setType(int type) {
    return setData(AppRequestsDataTypeKey, engine::Value(type));
}

RequestDialogBuilder* RequestDialogBuilder::setData(const std::string& key, const engine::Value& value) {
    _data[key] = value;
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setCallback(const Callback& callback) {
    _callback = callback;
    return this;
}

// Works on copies of the parameters and the callback, so later setter calls leave a built dialog
// unchanged and build may be called again.
WebDialog* RequestDialogBuilder::build() const {
    engine::ValueMap params = _params;
    params["data"] = utils::JsonUtils::toJsonString(_data);
    WebDialog::Callback completion;
    // Without a callback the completion stays empty and the result is not unpacked.
    if (_callback) {
        completion = [callback = _callback](int error, engine::ValueMap& result) {
            std::vector<std::string> recipients;
            // Recipients come as "to[0]", "to[1]" and so on, and the first missing index ends the
            // list: with "to[0]", "to[1]" and "to[3]" only two are delivered.
            for (int i = 0;; ++i) {
                auto found = result.find("to[" + std::to_string(i) + "]");
                if (found == result.end()) {
                    break;
                }
                recipients.push_back(found->second.asString());
            }
            callback(error, text(result, "request"), recipients);
        };
    }
    return WebDialog::create("apprequests", params, completion);
}

} // namespace facebook
} // namespace vorn
