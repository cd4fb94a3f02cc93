/*
 * Collects the parameters of a feed dialog in one map and turns them into a WebDialog. The named
 * setters go through setParam, so they differ only in the key they write and can be chained. build
 * only reads the map and the callback, so one builder can make several dialogs.
 */
#include "social/FeedDialogBuilder.h"

namespace vorn {
namespace facebook {

FeedDialogBuilder* FeedDialogBuilder::create() {
    auto* builder = new FeedDialogBuilder();
    builder->autorelease();
    return builder;
}

FeedDialogBuilder* FeedDialogBuilder::setParam(const char* key, const std::string& value) {
    _params[key] = value;
    return this;
}

FeedDialogBuilder* FeedDialogBuilder::setName(const std::string& name) {
    return setParam("name", name);
}

FeedDialogBuilder* FeedDialogBuilder::setLink(const std::string& link) {
    return setParam("link", link);
}

FeedDialogBuilder* FeedDialogBuilder::setPicture(const std::string& picture) {
    return setParam("picture", picture);
}

FeedDialogBuilder* FeedDialogBuilder::setCaption(const std::string& caption) {
    return setParam("caption", caption);
}

FeedDialogBuilder* FeedDialogBuilder::setDescription(const std::string& description) {
    return setParam("description", description);
}

FeedDialogBuilder* FeedDialogBuilder::setTo(const std::string& id) {
    return setParam("to", id);
}

FeedDialogBuilder* FeedDialogBuilder::setCallback(const Callback& callback) {
    _callback = callback;
    return this;
}

WebDialog* FeedDialogBuilder::build() const {
    WebDialog::Callback completion;
    if (_callback) {
        // Captures a copy of the callback, so the completion still works after the builder is
        // freed. A reply without "post_id" still reaches the callback, with its error and an empty
        // id.
        completion = [callback = _callback](int error, engine::ValueMap& result) {
            auto found = result.find("post_id");
            callback(error, found == result.end() ? std::string() : found->second.asString());
        };
    }
    return WebDialog::create("feed", _params, completion);
}

} // namespace facebook
} // namespace vorn
