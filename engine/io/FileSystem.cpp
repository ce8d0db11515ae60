/*
 * Creates folder chains and trims paths to their folder part, working only on the text or path it
 * is given.
 */
#include "engine/io/FileSystem.h"

#include <filesystem>
#include <system_error>

bool createDirectories(std::string_view path)
{
    if (path.empty()) {
        return false;
    }
    const std::filesystem::path p(path);
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // Asks the disk, since create_directories also returns false when the folder already exists.
    return std::filesystem::is_directory(p, ec);
}

bool getDirectoryOfPath(std::wstring& text, bool keepSeparator)
{
    const size_t cut = text.find_last_of(L"\\/");
    if (cut == std::wstring::npos) {
        return false;
    }
    // For "a\b.txt" the cut is 1, leaving "a\" or "a".
    text.resize(keepSeparator ? cut + 1 : cut);
    return true;
}
