/*
 * Runs Xvfb as a child process through a small shell script and learns its display by polling the
 * file that takes its output. The constructor blocks until the number arrives or 20 seconds pass;
 * the destructor ends a server that still runs.
 */
#include "support/OwnDisplay.h"

#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <thread>

using namespace std::chrono_literals;

OwnDisplay::OwnDisplay(const std::filesystem::path& folder, const std::string& screen) : folder_(folder)
{
    // ChildProcess passes no arguments; Xvfb names the display it took on
    // its output.
    const std::filesystem::path script = folder_ / "xvfb.sh";
    // With exec the server replaces the shell, so the destructor's SIGTERM reaches Xvfb itself.
    writeFileBytes(script.string(),
                   "#!/bin/sh\nexec Xvfb -displayfd 1 -screen 0 " + screen + " -nolisten tcp\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    if (!server_.start(script.string(), folder_.string(), (folder_ / "xvfb.out").string(),
                       (folder_ / "xvfb.err").string())) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string said = readFileBytes((folder_ / "xvfb.out").string());
        // The closing newline shows the number is complete: "12\n" gives ":12", while a bare "1"
        // is read again later.
        if (!said.empty() && said.back() == '\n') {
            name_ = ":" + said.substr(0, said.size() - 1);
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
}

OwnDisplay::~OwnDisplay()
{
    if (server_.running()) {
        server_.signal(SIGTERM);
        server_.wait(10s);
    }
}

std::string OwnDisplay::errors() const
{
    return readFileBytes((folder_ / "xvfb.err").string());
}
