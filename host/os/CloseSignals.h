// SIGINT and SIGTERM become a close of the main window, so Ctrl-C and `kill`
// end the run in order and the settings and log still get written.
#pragma once

namespace host {

// Installs the handlers (idempotent); restoreCloseSignals puts the previous
// ones back. Either leaves the handlers closing the window, not exiting.
void installCloseSignals();
void restoreCloseSignals();

// True once per signal received since the last call. Async-signal-safe flag.
bool takeCloseSignal();

// From now on a close signal ends the process at once with exit code 0, for
// the run's last moments (the error box), when nothing is left to write.
// True when a signal had already come and not been taken: the caller should
// end at once itself.
bool exitOnCloseSignal();

} // namespace host
