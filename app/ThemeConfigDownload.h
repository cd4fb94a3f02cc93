#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace engine {
class EngineThreadQueue;
} // namespace engine

namespace slots_kelvo {

class Loading;

// What one machine-configuration download works on. Made on the engine
// thread, then held by its worker, which alone reads and writes it; the
// layer is reached only through steps posted to `engineThread`.
struct ThemeConfigDownload {
    ThemeConfigDownload();
    ~ThemeConfigDownload();
    ThemeConfigDownload(const ThemeConfigDownload&) = delete;
    ThemeConfigDownload& operator=(const ThemeConfigDownload&) = delete;

    // Downloads whose worker has not ended yet, in the whole process: a
    // layer may leave while its worker still runs.
    static int inFlight();

    // Copied from the machine before the worker starts.
    std::string url;
    // The text received so far.
    std::string text;
    // The last weight reported, 0 to 10.
    int lastWeight = 0;
    std::shared_ptr<engine::EngineThreadQueue> engineThread;
    // Dereferenced only by the posted steps, on the engine thread.
    std::shared_ptr<Loading*> lifeline;
    // Set once the layer is gone: nothing more is posted.
    std::shared_ptr<const std::atomic<bool>> layerEnded;
};

} // namespace slots_kelvo
