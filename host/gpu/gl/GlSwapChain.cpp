/*
 * Shows the back buffer in an SDL window and reads it back to memory, both through one read
 * framebuffer that bindForReading fills. Presenting copies the image to the window's default
 * framebuffer and then swaps. That changes the draw framebuffer binding behind the device's back,
 * so the device has to be told, or later draws could land in the window.
 */
#include "host/gpu/gl/GlSwapChain.h"

#include "host/gpu/gl/GlDevice.h"

#include <SDL.h>

#include <cstring>

namespace host {

namespace {

SDL_Window* sdlWindow(const GlDevice& device)
{
    return static_cast<SDL_Window*>(device.window());
}

} // namespace

GlSwapChain::GlSwapChain(GlDevice* device, const SwapChainDesc& desc) : SwapChain(device, desc), gl_(*device)
{
    glGenFramebuffers(1, &readFramebuffer_);
}

GlSwapChain::~GlSwapChain()
{
    // A framebuffer name belongs to its context; with a newer device live, the same number may
    // name one of that device's objects.
    if (GlDevice::live() == &gl_) glDeleteFramebuffers(1, &readFramebuffer_);
}

HResult GlSwapChain::initialize()
{
    if (!desc_.windowed) {
        HResult hr = doSetFullscreen(true);
        if (failed(hr)) return hr;
    }
    return createInitialBuffer();
}

bool GlSwapChain::bindForReading()
{
    const Texture2D* buffer = backBuffer();
    if (!gl_.owns(buffer)) return false;
    // Attached every time: a resized back buffer may reuse the old GL name.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, buffer->backend().name, 0, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

HResult GlSwapChain::doPresent(uint32_t syncInterval)
{
    const int interval = syncInterval > 0 ? 1 : 0;
    // swapInterval_ starts at -1, so the first present sets the interval and later ones only on a
    // change. Sync intervals above 1 count as 1.
    if (interval != swapInterval_) {
        SDL_GL_SetSwapInterval(interval);  // a display that cannot sync just does not
        swapInterval_ = interval;
    }
    if (!bindForReading()) return DXGI_ERROR_DEVICE_REMOVED;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdlWindow(gl_), &width, &height);
    const auto& buffer = backBuffer()->desc();
    const auto sourceWidth = static_cast<GLint>(buffer.width);
    const auto sourceHeight = static_cast<GLint>(buffer.height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.forgetFramebufferBinding();
    // A scissor left on would cut the blit.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool sameSize = width == sourceWidth && height == sourceHeight;
    // Both images start with their bottom row, so no flip is needed. Equal sizes copy pixel for
    // pixel; 1280x720 onto 1920x1080 is filtered.
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    SDL_GL_SwapWindow(sdlWindow(gl_));
    return S_OK;
}

HResult GlSwapChain::readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height)
{
    rgba.clear();
    width = 0;
    height = 0;
    if (!bindForReading()) return DXGI_ERROR_DEVICE_REMOVED;
    width = backBuffer()->desc().width;
    height = backBuffer()->desc().height;
    const size_t rowBytes = size_t{width} * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    // The row copy below steps by exactly rowBytes, so GL must not pad the rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    rgba.resize(bottomUp.size());
    for (uint32_t row = 0; row < height; ++row) {
        // Puts the top row first: with height 3, output row 0 comes from GL row 2.
        std::memcpy(rgba.data() + size_t{row} * rowBytes, bottomUp.data() + size_t{height - 1 - row} * rowBytes,
                    rowBytes);
    }
    return S_OK;
}

HResult GlSwapChain::doResizeTarget(const ModeDesc& mode)
{
    // Full screen covers the desktop and stretches the back buffer onto it.
    if (!isFullscreen() && mode.width > 0 && mode.height > 0) {
        SDL_SetWindowSize(sdlWindow(gl_), static_cast<int>(mode.width), static_cast<int>(mode.height));
    }
    return S_OK;
}

HResult GlSwapChain::doSetFullscreen(bool fullscreen)
{
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    return SDL_SetWindowFullscreen(sdlWindow(gl_), flags) == 0 ? S_OK : DXGI_ERROR_NOT_CURRENTLY_AVAILABLE;
}

bool GlSwapChain::isFullscreen() const
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also sees
    // the mode doSetFullscreen sets.
    return (SDL_GetWindowFlags(sdlWindow(gl_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlSwapChain::clientSize(uint32_t& width, uint32_t& height) const
{
    int w = 0, h = 0;
    // This is in pixels, which can differ from window units on a high-density display, and is the
    // size doPresent blits to.
    SDL_GL_GetDrawableSize(sdlWindow(gl_), &w, &h);
    width = w > 0 ? static_cast<uint32_t>(w) : 0;
    height = h > 0 ? static_cast<uint32_t>(h) : 0;
}

} // namespace host
