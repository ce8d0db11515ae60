// The layout rules of the texture formats a decoded image is stored in. The
// formats' sizes come from the host's one table (host::bitsPerPixel).
#pragma once

#include "host/gpu/GpuTypes.h"

#include <cstddef>
#include <cstdint>

// The sRGB form of the 8-bit four-channel and block-compressed formats;
// every other format is returned unchanged and stays linear.
host::Format makeSrgbFormat(host::Format format);

// Row pitch = (bits per pixel x width + 7) / 8, slice pitch = row x height,
// in 64 bits. False when the format has no known size, is block-compressed
// (a decode never makes one, so no block layout is kept), or a pitch does
// not fit a size_t.
bool computePitch(host::Format format, uint32_t width, uint32_t height, size_t& rowPitch, size_t& slicePitch);

// The number of mip levels of a width x height texture: 0 asks for the full
// chain (one more than the halvings of the larger side down to 1). False
// for a count above the full chain.
bool countMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels);
