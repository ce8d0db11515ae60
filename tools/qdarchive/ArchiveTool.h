// The commands of qdarchive, callable from tests. Each returns the process
// exit status and writes its complaints to err.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

// Packs every regular file under folder, named by its path relative to the
// folder's parent with "\" separators, in byte order of the names.
int packFolder(const std::string& folder, const std::string& archivePath, std::ostream& err);
// One line per entry: name, stored size, unpacked size, work size, plain or compressed.
int listArchive(const std::string& archivePath, std::ostream& out, std::ostream& err);
// Writes every entry below folder, read through the game's Archive.
int extractArchive(const std::string& archivePath, const std::string& folder, std::ostream& err);

// The relative path an entry name may be written to, or false when the name
// could leave the folder: empty, absolute, with a drive letter or ":", with
// an empty, "." or ".." component, or holding "/" or a NUL byte.
bool entryPathInside(std::string_view name, std::filesystem::path& relative);
