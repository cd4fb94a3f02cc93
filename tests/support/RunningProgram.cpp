/*
 * Launches a child through posix_spawn with stdout and stderr joined in one pipe, and gathers what
 * it prints into a single string. The reading happens only inside waitForOutput and end, through
 * readSome, since no thread drains the pipe. A positive _pid marks a child not yet reaped; end
 * sets it back to -1, so a later stop, such as the destructor's, does nothing.
 */
#include "support/RunningProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// This process's environment, with `overrides` in place of the variables of their names.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> result(overrides);
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& override : overrides) {
            // Comparing up to and including the "=" keeps longer names apart: for PATH the first
            // five characters must be "PATH=", so "PATHS=x" does not replace it.
            overridden = overridden || override.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!overridden) {
            result.push_back(entry);
        }
    }
    return result;
}

// The pointers reach into `texts`, which must stay alive and unchanged while they are used; the
// closing null ends the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(&text[0]);
    }
    result.push_back(nullptr);
    return result;
}

} // namespace

RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = environmentWith(environment);
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envpPointers = pointers(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open across exec, while O_CLOEXEC closes the two original ends
    // in the child.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data()) == 0) {
        _pid = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output.
    close(pipeEnds[1]);
    _outputFd = pipeEnds[0];
}

RunningProgram::~RunningProgram() {
    stop();
    if (_outputFd >= 0) {
        close(_outputFd);
    }
}

bool RunningProgram::readSome(std::chrono::milliseconds timeout) {
    pollfd ready{_outputFd, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(timeout.count()));
    if (polled < 0) {
        return false;
    }
    // Silence is not the end: a timeout returns true, so callers keep their own time limit.
    if (polled == 0) {
        return true;
    }
    char buffer[4096];
    const ssize_t got = read(_outputFd, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    _output.append(buffer, static_cast<size_t>(got));
    return true;
}

bool RunningProgram::waitForOutput(const std::string& text, std::chrono::seconds guard) {
    if (!isStarted()) {
        return false;
    }
    const auto giveUp = std::chrono::steady_clock::now() + guard;
    // The whole output is searched, so text read by an earlier call is found without waiting.
    while (_output.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp || !readSome(std::chrono::milliseconds(100))) {
            return false;
        }
    }
    return true;
}

void RunningProgram::stop() {
    end(SIGTERM);
}

void RunningProgram::kill() {
    end(SIGKILL);
}

void RunningProgram::end(int signal) {
    if (!isStarted()) {
        return;
    }
    const auto signalled = std::chrono::steady_clock::now();
    ::kill(_pid, signal);
    const auto grace = signalled + std::chrono::seconds(30);
    bool killed = signal == SIGKILL;
    // Draining while waiting keeps a child that still prints from blocking on a full pipe.
    while (readSome(std::chrono::milliseconds(100))) {
        if (!killed && std::chrono::steady_clock::now() > grace) {
            ::kill(_pid, SIGKILL);
            killed = true;
        }
    }
    waitpid(_pid, &_status, 0);
    _timeToEnd = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
    _pid = -1;
}
