/*
 * Opens a hidden window for pixel tests, and turns a swap chain's back buffer into pixel words
 * that can be counted by colour.
 */
#include "SdlTestWindow.h"

#include <SDL.h>

#include <cstring>

SdlTestWindow::SdlTestWindow(uint32_t width, uint32_t height)
{
    host::WindowDesc desc;
    desc.title = "QUARNDELVE test";
    desc.clientWidth = static_cast<int32_t>(width);
    desc.clientHeight = static_cast<int32_t>(height);
    desc.visible = false;
    window_ = system_.createWindow(desc);
    if (!window_) why_ = std::string("no OpenGL window: ") + SDL_GetError();
}

SdlTestWindow::~SdlTestWindow() = default;

uint32_t Pixels::count(uint32_t value, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const
{
    uint32_t n = 0;
    // Bounds past the image are clipped, so a large x1 or y1 is fine.
    for (uint32_t y = y0; y < y1 && y < height; ++y) {
        for (uint32_t x = x0; x < x1 && x < width; ++x) n += at(x, y) == value ? 1 : 0;
    }
    return n;
}

Pixels readPixels(host::SwapChain& swapChain)
{
    Pixels pixels;
    std::vector<uint8_t> bytes;
    // On failure data stays empty, so callers check it before using at().
    if (host::failed(swapChain.readBackBuffer(bytes, pixels.width, pixels.height))) return pixels;
    pixels.data.resize(bytes.size() / 4);
    // Bytes R, G, B, A become 0xAABBGGRR on a little-endian machine.
    std::memcpy(pixels.data.data(), bytes.data(), pixels.data.size() * 4);
    return pixels;
}
