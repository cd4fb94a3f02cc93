#pragma once

#include <string>

namespace vorn {
namespace utils {

// Ids from the social network become store keys, file names and Graph
// addresses; anything else than these shapes is refused before a path or
// address is built from it.
class GraphIds {
public:
    // A user or application id: one or more decimal digits.
    static bool isUserId(const std::string& id);
    // An app request id: decimal digits, optionally "_" and the recipient's
    // decimal id, as the service writes them.
    static bool isRequestId(const std::string& id);
};

} // namespace utils
} // namespace vorn
