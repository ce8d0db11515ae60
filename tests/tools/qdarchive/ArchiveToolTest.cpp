/*
 * Packs folders into archives, reads them back through the engine's own Archive class, and lists
 * or extracts them again. Most tests build a small tree in a TempFolder, run one tool function and
 * look at its status, its messages and the files left on disk. Damaged or hostile archives cannot
 * come from packFolder, so those tests assemble the bytes with buildArchiveBytes. Success is
 * status 0 and failure is status 1, and extraction carries on past a bad entry before it reports
 * failure.
 */
#include "tools/qdarchive/ArchiveTool.h"

#include "engine/io/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every regular file under root by its generic relative path.
std::map<std::string, std::vector<uint8_t>> treeOf(const fs::path& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            files[e.path().lexically_relative(root).generic_string()] = readFileVector(e.path());
        }
    }
    return files;
}

// For packs that should succeed: any message counts as a test failure, even when the status is 0.
// Tests that expect a refusal call packFolder directly.
int pack(const std::string& folder, const std::string& out)
{
    std::ostringstream err;
    const int status = packFolder(folder, out, err);
    EXPECT_EQ(err.str(), "");
    return status;
}

} // namespace

TEST(ArchiveTool, PackThenExtractGivesBackEveryFileByteForByte)
{
    TempFolder scratch;
    const fs::path data = scratch.path() / "src" / "data";
    std::string words;
    for (int i = 0; i < 20000; ++i) {
        words += "entry " + std::to_string(i % 97) + " of the table; ";
    }
    // The set mixes empty and tiny files, repetitive text, long zeros and random bytes, so both
    // the compressed and the plain way of storing are used, along with deep folders.
    const std::map<std::string, std::vector<uint8_t>> files = {
        {"empty.bin", {}},
        {"one.bin", {0x5A}},
        {"game/file/item.txt", bytesOf(words)},
        {"game/image/noise.png", randomBytes(5u << 20, 1)},
        {"game/se/zeros.wav", std::vector<uint8_t>(3u << 20, 0)},
        {"game/se/small.wav", randomBytes(4099, 2)},
        {"deep/a/b/c/d/e/leaf", bytesOf("leaf")},
    };
    for (const auto& [name, bytes] : files) {
        writeFileMakingFolders(data / name, bytes);
    }
    const std::string archivePath = scratch.file("game.dat");
    // The trailing slash must not change the result: entries still have to start with "data".
    ASSERT_EQ(pack(data.string() + "/", archivePath), 0);

    // Names are relative to the folder's parent, with backslashes, in order.
    const Archive archive(archivePath);
    ASSERT_TRUE(archive.isUsable());
    std::vector<std::string> names;
    for (const auto& [name, entry] : archive.getEntries()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "data\\deep\\a\\b\\c\\d\\e\\leaf", "data\\empty.bin", "data\\game\\file\\item.txt",
                         "data\\game\\image\\noise.png", "data\\game\\se\\small.wav",
                         "data\\game\\se\\zeros.wav", "data\\one.bin"}));
    // find accepts forward slashes although the stored names have backslashes. Repetitive text is
    // stored compressed; random bytes gain nothing from coding and stay plain.
    EXPECT_TRUE(archive.find("data/game/file/item.txt")->isCompressed());
    EXPECT_FALSE(archive.find("data/game/image/noise.png")->isCompressed());

    std::ostringstream err;
    ASSERT_EQ(extractArchive(archivePath, (scratch.path() / "out").string(), err), 0) << err.str();
    const auto extracted = treeOf(scratch.path() / "out" / "data");
    // Equal sizes rule out extra files, and the loop then rules out missing or altered ones.
    ASSERT_EQ(extracted.size(), files.size());
    for (const auto& [name, bytes] : files) {
        ASSERT_EQ(extracted.count(name), 1u) << name;
        EXPECT_TRUE(extracted.at(name) == bytes) << name;
    }
}

