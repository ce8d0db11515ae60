#include "host/os/CloseSignals.h"

#include <csignal>

namespace host {

namespace {

volatile std::sig_atomic_t closeRequested = 0;
bool installed = false;
struct sigaction previousInt {};
struct sigaction previousTerm {};

void onCloseSignal(int)
{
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
}

bool takeCloseSignal()
{
    if (closeRequested == 0) {
        return false;
    }
    closeRequested = 0;
    return true;
}

} // namespace host
