#include "support/VirtualDisplay.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const kServer = "/usr/bin/Xvfb";
// A guard against a server that never comes up, not a time it is expected to take.
constexpr int kStartGuardMs = 30000;

} // namespace

VirtualDisplay::VirtualDisplay() {
    if (const char* display = std::getenv("DISPLAY")) {
        _hadDisplay = true;
        _previousDisplay = display;
    }
    if (access(kServer, X_OK) != 0) {
        _failure = std::string(kServer) + " is missing: install the Debian package xvfb";
        return;
    }
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        _failure = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    // The server writes the display number it took on its standard output.
    char program[] = "Xvfb";
    char displayFd[] = "-displayfd";
    char one[] = "1";
    char screen[] = "-screen";
    char zero[] = "0";
    char size[] = "1280x720x24";
    char noTcp[] = "-nolisten";
    char tcp[] = "tcp";
    char* argv[] = {program, displayFd, one, screen, zero, size, noTcp, tcp, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, numberPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&_pid, kServer, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(numberPipe[1]);
    if (spawned != 0) {
        _pid = -1;
        close(numberPipe[0]);
        _failure = std::string("Xvfb not started: ") + std::strerror(spawned);
        return;
    }
    std::string number;
    pollfd ready{numberPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, kStartGuardMs) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(numberPipe[0]);
    if (number.empty() || c != '\n') {
        _failure = "Xvfb started but gave no display number";
        stop();
        return;
    }
    _name = ":" + number;
    setenv("DISPLAY", _name.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    stop();
    if (_hadDisplay) {
        setenv("DISPLAY", _previousDisplay.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

void VirtualDisplay::stop() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
    _name.clear();
}