TEST(ArchiveTool, OutputDependsOnlyOnTheFiles)
{
    TempFolder scratch;
    const std::vector<std::string> names = {"b.txt", "a/z.txt", "a.txt", "c/d/e.txt"};
    for (const char* side : {"one", "two"}) {
        // The same files written in opposite orders.
        for (size_t i = 0; i < names.size(); ++i) {
            // "one" is written front to back and "two" back to front, so the first file of "two"
            // is c/d/e.txt. A packer that followed the directory's own order could give two
            // different archives.
            const std::string& name = side[0] == 'o' ? names[i] : names[names.size() - 1 - i];
            writeFileMakingFolders(scratch.path() / side / "data" / name, bytesOf("content of " + name));
        }
        // Both source folders are called "data" because that name becomes part of every entry;
        // different folder names would make the archives differ.
        ASSERT_EQ(pack(scratch.file(std::string(side) + "/data"), scratch.file(std::string(side) + ".dat")), 0);
    }
    const auto one = readFileVector(scratch.file("one.dat"));
    EXPECT_FALSE(one.empty());
    EXPECT_TRUE(one == readFileVector(scratch.file("two.dat")));
}

TEST(ArchiveTool, ArchivesWithoutDataBytesStayUsable)
{
    TempFolder scratch;
    fs::create_directories(scratch.path() / "none");
    writeFileMakingFolders(scratch.path() / "blank" / "a", {});
    writeFileMakingFolders(scratch.path() / "blank" / "b", {});
    ASSERT_EQ(pack(scratch.file("none"), scratch.file("none.dat")), 0);
    ASSERT_EQ(pack(scratch.file("blank"), scratch.file("blank.dat")), 0);

    const Archive none(scratch.file("none.dat"));
    EXPECT_TRUE(none.isUsable());
    EXPECT_EQ(none.getCount(), 0u);
    // Two empty files: the table must still not start at offset 0.
    Archive blank(scratch.file("blank.dat"));
    ASSERT_TRUE(blank.isUsable());
    // The pointer is dereferenced below, so a missing entry has to end the test here.
    ASSERT_NE(blank.find("blank/b"), nullptr);
    uint8_t byte = 0xFF;
    // Starting from 99 shows that readEntry really sets the size to 0 for an empty entry.
    uint32_t size = 99;
    EXPECT_TRUE(blank.readEntry(*blank.find("blank/b"), &byte, 1, size));
    EXPECT_EQ(size, 0u);
}

TEST(ArchiveTool, ListShowsSizesAndStorage)
{
    TempFolder scratch;
    writeFileMakingFolders(scratch.path() / "data" / "run.txt", std::vector<uint8_t>(1000, 'r'));
    // Coding two bytes takes 3 fixed bits, 8 for the run header and 16 for the bytes, 27 bits or 4
    // bytes. That is more than the 2 plain bytes, so this file stays plain and its three sizes are
    // equal.
    writeFileMakingFolders(scratch.path() / "data" / "tiny.txt", bytesOf("ab"));
    ASSERT_EQ(pack(scratch.file("data"), scratch.file("x.dat")), 0);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(listArchive(scratch.file("x.dat"), out, err), 0);
    const Archive archive(scratch.file("x.dat"));
    const ArchiveEntry& run = *archive.find("data/run.txt");
    // Columns are name, stored size, unpacked size, work size and storage kind. The stored and
    // work sizes of run.txt are read from the archive, so the expected text survives changes in
    // the compressor.
    EXPECT_EQ(out.str(), "data\\run.txt\t" + std::to_string(run.storedSize) + "\t1000\t" +
                             std::to_string(run.workSize) + "\tcompressed\n" +
                             "data\\tiny.txt\t2\t2\t2\tplain\n");

    EXPECT_EQ(listArchive(scratch.file("missing.dat"), out, err), 1);
    EXPECT_NE(err.str(), "");
}

TEST(ArchiveTool, PackRefusesWhatTheGameCouldNotRead)
{
    TempFolder scratch;
    std::ostringstream err;
    EXPECT_EQ(packFolder(scratch.file("absent"), scratch.file("a.dat"), err), 1);
    // 4 + 1 + 200 + 1 + 55 = 261 bytes of name.
    writeFileMakingFolders(scratch.path() / "long" / std::string(200, 'n') / std::string(55, 'm'), bytesOf("x"));
    EXPECT_EQ(packFolder(scratch.file("long"), scratch.file("b.dat"), err), 1);
    // On systems where a backslash is an ordinary file name character, this one file would turn
    // into a folder and a file once its name is stored with backslash separators.
    writeFileMakingFolders(scratch.path() / "odd" / "back\\slash", bytesOf("x"));
    EXPECT_EQ(packFolder(scratch.file("odd"), scratch.file("c.dat"), err), 1);
    // A refused pack leaves no output file behind.
    EXPECT_FALSE(fs::exists(scratch.file("b.dat")));
}

