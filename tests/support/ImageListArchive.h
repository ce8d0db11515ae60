// Image lists packed into "data/game.dat" of a temporary folder with the
// real archive writer, and served by a running Loader: what the game's
// loading step sees, with images drawn by the test.
#pragma once

#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "tools/imagekit/Canvas.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ImageListArchive {
public:
    // A thread pool, the log and a temporary working folder.
    ImageListArchive();
    ~ImageListArchive();
    ImageListArchive(const ImageListArchive&) = delete;
    ImageListArchive& operator=(const ImageListArchive&) = delete;

    // One file at its loader path ("data/game/..."); replaces an earlier one.
    void addFile(const std::string& path, std::vector<uint8_t> bytes);
    void addPng(const std::string& path, const imagekit::Canvas& canvas);
    // A list in `folder` naming folder + each name, at folder + listName.
    void addList(const std::string& folder, const std::string& listName, const std::vector<std::string>& names);

    // Writes the archive and starts the loader over it (archives only).
    void startLoader();

    // Polls until `done` holds, for a few seconds at most.
    template <class Done>
    static bool waitFor(Done done)
    {
        return ::waitFor(done);
    }

private:
    TempFolder folder_;
    std::map<std::string, std::vector<uint8_t>> files_;
};

// A canvas whose pixel (x, y) is (tag, x, y, 255): every texel tells where
// it came from.
imagekit::Canvas taggedCanvas(uint8_t tag, int width, int height);
