// An X server of one test's own (Xvfb on a free display), so that no other
// test's window covers the game's in a dump or takes its keys.
#pragma once

#include "support/ChildProcess.h"

#include <filesystem>
#include <string>

class OwnDisplay {
public:
    // Starts the server, keeping its output files in `folder`; name() is
    // empty when it did not come up.
    explicit OwnDisplay(const std::filesystem::path& folder, const std::string& screen = "1024x768x24");
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }
    // What the server wrote to stderr, for a report.
    std::string errors() const;

private:
    std::filesystem::path folder_;
    ChildProcess server_;
    std::string name_;
};
