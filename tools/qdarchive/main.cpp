// qdarchive: builds, lists and unpacks the game's resource archives.
#include "tools/qdarchive/ArchiveTool.h"

#include <iostream>
#include <string>

namespace {

int usage()
{
    std::cerr << "usage: qdarchive pack FOLDER OUT\n"
                 "       qdarchive list ARCHIVE\n"
                 "       qdarchive extract ARCHIVE FOLDER\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[1] exists only once this check has passed, so a bare call ends in the usage text.
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    // The count includes the program name: pack with one path gives argc 3, matches no branch and
    // ends in usage's exit code 2.
    if (command == "pack" && argc == 4) {
        return packFolder(argv[2], argv[3], std::cerr);
    }
    if (command == "list" && argc == 3) {
        return listArchive(argv[2], std::cout, std::cerr);
    }
    if (command == "extract" && argc == 4) {
        return extractArchive(argv[2], argv[3], std::cerr);
    }
    return usage();
}
