#pragma once

#include <string>
#include <sys/types.h>

// An X server of the test's own that shows nothing (Xvfb, from the Debian
// package "xvfb"), on a display number it chooses itself, so that windows
// open, draw, resize and present on a machine without a display. While it
// runs, DISPLAY names it; the server is stopped, and DISPLAY put back, when
// the object goes.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isRunning() const { return !_name.empty(); }
    // ":N" while it runs.
    const std::string& name() const { return _name; }
    // Why it is not running, for a failure message.
    const std::string& failure() const { return _failure; }

private:
    void stop();

    pid_t _pid = -1;
    std::string _name;
    std::string _failure;
    bool _hadDisplay = false;
    std::string _previousDisplay;
};
