/*
 * Builds file lists byte by byte and checks what the parser makes of them. Well-formed lists must
 * give back their folder and names, a bad header leaves nothing, and a bad record drops the names
 * but keeps the folder. Most tests parse straight from memory. The last one packs a list into an
 * archive and opens it by name, so it needs a thread pool and a loader, and it counts the loader's
 * bytes to see that the list returns its handle.
 */
#include "engine/io/FileList.h"

#include "engine/io/Loader.h"
#include "engine/platform/ThreadPool.h"
#include "support/ArchiveBytes.h"
#include "support/TempFolder.h"
#include "tools/bytes/ByteWriter.h"
#include "tools/qdarchive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list with every length field as given.
std::vector<uint8_t> listBytes(uint32_t count, uint32_t folderLength, const std::string& folder,
                               const std::vector<std::pair<uint32_t, std::string>>& records,
                               const std::string& magic = "FILELIST")
{
    // The layout is an 8-byte magic, the record count, the folder length and the folder, then for
    // each record a length and its name. The lengths are written as passed and not measured, so a
    // case can claim 40 bytes and supply 2.
    ByteWriter out;
    out.raw(magic).u32(count).u32(folderLength).raw(folder);
    for (const auto& [length, name] : records) {
        out.u32(length).raw(name);
    }
    return out.take();
}

// Measures the strings itself, so count and lengths agree with the data. Tests of damage call
// listBytes directly instead.
std::vector<uint8_t> goodList(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::pair<uint32_t, std::string>> records;
    for (const std::string& name : names) {
        records.emplace_back(static_cast<uint32_t>(name.size()), name);
    }
    return listBytes(static_cast<uint32_t>(names.size()), static_cast<uint32_t>(folder.size()), folder,
                     records);
}

std::vector<std::string> namesOf(const FileList& list)
{
    std::vector<std::string> names;
    // Relies on getName returning non-null below getCount, since a std::string cannot be built
    // from a null pointer.
    for (uint32_t i = 0; i < list.getCount(); ++i) {
        names.emplace_back(list.getName(i));
    }
    return names;
}

} // namespace

TEST(FileList, ParsesTheFolderAndWholePathNames)
{
    const std::string folder = "data/game/image/common/";
    const auto bytes = goodList(folder, {folder + "gamefont00.png", folder + "gamemenu00.png"});
    const FileList list(bytes.data(), bytes.size());
    EXPECT_EQ(list.getDirectory(), folder);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{folder + "gamefont00.png", folder + "gamemenu00.png"}));
    // Valid indexes are 0 and 1, so the count itself is the first one out of range. The largest
    // uint32_t must not wrap round to a valid entry.
    EXPECT_EQ(list.getName(2), nullptr);
    EXPECT_EQ(list.getName(0xFFFFFFFFu), nullptr);
}

TEST(FileList, LengthsOf260AreTheLongestAccepted)
{
    const std::string folder(260, 'f');
    const std::string name(260, 'n');
    // The empty name comes last, so its record is a zero length field with no bytes after it,
    // ending exactly at the end of the data.
    const auto bytes = goodList(folder, {name, ""});
    const FileList list(bytes.data(), bytes.size());
    EXPECT_EQ(list.getDirectory(), folder);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{name, ""}));
}

TEST(FileList, EmptyListKeepsItsFolder)
{
    const auto bytes = goodList("data/x/", {});
    const FileList list(bytes.data(), bytes.size());
    EXPECT_EQ(list.getDirectory(), "data/x/");
    EXPECT_EQ(list.getCount(), 0u);
    EXPECT_EQ(list.getName(0), nullptr);
}

