// One table of small PNG files and what every layer must make of them: the
// decoder's native format and bytes, the format the engine converts to, and
// the texture format it picks. Shared by the host and engine decoder tests.
#pragma once

#include "tests/support/PngFixture.h"

#include "host/imaging/WicTypes.h"

#include <cstdint>
#include <vector>

namespace fixture {

struct PngCase {
    const char* name;
    PngSpec spec;
    host::WicPixelFormat native;
    std::vector<uint8_t> nativeBytes;  // all rows, tightly packed
    host::WicPixelFormat converted;    // the engine's conversion target; native when none
    std::vector<uint8_t> convertedBytes;
    uint32_t textureFormat;            // DXGI number without and with an sRGB chunk
    uint32_t textureFormatSrgb;
};

const std::vector<PngCase>& pngCases();

} // namespace fixture
