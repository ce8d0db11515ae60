#include "tools/imagegen/ImageGenerator.h"

#include "tools/imagegen/GameFontImage.h"
#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/OutputFile.h"
#include "tools/imagekit/PngWriter.h"

#include <cstdio>

namespace imagegen {
namespace {

constexpr const char* kCommonFolder = "data/game/image/common/";

bool fail(const std::string& what)
{
    std::fprintf(stderr, "qdimagegen: cannot write %s\n", what.c_str());
    return false;
}

bool writeCells(const std::string& path, const std::vector<GlyphCell>& cells)
{
    std::string text;
    for (const GlyphCell& cell : cells) {
        text += cell.name + " " + std::to_string(cell.rect.left) + " " + std::to_string(cell.rect.top) +
                " " + std::to_string(cell.rect.right) + " " + std::to_string(cell.rect.bottom) + "\n";
    }
    return imagekit::writeOutputFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace

bool generateImages(const std::string& outDir)
{
    const std::string root = outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/";

    // The first image of this list must have opaque white at (0, 0):
    // untextured quads sample that texel.
    imagekit::FileListWriter common(kCommonFolder);
    const std::string fontPath = root + kCommonFolder + "gamefont00.png";
    if (!imagekit::savePng(fontPath, GameFontImage::draw())) {
        return fail(fontPath);
    }
    common.add("gamefont00.png");
    const std::string cellsPath = root + "cells/gamefont00.txt";
    if (!writeCells(cellsPath, GameFontImage::cells())) {
        return fail(cellsPath);
    }

    const std::string listPath = root + kCommonFolder + "common.list";
    if (!common.save(listPath)) {
        return fail(listPath);
    }
    return true;
}

} // namespace imagegen
