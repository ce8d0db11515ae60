// A hidden window of the real desktop (host/os's SDL window, made for
// OpenGL), for the pixel tests. Without a display (no X server) ok() is false
// and the test should skip with why().
#pragma once

#include "host/gpu/SwapChain.h"
#include "host/os/SdlWindowSystem.h"
#include "host/os/Window.h"

#include <memory>

#include <cstdint>
#include <string>
#include <vector>

class SdlTestWindow {
public:
    SdlTestWindow(uint32_t width, uint32_t height);
    ~SdlTestWindow();
    SdlTestWindow(const SdlTestWindow&) = delete;
    SdlTestWindow& operator=(const SdlTestWindow&) = delete;

    bool ok() const { return window_ != nullptr; }
    const std::string& why() const { return why_; }
    // The SDL_Window*, as a swap chain takes it.
    void* nativeHandle() const { return window_ ? window_->nativeHandle() : nullptr; }

private:
    host::SdlWindowSystem system_;
    std::unique_ptr<host::Window> window_;
    std::string why_;
};

// A read-back back buffer: top-down rows, one 0xAABBGGRR word per pixel.
struct Pixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> data;

    uint32_t at(uint32_t x, uint32_t y) const { return data[size_t{y} * width + x]; }
    // Pixels of that value inside [x0, x1) x [y0, y1).
    uint32_t count(uint32_t value, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) const;
    uint32_t count(uint32_t value) const { return count(value, 0, 0, width, height); }
};

constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// One channel of a pixel: 0 red, 1 green, 2 blue, 3 alpha.
constexpr uint32_t channel(uint32_t pixel, int index)
{
    return (pixel >> (8 * index)) & 0xFF;
}

Pixels readPixels(host::SwapChain& swapChain);
