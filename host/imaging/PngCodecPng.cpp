// PNG decoding on libpng's classic interface, reading from memory. libpng
// reports errors by longjmp, so every libpng call runs inside runGuarded, the
// one function with a setjmp, and the steps it runs create no C++ objects.
#include "host/imaging/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace host {
namespace {

constexpr size_t kSignatureSize = 8;

// PNG stores integers high byte first, so 00 00 01 02 reads as 258. Each byte is widened before
// the shift, because a promoted uint8_t of 0x80 or more would shift into the sign bit of an int.
uint32_t readBigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

struct MemoryCursor {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromCursor(png_structp png, png_bytep out, size_t length)
{
    auto* cursor = static_cast<MemoryCursor*>(png_get_io_ptr(png));
    // Comparing with what is left, instead of adding length to position, cannot wrap for a huge
    // length. png_error jumps back to runGuarded and does not return, so the copy runs only when
    // all the bytes are there.
    if (length > cursor->size - cursor->position) {
        png_error(png, "truncated");
    }
    std::memcpy(out, cursor->data + cursor->position, length);
    cursor->position += length;
}

// libpng requires an error handler that never returns. The 1 is what setjmp then yields in
// runGuarded, telling an error from the first, zero return; the message text is dropped.
void onPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

using PngStep = void (*)(png_structp png, png_infop info, void* context);

// The only setjmp of the decoder. False when libpng raised an error.
bool runGuarded(png_structp png, png_infop info, PngStep step, void* context)
{
    // The jump lands here while this frame is still active. It skips the rest of the step,
    // destructors included.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    step(png, info, context);
    return true;
}

// One libpng read over a memory cursor; the structures are freed on every path.
class PngRead {
public:
    // libpng keeps the address of cursor_, so the object must stay where it is; a copy would share
    // the old cursor and free the structures twice. If either allocation fails, info_ stays null
    // and ready() is false; run() must not be called then.
    PngRead(const PngSource& source, uint32_t maxSide) : cursor_{source.bytes, source.size, 0}
    {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
        if (png_ != nullptr) {
            info_ = png_create_info_struct(png_);
        }
        if (info_ != nullptr) {
            png_set_read_fn(png_, &cursor_, readFromCursor);
            png_set_user_limits(png_, maxSide, maxSide);
            // Only sRGB of the optional chunks matters here. Skipping the rest keeps
            // their claimed lengths away from the allocator (an sPLT could ask for 2 GiB).
            static constexpr png_byte kSrgb[] = {'s', 'R', 'G', 'B', '\0'};
            // A count of -1 covers unknown chunks and the optional ones libpng knows, but not
            // tRNS, which the alpha transformations need. The order matters: the second call makes
            // an exception to the first.
            png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
            png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_AS_DEFAULT, kSrgb, 1);
            if (source.ignoreChecksums) {
                png_set_crc_action(png_, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
                png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
            }
        }
    }
    ~PngRead() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;

