#include "tools/imagekit/PngWriter.h"

#include "tools/imagekit/OutputFile.h"

#include <png.h>

namespace imagekit {
namespace {

void appendToVector(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}
void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

struct WriteJob {
    png_uint_32 width;
    png_uint_32 height;
    png_bytepp rows;
};

void writeStep(png_structp png, png_infop info, const WriteJob* job)
{
    png_set_IHDR(png, info, job->width, job->height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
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

std::vector<uint8_t> encodePng(const Canvas& canvas)
{
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        return {};
    }
    std::vector<png_bytep> rows(static_cast<size_t>(canvas.height()));
    const size_t stride = static_cast<size_t>(canvas.width()) * 4;
    // libpng takes non-const rows but only reads them when writing.
    auto* first = const_cast<uint8_t*>(canvas.bytes().data());
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = first + y * stride;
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
        const WriteJob job{static_cast<png_uint_32>(canvas.width()),
                           static_cast<png_uint_32>(canvas.height()), rows.data()};
        ok = runGuarded(png, info, &job);
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return ok ? out : std::vector<uint8_t>{};
}

bool savePng(const std::string& path, const Canvas& canvas)
{
    const std::vector<uint8_t> bytes = encodePng(canvas);
    return !bytes.empty() && writeOutputFile(path, bytes);
}

} // namespace imagekit
