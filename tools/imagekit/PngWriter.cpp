/*
 * Encodes an image in memory through libpng and optionally saves the result. The canvas overload
 * fills a PngImage and passes it to the general encodePng, which checks the sample size, builds
 * row pointers and runs writeStep under runGuarded. libpng reports a fatal error by jumping back
 * into runGuarded, so the steps that can fail sit below that one frame, while the vectors and
 * libpng structs belong to encodePng above it and are released there.
 */
#include "tools/imagekit/PngWriter.h"

#include "tools/imagekit/OutputFile.h"

#include <png.h>

#include <algorithm>

namespace imagekit {
namespace {

void appendToVector(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}
// libpng requires an error handler not to return; the jump lands in runGuarded, which then returns
// false.
void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

// Borrowed pointers only, so nothing needs destroying when an error jumps out of writeStep;
// encodePng owns what they point to.
struct WriteJob {
    const PngImage* image;
    png_bytepp rows;
};

// The header must be set first, and the palette before its transparency; png_write_info then emits
// these chunks ahead of the pixel data.
void writeStep(png_structp png, png_infop info, const WriteJob* job)
{
    const PngImage& s = *job->image;
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (s.compressionLevel >= 0) {
        png_set_compression_level(png, s.compressionLevel);
    }
    if (!s.palette.empty()) {
        png_color colors[256];
        // PNG allows at most 256 palette entries, which also bounds the array; an incomplete last
        // triple is dropped, so 8 bytes give 2 colours.
        const int count = static_cast<int>(std::min<size_t>(s.palette.size() / 3, 256));
        for (int i = 0; i < count; ++i) {
            colors[i] = png_color{s.palette[3 * i], s.palette[3 * i + 1], s.palette[3 * i + 2]};
        }
        png_set_PLTE(png, info, colors, count);
    }
    if (!s.paletteAlpha.empty()) {
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    }
    if (s.trnsColor) {
        png_color_16 color{};
        const auto& v = *s.trnsColor;
        if (v.size() == 1) {
            color.gray = v[0];
        } else if (v.size() >= 3) {
            color.red = v[0];
            color.green = v[1];
            color.blue = v[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &color);
    }
    if (s.srgbIntent) {
        png_set_sRGB(png, info, *s.srgbIntent);
    }
    png_write_info(png, info);
    // Takes the full image even when interlaced: libpng makes the Adam7 passes itself.
    png_write_image(png, job->rows);
    png_write_end(png, info);
}

// The only setjmp of the writer; the step creates no C++ objects.
bool runGuarded(png_structp png, png_infop info, const WriteJob* job)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    writeStep(png, info, job);
    return true;
}

} // namespace

std::vector<uint8_t> encodePng(const PngImage& image)
{
    const int channels = image.colorType == 2 ? 3 : image.colorType == 4 ? 2 : image.colorType == 6 ? 4 : 1;
    // Rows are padded to whole bytes: 10 one-bit gray pixels need (10 + 7) / 8 = 2 bytes, and 3
    // RGB pixels of 8 bits need (72 + 7) / 8 = 9.
    const size_t rowBytes = (size_t{image.width} * channels * image.bitDepth + 7) / 8;
    if (image.samples.size() != rowBytes * image.height) {
        return {};
    }
    std::vector<png_bytep> rows(image.height);
    // libpng takes non-const rows but only reads them when writing.
    auto* first = const_cast<uint8_t*>(image.samples.data());
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = first + y * rowBytes;
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (png == nullptr) {
        return {};
    }
    png_infop info = png_create_info_struct(png);
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &out, appendToVector, flushNothing);
        const WriteJob job{&image, rows.data()};
        ok = runGuarded(png, info, &job);
    }
    // Reached after success and failure alike, since the error jump ends in runGuarded; the info
    // pointer is passed only if it was created.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // After an error, out may hold the start of a file, so it is dropped.
    return ok ? out : std::vector<uint8_t>{};
}

std::vector<uint8_t> encodePng(const Canvas& canvas)
{
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        return {};
    }
    PngImage image;
    image.width = static_cast<uint32_t>(canvas.width());
    image.height = static_cast<uint32_t>(canvas.height());
    image.samples = canvas.bytes();
    image.compressionLevel = 9;
    return encodePng(image);
}

bool savePng(const std::string& path, const Canvas& canvas)
{
    const std::vector<uint8_t> bytes = encodePng(canvas);
    return !bytes.empty() && writeOutputFile(path, bytes);
}

} // namespace imagekit
