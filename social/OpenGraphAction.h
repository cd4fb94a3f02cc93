#pragma once

#include "social/GraphObject.h"

#include <string>
#include <vector>

namespace vorn {
namespace facebook {

// An Open Graph action to share, with the ids of the people tagged in it.
class OpenGraphAction : public GraphObject {
public:
    // Autoreleased, empty.
    static OpenGraphAction* create();

    void setTags(const std::vector<std::string>& tags) { setStringList("tags", tags); }
    std::vector<std::string> getTags() const { return getStringList("tags"); }
};

} // namespace facebook
} // namespace vorn
