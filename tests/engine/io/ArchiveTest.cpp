/*
 * Builds archive files in memory or on disk, some of them damaged, and checks what Archive
 * accepts, finds and reads. The in-memory read tests share one path: buildArchiveBytes lays out
 * data and records, MemoryArchive opens the result, find yields an entry, and read sizes a buffer
 * for it and calls readEntry. Damage to the table makes the whole archive unusable, while an entry
 * whose own numbers disagree fails only when it is read. Records give name, offset, stored size,
 * unpacked size and work size, in that order.
 */
#include "engine/io/Archive.h"

#include "engine/io/MemoryInputStream.h"
#include "support/ArchiveBytes.h"
#include "support/TempFolder.h"
#include "tools/bytes/ByteWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The archive keeps reading from the bytes, so each test owns them.
struct MemoryArchive {
    explicit MemoryArchive(std::vector<uint8_t> file)
        : bytes(std::move(file)),
          archive(std::make_unique<MemoryInputStream>(bytes.data(), bytes.size()))
    {
    }
    // Must stay declared before the archive: members are built in this order, and the stream takes
    // its pointer from bytes once file has been moved into it. Destruction runs in reverse, so the
    // archive goes before the bytes it reads.
    std::vector<uint8_t> bytes;
    Archive archive;
};

// Leaves in out exactly as many bytes as readEntry reported. The buffer can be larger than the
// unpacked size, so the resize drops the excess. It also runs after a failure, where an empty out
// means the reported size was 0.
bool read(Archive& archive, const ArchiveEntry& entry, std::vector<uint8_t>& out)
{
    out.assign(static_cast<size_t>(Archive::readBufferSize(entry)), 0);
    uint32_t size = 0;
    const bool ok = archive.readEntry(entry, out.data(), out.size(), size);
    out.resize(size);
    return ok;
}

} // namespace

// The byte positions below follow the file layout: data, a four-byte count, the records, then the
// table offset in the last four bytes. A record is 20 bytes of numbers, the name length last,
// followed by the name. With four data bytes the count is at 4, the first record at 8 and its name
// length at 24.
TEST(Archive, DamagedTablesMakeTheArchiveUnusable)
{
    const std::vector<uint8_t> four(4, 0xAA);
    // N x 20 wraps to 4 in 32 bits.
    const std::vector<uint8_t> overflowing = ByteWriter(four).u32(0xCCCCCCCDu).u32(0).u32(4).take();

    std::vector<uint8_t> cutRecord = buildArchiveBytes(four, {{"a", 0, 4, 4, 4}});
    // The last four bytes are kept so that the table offset still leads to the table and only the
    // record is short.
    cutRecord.erase(cutRecord.begin() + 4 + 4 + 12, cutRecord.end() - 4);  // record to 12 bytes

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    // With offset 6 the count would take bytes 6 to 9, but the trailer already starts at byte 8 of
    // that 12-byte file.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"seven bytes", std::vector<uint8_t>(7, 0)},
        {"table offset 0", buildArchiveBytes({}, {})},
        {"table offset beyond the file", buildArchiveBytes(four, {}, 1000)},
        {"table offset on the trailer", buildArchiveBytes(four, {}, 6)},
        {"count larger than the table", [&] {
             auto f = buildArchiveBytes(four, {{"a", 0, 4, 4, 4}});
             f[4] = 2;  // one record present, two declared
             return f;
         }()},
        {"count whose size wraps 32 bits", overflowing},
        {"record cut short", cutRecord},
        {"name of 261 bytes", buildArchiveBytes(four, {{std::string(261, 'n'), 0, 4, 4, 4}})},
        {"name running past the table", [&] {
             auto f = buildArchiveBytes(four, {{"abc", 0, 4, 4, 4}, {"de", 0, 4, 4, 4}});
             // The name starts at byte 28, so 40 bytes would carry it to 68, while the table ends
             // at 53.
             f[4 + 4 + 16] = 40;  // first name length now reaches past the end
             return f;
         }()},
    };
    for (const Case& c : cases) {
        MemoryArchive m(c.file);
        EXPECT_FALSE(m.archive.isUsable()) << c.what;
        // No partial table is offered: where two records are declared and one is present, even the
        // intact "a" is not listed.
        EXPECT_TRUE(m.archive.getEntries().empty()) << c.what;
        EXPECT_EQ(m.archive.find("a"), nullptr) << c.what;
    }
}

TEST(Archive, EmptyTableOpensAndFindsNothing)
{
    // The four data bytes keep the table away from offset 0, which is refused even when the table
    // is empty.
    MemoryArchive m(buildArchiveBytes({0, 0, 0, 0}, {}));
    EXPECT_TRUE(m.archive.isUsable());
    EXPECT_FALSE(m.archive.isLoose());
    EXPECT_EQ(m.archive.getCount(), 0u);
    EXPECT_EQ(m.archive.find("data/game/file/item.txt"), nullptr);
}

