// A fresh temporary folder for one test, made the working folder while the
// test runs. ctest runs tests as separate processes, so changing the working
// folder here touches no other test.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(bool enter = true);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_;
};

// Whole-file helpers for fixtures.
std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
