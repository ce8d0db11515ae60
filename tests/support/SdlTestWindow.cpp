#include "SdlTestWindow.h"

#include <SDL.h>

#include <cstring>

SdlTestWindow::SdlTestWindow(uint32_t width, uint32_t height)
{
    // Video stays up for the rest of the process: quitting it unloads the GL
    // driver, whose allocations the leak checker then cannot attribute.
    static const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoUp) {
        why_ = std::string("no display: ") + SDL_GetError();
        return;
    }
    SDL_Window* window = SDL_CreateWindow("QUARNDELVE test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          static_cast<int>(width), static_cast<int>(height),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        why_ = std::string("no OpenGL window: ") + SDL_GetError();
        return;
    }
    window_ = window;
}

SdlTestWindow::~SdlTestWindow()
{
    if (window_ != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

uint32_t Pixels::count(uint32_t value, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const
{
    uint32_t n = 0;
    for (uint32_t y = y0; y < y1 && y < height; ++y) {
        for (uint32_t x = x0; x < x1 && x < width; ++x) n += at(x, y) == value ? 1 : 0;
    }
    return n;
}

Pixels readPixels(host::SwapChain& swapChain)
{
    Pixels pixels;
    std::vector<uint8_t> bytes;
    if (host::failed(swapChain.readBackBuffer(bytes, pixels.width, pixels.height))) return pixels;
    pixels.data.resize(bytes.size() / 4);
    std::memcpy(pixels.data.data(), bytes.data(), pixels.data.size() * 4);
    return pixels;
}
