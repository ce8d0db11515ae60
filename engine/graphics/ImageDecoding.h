// PNG bytes to pixels: picks the texture format a file's pixels are stored
// in (converting pixel formats that have no texture equivalent, and taking
// the sRGB form when the file says it is sRGB) and decodes the first frame.
// Main thread only.
#pragma once

#include "engine/graphics/DecodedImage.h"

#include "host/imaging/ImagingFactory.h"

#include <cstddef>
#include <cstdint>

// The process-wide imaging factory, made on first use and kept for the run.
host::ImagingFactory* getImagingFactory();
// True when the factory in use offers the version-2 formats.
bool isImagingFactoryVersion2();

// The texture format of a WIC pixel format; `target` becomes the format to
// convert to first, or None. UNKNOWN when nothing fits.
host::Format determineImageFormat(host::WicPixelFormat format, uint32_t flags,
                                host::WicPixelFormat& target);

// Size, format and sRGB of the frame into `metadata`; the conversion the
// pixels need into `target`.
host::HResult decodeImageMetadata(uint32_t flags, const host::BitmapDecoder* decoder,
                                  const host::BitmapFrameDecode* frame, ImageMetadata& metadata,
                                  host::WicPixelFormat& target);

// The frame's pixels into a freshly initialised image, converted first when
// `target` is not None.
host::HResult decodeSingleFrame(uint32_t flags, const ImageMetadata& metadata,
                                host::WicPixelFormat target, const host::BitmapFrameDecode* frame,
                                DecodedImage& image);

// E_INVALIDARG for null or empty bytes; otherwise S_OK or the first
// failure, with the image left empty. The metadata is written on success.
host::HResult loadImageFromMemory(const uint8_t* bytes, size_t size, uint32_t flags,
                                  ImageMetadata* metadata, DecodedImage& image);