TEST(FileList, DamagedHeadersGiveAnEmptyList)
{
    const std::pair<uint32_t, std::string> a{5, "a.png"};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> shortHeader = listBytes(1, 0, "", {});
    // A full header is 8 + 4 + 4 = 16 bytes, so 15 leaves the folder length one byte short.
    shortHeader.resize(15);
    // Apart from the cut header and the changed magic, these fail on a length or count. The folder
    // of claimed length 40 has only 2 + 9 = 11 bytes after the header, and 1000 records would need
    // at least 4000 bytes for their length fields where two records supply 18.
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"header cut short", shortHeader},
        {"FILELIS and another character", listBytes(1, 2, "d/", {a}, "FILELIS_")},
        {"folder length 261", listBytes(1, 261, std::string(261, 'f'), {a})},
        {"folder past the end", listBytes(1, 40, "d/", {a})},
        {"count larger than the data could hold", listBytes(1000, 2, "d/", {a, a})},
        {"count near 2^32", listBytes(0xFFFFFFFFu, 2, "d/", {a})},
    };
    for (const Case& c : cases) {
        const FileList list(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(list.getCount(), 0u) << c.what;
        EXPECT_EQ(list.getName(0), nullptr) << c.what;
        EXPECT_EQ(list.getDirectory(), "") << c.what;
    }
}

TEST(FileList, BadRecordLeavesNoNames)
{
    const std::pair<uint32_t, std::string> a{5, "a.png"};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Half a length field where the third record starts.
    const std::vector<uint8_t> cutLength = ByteWriter(listBytes(3, 2, "d/", {a, a})).raw("xy").take();
    // The first record is valid in each case, so a parser that kept what it had read before the
    // fault would report a count of 1 or more.
    const std::vector<Case> cases = {
        {"name length 261", listBytes(2, 2, "d/", {a, {261, std::string(261, 'n')}})},
        {"name past the end", listBytes(2, 2, "d/", {a, {40, "b.png"}})},
        {"length field cut short", cutLength},
    };
    for (const Case& c : cases) {
        const FileList list(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(list.getCount(), 0u) << c.what;
        EXPECT_EQ(list.getName(0), nullptr) << c.what;
        EXPECT_EQ(list.getName(1), nullptr) << c.what;
        // The folder was read before the bad record and survives it, unlike after a damaged
        // header, where the directory is empty too.
        EXPECT_EQ(list.getDirectory(), "d/") << c.what;
    }
}

TEST(FileList, ReadsThroughTheLoaderAndGivesTheHandleBack)
{
    const TempFolder folder;
    const auto bytes = goodList("data/list/", {"data/list/one.png"});
    ArchiveWriter writer;
    std::string error;
    // The entry is stored with backslashes and opened below with forward slashes, so the lookup
    // has to treat the two as equal.
    ASSERT_TRUE(writer.add("data\\list\\list.list", bytes, error)) << error;
    writeFileMakingFolders("data/game.dat", writer.finish());
    // The pool comes before the loader and goes after it; the same order is kept at the end of the
    // test.
    ASSERT_NE(ThreadPool::create(1), nullptr);
    Loader* loader = Loader::create({"data/game.dat"}, Loader::Mode::ArchivesFirst);
    {
        const FileList list("data/list/list.list");
        EXPECT_EQ(list.getDirectory(), "data/list/");
        EXPECT_EQ(namesOf(list), std::vector<std::string>{"data/list/one.png"});
        // The list keeps its whole file loaded while it lives: 16 header bytes, 10 of folder, 4 of
        // length and 17 of name make 47.
        EXPECT_EQ(loader->getBytesInUse(), static_cast<int64_t>(bytes.size()));

        // A file that cannot be found and a null path both end as an empty list, and neither may
        // leave bytes counted in the loader.
        const FileList missing("data/list/missing.list");
        EXPECT_EQ(missing.getCount(), 0u);
        const FileList none(nullptr);
        EXPECT_EQ(none.getCount(), 0u);
    }
    // The lists went out of scope with the block above, so zero here shows that the destructor
    // released the handle.
    EXPECT_EQ(loader->getBytesInUse(), 0);
    Loader::destroy();
    ThreadPool::destroy();
}
