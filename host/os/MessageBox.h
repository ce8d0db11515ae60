// The error message box shown at exit after a failed run.
#pragma once

#include <functional>
#include <string_view>

namespace host {

// SDL's message box with the error icon; on stderr when there is no display.
// Meant for the run's very end: from here on SIGINT and SIGTERM end the
// process at once (and the box with it), and one that came before the box
// sends the text to stderr instead of showing it.
void showErrorMessageBox(std::string_view caption, std::string_view utf8Text);

// Takes every message box instead (tests, unattended runs); an empty function
// restores the normal box.
using MessageBoxSink = std::function<void(std::string_view caption, std::string_view utf8Text)>;
void setMessageBoxSink(MessageBoxSink sink);

} // namespace host
