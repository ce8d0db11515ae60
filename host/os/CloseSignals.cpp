#include "host/os/CloseSignals.h"

#include <unistd.h>

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t closeRequested = 0;
volatile std::sig_atomic_t exitAtOnce = 0;
bool installed = false;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void onCloseSignal(int)
{
    if (exitAtOnce != 0) {
        _exit(0);
    }
    closeRequested = 1;
}

} // namespace

void installCloseSignals()
{
    if (installed) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    exitAtOnce = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
    installed = true;
}

void restoreCloseSignals()
{
    if (!installed) {
        return;
    }
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    installed = false;
    exitAtOnce = 0;
}

bool takeCloseSignal()
{
    if (closeRequested == 0) {
        return false;
    }
    closeRequested = 0;
    return true;
}

bool exitOnCloseSignal()
{
    // Set before the flag is read: a signal after this line exits in the
    // handler, one before it is in the flag. Without our handlers a signal
    // ends the process by its own default.
    if (installed) {
        exitAtOnce = 1;
    }
    return takeCloseSignal();
}

} // namespace host
