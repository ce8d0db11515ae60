// Every image the generator draws, grouped by the image list that names
// it: the list's place and size, and per image its file, its cell table
// and its drawing. The generator and the image tests both read this.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <string>
#include <vector>

namespace imagegen {

struct GeneratedImage {
    std::string file;  // the file name inside the list's folder
    std::vector<ImageCell> (*cells)();
    imagekit::Canvas (*draw)();
};

struct GeneratedList {
    std::string folder;  // "data/game/image/common/": what the list's names start with
    std::string file;    // "common.list"
    int width;           // every image of a list has this size
    int height;
    std::vector<GeneratedImage> images;  // in list order

    std::string path() const { return folder + file; }
};

class ImageCatalogue {
public:
    static const std::vector<GeneratedList>& lists();
};

} // namespace imagegen
