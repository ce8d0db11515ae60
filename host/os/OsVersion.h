// The name for the "OS : " line of the run log: the system as its users know
// it, the kernel's name and release and, when the distribution says it, its
// own name: "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
#pragma once

#include <string>
#include <string_view>

namespace host {

// From uname and the os-release file; "Unknown" when uname fails.
std::string osVersionName();

// The pieces, apart for tests.
// The PRETTY_NAME an os-release file's text assigns (the last assignment, as
// the shell would), unquoted and unescaped; empty when there is none or it
// is not the plain one-line text the format allows.
std::string osReleasePrettyName(std::string_view text);
// "kernel release" with " (prettyName)" when that is not empty.
std::string osDescription(std::string_view kernel, std::string_view release, std::string_view prettyName);

} // namespace host
