/*
 * Plays the window and presentation side of a swap chain, keeping fullscreen state and client size
 * in the backend. That state is therefore shared by all chains of one backend and can also be
 * changed from outside the chain.
 */
#include "host/gpu/recording/RecordingSwapChain.h"

#include "host/gpu/recording/RecordingBackend.h"

namespace host {

RecordingSwapChain::RecordingSwapChain(RecordingBackend& backend, Device* device, const SwapChainDesc& desc)
    : SwapChain(device, desc), backend_(backend)
{
}

// Separate from the constructor so that a failure to create the buffer can be returned to
// createDeviceAndSwapChain.
HResult RecordingSwapChain::initialize()
{
    backend_.setFullscreen(!desc_.windowed);
    return createInitialBuffer();
}

HResult RecordingSwapChain::readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height)
{
    rgba.clear();
    width = 0;
    height = 0;
    return E_NOTIMPL;  // nothing is drawn
}

HResult RecordingSwapChain::doPresent(uint32_t)
{
    return S_OK;
}

// Only a windowed target changes the client area; in fullscreen the request succeeds and the size
// stays as it was.
HResult RecordingSwapChain::doResizeTarget(const ModeDesc& mode)
{
    if (!backend_.fullscreen()) backend_.setClientSize(mode.width, mode.height);
    return S_OK;
}

HResult RecordingSwapChain::doSetFullscreen(bool fullscreen)
{
    backend_.setFullscreen(fullscreen);
    return S_OK;
}

bool RecordingSwapChain::isFullscreen() const
{
    return backend_.fullscreen();
}

void RecordingSwapChain::clientSize(uint32_t& width, uint32_t& height) const
{
    backend_.clientSize(width, height);
}

} // namespace host
