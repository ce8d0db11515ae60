// Runs a program of ours as a separate process for end-to-end tests: its own
// environment (variables changed or removed), stdout and stderr to files, a
// signal, and a bounded wait for its exit.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

class ChildProcess {
public:
    struct Exit {
        bool signalled = false;
        int code = -1;  // the exit code, or the signal number when signalled
    };

    ChildProcess() = default;
    ~ChildProcess();  // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The current environment with these changes: a value sets a variable,
    // nullopt removes it.
    void setEnv(const std::string& name, std::optional<std::string> value) { env_[name] = std::move(value); }

    // Starts the program in `workingFolder` with no arguments; output goes to
    // the two files. False when it could not be started.
    bool start(const std::string& program, const std::string& workingFolder, const std::string& stdoutPath,
               const std::string& stderrPath);
    bool signal(int number) const;
    // The exit, or nothing when the child is still running after `timeout`
    // (it is then killed).
    std::optional<Exit> wait(std::chrono::milliseconds timeout);
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

private:
    std::map<std::string, std::optional<std::string>> env_;
    pid_t pid_ = -1;
};
