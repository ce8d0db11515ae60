/*
 * Wraps a Loader handle as a sound file read, so that the sound code can poll it without knowing
 * the Loader; release gives back the handle first, then the wrapper.
 */
#include "engine/sound/LoaderSoundReads.h"

#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"

#include <string>

namespace {

class HandleRead final : public SoundFileReads::Read {
public:
    explicit HandleRead(LoadHandle* handle) : handle_(handle) {}
    bool isDone() const override { return handle_->isDone(); }
    bool isFailed() const override { return handle_->isFailed(); }
    const uint8_t* getData() const override { return handle_->getData(); }
    uint32_t getSize() const override { return handle_->getSize(); }
    // By reference, so that the loader is given the wrapper's own pointer.
    LoadHandle*& handle() { return handle_; }

private:
    LoadHandle* handle_;
};

} // namespace

SoundFileReads::Read* LoaderSoundReads::requestRead(std::string_view fileName)
{
    Loader* loader = Loader::getInstance();
    if (!loader) {
        return nullptr;
    }
    LoadHandle* handle = nullptr;
    loader->requestRead(handle, std::string(fileName));
    return handle ? new HandleRead(handle) : nullptr;
}

void LoaderSoundReads::release(Read* read)
{
    if (!read) {
        return;
    }
    // The read must come from requestRead, which makes nothing but HandleRead.
    auto* handleRead = static_cast<HandleRead*>(read);
    if (Loader* loader = Loader::getInstance()) {
        loader->release(handleRead->handle());
    }
    delete handleRead;
}
