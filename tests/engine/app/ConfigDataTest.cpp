/*
 * Checks how the game's settings become a 38-byte bit-packed record and come back from it, first
 * in memory and then through save/config.dat. Most tests start from a configuration whose stored
 * fields all differ from the defaults, serialize it, change single bit ranges and look at what
 * deserialize makes of them. Loading has three outcomes: a wrong size or unreadable file returns
 * false and changes nothing, an invalid value returns true with every field at its default, and a
 * valid record returns true with its values. The file tests add the temporary file, the final
 * rename and what remains on disk after a failure.
 */
#include "engine/app/ConfigData.h"
#include "engine/io/BitStream.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The exact bytes a default configuration must serialize to. A round trip cannot notice a layout
// change made in both the writer and the reader; comparing with these fixed bytes does.
const Bytes kDefaultRecord = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x07, 0x00, 0x00, 0xb0,
    0x04, 0x00, 0x00, 0x80, 0x07, 0x00, 0x00, 0xb0, 0x04, 0x00, 0x00, 0x0b, 0x19,
    0x14, 0x00, 0x41, 0x80, 0xc0, 0x00, 0xc2, 0x81, 0x41, 0x41, 0x82, 0x02,
};

// Every field away from its default and still valid.
ConfigData otherConfig()
{
    ConfigData c;
    // A negative position and the largest 32-bit values below show that sign and full width
    // survive the record.
    c.windowX = -40;
    c.windowY = 2147483647;
    c.screenWidth = 1280;
    c.screenHeight = 720;
    c.clientWidth = 0xFFFFFFFF;
    c.clientHeight = 3;
    c.maximized = 0;
    c.useOnPickUp = 0;
    c.fullscreen = 1;
    c.vsync = 0;
    c.drawInterval = 2;
    // The two volumes sit on the ends of the accepted range, 0 and 100; a later test shows that
    // 101 is refused.
    c.musicVolume = 0;
    c.effectVolume = 100;
    c.reservedFlag = 1;
    // Only the stored buttons change. The entries after them are not in the record, so a round
    // trip could not bring other values back and the equality checks would fail.
    for (size_t i = 0; i < ConfigData::kStoredButtonCount; ++i) {
        c.padButtons[i] = 1u << (27 - i); // buttons 28 down to 19
    }
    return c;
}

// serialize is given no length, so the array must have room for kRecordSize bytes.
Bytes recordOf(const ConfigData& c)
{
    uint8_t out[ConfigData::kRecordSize];
    c.serialize(out);
    return Bytes(std::begin(out), std::end(out));
}

// Overwrites bits of the record in place and leaves the neighbours in a shared byte alone. The
// music volume at bit 198, for example, starts at bit 6 of byte 24, since 24 * 8 + 6 = 198. The
// stream gets only a pointer, so the caller must keep bit + bits inside the record.
void patch(Bytes& record, int32_t bit, uint32_t value, uint32_t bits)
{
    BitStream stream(record.data());
    stream.setPosition(bit);
    stream.writeBits(value, bits);
}

// A missing file gives an empty result, which never equals a record.
Bytes readFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const char* name, const Bytes& bytes)
{
    // A bare name such as "save" has no parent path, and there is no folder to create for it.
    if (const fs::path parent = fs::path(name).parent_path(); !parent.empty()) {
        fs::create_directories(parent);
    }
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test runs in a fresh empty folder of its own.
class ConfigDataFiles : public ::testing::Test {
private:
    TempFolder folder_;
};

} // namespace

TEST(ConfigData, DefaultsMatchTheirKnownRecord)
{
    const ConfigData c;
    EXPECT_EQ(recordOf(c), kDefaultRecord);
    // The pad directions and entry 14 never reach the file.
    EXPECT_EQ(c.padButtons[10], 0x20000000u);
    // The direction masks use bits 28 to 31, just above button 28 at bit 27, so no direction can
    // be mistaken for a button.
    EXPECT_EQ(c.padButtons[11], 0x10000000u);
    EXPECT_EQ(c.padButtons[12], 0x80000000u);
    EXPECT_EQ(c.padButtons[13], 0x40000000u);
    EXPECT_EQ(c.padButtons[14], 0u);
}

TEST(ConfigData, SetDefaultButtonsTouchesOnlyTheButtons)
{
    ConfigData c = otherConfig();
    c.setDefaultButtons();
    ConfigData expected = otherConfig();
    // Only the buttons are replaced in the expected value, so a reset that reaches another field
    // shows up as a difference.
    expected.padButtons = ConfigData().padButtons;
    EXPECT_EQ(c, expected);
    c.setDefaults();
    EXPECT_EQ(c, ConfigData());
}