TEST(Archive, LookUpTurnsSlashesIntoBackslashesAndComparesExactly)
{
    MemoryArchive m(buildArchiveBytes(bytesOf("ITEMblock"), {
                                                                {"data\\game\\file\\item.txt", 0, 4, 4, 4},
                                                                {"data/game/file/block.txt", 4, 5, 5, 5},
                                                            }));
    ASSERT_TRUE(m.archive.isUsable());
    const ArchiveEntry* item = m.archive.find("data/game/file/item.txt");
    ASSERT_NE(item, nullptr);
    // Both spellings must give the same entry, not just equal ones, so pointers are compared.
    EXPECT_EQ(item, m.archive.find("data\\game\\file\\item.txt"));
    EXPECT_EQ(m.archive.find("Data/game/file/item.txt"), nullptr);
    EXPECT_EQ(m.archive.find("data/game/file/item.tx"), nullptr);
    // A name stored with "/" can never be asked for.
    EXPECT_EQ(m.archive.find("data/game/file/block.txt"), nullptr);

    std::vector<uint8_t> out;
    ASSERT_TRUE(read(m.archive, *item, out));
    EXPECT_EQ(out, bytesOf("ITEM"));
}

TEST(Archive, RepeatedNameKeepsTheFirstEntry)
{
    // The two records name different bytes, 0 to 4 and 5 to 10, so the content read shows which
    // one was kept.
    MemoryArchive m(buildArchiveBytes(bytesOf("firstsecond"), {{"x", 0, 5, 5, 5}, {"x", 5, 6, 6, 6}}));
    ASSERT_TRUE(m.archive.isUsable());
    EXPECT_EQ(m.archive.getCount(), 2u);
    ASSERT_EQ(m.archive.getEntries().size(), 1u);
    std::vector<uint8_t> out;
    ASSERT_TRUE(read(m.archive, *m.archive.find("x"), out));
    EXPECT_EQ(out, bytesOf("first"));
}

TEST(Archive, PlainEntryIsReadWithoutDecodingEvenWithALargerWorkSize)
{
    // Bytes that would decode to something else if taken as a stream.
    const auto raw = TokenWriter().literals({1, 2, 3}).finish();
    const auto size = static_cast<uint32_t>(raw.size());
    // Equal stored and unpacked sizes alone mark the entry as plain. Here both are 5 and the work
    // size is 10, which must not cause a decode.
    MemoryArchive m(buildArchiveBytes(raw, {{"p", 0, size, size, size * 2}}));
    std::vector<uint8_t> out;
    ASSERT_TRUE(read(m.archive, *m.archive.find("p"), out));
    EXPECT_EQ(out, raw);
}

TEST(Archive, CompressedEntryDecodesInPlace)
{
    const auto coded = TokenWriter().literals(bytesOf("ab")).copy(30, 2).finish();
    const auto stored = static_cast<uint32_t>(coded.size());
    std::vector<uint8_t> data = bytesOf("lead");
    data.insert(data.end(), coded.begin(), coded.end());
    // The stream takes 3 + 24 + 21 = 48 bits, so 6 bytes are stored for 32 unpacked and the work
    // size is 38. The data starts at 4, behind "lead", so a read that ignored the offset would
    // fail.
    MemoryArchive m(buildArchiveBytes(data, {{"c", 4, stored, 32, stored + 32}}));
    std::vector<uint8_t> out;
    ASSERT_TRUE(read(m.archive, *m.archive.find("c"), out));
    std::string expected;
    for (int i = 0; i < 16; ++i) {
        expected += "ab";
    }
    EXPECT_EQ(out, bytesOf(expected));
}

