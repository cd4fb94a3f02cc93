#pragma once

#include "social/GraphObject.h"

#include <string>

namespace vorn {
namespace facebook {

// A person of the social network, the signed-in player or a friend.
class GraphUser : public GraphObject {
public:
    static const char* const ID;
    static const char* const NAME;
    static const char* const FIRST_NAME;
    static const char* const LAST_NAME;
    static const char* const SCORE;
    static const char* const INSTALLED;
    static const char* const EMAIL;

    // Autoreleased, wrapping a copy of `value`.
    static GraphUser* create(const engine::Value& value);

    std::string getId() const { return getString(ID); }
    std::string getName() const { return getString(NAME); }
    std::string getEmail() const { return getString(EMAIL); }
};

} // namespace facebook
} // namespace vorn
