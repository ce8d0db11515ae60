/*
 * Walks the catalogue list by list: each image is drawn, checked, saved as a PNG and added to its
 * list, then its cells go to a text file, and the list is saved after its last image. The first
 * problem prints one message and ends the run with false; files already written stay where they
 * are. Because a list is saved last, a failure among its images means its list file is not written
 * in that run.
 */
#include "tools/imagegen/ImageGenerator.h"

#include "tools/imagegen/ImageCatalogue.h"
#include "tools/imagegen/Lettering.h"
#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/OutputFile.h"
#include "tools/imagekit/PngWriter.h"

#include <cstdio>

namespace imagegen {
namespace {

bool fail(const std::string& what)
{
    std::fprintf(stderr, "qdimagegen: cannot write %s\n", what.c_str());
    return false;
}

bool writeCells(const std::string& path, const std::vector<ImageCell>& cells)
{
    std::string text;
    for (const ImageCell& cell : cells) {
        text += cell.name + " " + std::to_string(cell.rect.left) + " " + std::to_string(cell.rect.top) + " " +
                std::to_string(cell.rect.right) + " " + std::to_string(cell.rect.bottom) + "\n";
    }
    return imagekit::writeOutputFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string stem(const std::string& file)
{
    // Cuts at the last dot, so "load00.png" gives "load00"; a name without a dot is kept whole.
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace

bool generateImages(const std::string& outDir)
{
    const std::string root = outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/";
    for (const GeneratedList& list : ImageCatalogue::lists()) {
        imagekit::FileListWriter names(list.folder);
        for (const GeneratedImage& image : list.images) {
            // The count covers the whole run and only grows, so the value before drawing is what
            // shows whether this image added to it.
            const int misfits = Lettering::misfits();
            const imagekit::Canvas canvas = image.draw();
            if (Lettering::misfits() != misfits) {
                std::fprintf(stderr, "qdimagegen: words of %s do not fit their cells\n", image.file.c_str());
                return false;
            }
            const std::string path = root + list.folder + image.file;
            // The texture array takes one size for the whole list.
            if (canvas.width() != list.width || canvas.height() != list.height) {
                std::fprintf(stderr, "qdimagegen: %s is %dx%d, its list wants %dx%d\n", image.file.c_str(),
                             canvas.width(), canvas.height(), list.width, list.height);
                return false;
            }
            // A name enters the list only after its PNG is saved; either failure is reported with
            // the PNG's path.
            if (!imagekit::savePng(path, canvas) || !names.add(image.file)) {
                return fail(path);
            }
            const std::string cellsPath = root + "cells/" + stem(image.file) + ".txt";
            if (!writeCells(cellsPath, image.cells())) {
                return fail(cellsPath);
            }
        }
        const std::string listPath = root + list.path();
        if (!names.save(listPath)) {
            return fail(listPath);
        }
    }
    return true;
}

} // namespace imagegen
