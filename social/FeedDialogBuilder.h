#pragma once

#include "social/WebDialog.h"

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <functional>
#include <string>

namespace vorn {
namespace facebook {

// Assembles the feed dialog ("feed"), through which the player posts to the
// social network, and reads the post id from its completion. Each setter
// replaces an earlier value of its key and returns the builder.
class FeedDialogBuilder : public engine::Ref {
public:
    // The post id is empty when nothing was posted.
    using Callback = std::function<void(int error, const std::string& postId)>;

    // Autoreleased.
    static FeedDialogBuilder* create();

    FeedDialogBuilder* setName(const std::string& name);
    FeedDialogBuilder* setLink(const std::string& link);
    FeedDialogBuilder* setPicture(const std::string& picture);
    FeedDialogBuilder* setCaption(const std::string& caption);
    FeedDialogBuilder* setDescription(const std::string& description);
    FeedDialogBuilder* setTo(const std::string& id);
    FeedDialogBuilder* setCallback(const Callback& callback);

    // A new autoreleased dialog, not yet shown; it does not reference the builder.
    WebDialog* build() const;

private:
    FeedDialogBuilder* setParam(const char* key, const std::string& value);

    engine::ValueMap _params;
    Callback _callback;
};

} // namespace facebook
} // namespace vorn
