/*
 * Spawns a child process with an edited copy of this process's environment and follows it through
 * pid_, which is above 0 only while a child is still to be reaped. start() sets pid_ once the
 * spawn succeeds. wait() polls for the exit and puts pid_ back to -1, whatever the outcome.
 * signal() and the destructor act only on a positive pid_.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

bool ChildProcess::start(const std::string& program, const std::string& workingFolder, const std::string& stdoutPath,
                         const std::string& stderrPath)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (env_.find(name) == env_.end()) {
            entries.push_back(entry);
        }
    }
    for (const auto& [name, value] : env_) {
        if (value) {
            entries.push_back(name + "=" + *value);
        }
    }
    std::vector<char*> envp;
    // envp points into the strings of entries, so entries must not change from here until the
    // spawn.
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added: both output files are opened before the chdir, so
    // relative output paths start from the caller's folder, not workingFolder.
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    const int result = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        return false;
    }
    pid_ = pid;
    return true;
}

bool ChildProcess::signal(int number) const
{
    // The guard matters because kill() with -1 would signal every process it may reach.
    return pid_ > 0 && ::kill(pid_, number) == 0;
}

std::optional<ChildProcess::Exit> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    if (pid_ <= 0) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            Exit exit;
            exit.signalled = WIFSIGNALED(status);
            exit.code = exit.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
            return exit;
        }
        if (done < 0 && errno != EINTR) {
            pid_ = -1;
            return std::nullopt;
        }
        // Tested after the poll, so even a zero timeout picks up a child that has already exited.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
