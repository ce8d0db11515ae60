// The swap chain of one window: its back buffer 0, present, resizing and the
// full-screen switch.
#pragma once

#include "host/gpu/Device.h"
#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"
#include "host/gpu/Texture2D.h"

#include <cstdint>
#include <vector>

namespace host {

class Output;

class SwapChain : public GpuObject {
public:
    // Buffer 0 only.
    HResult getBuffer(uint32_t index, Texture2D** texture);
    HResult getDesc(SwapChainDesc* desc);
    HResult present(uint32_t syncInterval, uint32_t flags);
    // Resizes the window's client area (in a window) to the mode's size.
    HResult resizeTarget(const ModeDesc* mode);
    // A zero size takes the window's client size, Format::Unknown keeps the
    // format. Fails with DXGI_ERROR_INVALID_CALL while anything still holds
    // the old back buffer (a view, a getBuffer reference).
    HResult resizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, Format format, uint32_t flags);
    HResult setFullscreenState(bool fullscreen, Output* target);
    HResult getFullscreenState(bool* fullscreen, Output** target);

    // For tests: the back buffer as top-down rows of RGBA bytes.
    virtual HResult readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) = 0;

protected:
    SwapChain(Device* device, const SwapChainDesc& desc);
    ~SwapChain() override;

    // Makes the first back buffer; backends call it once they are ready.
    HResult createInitialBuffer();
    Texture2D* backBuffer() const { return backBuffer_.get(); }
    Device* device() const { return device_.get(); }

    virtual HResult doPresent(uint32_t syncInterval) = 0;
    virtual HResult doResizeTarget(const ModeDesc& mode) = 0;
    virtual HResult doSetFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() const = 0;
    virtual void clientSize(uint32_t& width, uint32_t& height) const = 0;

    SwapChainDesc desc_;

private:
    // Replaces back buffer 0; the description follows on success.
    HResult makeBackBuffer(uint32_t width, uint32_t height, Format format);
    HResult injected(GpuCall call) const;
    void note(GpuCall call, HResult hr, uint64_t a = 0, uint64_t b = 0, uint64_t c = 0) const;

    Ref<Device> device_;
    Ref<Texture2D> backBuffer_;
};

} // namespace host
