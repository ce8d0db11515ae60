// The swap chain of the recording backend: the window is the backend's
// pretend client area; presenting shows nothing.
#pragma once

#include "host/gpu/SwapChain.h"

namespace host {

class RecordingBackend;

class RecordingSwapChain final : public SwapChain {
public:
    RecordingSwapChain(RecordingBackend& backend, Device* device, const SwapChainDesc& desc);

    HResult initialize();
    HResult readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) override;

protected:
    HResult doPresent(uint32_t syncInterval) override;
    HResult doResizeTarget(const ModeDesc& mode) override;
    HResult doSetFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;
    void clientSize(uint32_t& width, uint32_t& height) const override;

private:
    ~RecordingSwapChain() override = default;

    RecordingBackend& backend_;
};

} // namespace host
