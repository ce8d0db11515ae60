/*
 * Reads back the cell lists the generators wrote. readCells() parses one file and keeps its order
 * and duplicates; builtCells() runs it on each generator's list for an image and merges the
 * results by name.
 */
#include "support/GeneratedCells.h"

#include <fstream>
#include <sstream>

std::vector<std::pair<std::string, imagekit::Rect>> readCells(const std::filesystem::path& path)
{
    std::vector<std::pair<std::string, imagekit::Rect>> cells;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        imagekit::Rect r{};
        // A blank line or a missing number fails here; text after the fifth field is ignored. A
        // file that cannot be opened gives no cells.
        if (fields >> name >> r.left >> r.top >> r.right >> r.bottom) {
            cells.emplace_back(name, r);
        } else {
            cells.emplace_back("<unreadable: " + line + ">", imagekit::Rect{});
        }
    }
    return cells;
}

std::map<std::string, imagekit::Rect> builtCells(const std::string& imageStem)
{
    namespace fs = std::filesystem;
    std::map<std::string, imagekit::Rect> cells;
    std::error_code error;
    // One folder per generator, each with the cell lists of what it drew.
    for (const fs::directory_entry& generator : fs::directory_iterator(fs::path(QD_BINARY_DIR) / "data-generated", error)) {
        const fs::path list = generator.path() / "cells" / (imageStem + ".txt");
        if (fs::exists(list, error)) {
            for (auto& [name, rect] : readCells(list)) {
                // emplace() keeps the first rectangle seen for a name.
                cells.emplace(name, rect);
            }
        }
    }
    return cells;
}
