// The swap chain of the GL backend. Back buffer 0 is a texture the draws
// render into; present blits it, scaled, to the window and swaps.
#pragma once

#include "host/gpu/SwapChain.h"
#include "host/gpu/gl/GlCalls.h"

namespace host {

class GlDevice;

class GlSwapChain final : public SwapChain {
public:
    GlSwapChain(GlDevice* device, const SwapChainDesc& desc);

    HResult initialize();
    HResult readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) override;

protected:
    HResult doPresent(uint32_t syncInterval) override;
    HResult doResizeTarget(const ModeDesc& mode) override;
    HResult doSetFullscreen(bool fullscreen) override;
    bool isFullscreen() const override;
    void clientSize(uint32_t& width, uint32_t& height) const override;

private:
    ~GlSwapChain() override;

    // Binds the back buffer as the read framebuffer.
    bool bindForReading();

    GlDevice& gl_;
    GLuint readFramebuffer_ = 0;
    int swapInterval_ = -1;
};

} // namespace host
