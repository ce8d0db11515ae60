/*
 * Owns the image lists in a map keyed by path and publishes one manager through a file-level
 * pointer. Both activate and the member getImageInfo reach a list through find; the first builds
 * and binds it, the second only reads its size and slices. The free getImageInfo forwards to the
 * installed manager, so its callers need no reference to one. Installing a manager does not
 * transfer ownership of it.
 */
#include "engine/graphics/ImageListManager.h"

#include "engine/graphics/Graphics.h"

namespace {

ImageListManager* installedManager = nullptr;

} // namespace

ImageListManager::~ImageListManager()
{
    clear();
    // Destroying a manager that is not the installed one leaves the pointer alone.
    if (installedManager == this) {
        installedManager = nullptr;
    }
}

void ImageListManager::add(const std::string& path)
{
    // Tested before the emplace because constructing an ImageList already reads the list file and
    // queues its images, work a duplicate path must not start.
    if (lists_.find(path) != lists_.end()) {
        return;
    }
    lists_.emplace(path, std::make_unique<ImageList>(path));
}

ImageList* ImageListManager::find(std::string_view path) const
{
    const auto it = lists_.find(path);
    return it != lists_.end() ? it->second.get() : nullptr;
}

host::HResult ImageListManager::activate(std::string_view path)
{
    ImageList* list = find(path);
    if (list == nullptr) {
        return host::E_FAIL;
    }
    // For a built list create returns S_OK at once, so repeated activation only binds the view
    // again.
    const host::HResult result = list->create();
    Graphics* graphics = Graphics::getInstance();
    if (host::succeeded(result) && list->getView() != nullptr && graphics != nullptr) {
        host::ShaderResourceView* view = list->getView();
        graphics->setShaderResource(&view, static_cast<uint32_t>(host::ShaderStage::Pixel));
    }
    return result;
}

bool ImageListManager::allLoaded() const
{
    for (const auto& [path, list] : lists_) {
        if (!list->allLoaded()) {
            return false;
        }
    }
    return true;
}

bool ImageListManager::anyFailed() const
{
    for (const auto& [path, list] : lists_) {
        // The scan stops here, so failed reads in later lists are not logged by this call.
        if (list->anyFailed()) {
            return true;
        }
    }
    return false;
}

void ImageListManager::removeLoadList()
{
    const auto it = lists_.find(std::string_view(kLoadList));
    if (it != lists_.end()) {
        lists_.erase(it);
    }
}

void ImageListManager::clear()
{
    lists_.clear();
}

bool ImageListManager::getImageInfo(float* width, float* height, float* slice, const char* listPath,
                                    const char* imageName) const
{
    if (listPath == nullptr) {
        return true;
    }
    const ImageList* list = find(listPath);
    if (list == nullptr) {
        return true;
    }
    if (width != nullptr) {
        *width = static_cast<float>(list->getMetadata().width);
    }
    if (height != nullptr) {
        *height = static_cast<float>(list->getMetadata().height);
    }
    // False means success: a caller that wants only the size ends here. The same happens when a
    // slice is wanted but the name is null, and the slice is then left unwritten.
    if (slice == nullptr || imageName == nullptr) {
        return false;
    }
    *slice = list->getIndex(imageName);
    // Real slices run from 0 to count - 1, so a result equal to the count can only be getIndex's
    // answer for a missing name.
    return *slice == static_cast<float>(list->getCount());
}

void ImageListManager::install(ImageListManager* manager)
{
    installedManager = manager;
}

ImageListManager* ImageListManager::installed()
{
    return installedManager;
}

bool getImageInfo(float* width, float* height, float* slice, const char* listPath, const char* imageName)
{
    const ImageListManager* manager = ImageListManager::installed();
    return manager == nullptr || manager->getImageInfo(width, height, slice, listPath, imageName);
}
