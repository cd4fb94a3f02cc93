/*
 * Stores the fields of a link share under fixed keys in a graph object's value map. On Android,
 * DialogAndroid hands that map to a Bundle with its keys unchanged, so they must match what the
 * Java side reads.
 */
#pragma once

#include "social/GraphObject.h"

#include <string>
#include <vector>

namespace vorn {
namespace facebook {

// What the native link share dialog shares.
class ShareDialogParams : public GraphObject {
public:
    // Autoreleased, empty.
    static ShareDialogParams* create();

    void setLink(const std::string& link) { set("link", link); }
    void setName(const std::string& name) { set("name", name); }
    void setCaption(const std::string& caption) { set("caption", caption); }
    void setDescription(const std::string& description) { set("description", description); }
    void setPicture(const std::string& picture) { set("picture", picture); }
    // Written and read as a string list, unlike the text fields.
    void setFriends(const std::vector<std::string>& friends) { setStringList("friends", friends); }
    std::vector<std::string> getFriends() const { return getStringList("friends"); }
};

} // namespace facebook
} // namespace vorn
