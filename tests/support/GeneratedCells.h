// The cells the asset generators drew into their images, from the lists they
// write beside the packed data: one "name left top right bottom" line per
// cell, in pixels. Tests check the game cuts its sprites where the art is.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The cells of one list file, in its order; an unreadable line becomes a
// cell named "<unreadable: ...>".
std::vector<std::pair<std::string, imagekit::Rect>> readCells(const std::filesystem::path& path);

// The cells of an image of this build ("tile" for tile.png), by name, from
// whichever generator drew it; empty when none did.
std::map<std::string, imagekit::Rect> builtCells(const std::string& imageStem);
