#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A program run in the background with its standard output and error read
// as they come, for a test that waits for what it prints rather than for a
// number of frames. The program is stopped when the object goes.
class RunningProgram {
public:
    // Starts `path` with `arguments`, in this process's environment plus
    // `environment` ("NAME=value", each taking the place of one of the same
    // name).
    RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool isStarted() const { return _pid > 0; }

    // Reads until the output holds `text`. False when the program ends
    // first, or when `guard` passes without it (a guard against a hang, not
    // a time the program is expected to keep).
    bool waitForOutput(const std::string& text, std::chrono::seconds guard);

    // Asks the program to end (SIGTERM; SIGKILL when it has not ended after
    // a grace period), reads what it still prints and waits for it.
    void stop();
    // Ends the program at once (SIGKILL: nothing of its own runs), reads
    // what it had printed and waits for it.
    void kill();

    // Everything read so far.
    const std::string& output() const { return _output; }
    // Once stopped or killed: the wait status (as waitpid gives it), and the
    // time from the signal to the program's end.
    int exitStatus() const { return _status; }
    std::chrono::milliseconds timeToEnd() const { return _timeToEnd; }

private:
    void end(int signal);
    // Reads what is there within `timeout`; false at the end of the output.
    bool readSome(std::chrono::milliseconds timeout);

    pid_t _pid = -1;
    int _outputFd = -1;
    std::string _output;
    int _status = 0;
    std::chrono::milliseconds _timeToEnd{0};
};
