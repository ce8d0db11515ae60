// The size rules of the texture formats a decoded image can be stored in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/gpu/GpuTypes.h"

using DxgiFormat = host::Format;

// Bits of one pixel of the formats a decode produces (and their sRGB
// forms); 0 for any other format, which our decoder never makes.
uint32_t bitsPerPixel(DxgiFormat format);

// The sRGB form of the 8-bit four-channel and block-compressed formats;
// every other format is returned unchanged and stays linear.
DxgiFormat makeSrgbFormat(DxgiFormat format);

// Row pitch = (bits per pixel x width + 7) / 8, slice pitch = row x height,
// in 64 bits. False when the format has no known size or a pitch does not
// fit a size_t.
bool computePitch(DxgiFormat format, uint32_t width, uint32_t height, size_t& rowPitch,
                  size_t& slicePitch);

// The number of mip levels of a width x height texture: 0 asks for the full
// chain (one more than the halvings of the larger side down to 1). False
// for a count above the full chain.
bool countMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels);
