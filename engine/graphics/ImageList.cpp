#include "engine/graphics/ImageList.h"

#include "engine/app/Log.h"
#include "engine/graphics/TextureSlices.h"
#include "engine/io/FileList.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "engine/util/WideText.h"

#include <vector>

namespace {

void logListError(const std::string& path, const std::wstring& detail)
{
    if (Log* log = Log::getInstance()) {
        log->writeLabeled(L"Image list ERROR! : ", widen(path) + L" " + detail);
    }
}

std::wstring hex(host::HResult result)
{
    constexpr wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text = L"0x";
    const auto value = static_cast<uint32_t>(result);
    for (int shift = 28; shift >= 0; shift -= 4) {
        text.push_back(digits[(value >> shift) & 0xF]);
    }
    return text;
}

host::HResult decodeOnly(LoadHandle* const* handles, uint32_t count, ImageMetadata* metadata)
{
    std::vector<ImageFile> files;
    for (uint32_t i = 0; i < count; ++i) {
        files.push_back(ImageFile{handles[i]->getData(), handles[i]->getSize(), handles[i]->getName()});
    }
    TextureSlices slices;
    const host::HResult result = slices.build(files);
    if (host::hr::succeeded(result)) {
        *metadata = slices.metadata();
    }
    return result;
}

ImageList::TextureArrayMaker textureArrayMaker = &decodeOnly;

} // namespace

void ImageList::setTextureArrayMaker(TextureArrayMaker maker)
{
    textureArrayMaker = maker != nullptr ? maker : &decodeOnly;
}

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
        slices_[name] = static_cast<float>(i);
    }
    folder_ = list.getDirectory();
}

ImageList::~ImageList()
{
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
    if (built_) {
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
    if (built_) {
        return host::hr::S_OK;
    }
    if (!allLoaded() || anyFailed()) {
        return host::hr::E_FAIL;
    }
    const host::HResult result = textureArrayMaker(handles_.get(), count_, &metadata_);
    releaseHandles();
    if (host::hr::failed(result)) {
        metadata_ = ImageMetadata{};
        logListError(path_, L"(" + hex(result) + L")");
        return result;
    }
    built_ = true;
    return result;
}

float ImageList::getIndex(std::string_view fileName) const
{
    const auto it = slices_.find(folder_ + std::string(fileName));
    return it != slices_.end() ? it->second : static_cast<float>(count_);
}
