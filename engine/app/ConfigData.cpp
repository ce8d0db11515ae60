/*
 * Holds the settings and converts them to and from the packed record on disk. load() and
 * deserialize() apply the same size limits and both decode through deserializeRecord().
 * serialize() writes the fields in the order and widths that function reads, so the two must
 * change together.
 */
#include "engine/app/ConfigData.h"

#include "engine/io/AtomicFileWriter.h"
#include "engine/io/BitStream.h"
#include "engine/io/FileInputStream.h"
#include "engine/io/FileSystem.h"

#include <memory>

ConfigData* ConfigData::instance = nullptr;

namespace {

constexpr const char* kSaveFolder = "save";

// The first ten entries are the configurable buttons kept in the record. The four pad directions
// lie above kLastPadButton, so validateButton() would refuse them; they are not stored.
constexpr std::array<uint32_t, 14> kDefaultButtons = {
    8, 1, 2, 4, 128, 64, 32, 16, 256, 512,
    0x20000000, 0x10000000, 0x80000000, 0x40000000, // pad up, down, left, right
};

constexpr uint32_t kLastPadButton = 0x8000000; // button 28

} // namespace

ConfigData::ConfigData()
{
    setDefaults();
}

void ConfigData::setDefaults()
{
    windowX = 0;
    windowY = 0;
    screenWidth = kDefaultScreenWidth;
    screenHeight = kDefaultScreenHeight;
    clientWidth = kDefaultClientWidth;
    clientHeight = kDefaultClientHeight;
    maximized = 1;
    useOnPickUp = 1;
    fullscreen = 0;
    vsync = 1;
    drawInterval = 0;
    musicVolume = 100;
    effectVolume = 80;
    reservedFlag = 0;
    // Clears all fifteen slots first, since the default table fills only fourteen and the last
    // must read 0.
    padButtons.fill(0);
    setDefaultButtons();
}

void ConfigData::setDefaultButtons()
{
    for (size_t i = 0; i < kDefaultButtons.size(); ++i) {
        padButtons[i] = kDefaultButtons[i];
    }
}

uint32_t ConfigData::validateButton(uint32_t mask)
{
    // Subtracting 1 flips the lowest set bit and those below it, so the AND is 0 only for a single
    // bit: 8 & 7 is 0, while 6 & 5 is 4.
    const bool singleBit = mask != 0 && (mask & (mask - 1)) == 0;
    return singleBit && mask <= kLastPadButton ? mask : 0;
}

uint32_t ConfigData::buttonToIndex(uint32_t mask)
{
    if (validateButton(mask) == 0) {
        return 0;
    }
    // The mask is known to have one bit, so the loop ends. Mask 8 shifts three times and gives 4.
    uint32_t index = 1;
    while ((mask & 1u) == 0) {
        mask >>= 1;
        ++index;
    }
    return index;
}

bool ConfigData::sizeAccepted(uint64_t size)
{
    return size >= kRecordSize && size < kMaxFileSize;
}

bool ConfigData::deserialize(const uint8_t* data, size_t size)
{
    if (!sizeAccepted(size)) {
        return false;
    }
    deserializeRecord(data);
    return true;
}

void ConfigData::deserializeRecord(const uint8_t* record)
{
    // Read into a copy so that an invalid value anywhere leaves nothing of
    // the file behind: all defaults or all file values.
    ConfigData read;
    // The widths add up to six 32-bit values, four flags, two bits of interval, three bytes and
    // ten button bytes: 302 of the record's 304 bits.
    BitStream in(record);
    read.windowX = static_cast<int32_t>(in.readU32());
    read.windowY = static_cast<int32_t>(in.readU32());
    read.screenWidth = in.readU32();
    read.screenHeight = in.readU32();
    read.clientWidth = in.readU32();
    read.clientHeight = in.readU32();
    read.maximized = in.readBit();
    read.useOnPickUp = in.readBit();
    read.fullscreen = in.readBit();
    read.vsync = in.readBit();
    // Two bits can also hold 3, which the check below refuses.
    read.drawInterval = in.readUnsigned(2);
    read.musicVolume = in.readU8();
    read.effectVolume = in.readU8();
    read.reservedFlag = in.readU8();
    bool valid = read.drawInterval <= 2 && read.musicVolume <= 100 && read.effectVolume <= 100 &&
                 read.reservedFlag <= 1;
    // Buttons 10 to 14 are not in the record and keep the defaults that the constructor of the
    // copy gave them.
    for (size_t i = 0; i < kStoredButtonCount; ++i) {
        const uint32_t number = in.readU8();
        // Numbers wrap modulo 32 in the shift; only the resulting mask is
        // checked, so 0 and 29-32 are refused.
        const uint32_t mask = 1u << ((number - 1u) & 31u);
        // Number 1 gives mask 1, and so does 33 after the wrap. One bad button rejects the whole
        // record.
        valid = valid && validateButton(mask) != 0;
        read.padButtons[i] = mask;
    }
    if (valid) {
        *this = read;
    } else {
        setDefaults();
    }
}

void ConfigData::serialize(uint8_t (&out)[kRecordSize]) const
{
    for (uint8_t& byte : out) {
        byte = 0; // also the two padding bits at the end
    }
    BitStream stream(out);
    stream.writeU32(static_cast<uint32_t>(windowX));
    stream.writeU32(static_cast<uint32_t>(windowY));
    stream.writeU32(screenWidth);
    stream.writeU32(screenHeight);
    stream.writeU32(clientWidth);
    stream.writeU32(clientHeight);
    stream.writeBit(maximized != 0);
    stream.writeBit(useOnPickUp != 0);
    stream.writeBit(fullscreen != 0);
    stream.writeBit(vsync != 0);
    stream.writeBits(drawInterval, 2);
    stream.writeU8(musicVolume);
    stream.writeU8(effectVolume);
    stream.writeU8(static_cast<uint8_t>(reservedFlag));
    for (size_t i = 0; i < kStoredButtonCount; ++i) {
        stream.writeU8(static_cast<uint8_t>(buttonToIndex(padButtons[i])));
    }
}

bool ConfigData::load()
{
    const std::unique_ptr<FileInputStream> file = FileInputStream::open(kFileName);
    uint8_t record[kRecordSize];
    // The tests run left to right, so the file is not touched when it failed to open. A longer
    // file passes, but only its first record is read.
    if (!file || !sizeAccepted(file->size()) || !file->readExactly(record, kRecordSize)) {
        return false;
    }
    deserializeRecord(record);
    return true;
}

bool ConfigData::save() const
{
    uint8_t record[kRecordSize];
    serialize(record);
    // A folder that cannot be made shows up as the failed open below.
    createDirectories(kSaveFolder);
    AtomicFileWriter file(kFileName);
    // The chain stops at the first failure, so commit() is not reached after an incomplete write.
    return file.open() && file.write(record, kRecordSize) && file.commit();
}