TEST(Archive, InconsistentEntriesFailTheirReadButNotTheArchive)
{
    const auto good = TokenWriter().literals(bytesOf("xy")).copy(10, 2).finish();  // 12 bytes
    const auto g = static_cast<uint32_t>(good.size());
    const auto shortStream = TokenWriter().literals(bytesOf("xy")).finish();  // 2 bytes only
    const auto s = static_cast<uint32_t>(shortStream.size());
    const auto badCopy = TokenWriter().literals(bytesOf("xy")).copy(10, 3).finish();
    std::vector<uint8_t> data = good;
    data.insert(data.end(), shortStream.begin(), shortStream.end());
    data.insert(data.end(), badCopy.begin(), badCopy.end());
    const auto d = static_cast<uint32_t>(data.size());
    // Here g is 6, s is 4 and d is 16, and the table starts right after the data. Offset 14 with 4
    // bytes therefore ends at 18, inside the table. Six bytes are 48 bits, and a 21-bit copy gives
    // at most 131 bytes, so 100000 is out of reach. The last two entries have plausible sizes and
    // fail only during the decode.
    const std::vector<ArchiveRecord> records = {
        {"good", 0, g, 12, g + 12},
        {"stored size 0", 0, 0, 12, 12},
        {"work above stored + unpacked", 0, g, 12, g + 13},
        {"work below stored", 0, g, 2, g - 1},
        {"work below unpacked", 0, g, 12, 11},
        {"bytes past the table", d - 2, 4, 10, 14},
        {"plain bytes past the table", d - 2, 4, 4, 4},
        {"more than the bytes can decode", 0, g, 100000, 100000},
        {"decodes short", g, s, 12, s + 12},
        {"copy before the start", g + s, static_cast<uint32_t>(badCopy.size()), 12,
         static_cast<uint32_t>(badCopy.size()) + 12},
    };
    MemoryArchive m(buildArchiveBytes(data, records));
    // Opening accepts these records because their sizes are checked when an entry is read.
    ASSERT_TRUE(m.archive.isUsable());
    std::vector<uint8_t> out;
    for (const ArchiveRecord& r : records) {
        if (r.name == "good") {
            continue;
        }
        const ArchiveEntry* entry = m.archive.find(r.name);
        ASSERT_NE(entry, nullptr) << r.name;
        EXPECT_FALSE(read(m.archive, *entry, out)) << r.name;
        // From the second round on, out arrives holding the 12 bytes of the last good read, so
        // this also shows that nothing old survives a failure.
        EXPECT_TRUE(out.empty()) << r.name;
        // The archive stays usable for the next read.
        ASSERT_TRUE(read(m.archive, *m.archive.find("good"), out)) << r.name;
        EXPECT_EQ(out, bytesOf("xyxyxyxyxyxy")) << r.name;
    }
}

TEST(Archive, ReadBufferHasRoomForTheDecodeAndATerminator)
{
    // The result is the larger of the work size and the unpacked size plus one: 25 against 21
    // here, then 20 against 21. The last case needs the sum in 64 bits, since in 32 it would wrap
    // to 0.
    EXPECT_EQ(Archive::readBufferSize({0, 10, 20, 25}), 25u);
    EXPECT_EQ(Archive::readBufferSize({0, 10, 20, 20}), 21u);
    EXPECT_EQ(Archive::readBufferSize({0, 0, 0, 0}), 1u);
    EXPECT_EQ(Archive::readBufferSize({0, 1, 0xFFFFFFFFu, 0}), 0x100000000u);
}

TEST(Archive, OpensFromAFileAndCloses)
{
    TempFolder folder;
    const std::string path = folder.file("game.dat");
    writeFileMakingFolders(path, buildArchiveBytes(bytesOf("hello"), {{"data\\a.txt", 0, 5, 5, 5}}));
    Archive archive(path);
    ASSERT_TRUE(archive.isUsable());
    std::vector<uint8_t> out;
    ASSERT_TRUE(read(archive, *archive.find("data/a.txt"), out));
    EXPECT_EQ(out, bytesOf("hello"));

    archive.close();
    EXPECT_FALSE(archive.isUsable());
    EXPECT_EQ(archive.find("data/a.txt"), nullptr);

    // A path that cannot be opened gives an unusable archive, not an exception.
    EXPECT_FALSE(Archive(folder.file("missing.dat")).isUsable());
    EXPECT_FALSE(Archive(folder.path().string()).isUsable()) << "a folder is no archive";
}

TEST(Archive, LooseSourceOpensFilesByName)
{
    TempFolder folder;
    writeFileMakingFolders(folder.file("loose.txt"), bytesOf("on disk"));
    const Archive loose;
    EXPECT_TRUE(loose.isLoose());
    EXPECT_TRUE(loose.isUsable());
    // A loose source counts as usable but has no table, so find returns null and callers open the
    // file by name instead.
    EXPECT_EQ(loose.find("loose.txt"), nullptr);

    auto stream = Archive::openLooseFile(folder.file("loose.txt"));
    ASSERT_NE(stream, nullptr);
    uint64_t stored = 0;
    uint64_t unpacked = 0;
    // Without an entry both sizes come from the stream's length, 7 for "on disk".
    Archive::getEntrySizes(stream.get(), nullptr, stored, unpacked);
    EXPECT_EQ(stored, 7u);
    EXPECT_EQ(unpacked, 7u);
    EXPECT_EQ(Archive::openLooseFile(folder.file("absent.txt")), nullptr);
}
