#include "tests/support/PngFixture.h"

#include <png.h>

#include <cstring>

namespace fixture {
namespace {

void appendToVector(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

struct WriteJob {
    const PngSpec* spec;
    png_bytepp rows;
};

void writeStep(png_structp png, png_infop info, WriteJob* job)
{
    const PngSpec& s = *job->spec;
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) {
        png_color colors[256];
        const int count = static_cast<int>(s.palette.size() / 3);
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
        } else {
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
    png_write_image(png, job->rows);
    png_write_end(png, info);
}

bool runWrite(png_structp png, png_infop info, WriteJob* job)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    writeStep(png, info, job);
    return true;
}

} // namespace

std::vector<uint8_t> encodePng(const PngSpec& spec)
{
    const int channels = spec.colorType == 2 ? 3 : spec.colorType == 4 ? 2 : spec.colorType == 6 ? 4 : 1;
    const size_t rowBytes = (size_t{spec.width} * channels * spec.bitDepth + 7) / 8;
    if (spec.samples.size() != rowBytes * spec.height) {
        return {};
    }
    std::vector<uint8_t> samples = spec.samples;
    std::vector<png_bytep> rows(spec.height);
    for (uint32_t y = 0; y < spec.height; ++y) {
        rows[y] = samples.data() + y * rowBytes;
    }
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    WriteJob job{&spec, rows.data()};
    const bool ok = runWrite(png, info, &job);
    png_destroy_write_struct(&png, &info);
    return ok ? out : std::vector<uint8_t>{};
}

size_t findChunk(const std::vector<uint8_t>& png, const char* type)
{
    size_t position = 8;
    while (position + 12 <= png.size()) {
        const uint32_t length = (uint32_t{png[position]} << 24) | (uint32_t{png[position + 1]} << 16) |
                                (uint32_t{png[position + 2]} << 8) | png[position + 3];
        if (std::memcmp(png.data() + position + 4, type, 4) == 0) {
            return position;
        }
        position += 12 + size_t{length};
    }
    return std::string::npos;
}

} // namespace fixture