TEST(ArchiveTool, EntryNamesThatCouldLeaveTheFolderAreRefused)
{
    struct Case {
        const char* name;
        bool inside;
    };
    // A name is judged component by component. "..x" is an ordinary folder name, while "..", "."
    // and empty components are refused, and a trailing backslash makes an empty last component.
    // Drive prefixes are refused with or without a following backslash.
    const std::vector<Case> cases = {
        {"data\\game\\file\\item.txt", true},
        {"readme", true},
        {"data\\..x\\a", true},
        {"", false},
        {"..", false},
        {"..\\evil", false},
        {"data\\..\\..\\evil", false},
        {"\\etc\\passwd", false},
        {"data\\\\double", false},
        {"data\\.\\here", false},
        {"data\\", false},
        {"C:\\Windows\\evil", false},
        {"c:evil", false},
        {"data/../evil", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        fs::path relative;
        EXPECT_EQ(entryPathInside(c.name, relative), c.inside) << c.name;
    }
    fs::path relative;
    // The explicit length keeps the zero byte in the view. As a plain C string the name would end
    // at "a", which is why this case is not in the table.
    EXPECT_FALSE(entryPathInside(std::string_view("a\0b", 3), relative));
}

TEST(ArchiveTool, ExtractWritesNothingOutsideTheFolder)
{
    TempFolder scratch;
    // The output folder lies two levels down, so even "..\..\escaped" would land inside the
    // scratch folder, where the test can look for it.
    const fs::path out = scratch.path() / "a" / "out";
    const fs::path outside = scratch.path() / "outside";
    fs::create_directories(out);
    fs::create_directories(outside);
    // "link\planted" has no suspicious component. Only looking at the disk reveals that the folder
    // is a link leading elsewhere.
    fs::create_directory_symlink(outside, out / "link");

    const std::vector<std::string> names = {"..\\escaped", "..\\..\\escaped", "link\\planted", "ok\\kept"};
    std::vector<uint8_t> data;
    std::vector<ArchiveRecord> records;
    for (const std::string& name : names) {
        // The offset is the data size before this entry's bytes are appended, so the records start
        // at 0, 4, 8 and 12.
        records.push_back({name, static_cast<uint32_t>(data.size()), 4, 4, 4});
        const auto bytes = bytesOf("evil");
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    writeFileMakingFolders(scratch.file("bad.dat"), buildArchiveBytes(data, records));

    std::ostringstream err;
    EXPECT_EQ(extractArchive(scratch.file("bad.dat"), out.string(), err), 1);
    // The harmless last entry is still written although the ones before it are refused and the
    // status is 1.
    EXPECT_EQ(readFileVector(out / "ok" / "kept"), bytesOf("evil"));
    EXPECT_FALSE(fs::exists(scratch.path() / "a" / "escaped"));
    EXPECT_FALSE(fs::exists(scratch.path() / "escaped"));
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST(ArchiveTool, ExtractReportsDamagedEntriesAndGoesOn)
{
    TempFolder scratch;
    const auto good = bytesOf("fine");
    // Both entries share the same 4 bytes, but "bad" claims they unpack to 400. A copy token costs
    // 21 bits and yields at most 131 bytes, so 32 bits can never reach that size.
    writeFileMakingFolders(scratch.file("d.dat"),
                           buildArchiveBytes(good, {{"a\\good", 0, 4, 4, 4}, {"a\\bad", 0, 4, 400, 404}}));
    std::ostringstream err;
    EXPECT_EQ(extractArchive(scratch.file("d.dat"), scratch.file("out"), err), 1);
    EXPECT_NE(err.str().find("a\\bad"), std::string::npos);
    EXPECT_EQ(readFileVector(scratch.path() / "out" / "a" / "good"), good);
    // A failed entry must leave no file, not even a partial one.
    EXPECT_FALSE(fs::exists(scratch.path() / "out" / "a" / "bad"));
}
