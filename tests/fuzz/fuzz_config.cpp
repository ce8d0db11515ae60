// Arbitrary bytes as a settings file: the result is either the file's values,
// every one valid, or all defaults, and whatever was accepted re-reads to the
// same settings.
#include "engine/app/ConfigData.h"
#include "engine/io/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool allFieldsValid(const ConfigData& c)
{
    const ConfigData defaults;
    bool valid = c.maximized <= 1 && c.useOnPickUp <= 1 && c.fullscreen <= 1 && c.vsync <= 1 &&
                 c.drawInterval <= 2 && c.musicVolume <= 100 && c.effectVolume <= 100 &&
                 c.reservedFlag <= 1;
    for (size_t i = 0; i < ConfigData::kPadButtonCount; ++i) {
        if (i < ConfigData::kStoredButtonCount) {
            valid = valid && ConfigData::validateButton(c.padButtons[i]) == c.padButtons[i] &&
                    c.padButtons[i] != 0;
        } else {
            valid = valid && c.padButtons[i] == defaults.padButtons[i];
        }
    }
    return valid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A start that is neither the defaults nor likely to be the input.
    ConfigData before;
    before.windowX = -123456;
    before.drawInterval = 1;

    ConfigData read = before;
    const bool accepted = read.deserialize(data, size);
    if (!accepted) {
        check(size < ConfigData::kRecordSize);
        check(read == before);
        return 0;
    }
    check(size >= ConfigData::kRecordSize);
    check(allFieldsValid(read));

    uint8_t record[ConfigData::kRecordSize];
    read.serialize(record);
    ConfigData again = before;
    check(again.deserialize(record, sizeof record));
    check(again == read);

    // Unless it was refused, the input is the record itself: the same fields
    // up to the pad buttons, the same numbers modulo 32 (the shift wraps) and
    // only the padding bits cleared.
    if (!(read == ConfigData())) {
        constexpr int32_t kFirstButtonBit = 222;
        BitStream in(data);
        BitStream out(static_cast<const uint8_t*>(record));
        for (int32_t bit = 0; bit < kFirstButtonBit; ++bit) {
            check(in.readBit() == out.readBit());
        }
        for (size_t i = 0; i < ConfigData::kStoredButtonCount; ++i) {
            const uint32_t number = in.readU8();
            check(out.readU8() == ((number - 1u) & 31u) + 1u);
        }
        check(out.readUnsigned(2) == 0);
    }
    return 0;
}
