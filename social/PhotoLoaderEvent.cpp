/*
 * Defines the notification's name and the event that carries the person's id with it.
 */
#include "social/PhotoLoaderEvent.h"

namespace vorn {
namespace facebook {

const char* const PhotoLoaderLoadedNotification = "PhotoLoaderLoadedNotification";

PhotoLoaderEvent::PhotoLoaderEvent(const std::string& name, const std::string& uid)
    : engine::EventCustom(name), _uid(uid) {}

} // namespace facebook
} // namespace vorn
