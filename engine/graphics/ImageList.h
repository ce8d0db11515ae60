// One ".list" file of PNG images, which become one texture array: slice i
// is the list's image i. Constructing a list queues one read per image;
// the array is built on the first create after every read is done, and the
// file bytes are given back as soon as it exists. Main thread only.
#pragma once

#include "engine/graphics/ImageMetadata.h"

#include "host/gpu/View.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LoadHandle;

class ImageList {
public:
    // Reads the list file through the Loader, waiting for it, and queues
    // the image reads. An unreadable or empty list has count 0 and no
    // handles, and is logged.
    explicit ImageList(const std::string& path);
    ~ImageList();

    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // False once built; true without handles (an empty list, or a failed
    // build) or when a read failed. A failed read is logged once.
    bool anyFailed() const;
    // True when there are no handles or every read is done.
    bool allLoaded() const;
    bool hasHandles() const { return handles_ != nullptr; }

    // S_OK once built. E_FAIL while a read is pending, when anyFailed, or
    // without Graphics. Otherwise builds the array, gives every handle back
    // whatever the result, and returns the build's result (logged on failure).
    host::HResult create();
    bool isBuilt() const { return view_ != nullptr; }
    // The array's view; null until built.
    host::ShaderResourceView* getView() const { return view_; }

    // The slice of an image by its file name; the count when it is not in
    // the list.
    float getIndex(std::string_view fileName) const;

    const std::string& getPath() const { return path_; }
    const std::string& getFolder() const { return folder_; }
    uint32_t getCount() const { return count_; }
    // The array's width, height and format; zero until built.
    const ImageMetadata& getMetadata() const { return metadata_; }

private:
    void releaseHandles();

    std::string path_;
    std::unique_ptr<LoadHandle*[]> handles_;
    std::map<std::string, float, std::less<>> slices_;
    std::string folder_;
    host::ShaderResourceView* view_ = nullptr;
    uint32_t count_ = 0;
    ImageMetadata metadata_;
    // Which failed reads were logged already: polling logs each one once.
    mutable std::vector<bool> failureLogged_;
};
