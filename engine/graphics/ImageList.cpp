/*
 * Turns a list file into queued image reads and later into one texture array. The constructor asks
 * the Loader for each image and records its name with its slice number; create then refuses to
 * build until allLoaded holds and anyFailed does not, hands the handles to Graphics and gives them
 * back. The pair view_ and handles_ is the state: handles alone mean loading, a view means built,
 * and neither means an empty list or a failed build.
 */
#include "engine/graphics/ImageList.h"

#include "engine/graphics/Graphics.h"
#include "engine/io/FileList.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/util/WideText.h"

namespace {

void logListError(const std::string& path, const std::wstring& detail)
{
    if (Log* log = Log::getInstance()) {
        log->writeLabeled(L"Image list ERROR! : ", widen(path) + L" " + detail);
    }
}

} // namespace

ImageList::ImageList(const std::string& path) : path_(path)
{
    const FileList list(path.c_str());
    if (list.getCount() == 0) {
        // A list file that did not read or parse has no folder either.
        if (list.getDirectory().empty()) {
            if (Log* log = Log::getInstance()) {
                log->readFileError(path);
            }
        } else {
            logListError(path, L"names no images");
        }
        return;
    }
    Loader* loader = Loader::getInstance();
    if (loader == nullptr) {
        return;
    }
    count_ = list.getCount();
    handles_ = std::make_unique<LoadHandle*[]>(count_);
    failureLogged_.assign(count_, false);
    for (uint32_t i = 0; i < count_; ++i) {
        const char* name = list.getName(i);
        loader->requestRead(handles_[i], name, Loader::kBinary);
        // The key is the name as the list gives it. getIndex looks up folder_ followed by the file
        // name, so the two must keep the same form. If a name occurs twice, the later slice
        // overwrites the earlier one.
        slices_[name] = static_cast<float>(i);
    }
    folder_ = list.getDirectory();
}

ImageList::~ImageList()
{
    host::safeRelease(view_);
    releaseHandles();
}

void ImageList::releaseHandles()
{
    if (handles_ == nullptr) {
        return;
    }
    if (Loader* loader = Loader::getInstance()) {
        for (uint32_t i = 0; i < count_; ++i) {
            loader->release(handles_[i]);
        }
    }
    handles_.reset();
}

bool ImageList::anyFailed() const
{
    // A built list has no handles either, so the view has to be tested before missing handles are
    // taken as failure.
    if (view_ != nullptr) {
        return false;
    }
    if (handles_ == nullptr) {
        return true;
    }
    bool failed = false;
    for (uint32_t i = 0; i < count_; ++i) {
        if (!handles_[i]->isFailed()) {
            continue;
        }
        // The loop goes on after the first failure, so one poll logs each read that has failed by
        // then.
        failed = true;
        if (!failureLogged_[i]) {
            failureLogged_[i] = true;
            if (Log* log = Log::getInstance()) {
                log->readFileError(handles_[i]->getName());
            }
        }
    }
    return failed;
}

bool ImageList::allLoaded() const
{
    if (handles_ == nullptr) {
        return true;
    }
    for (uint32_t i = 0; i < count_; ++i) {
        if (!handles_[i]->isDone()) {
            return false;
        }
    }
    return true;
}

host::HResult ImageList::create()
{
    if (view_ != nullptr) {
        return host::S_OK;
    }
    Graphics* graphics = Graphics::getInstance();
    // A list without handles passes allLoaded and is stopped by anyFailed, so the build below is
    // not reached with a null array.
    if (graphics == nullptr || !allLoaded() || anyFailed()) {
        return host::E_FAIL;
    }
    const host::HResult result = graphics->createTextureArray(handles_.get(), count_, &view_, &metadata_);
    // The handles go back on failure too, so a failed build is not retried: with neither view nor
    // handles, the next call ends in E_FAIL above.
    releaseHandles();
    if (host::failed(result)) {
        logListError(path_, L"(" + hex32(static_cast<uint32_t>(result)) + L")");
    }
    return result;
}

float ImageList::getIndex(std::string_view fileName) const
{
    // Particles look their pictures up every frame: the key is built in a
    // buffer each thread keeps, so once grown a look-up allocates nothing.
    thread_local std::string key;
    key.assign(folder_);
    key.append(fileName);
    const auto it = slices_.find(key);
    return it != slices_.end() ? it->second : static_cast<float>(count_);
}