    bool ready() const { return info_ != nullptr; }
    bool run(PngStep step, void* context) { return runGuarded(png_, info_, step, context); }

private:
    MemoryCursor cursor_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

struct HeaderStep {
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int colorType;
    bool hasTransparency;
};

void readHeaderStep(png_structp png, png_infop info, void* context)
{
    auto* step = static_cast<HeaderStep*>(context);
    // Reads up to the first IDAT, so a tRNS chunk, which must precede it, has been seen when
    // png_get_valid asks.
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &step->width, &step->height, &step->bitDepth, &step->colorType,
                 &interlace, nullptr, nullptr);
    step->hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

// The libpng transformations that turn a file into one output layout.
struct Transforms {
    bool expandPalette = false;
    bool expandGray = false;    // 1, 2 and 4-bit gray to 8 bits
    bool alphaFromTrns = false;
    bool grayToRgb = false;
    bool bgr = false;
    bool swap16 = false;        // our 16-bit samples are little-endian
    bool addAlpha = false;      // an opaque alpha after the colour
};

// Use t only when the result is true, since some cases set flags before they check the format.
// Beyond a file's native format there are just these widenings: palette to 32bppRGBA, low-bit gray
// to 8bppGray, 24bppBGR to 32bppRGBA and 48bppRGB to 64bppRGBA.
bool chooseTransforms(const PngHeader& header, WicPixelFormat format, Transforms& t)
{
    const bool gray = (header.colorType & PNG_COLOR_MASK_COLOR) == 0;
    const bool wide = header.bitDepth == 16;
    const WicPixelFormat native = header.nativeFormat;
    if (format == native) {
        switch (native) {
        case WicPixelFormat::FormatBlackWhite:
        case WicPixelFormat::Format2bppGray:
        case WicPixelFormat::Format4bppGray:
        case WicPixelFormat::Format8bppGray:
        case WicPixelFormat::Format1bppIndexed:
        case WicPixelFormat::Format2bppIndexed:
        case WicPixelFormat::Format4bppIndexed:
        case WicPixelFormat::Format8bppIndexed:
            return true;  // the file's own samples
        case WicPixelFormat::Format16bppGray:
        case WicPixelFormat::Format48bppRGB:
            t.swap16 = true;
            return true;
        case WicPixelFormat::Format24bppBGR:
            t.bgr = true;
            return true;
        case WicPixelFormat::Format32bppBGRA:
        case WicPixelFormat::Format64bppRGBA:
            // 2-bit gray with tRNS, for example, is expanded to 8 bits, gets an alpha, is tripled
            // to RGB and reordered, giving 4 bytes a pixel. An RGBA8 file needs just the
            // reordering.
            t.alphaFromTrns = header.hasTransparency;
            t.expandGray = gray && header.bitDepth < 8;
            t.grayToRgb = gray;
            t.bgr = native == WicPixelFormat::Format32bppBGRA;
            t.swap16 = wide;
            return true;
        default:
            return false;
        }
    }
    switch (native) {
    case WicPixelFormat::Format1bppIndexed:
    case WicPixelFormat::Format2bppIndexed:
    case WicPixelFormat::Format4bppIndexed:
    case WicPixelFormat::Format8bppIndexed:
        if (format != WicPixelFormat::Format32bppRGBA) {
            return false;
        }
        t.expandPalette = true;
        t.alphaFromTrns = header.hasTransparency;
        t.addAlpha = !header.hasTransparency;
        return true;
    case WicPixelFormat::FormatBlackWhite:
    case WicPixelFormat::Format2bppGray:
    case WicPixelFormat::Format4bppGray:
        t.expandGray = true;
        return format == WicPixelFormat::Format8bppGray;
    case WicPixelFormat::Format24bppBGR:
        // No bgr here: PNG already stores R, G, B, the order of the target, although the native
        // format is reversed.
        t.addAlpha = true;
        return format == WicPixelFormat::Format32bppRGBA;
    case WicPixelFormat::Format48bppRGB:
        t.addAlpha = true;
        t.swap16 = true;
        return format == WicPixelFormat::Format64bppRGBA;
    default:
        return false;
    }
}

// rows borrows the pointer table of decodePngPixels, which must outlive the run. layoutMatches is
// the result and starts false, so a run that fails early is not taken for a match.
struct PixelStep {
    Transforms transforms;
    png_bytepp rows;
    png_uint_32 width;
    png_uint_32 height;
    size_t rowBytes;
    bool layoutMatches;
};

void decodePixelsStep(png_structp png, png_infop info, void* context)
{
    auto* step = static_cast<PixelStep*>(context);
    const Transforms& t = step->transforms;
    // The header has to be read first, since the requests below depend on its colour type and
    // depth. The png_set calls merely record what is wanted; libpng applies it in its own fixed
    // order.
    png_read_info(png, info);
    if (t.expandPalette) {
        png_set_palette_to_rgb(png);
    }
    if (t.expandGray) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (t.alphaFromTrns) {
        png_set_tRNS_to_alpha(png);
    }
    if (t.grayToRgb) {
        png_set_gray_to_rgb(png);
    }
    if (t.addAlpha) {
        // For 8-bit samples libpng uses the low byte, 0xFF, so one value means opaque at either
        // depth.
        png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
    }
    if (t.bgr) {
        png_set_bgr(png);
    }
    if (t.swap16) {
        png_set_swap(png);
    }
    // Has to come before png_read_update_info, which fixes the row layout that png_get_rowbytes
    // reports. With it, png_read_image merges the passes of an interlaced file.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The caller sized the rows from our own table; decode only when libpng
    // agrees, so a disagreement can never write past a row.
    step->layoutMatches = png_get_image_width(png, info) == step->width &&
                          png_get_image_height(png, info) == step->height &&
                          png_get_rowbytes(png, info) == step->rowBytes;
    if (step->layoutMatches) {
        png_read_image(png, step->rows);
    }
}

} // namespace

bool isPngSignature(const uint8_t* bytes, size_t size)
{
    return bytes != nullptr && size >= kSignatureSize &&
           png_sig_cmp(bytes, 0, kSignatureSize) == 0;
}

// Transparency turns gray and RGB into a format with alpha, so 1-bit gray with tRNS reports
// 32bppBGRA. A palette keeps its indexed format either way; its alpha appears only when it is
// decoded as 32bppRGBA.
WicPixelFormat pngNativeFormat(uint8_t colorType, uint8_t bitDepth, bool hasTransparency)
{
    const bool wide = bitDepth == 16;
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
        if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && !wide) {
            return WicPixelFormat::None;
        }
        if (hasTransparency) {
            return wide ? WicPixelFormat::Format64bppRGBA : WicPixelFormat::Format32bppBGRA;
        }
        switch (bitDepth) {
        case 1: return WicPixelFormat::FormatBlackWhite;
        case 2: return WicPixelFormat::Format2bppGray;
        case 4: return WicPixelFormat::Format4bppGray;
        case 8: return WicPixelFormat::Format8bppGray;
        default: return WicPixelFormat::Format16bppGray;
        }
    case PNG_COLOR_TYPE_PALETTE:
        switch (bitDepth) {
        case 1: return WicPixelFormat::Format1bppIndexed;
        case 2: return WicPixelFormat::Format2bppIndexed;
        case 4: return WicPixelFormat::Format4bppIndexed;
        case 8: return WicPixelFormat::Format8bppIndexed;
        default: return WicPixelFormat::None;
        }
    case PNG_COLOR_TYPE_RGB:
        if (bitDepth != 8 && !wide) {
            return WicPixelFormat::None;
        }
        if (hasTransparency) {
            return wide ? WicPixelFormat::Format64bppRGBA : WicPixelFormat::Format32bppBGRA;
        }
        return wide ? WicPixelFormat::Format48bppRGB : WicPixelFormat::Format24bppBGR;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        if (bitDepth != 8 && !wide) {
            return WicPixelFormat::None;
        }
        return wide ? WicPixelFormat::Format64bppRGBA : WicPixelFormat::Format32bppBGRA;
    default:
        return WicPixelFormat::None;
    }
}

