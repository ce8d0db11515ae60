// The game's image lists by path. Adding a list queues its reads; the
// loading step polls allLoaded and anyFailed, then activates each list,
// which builds its texture array the first time. Drawing code activates a
// list before each batch drawn with it. Main thread only.
#pragma once

#include "engine/graphics/ImageList.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class ImageListManager {
public:
    // The loading screen's own list, removed when that screen ends.
    static constexpr const char* kLoadList = "data/game/image/scene/series/vantrisk/load/load.list";

    ImageListManager() = default;
    ~ImageListManager();
    ImageListManager(const ImageListManager&) = delete;
    ImageListManager& operator=(const ImageListManager&) = delete;

    // Nothing when the path is registered already.
    void add(const std::string& path);
    ImageList* find(std::string_view path) const;
    // E_FAIL for an unregistered path; otherwise the list's create, and on
    // success its array is bound to the pixel stage.
    host::HResult activate(std::string_view path);
    // Every read of every list that still has handles is done.
    bool allLoaded() const;
    // In path order, skipping built lists: true at the first list without
    // handles or with a failed read.
    bool anyFailed() const;
    void removeLoadList();
    void clear();
    size_t size() const { return lists_.size(); }

    // The array's size of a list, and an image's slice in it. True for
    // failure: a null or unregistered list path, or (when a slice is asked
    // for) an image the list does not hold, whose slice is then the count.
    // Outputs that are null are skipped; the size is written before the
    // name is looked up.
    bool getImageInfo(float* width, float* height, float* slice, const char* listPath,
                      const char* imageName) const;

    // The game's manager, which drawing objects look images up in.
    static void install(ImageListManager* manager);
    static ImageListManager* installed();

private:
    std::map<std::string, std::unique_ptr<ImageList>, std::less<>> lists_;
};

// getImageInfo of the installed manager; true (failure) when there is none.
bool getImageInfo(float* width, float* height, float* slice, const char* listPath, const char* imageName);