TEST(ConfigData, ButtonMasksAndNumbers)
{
    struct Case {
        uint32_t mask;
        uint32_t valid;
        uint32_t index;
    };
    // A valid mask has exactly one of the bits 0 to 27 set, and its number is the bit position
    // plus one: 8 is bit 3, so button 4. Anything else gives 0 from both functions, which makes 0
    // the number for no button.
    const Case cases[] = {
        {1, 1, 1},
        {8, 8, 4},
        {0x8000000, 0x8000000, 28},
        {0, 0, 0},
        {3, 0, 0},          // two buttons
        {0x10000000, 0, 0}, // a pad direction, not a button
        {0x80000000, 0, 0},
        {0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigData::validateButton(c.mask), c.valid) << std::hex << c.mask;
        EXPECT_EQ(ConfigData::buttonToIndex(c.mask), c.index) << std::hex << c.mask;
    }
}

TEST(ConfigData, RecordRoundTripsNonDefaultValues)
{
    const ConfigData written = otherConfig();
    ConfigData read;
    const Bytes record = recordOf(written);
    ASSERT_TRUE(read.deserialize(record.data(), record.size()));
    EXPECT_EQ(read, written);
}

// The first ten pad button numbers; the record starts from valid non-default
// values so that a reset shows in the fields read before the bad one.
TEST(ConfigData, AnyInvalidFieldRestoresAllDefaults)
{
    struct Case {
        const char* what;
        int32_t bit;
        uint32_t value;
        uint32_t bits;
    };
    // Positions follow from the field widths: 196 + 2 = 198, then 206, 214 and 222 in steps of
    // eight bits. Each value lies outside its field's accepted range.
    std::vector<Case> cases = {
        {"draw interval 3", 196, 3, 2},
        {"music volume 101", 198, 101, 8},
        {"effect volume 101", 206, 101, 8},
        {"effect volume 255", 206, 255, 8},
        {"reserved flag 2", 214, 2, 8},
    };
    for (int32_t i = 0; i < 10; ++i) {
        // 0 and 29 lie directly outside the valid numbers 1 to 28. 32 would select bit 31, which
        // is a direction and not a button.
        for (uint32_t number : {0u, 29u, 32u}) {
            cases.push_back({"pad button number", 222 + 8 * i, number, 8});
        }
    }
    for (const Case& c : cases) {
        Bytes record = recordOf(otherConfig());
        patch(record, c.bit, c.value, c.bits);
        ConfigData read = otherConfig();
        read.windowX = 7; // neither the file's value nor the default
        // The result is true although the values are refused: it reports that a record was taken,
        // not that its content was kept.
        EXPECT_TRUE(read.deserialize(record.data(), record.size())) << c.what;
        EXPECT_EQ(read, ConfigData()) << c.what << " = " << c.value << " at bit " << c.bit;
    }
}

TEST(ConfigData, PadButtonNumbersWrapInTheShift)
{
    struct Case {
        uint32_t number;
        uint32_t mask;
    };
    // The shift count is the number minus one, taken modulo 32: 33 gives 32, which wraps to bit 0,
    // and 60 gives 59, which wraps to bit 27. Both land on a real button and are accepted.
    const Case cases[] = {{1, 1}, {28, 0x8000000}, {33, 1}, {60, 0x8000000}};
    for (const Case& c : cases) {
        Bytes record = kDefaultRecord;
        patch(record, 222 + 8 * 9, c.number, 8);
        // A window position that is not the default proves that the record was accepted. After a
        // reset to defaults it would read 0.
        patch(record, 0, 99, 32);
        ConfigData read;
        ASSERT_TRUE(read.deserialize(record.data(), record.size()));
        EXPECT_EQ(read.windowX, 99) << c.number;
        EXPECT_EQ(read.padButtons[9], c.mask) << c.number;
    }
}

TEST(ConfigData, SizeRules)
{
    Bytes record = recordOf(otherConfig());
    record.resize(64, 0xFF); // trailing bytes are never looked at
    struct Case {
        size_t size;
        bool accepted;
    };
    const Case cases[] = {
        {0, false},
        {ConfigData::kRecordSize - 1, false},
        {ConfigData::kRecordSize, true},
        {64, true},
        // Only the first 38 bytes are read, so the claimed size can exceed the buffer.
        {static_cast<size_t>(ConfigData::kMaxFileSize) - 1, true},
        {static_cast<size_t>(ConfigData::kMaxFileSize), false},
    };
    for (const Case& c : cases) {
        ConfigData read;
        read.windowY = 12345;
        EXPECT_EQ(read.deserialize(record.data(), c.size), c.accepted) << c.size;
        if (c.accepted) {
            EXPECT_EQ(read, otherConfig()) << c.size;
        } else {
            EXPECT_EQ(read.windowY, 12345) << c.size;
            // Puts the marker back to its default, so that one comparison covers all the other
            // fields.
            read.windowY = 0;
            EXPECT_EQ(read, ConfigData()) << "fields untouched at size " << c.size;
        }
    }
}