// Works in three stages: raw checks of signature and IHDR, libpng's own parse, then a walk over
// the chunks for sRGB. header is reset first, so a failure before libpng's parse succeeds leaves
// it at its defaults.
HResult readPngHeader(const PngSource& source, uint32_t maxSide, PngHeader& header)
{
    const uint8_t* bytes = source.bytes;
    const size_t size = source.size;
    header = PngHeader{};
    if (!isPngSignature(bytes, size)) {
        return hr::WINCODEC_ERR_COMPONENTNOTFOUND;
    }
    // IHDR must come first; check its size before libpng sees the file.
    constexpr size_t kIhdrEnd = kSignatureSize + 8 + 13;
    // A chunk starts with a 4-byte length and a 4-byte type, so the type is at byte 12, width at
    // 16 and height at 20. The 29 bytes required end with the IHDR data; its CRC is left to
    // libpng.
    if (size < kIhdrEnd || std::memcmp(bytes + kSignatureSize + 4, "IHDR", 4) != 0) {
        return hr::WINCODEC_ERR_BADHEADER;
    }
    const uint32_t width = readBigEndian32(bytes + kSignatureSize + 8);
    const uint32_t height = readBigEndian32(bytes + kSignatureSize + 12);
    if (width > maxSide || height > maxSide) {
        return hr::WINCODEC_ERR_IMAGESIZEOUTOFRANGE;
    }

    PngRead read(source, maxSide);
    if (!read.ready()) {
        return hr::E_OUTOFMEMORY;
    }
    HeaderStep step{};
    if (!read.run(readHeaderStep, &step)) {
        return hr::WINCODEC_ERR_BADHEADER;
    }
    header.width = step.width;
    header.height = step.height;
    header.bitDepth = static_cast<uint8_t>(step.bitDepth);
    header.colorType = static_cast<uint8_t>(step.colorType);
    header.hasTransparency = step.hasTransparency;
    header.nativeFormat = pngNativeFormat(header.colorType, header.bitDepth, header.hasTransparency);
    if (header.nativeFormat == WicPixelFormat::None || header.width == 0 || header.height == 0) {
        return hr::WINCODEC_ERR_BADHEADER;
    }

    // "Has an sRGB chunk" is the test, whatever else the file says about colour.
    size_t position = kSignatureSize;
    // Twelve bytes are a chunk's length, type and CRC. The length test below keeps position within
    // size, so this subtraction cannot wrap. After IHDR at 8, the next chunk is at 8 + 12 + 13 =
    // 33.
    while (size - position >= 12) {
        const uint64_t length = readBigEndian32(bytes + position);
        const uint8_t* type = bytes + position + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || length > size - position - 12) {
            break;
        }
        if (std::memcmp(type, "sRGB", 4) == 0 && length == 1) {
            header.hasSrgb = true;
            header.renderingIntent = bytes[position + 8];
            break;
        }
        position += 12 + static_cast<size_t>(length);
    }
    return hr::S_OK;
}

