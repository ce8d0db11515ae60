/*
 * Finds the binary through Linux's /proc/self/exe link and can make its folder the working folder.
 */
#include "host/os/ExecutablePath.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace host {

std::string executablePath()
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool enterExecutableFolder()
{
    const std::string path = executablePath();
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    // For a binary directly under the root, substr(0, 0) would give an empty path, which chdir
    // rejects.
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    return ::chdir(folder.c_str()) == 0;
}

} // namespace host
