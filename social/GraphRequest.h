#pragma once

#include "social/GraphObject.h"
#include "social/GraphUser.h"

#include <string>

namespace vorn {
namespace facebook {

// An app request (a gift or an invitation) received by the player.
class GraphRequest : public GraphObject {
public:
    // Autoreleased, wrapping a copy of `value`.
    static GraphRequest* create(const engine::Value& value);

    std::string getId() const { return getString("id"); }
    // Autoreleased; nullptr when absent.
    GraphUser* getFrom() const { return getProperty<GraphUser>("from"); }
    GraphUser* getTo() const { return getProperty<GraphUser>("to"); }
    // The data map once the app-request store has parsed it (autoreleased;
    // nullptr when there is none).
    GraphObject* getDataObject() const { return getProperty<GraphObject>("data"); }
    // The data as the service sends it: JSON text.
    std::string getDataString() const { return getString("data"); }
};

} // namespace facebook
} // namespace vorn
