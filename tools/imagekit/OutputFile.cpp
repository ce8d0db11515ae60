/*
 * Creates the parent folders, then writes the bytes in one call, reporting a failure at either
 * stage only as false. A file that could not be written whole is left on disk.
 */
#include "tools/imagekit/OutputFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace imagekit {

bool writeOutputFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare name such as "a.png" has an empty parent and needs no folder.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
        if (error) {
            return false;
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also flushes, so a
    // full disk may only show here.
    return std::fclose(file) == 0 && written;
}

} // namespace imagekit
