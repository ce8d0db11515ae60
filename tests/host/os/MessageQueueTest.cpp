/*
 * Tests the message queue on a headless window system: the order in which messages come out, where
 * they are dispatched, when a wait sleeps, and how SIGINT and SIGTERM turn into a close of the
 * main window. Window actions such as expose() or userMove() put messages into the queue, and the
 * tests take them out with peek(). The signal tests share process-wide handlers, so each installs
 * them at the start and restores them at the end. The last test follows the cursor's show count.
 */
#include "host/os/CloseSignals.h"
#include "host/os/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <vector>

namespace {

using host::Message;
using host::MessageType;

// Gives each test a fresh window system with an empty queue and at most one window at a time.
class MessageQueueTest : public ::testing::Test {
protected:
    host::Message take()
    {
        Message m;
        EXPECT_TRUE(queue().peek(m));
        return m;
    }
    host::MessageQueue& queue() { return system.messages(); }
    // Returns the headless window itself, whose extra methods play the user. The fixture's pointer
    // owns it, so the reference is dead once `window` is reset or replaced.
    host::HeadlessWindow& makeWindow()
    {
        window = system.createWindow(host::WindowDesc{});
        return *system.lastWindow();
    }

    host::HeadlessWindowSystem system;
    // Declared after `system`, so the window is destroyed before the system it came from.
    std::unique_ptr<host::Window> window;
};

// Global because a window procedure is a plain function and cannot reach the fixture. A test has
// to clear it before use.
std::vector<Message> seen;

intptr_t recordingProcedure(host::Window*, Message& message)
{
    seen.push_back(message);
    // An unusual result, so the test can tell that dispatch() hands back what the procedure
    // returned.
    return 7;
}

TEST_F(MessageQueueTest, QuitComesNextAheadOfQueuedMessagesThenTheQueueResumes)
{
    host::HeadlessWindow& w = makeWindow();
    w.expose();
    // Posted after the paint, yet the quit must be taken first.
    queue().postQuit(3);
    Message m = take();
    EXPECT_EQ(m.type, MessageType::Quit);
    EXPECT_EQ(m.param, 3u);
    EXPECT_EQ(m.window, nullptr);
    EXPECT_EQ(take().type, MessageType::Paint);
    Message none;
    none.type = MessageType::Paint;
    EXPECT_FALSE(queue().peek(none));
    EXPECT_EQ(none.type, MessageType::Paint) << "an empty peek leaves the record alone";
}

TEST_F(MessageQueueTest, DispatchGoesToTheWindowProcedureOrTheDefault)
{
    host::HeadlessWindow& w = makeWindow();
    w.setProcedure(recordingProcedure);
    seen.clear();
    w.closeButton();
    Message m = take();
    EXPECT_EQ(queue().dispatch(m), 7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, MessageType::Close);
    EXPECT_EQ(seen[0].window, &w);

    // Without a procedure: system commands act, the rest is ignored.
    w.setProcedure(nullptr);
    Message maximize{MessageType::SysCommand, &w, static_cast<uint32_t>(host::SystemCommand::Maximize), {}};
    // send() handles the message at once; nothing has to be taken from the queue.
    queue().send(maximize);
    EXPECT_TRUE(w.isZoomed());
    Message keyMenu{MessageType::SysCommand, &w, static_cast<uint32_t>(host::SystemCommand::KeyMenu), {}};
    EXPECT_EQ(queue().send(keyMenu), 0);
    Message restore{MessageType::SysCommand, &w, static_cast<uint32_t>(host::SystemCommand::Restore), {}};
    queue().send(restore);
    EXPECT_FALSE(w.isZoomed());

    Message quit{MessageType::Quit, nullptr, 0, {}};
    EXPECT_EQ(queue().dispatch(quit), 0) << "thread messages reach no procedure";
}

TEST_F(MessageQueueTest, LastMessageWasMoveHoldsUntilAnyOtherMessage)
{
    host::HeadlessWindow& w = makeWindow();
    w.userMove(40, 50);
    Message m = take();
    EXPECT_EQ(m.type, MessageType::Move);
    EXPECT_EQ(m.rect.left, 40);
    EXPECT_EQ(m.rect.top, 50);
    EXPECT_TRUE(queue().lastMessageWasMove());
    // Only a message that is really taken can change the answer, so this failed peek leaves it
    // true.
    EXPECT_FALSE(queue().peek(m));
    EXPECT_TRUE(queue().lastMessageWasMove()) << "an empty queue keeps the game standing still";
    w.setFocus(false);
    EXPECT_EQ(take().type, MessageType::KillFocus);
    EXPECT_FALSE(queue().lastMessageWasMove());
}

TEST_F(MessageQueueTest, ADestroyedWindowLeavesNoMessagesBehind)
{
    host::HeadlessWindow& w = makeWindow();
    w.expose();
    queue().postClose(&w);
    EXPECT_EQ(queue().pendingCount(), 2u);
    // Both the paint and the close still point to the window. If they stayed queued, a later
    // dispatch would use a destroyed object.
    window.reset();
    EXPECT_EQ(queue().pendingCount(), 0u);
    EXPECT_EQ(queue().mainWindow(), nullptr);
}

TEST_F(MessageQueueTest, AWaitForAMessageSleepsOnlyWhenNoneIsWaiting)
{
    host::HeadlessWindow& w = makeWindow();
    struct Case {
        const char* what;
        bool posted;
        bool quit;
        int64_t microseconds;
        bool sleeps;
    };
    const Case cases[] = {
        {"nothing waiting", false, false, 16000, true},
        {"a message waiting", true, false, 16000, false},
        {"a quit waiting", false, true, 16000, false},
        {"no time to wait", false, false, 0, false},
    };
    for (const Case& c : cases) {
        system.clearWaits();
        if (c.posted) {
            queue().postClose(&w);
        }
        if (c.quit) {
            queue().postQuit(0);
        }
        queue().waitForMessage(c.microseconds);
        // A sleep is recorded as one entry with the requested time, so the list must hold exactly
        // that entry or be empty.
        EXPECT_EQ(system.waits(), c.sleeps ? std::vector<int64_t>{c.microseconds} : std::vector<int64_t>{})
            << c.what;
        Message m;
        // Empties the queue so that a message or quit from this case does not keep the next one
        // from sleeping.
        while (queue().peek(m)) {
        }
    }
}

// Adds the signal handlers to the queue fixture.
class CloseSignalTest : public MessageQueueTest {
protected:
    void SetUp() override
    {
        host::installCloseSignals();
        // Taking the signal also clears it, so one left over from earlier cannot close this test's
        // window.
        host::takeCloseSignal();
    }
    void TearDown() override { host::restoreCloseSignals(); }
};

TEST_F(CloseSignalTest, InterruptAndTerminateCloseTheMainWindow)
{
    host::HeadlessWindow& w = makeWindow();
    for (int signal : {SIGINT, SIGTERM}) {
        // raise() returns only after the handler has run, so the signal is already noted when the
        // queue is asked.
        std::raise(signal);
        Message m = take();
        EXPECT_EQ(m.type, MessageType::Close) << signal;
        EXPECT_EQ(m.window, &w);
        EXPECT_FALSE(queue().peek(m)) << "one signal, one close";
    }
}

TEST_F(CloseSignalTest, ASignalBeforeTheWindowExistsWaitsForIt)
{
    std::raise(SIGTERM);
    Message m;
    // There is no window to close yet, so nothing comes out, but the signal must be kept and not
    // used up by this peek.
    EXPECT_FALSE(queue().peek(m));
    host::HeadlessWindow& w = makeWindow();
    m = take();
    EXPECT_EQ(m.type, MessageType::Close);
    EXPECT_EQ(m.window, &w);
}

// At the run's very end (the error box) a signal ends the process itself;
// each case runs in a child process of its own.
TEST_F(CloseSignalTest, AtTheEndASignalExitsAtOnce)
{
    // The handler is expected to end the child with code 0 inside raise(). Code 7 would mean that
    // the process lived on after the signal.
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                EXPECT_FALSE(host::exitOnCloseSignal());
                std::raise(signal);
                _exit(7);
            },
            ::testing::ExitedWithCode(0), "")
            << signal;
    }
    // One that came before is handed back, so the caller can end.
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            _exit(host::exitOnCloseSignal() && !host::takeCloseSignal() ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
    // Installing the handlers again brings back the closing of the window.
    EXPECT_EXIT(
        {
            host::exitOnCloseSignal();
            host::restoreCloseSignals();
            host::installCloseSignals();
            std::raise(SIGTERM);
            _exit(host::takeCloseSignal() ? 5 : 6);
        },
        ::testing::ExitedWithCode(5), "");
}

TEST(CursorCount, ShowsWhileTheCountIsZeroOrMore)
{
    host::HeadlessWindowSystem system;
    struct Step {
        bool show;
        int32_t count;
        bool shown;
    };
    // The steps build on each other from a count of 0: two hides lead to -2, so a single show
    // gives -1 and the cursor stays hidden until the second one.
    const Step steps[] = {{false, -1, false}, {false, -2, false}, {true, -1, false}, {true, 0, true}, {true, 1, true}};
    for (const Step& step : steps) {
        EXPECT_EQ(system.showCursor(step.show), step.count);
        EXPECT_EQ(system.isCursorShown(), step.shown);
        EXPECT_EQ(system.cursorVisible(), step.shown) << "the backend follows the count";
    }
}

} // namespace
