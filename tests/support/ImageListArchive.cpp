#include "support/ImageListArchive.h"

#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/ThreadPool.h"
#include "support/ShaderFiles.h"
#include "support/SharedWorld.h"
#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/PngWriter.h"

#include <gtest/gtest.h>

ImageListArchive::ImageListArchive()
{
    // The archive makes and ends engine services a running game owns, so a
    // shared world left by earlier cases goes first (the next case that asks
    // for one makes it again).
    SharedWorld::release();
    Log::create();
    ThreadPool::create(1);
}

ImageListArchive::~ImageListArchive()
{
    Loader::destroy();
    ThreadPool::destroy();
    Log::destroy();
}

void ImageListArchive::addFile(const std::string& path, std::vector<uint8_t> bytes)
{
    files_[path] = std::move(bytes);
}

void ImageListArchive::addPng(const std::string& path, const imagekit::Canvas& canvas)
{
    addFile(path, imagekit::encodePng(canvas));
}

void ImageListArchive::addList(const std::string& folder, const std::string& listName,
                               const std::vector<std::string>& names)
{
    imagekit::FileListWriter writer(folder);
    for (const std::string& name : names) {
        EXPECT_TRUE(writer.add(name)) << name;
    }
    addFile(writer.folder() + listName, writer.encode());
}

void ImageListArchive::startLoader()
{
    // The shader files too, so that Graphics can be made again over it.
    std::map<std::string, std::vector<uint8_t>> files = sourceShaderFiles();
    for (const auto& [path, bytes] : files_) {
        files[path] = bytes;
    }
    writeArchive(folder_.file("data/game.dat"), files);
    // In place of a loader a fixture started for the shaders alone.
    Loader::destroy();
    Loader::create({"data/game.dat"}, Loader::Mode::ArchivesOnly);
}

imagekit::Canvas taggedCanvas(uint8_t tag, int width, int height)
{
    imagekit::Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            canvas.setPixel(x, y, {tag, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255});
        }
    }
    return canvas;
}
