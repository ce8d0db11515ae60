/*
 * Gives a test its own folder and clears it away afterwards. The constructor makes the folder and,
 * when asked, moves into it; the destructor moves back out before deleting it.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

TempFolder::TempFolder(bool enter) : entered_(enter)
{
    // mkdtemp writes the final name over the six X's, so the pattern must be a string it may
    // change.
    std::string pattern = (std::filesystem::temp_directory_path() / "qdtest-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) {
        path_ = made;
    }
    if (entered_) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    if (entered_) {
        std::filesystem::current_path(previous_, ec);
    }
    // Tests may leave read-only folders behind; make them removable.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The increment descends into the folder just visited, so its rights must be widened
        // before the loop moves on.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

std::string readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
