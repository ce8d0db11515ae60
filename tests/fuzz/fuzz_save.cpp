// Arbitrary bytes as a save file: the record either takes the file, holding
// at most the 50 pairs an image has room for, or is left exactly as it was;
// what it took writes an image that reads back to the same bytes.
#include "items/SaveData.h"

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

bool sameValues(const SaveData& a, const SaveData& b)
{
    return a.hp == b.hp && a.mp == b.mp && a.experience == b.experience && a.pairs == b.pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A start the input is unlikely to repeat.
    SaveData record;
    record.hp = 0xDEADBEEF;
    record.pairs = {{3, 4}};
    SaveData before;
    before.hp = record.hp;
    before.pairs = record.pairs;

    if (record.read(data, size)) {
        check(sameValues(record, before));
        check(!record.wasRead());
        return 0;
    }
    check(record.wasRead());
    check(record.pairs.size() <= SaveData::kMaxPairs);
    check(record.versionRead == SaveData::kVersion || record.versionRead == SaveData::kVersionNoBag);
    check(size >= SaveData::kHeaderSizeNoBag);

    const uint8_t* image = record.serialize();
    const std::vector<uint8_t> first(image, image + SaveData::kFileSize);
    SaveData again;
    check(!again.read(first.data(), first.size()));
    check(sameValues(again, record));
    const uint8_t* second = again.serialize();
    check(std::memcmp(first.data(), second, SaveData::kFileSize) == 0);
    return 0;
}