TEST(ConfigData, PaddingBitsAreWrittenZeroAndIgnored)
{
    Bytes record = recordOf(otherConfig());
    // Ten button numbers of eight bits from bit 222 end at bit 302. The record has 304 bits, which
    // leaves the top two bits of byte 37.
    EXPECT_EQ(record[37] & 0xC0, 0);
    record[37] = static_cast<uint8_t>(record[37] | 0xC0);
    ConfigData read;
    ASSERT_TRUE(read.deserialize(record.data(), record.size()));
    EXPECT_EQ(read, otherConfig());
}

TEST(ConfigData, MaskThatIsNotOneButtonIsSavedAsZeroAndRefusedOnLoad)
{
    for (uint32_t mask : {0u, 3u, 0x10000000u}) {
        ConfigData c = otherConfig();
        c.padButtons[5] = mask;
        Bytes record = recordOf(c);
        BitStream in(record.data());
        in.setPosition(222 + 8 * 5);
        EXPECT_EQ(in.readU8(), 0u) << std::hex << mask;

        ConfigData read = otherConfig();
        ASSERT_TRUE(read.deserialize(record.data(), record.size()));
        // One unusable mask costs the whole record: its zero is an invalid number, so loading
        // falls back to defaults for every field.
        EXPECT_EQ(read, ConfigData()) << std::hex << mask;
    }
}

TEST_F(ConfigDataFiles, SaveCreatesTheFolderAndLoadReadsItBack)
{
    const ConfigData written = otherConfig();
    ASSERT_TRUE(written.save());
    EXPECT_EQ(readFile("save/config.dat"), recordOf(written));
    // The record is written under the temporary name and then renamed, so nothing may remain under
    // that name.
    EXPECT_FALSE(fs::exists("save/config.dat.tmp"));

    ConfigData read;
    ASSERT_TRUE(read.load());
    EXPECT_EQ(read, written);
}

TEST_F(ConfigDataFiles, MissingOrShortFileLeavesFieldsUntouched)
{
    ConfigData c = otherConfig();
    EXPECT_FALSE(c.load()) << "no file";
    EXPECT_EQ(c, otherConfig());

    Bytes shortRecord = kDefaultRecord;
    shortRecord.pop_back();
    writeFile("save/config.dat", shortRecord);
    EXPECT_FALSE(c.load()) << "37 bytes";
    EXPECT_EQ(c, otherConfig());

    // The short file has to go first, because a folder cannot be created under a name that is
    // taken.
    fs::remove("save/config.dat");
    fs::create_directory("save/config.dat");
    EXPECT_FALSE(c.load()) << "a folder in its place";
    EXPECT_EQ(c, otherConfig());
}

TEST_F(ConfigDataFiles, BytesAfterTheRecordAreIgnored)
{
    Bytes file = recordOf(otherConfig());
    file.insert(file.end(), {0xFF, 0xFF, 0x00, 0x12});
    writeFile("save/config.dat", file);
    ConfigData read;
    ASSERT_TRUE(read.load());
    EXPECT_EQ(read, otherConfig());
}

TEST_F(ConfigDataFiles, InvalidFileLoadsDefaultsAndIsNotRewritten)
{
    Bytes file = recordOf(otherConfig());
    patch(file, 198, 101, 8);
    writeFile("save/config.dat", file);
    ConfigData read = otherConfig();
    EXPECT_TRUE(read.load());
    EXPECT_EQ(read, ConfigData());
    // Loading does not repair the file, so the refused bytes stay on disk until the next save.
    EXPECT_EQ(readFile("save/config.dat"), file);
}

TEST_F(ConfigDataFiles, FailedSaveIsReportedAndKeepsTheOldFile)
{
    writeFile("save", {1, 2, 3});
    EXPECT_FALSE(ConfigData().save()) << "\"save\" is a file";
    // The blocking file must go before the next step, which needs "save" as a folder.
    fs::remove("save");

    // A folder where the temporary file goes makes the write itself fail.
    writeFile("save/config.dat", kDefaultRecord);
    fs::create_directory("save/config.dat.tmp");
    EXPECT_FALSE(otherConfig().save());
    EXPECT_EQ(readFile("save/config.dat"), kDefaultRecord);
    fs::remove("save/config.dat.tmp");

    // A folder in place of the file makes the final rename fail.
    fs::remove("save/config.dat");
    fs::create_directory("save/config.dat");
    EXPECT_FALSE(otherConfig().save());
    // When the rename fails, the temporary file already exists and save has to remove it.
    EXPECT_FALSE(fs::exists("save/config.dat.tmp"));
}

TEST_F(ConfigDataFiles, SaveReplacesAnEarlierFile)
{
    // Longer than a record on purpose: bytes left over from the old file would show in the
    // comparison.
    writeFile("save/config.dat", Bytes(100, 0xAA));
    ASSERT_TRUE(ConfigData().save());
    EXPECT_EQ(readFile("save/config.dat"), kDefaultRecord);
}
