/*
 * Tabulates small PNG images together with what reading them should give. Each case pairs a PNG
 * description, put together by the helpers, with a first pixel format and its bytes, a second
 * format and its bytes after conversion, and two texture format numbers, plain and sRGB. The table
 * covers palette, gray and colour images at several bit depths, with and without transparency.
 */
#include "tests/support/PngCases.h"

namespace fixture {
namespace {

using host::WicPixelFormat;
using Bytes = std::vector<uint8_t>;

// Samples are packed as PNG stores them, the leftmost pixel in the highest bits: at 1 bit and
// width 3, 0xA0 holds 1, 0, 1. Samples of 16 bits come high byte first. Fields not set here keep
// the defaults of PngSpec.
PngSpec spec(uint32_t width, int colorType, int bitDepth, Bytes samples)
{
    PngSpec s;
    s.width = width;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.samples = std::move(samples);
    return s;
}

// The palette is a run of red, green, blue triples. The alpha list may be shorter than the
// palette, and entries past its end are opaque: {0, 50} over four colours leaves entries 2 and 3
// at 255.
PngSpec withPalette(PngSpec s, Bytes palette, Bytes alpha = {})
{
    s.palette = std::move(palette);
    s.paletteAlpha = std::move(alpha);
    return s;
}

// Takes one value for a gray image and three for a colour one, each at the image's own sample
// depth, so a 16-bit gray uses 0x1234 and a 2-bit one uses 1.
PngSpec withTrns(PngSpec s, std::vector<uint16_t> color)
{
    s.trnsColor = std::move(color);
    return s;
}

// Entry i is (i, 2i, 3i), so a converted pixel tells which index it came from: 10 gives (10, 20,
// 30). The largest value, 45, fits a byte.
Bytes rampPalette()
{
    Bytes p;
    for (uint8_t i = 0; i < 16; ++i) {
        p.insert(p.end(), {i, uint8_t(2 * i), uint8_t(3 * i)});
    }
    return p;
}

// These are DXGI_FORMAT values. Where a case has no separate sRGB format, as with R8, R16 and
// R16G16B16A16, it repeats the plain number.
constexpr uint32_t kR8G8B8A8 = 28, kR8G8B8A8Srgb = 29, kB8G8R8A8 = 87, kB8G8R8A8Srgb = 91;
constexpr uint32_t kR16G16B16A16 = 11, kR16 = 56, kR8 = 61;

} // namespace

const std::vector<PngCase>& pngCases()
{
    using F = WicPixelFormat;
    // Expected bytes follow from the samples. Low-depth grays are stretched to the full range:
    // 0x1B at 2 bits is 0, 1, 2, 3, and times 85 gives 0, 85, 170, 255; at 4 bits the factor is
    // 17, so 3 becomes 0x33. Samples of 16 bits come out low byte first, 0x1234 as 0x34, 0x12. A
    // pixel equal to the transparent colour keeps its colour and gets alpha 0: 0x10 at 2 bits is
    // 0, 1, and with transparent value 1 the second pixel is 85, 85, 85, 0.
    static const std::vector<PngCase> cases = {
        {"palette8", withPalette(spec(2, 3, 8, {1, 0}), {10, 20, 30, 40, 50, 60}),
         F::Format8bppIndexed, {1, 0},
         F::Format32bppRGBA, {40, 50, 60, 255, 10, 20, 30, 255}, kR8G8B8A8, kR8G8B8A8Srgb},
        {"palette8_trns", withPalette(spec(2, 3, 8, {1, 0}), {10, 20, 30, 40, 50, 60}, {128}),
         F::Format8bppIndexed, {1, 0},
         F::Format32bppRGBA, {40, 50, 60, 255, 10, 20, 30, 128}, kR8G8B8A8, kR8G8B8A8Srgb},
        {"palette1", withPalette(spec(3, 3, 1, {0xA0}), {0, 0, 0, 255, 255, 255}),
         F::Format1bppIndexed, {0xA0},
         F::Format32bppRGBA, {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}, kR8G8B8A8, kR8G8B8A8Srgb},
        {"palette2_trns", withPalette(spec(3, 3, 2, {0xD8}), {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}, {0, 50}),
         F::Format2bppIndexed, {0xD8},
         F::Format32bppRGBA, {3, 3, 3, 255, 1, 1, 1, 50, 2, 2, 2, 255}, kR8G8B8A8, kR8G8B8A8Srgb},
        {"palette4", withPalette(spec(2, 3, 4, {0xA1}), rampPalette()),
         F::Format4bppIndexed, {0xA1},
         F::Format32bppRGBA, {10, 20, 30, 255, 1, 2, 3, 255}, kR8G8B8A8, kR8G8B8A8Srgb},
        {"gray1", spec(3, 0, 1, {0xA0}),
         F::FormatBlackWhite, {0xA0}, F::Format8bppGray, {255, 0, 255}, kR8, kR8},
        {"gray2", spec(4, 0, 2, {0x1B}),
         F::Format2bppGray, {0x1B}, F::Format8bppGray, {0, 85, 170, 255}, kR8, kR8},
        {"gray4", spec(2, 0, 4, {0x3F}),
         F::Format4bppGray, {0x3F}, F::Format8bppGray, {0x33, 0xFF}, kR8, kR8},
        {"gray8", spec(2, 0, 8, {7, 200}),
         F::Format8bppGray, {7, 200}, F::Format8bppGray, {7, 200}, kR8, kR8},
        {"gray16", spec(2, 0, 16, {0x12, 0x34, 0xAB, 0xCD}),
         F::Format16bppGray, {0x34, 0x12, 0xCD, 0xAB},
         F::Format16bppGray, {0x34, 0x12, 0xCD, 0xAB}, kR16, kR16},
        {"rgb8", spec(2, 2, 8, {1, 2, 3, 4, 5, 6}),
         F::Format24bppBGR, {3, 2, 1, 6, 5, 4},
         F::Format32bppRGBA, {1, 2, 3, 255, 4, 5, 6, 255}, kR8G8B8A8, kR8G8B8A8Srgb},
        {"rgba8", spec(1, 6, 8, {1, 2, 3, 4}),
         F::Format32bppBGRA, {3, 2, 1, 4}, F::Format32bppBGRA, {3, 2, 1, 4}, kB8G8R8A8, kB8G8R8A8Srgb},
        {"gray_alpha8", spec(1, 4, 8, {9, 100}),
         F::Format32bppBGRA, {9, 9, 9, 100}, F::Format32bppBGRA, {9, 9, 9, 100}, kB8G8R8A8, kB8G8R8A8Srgb},
        {"rgb16", spec(1, 2, 16, {1, 2, 3, 4, 5, 6}),
         F::Format48bppRGB, {2, 1, 4, 3, 6, 5},
         F::Format64bppRGBA, {2, 1, 4, 3, 6, 5, 0xFF, 0xFF}, kR16G16B16A16, kR16G16B16A16},
        {"rgba16", spec(1, 6, 16, {1, 2, 3, 4, 5, 6, 7, 8}),
         F::Format64bppRGBA, {2, 1, 4, 3, 6, 5, 8, 7},
         F::Format64bppRGBA, {2, 1, 4, 3, 6, 5, 8, 7}, kR16G16B16A16, kR16G16B16A16},
        {"gray_alpha16", spec(1, 4, 16, {0x11, 0x22, 0x33, 0x44}),
         F::Format64bppRGBA, {0x22, 0x11, 0x22, 0x11, 0x22, 0x11, 0x44, 0x33},
         F::Format64bppRGBA, {0x22, 0x11, 0x22, 0x11, 0x22, 0x11, 0x44, 0x33}, kR16G16B16A16, kR16G16B16A16},
        {"gray8_trns", withTrns(spec(2, 0, 8, {7, 200}), {7}),
         F::Format32bppBGRA, {7, 7, 7, 0, 200, 200, 200, 255},
         F::Format32bppBGRA, {7, 7, 7, 0, 200, 200, 200, 255}, kB8G8R8A8, kB8G8R8A8Srgb},
        {"gray2_trns", withTrns(spec(2, 0, 2, {0x10}), {1}),
         F::Format32bppBGRA, {0, 0, 0, 255, 85, 85, 85, 0},
         F::Format32bppBGRA, {0, 0, 0, 255, 85, 85, 85, 0}, kB8G8R8A8, kB8G8R8A8Srgb},
        {"rgb8_trns", withTrns(spec(2, 2, 8, {1, 2, 3, 4, 5, 6}), {4, 5, 6}),
         F::Format32bppBGRA, {3, 2, 1, 255, 6, 5, 4, 0},
         F::Format32bppBGRA, {3, 2, 1, 255, 6, 5, 4, 0}, kB8G8R8A8, kB8G8R8A8Srgb},
        {"gray16_trns", withTrns(spec(2, 0, 16, {0x12, 0x34, 0xAB, 0xCD}), {0x1234}),
         F::Format64bppRGBA, {0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0, 0, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0xFF, 0xFF},
         F::Format64bppRGBA, {0x34, 0x12, 0x34, 0x12, 0x34, 0x12, 0, 0, 0xCD, 0xAB, 0xCD, 0xAB, 0xCD, 0xAB, 0xFF, 0xFF},
         kR16G16B16A16, kR16G16B16A16},
        {"rgb16_trns", withTrns(spec(2, 2, 16, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0}), {0x0102, 0x0304, 0x0506}),
         F::Format64bppRGBA, {2, 1, 4, 3, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
         F::Format64bppRGBA, {2, 1, 4, 3, 6, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
         kR16G16B16A16, kR16G16B16A16},
    };
    // The table is built on the first call and lives until the program ends, so the reference
    // stays valid for callers.
    return cases;
}

} // namespace fixture
