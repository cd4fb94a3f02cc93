#pragma once

#include "social/GraphObject.h"
#include "social/GraphUser.h"

namespace vorn {
namespace facebook {

// One entry of a score table: whose ("user") and how much ("score").
class GraphScore : public GraphObject {
public:
    // Autoreleased; nullptr when the entry names no user.
    GraphUser* getUser() const { return getProperty<GraphUser>("user"); }
    long getScore() const { return getLong("score"); }
};

} // namespace facebook
} // namespace vorn