// Asks the same function as decodePngPixels and drops the flags, so the two agree on which formats
// are supported.
bool pngCanDecodeAs(const PngHeader& header, WicPixelFormat format)
{
    Transforms transforms;
    return chooseTransforms(header, format, transforms);
}

// source.header must come from a successful readPngHeader over the same bytes, which also ensures
// a height of at least 1 for the height - 1 below. Pixels go straight into buffer, so a failure
// midway can leave some rows written.
HResult decodePngPixels(const PngSource& source, WicPixelFormat format, size_t stride,
                        size_t bufferSize, uint8_t* buffer)
{
    const PngHeader& header = source.header;
    PixelStep step{};
    if (!chooseTransforms(header, format, step.transforms)) {
        return hr::WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    }
    if (buffer == nullptr) {
        return hr::E_INVALIDARG;
    }
    const uint64_t rowBytes = (uint64_t{wicBitsPerPixel(format)} * header.width + 7) / 8;
    if (stride < rowBytes) {
        return hr::E_INVALIDARG;
    }
    // The last row needs no padding: 10 pixels of 24bppBGR in 3 rows at stride 32 need 32 * 2 + 30
    // = 94 bytes.
    const uint64_t needed = uint64_t{stride} * (header.height - 1) + rowBytes;
    if (uint64_t{bufferSize} < needed) {
        return hr::WINCODEC_ERR_INSUFFICIENTBUFFER;
    }

    // Built outside the guarded step, so its destructor runs even when libpng jumps out.
    std::vector<png_bytep> rows(header.height);
    for (uint32_t y = 0; y < header.height; ++y) {
        rows[y] = buffer + size_t{y} * stride;
    }
    step.rows = rows.data();
    step.width = header.width;
    step.height = header.height;
    step.rowBytes = static_cast<size_t>(rowBytes);

    PngRead read(source, std::max(header.width, header.height));
    if (!read.ready()) {
        return hr::E_OUTOFMEMORY;
    }
    if (!read.run(decodePixelsStep, &step) || !step.layoutMatches) {
        return hr::WINCODEC_ERR_BADIMAGE;
    }
    // libpng keeps whatever the buffer held in the unused low bits of a
    // packed row's last byte; clear them so the output depends on the file only.
    const uint64_t usedBits = uint64_t{wicBitsPerPixel(format)} * header.width % 8;
    if (usedBits != 0) {
        // Pixels fill a byte from the top bit. Ten 1-bit pixels take 2 bytes and use 2 bits of the
        // second: 0xFF00 >> 2 is 0x3FC0, cut to 0xC0. Formats of 8 bits or more never get here.
        const auto keep = static_cast<uint8_t>(0xFF00u >> usedBits);
        for (uint32_t y = 0; y < header.height; ++y) {
            rows[y][rowBytes - 1] &= keep;
        }
    }
    return hr::S_OK;
}

} // namespace host
