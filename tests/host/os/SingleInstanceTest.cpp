/*
 * Checks the lock that keeps a second copy of the program from running, using real processes
 * because the lock must hold between them. Forked children try to take or hold the lock in a
 * temporary folder and report back through their exit status or a pipe. The last two tests cover
 * folders that can't be used and the choice of the default folder from the environment.
 */
#include "host/os/SingleInstance.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = host::SingleInstance::Result;

constexpr const char* kName = "QUARNDELVE";

// Runs `child` in a forked process and returns its exit status.
template <typename F>
int inChild(F child)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips the exit handlers and stream flushing the child inherited from the test
        // program. The result travels in the exit status, which has room for 8 bits.
        _exit(child());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no normal exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstance, ASecondProcessFindsTheLockTaken)
{
    TempFolder folder(false);
    host::SingleInstance first;
    ASSERT_EQ(first.acquireIn(folder.path().string(), kName), Result::Acquired);
    const int childResult = inChild([&] {
        host::SingleInstance second;
        return static_cast<int>(second.acquireIn(folder.path().string(), kName));
    });
    EXPECT_EQ(childResult, static_cast<int>(Result::AlreadyExists));

    // Another name is another lock.
    host::SingleInstance other;
    EXPECT_EQ(other.acquireIn(folder.path().string(), "OTHER"), Result::Acquired);
}

TEST(SingleInstance, TheLockIsFreedWhenItsHolderDiesOrReleasesIt)
{
    TempFolder folder(false);
    const std::string path = folder.path().string();
    // The child writes one byte after trying the lock, so the parent's read waits until the
    // outcome is settled.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        host::SingleInstance lock;
        const char ok = lock.acquireIn(path, kName) == Result::Acquired ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();  // until killed: the lock is never released by the program
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    host::SingleInstance mine;
    // A failed attempt leaves the object unheld and reusable; the same object succeeds further
    // down.
    EXPECT_EQ(mine.acquireIn(path, kName), Result::AlreadyExists);
    EXPECT_FALSE(mine.held());

    // SIGKILL can't be caught, so no destructor runs in the holder and the system itself has to
    // free the lock.
    kill(holder, SIGKILL);
    // Waiting for the holder's end makes sure its files are closed before the next attempt.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(mine.acquireIn(path, kName), Result::Acquired);

    mine.release();
    // The object still exists here, so it is release and not its destructor that frees the lock.
    EXPECT_EQ(inChild([&] {
                  host::SingleInstance again;
                  return static_cast<int>(again.acquireIn(path, kName));
              }),
              static_cast<int>(Result::Acquired));
}

TEST(SingleInstance, NoUsableFolderMeansUnguarded)
{
    host::SingleInstance lock;
    EXPECT_EQ(lock.acquireIn("", kName), Result::Unavailable);
    EXPECT_EQ(lock.acquireIn("/proc/no-such-folder", kName), Result::Unavailable);
    EXPECT_FALSE(lock.held());
}

TEST(SingleInstance, DefaultFolderPrefersTheRuntimeFolder)
{
    struct Case {
        const char* runtime;
        const char* cache;
        const char* home;
        const char* expected;
    };
    // The order is runtime folder, cache folder, then home with "/.cache" added. An empty variable
    // counts as unset, and with none of them the result is empty.
    const Case cases[] = {
        {"/run/user/1000", "/c", "/h", "/run/user/1000"},
        {"", "/c", "/h", "/c"},
        {nullptr, nullptr, "/h", "/h/.cache"},
        {nullptr, nullptr, nullptr, ""},
    };
    // setenv needs a real string, so a null value stands for removing the variable.
    auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        set("XDG_RUNTIME_DIR", c.runtime);
        set("XDG_CACHE_HOME", c.cache);
        set("HOME", c.home);
        EXPECT_EQ(host::SingleInstance::defaultFolder(), c.expected);
    }
}

} // namespace
