#pragma once

#include "engine/events/EventCustom.h"

#include <string>

namespace vorn {
namespace facebook {

// Sent when a person's profile picture has been stored.
extern const char* const PhotoLoaderLoadedNotification;

// The event of PhotoLoaderLoadedNotification: whose picture is now stored.
class PhotoLoaderEvent : public engine::EventCustom {
public:
    PhotoLoaderEvent(const std::string& name, const std::string& uid);

    const std::string& getUid() const { return _uid; }

private:
    std::string _uid;
};

} // namespace facebook
} // namespace vorn
