/*
 * Keeps one process-wide pointer to the latest application object, set by the constructor and
 * cleared by the destructor, and formats log messages for the engine's log.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

Application* instance = nullptr;

} // namespace

Application::Application() {
    if (instance) {
        engine::log("Application", "a second application object replaces the first");
    }
    instance = this;
}

Application::~Application() {
    // A replaced object may be destroyed later; it must not clear the pointer to its successor.
    if (instance == this) {
        instance = nullptr;
    }
}

Application* Application::getInstance() {
    return instance;
}

Platform Application::getTargetPlatform() const {
    return Platform::ANDROID;
}

bool Application::isIpad() const {
    return getTargetPlatform() == Platform::IPAD;
}

void Application::log(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up a va_list, so it works on a copy and leaves the original for the real
    // formatting.
    va_list measuring;
    va_copy(measuring, args);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size(), format, args);
    }
    va_end(args);
    engine::log(tag, "%s", text.data());
}

} // namespace engine
