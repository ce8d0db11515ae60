// Arbitrary bytes as a compressed stream, decoded apart and in place: neither
// may touch memory outside its buffer, an in-place decode that is accepted
// gives exactly what the apart decode gives, and both accept, refuse and
// produce what the plain one-bit-at-a-time decoder does. Bytes starting with 'R'
// are instead packed and unpacked: the round trip is exact and the packer's
// work size is the smallest the decoder accepts.
#include "engine/io/Decompress.h"
#include "tests/support/PlainDecoder.h"
#include "tools/qdarchive/Compressor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool decodeInPlace(const uint8_t* stream, uint32_t stored, uint32_t work, uint32_t capacity,
                   std::vector<uint8_t>& out, uint32_t& produced)
{
    out.assign(std::max(work, capacity), 0);
    if (stored > 0) {
        std::memcpy(out.data() + (work - stored), stream, stored);
    }
    return decompressInPlace(out.data(), work, stored, capacity, produced);
}

void roundTrip(const uint8_t* data, size_t size)
{
    const CodedData coded = compress({data, size});
    const auto stored = static_cast<uint32_t>(coded.bytes.size());
    const auto unpacked = static_cast<uint32_t>(size);
    std::vector<uint8_t> out;
    uint32_t produced = 0;
    check(decodeInPlace(coded.bytes.data(), stored, coded.workSize, unpacked, out, produced));
    check(produced == unpacked && std::equal(data, data + size, out.begin()));
    if (coded.workSize > std::max(stored, unpacked)) {
        check(!decodeInPlace(coded.bytes.data(), stored, coded.workSize - 1, unpacked, out, produced));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 1 && data[0] == 'R') {
        roundTrip(data + 1, size - 1);
        return 0;
    }
    if (size < 2) {
        return 0;
    }
    // Two bytes choose the output capacity and the spare room in place.
    const uint32_t capacity = data[0] * 64u;
    const uint32_t room = data[1] * 16u;
    const uint8_t* stream = data + 2;
    const auto stored = static_cast<uint32_t>(size - 2);

    std::vector<uint8_t> apart(capacity);
    uint32_t apartProduced = 0;
    const bool apartOk = decompress(apart.data(), capacity, stream, stored, apartProduced);
    check(apartProduced <= capacity);

    std::vector<uint8_t> model(capacity);
    uint32_t modelProduced = 0;
    check(plain::decode(model.data(), capacity, stream, stored, -1, modelProduced) == apartOk);
    check(modelProduced == apartProduced && std::equal(apart.begin(), apart.begin() + apartProduced, model.begin()));

    std::vector<uint8_t> inPlace;
    uint32_t produced = 0;
    const bool inPlaceOk = decodeInPlace(stream, stored, stored + room, capacity, inPlace, produced);
    if (inPlaceOk) {
        check(apartOk && produced == apartProduced);
        check(std::equal(apart.begin(), apart.begin() + produced, inPlace.begin()));
    }
    model.assign(std::max(stored + room, capacity), 0);
    if (stored > 0) {
        std::memcpy(model.data() + room, stream, stored);
    }
    check(plain::decode(model.data(), capacity, model.data() + room, stored, room, modelProduced) == inPlaceOk);
    check(modelProduced == produced && std::equal(inPlace.begin(), inPlace.begin() + produced, model.begin()));
    return 0;
}
