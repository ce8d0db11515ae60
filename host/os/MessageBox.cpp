#include "host/os/MessageBox.h"

#include "host/os/CloseSignals.h"

#include <SDL.h>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace host {

namespace {

MessageBoxSink& sink()
{
    static MessageBoxSink instance;
    return instance;
}

pid_t boxParent = 0;

// In the child: dies with the process that forked it, not a moment later.
void onForkedChild()
{
    if (boxParent == 0) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != boxParent) {
        _exit(0);  // the parent went before the line above
    }
}

// SDL shows the box from a process it forks (and on Wayland, a program it
// starts), which a signal to the game does not reach: while armed, a forked
// process is made to end with the game's.
void armBoxProcess(bool armed)
{
    static const bool registered = pthread_atfork(nullptr, nullptr, &onForkedChild) == 0;
    boxParent = armed && registered ? getpid() : 0;
}

} // namespace

void showErrorMessageBox(std::string_view caption, std::string_view utf8Text)
{
    if (sink()) {
        sink()(caption, utf8Text);
        return;
    }
    const std::string title(caption);
    const std::string text(utf8Text);
    // The box waits for a click; a close signal (Ctrl-C, kill) ends it and
    // the program instead. One that came before the box leaves it unshown.
    if (!exitOnCloseSignal()) {
        armBoxProcess(true);
        const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
        armBoxProcess(false);
        if (shown) {
            return;
        }
    }
    std::fprintf(stderr, "%s\n%s", title.c_str(), text.c_str());
    if (text.empty() || text.back() != '\n') {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

void setMessageBoxSink(MessageBoxSink sinkFunction)
{
    sink() = std::move(sinkFunction);
}

} // namespace host
