/*
 * Makes and removes a uniquely named folder under the working directory, and reads and writes
 * whole files as byte vectors.
 */
#include "support/ScratchFolder.h"

#include <cstdio>
#include <cstdlib>

ScratchFolder::ScratchFolder()
{
    // mkdtemp overwrites the X's in place, so the string must be writable and holds the real name
    // afterwards.
    std::string pattern = (std::filesystem::current_path() / "scratch-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // With an error code remove_all reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closes even after a short write; a failed flush at close also counts as failure.
    return (std::fclose(file) == 0) && ok;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return bytes;
    }
    uint8_t chunk[1 << 16];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    std::fclose(file);
    return bytes;
}
