// The desktop program. Until the game can start it runs the engine
// headless for a number of frames and reports what the frame loop did.

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr unsigned int kDefaultFrames = 120;

struct Options {
    unsigned int frames = kDefaultFrames;
    bool realtime = false;
    bool help = false;
};

void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: kelvo-slots [--frames N] [--realtime] [--headless] [--help]\n"
                 "  --frames N   run N frames (default %u), one animation interval of game time each\n"
                 "  --realtime   pace the frames to the wall clock instead of running them at once\n"
                 "  --headless   run without a window (the only mode for now)\n"
                 "  --help       show this text\n",
                 kDefaultFrames);
}

bool parseFrames(const char* text, unsigned int& frames) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 100000000) {
        return false;
    }
    frames = static_cast<unsigned int>(value);
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(argument, "--headless") == 0) {
            // The only mode until a drawing backend exists.
        } else if (std::strcmp(argument, "--realtime") == 0) {
            options.realtime = true;
        } else if (std::strcmp(argument, "--frames") == 0 && i + 1 < argc) {
            if (!parseFrames(argv[++i], options.frames)) {
                std::fprintf(stderr, "kelvo-slots: --frames needs a whole number of frames, got '%s'\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "kelvo-slots: unknown argument '%s'\n", argument);
            return false;
        }
    }
    return true;
}

// What the scheduled work saw, for the report.
struct Report {
    unsigned int updates = 0;
    unsigned int secondTimer = 0;
    double oneShotAt = -1;
    unsigned int postedRanInFrame = 0;
    bool postedRanOnEngineThread = false;
};

struct FrameCounter {
    Report* report;
    void update(float) { ++report->updates; }
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage(stderr);
        return 2;
    }
    if (options.help) {
        printUsage(stdout);
        return 0;
    }

    engine::Director* director = engine::Director::getInstance();
    engine::Scheduler* scheduler = director->getScheduler();
    const float step = static_cast<float>(director->getAnimationInterval());
    Report report;
    FrameCounter counter{&report};

    scheduler->scheduleUpdate(&counter, 0, false);
    scheduler->schedule([&report](float) { ++report.secondTimer; }, &report, 1.0f, false, "second");
    scheduler->scheduleOnce([&](float) { report.oneShotAt = director->getRunningTime() + step; }, &report, 0.5f,
                            "once");

    const std::thread::id engineThread = std::this_thread::get_id();
    std::thread poster([&] {
        scheduler->performFunctionInEngineThread([&] {
            report.postedRanInFrame = director->getTotalFrames() + 1;
            report.postedRanOnEngineThread = std::this_thread::get_id() == engineThread;
        });
    });
    poster.join();

    auto nextFrame = std::chrono::steady_clock::now();
    while (!director->isEnded() && director->getTotalFrames() < options.frames) {
        director->mainLoop(step);
        if (options.realtime) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(director->getAnimationInterval()));
            std::this_thread::sleep_until(nextFrame);
        }
    }

    std::printf("ran %u frames, %.2f s of game time; the every-frame update ran %u times; "
                "the 1 s timer fired %u times; ",
                director->getTotalFrames(), director->getRunningTime(), report.updates, report.secondTimer);
    if (report.oneShotAt >= 0) {
        std::printf("the one-shot fired at %.2f s; ", report.oneShotAt);
    } else {
        std::printf("the one-shot did not come due; ");
    }
    if (report.postedRanInFrame > 0) {
        std::printf("the function posted from another thread ran in frame %u on the %s thread\n",
                    report.postedRanInFrame, report.postedRanOnEngineThread ? "engine" : "WRONG");
    } else {
        std::printf("the function posted from another thread did not run\n");
    }

    scheduler->unscheduleAllForTarget(&counter);
    scheduler->unscheduleAllForTarget(&report);
    engine::Director::destroyInstance();
    engine::PoolManager::destroyInstance();
    return 0;
}
