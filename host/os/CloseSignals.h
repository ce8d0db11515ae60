// SIGINT and SIGTERM become a close of the main window, so Ctrl-C and `kill`
// end the run in order and the settings and log still get written.
#pragma once

namespace host {

// Installs the handlers (idempotent); restoreCloseSignals puts the previous
// ones back.
void installCloseSignals();
void restoreCloseSignals();

// True once per signal received since the last call. Async-signal-safe flag.
bool takeCloseSignal();

} // namespace host
