#pragma once

#include <functional>
#include <string>

namespace vorn {
namespace twitter {

// The portable entry for a tweet; the platform answers once with its result.
class Twitter {
public:
    Twitter() = delete;

    static void tweet(const std::string& text, const std::function<void(int result)>& callback);
};

} // namespace twitter
} // namespace vorn
