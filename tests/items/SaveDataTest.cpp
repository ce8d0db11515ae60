// The save record and its file: what each kind of file reads as, the image
// written, the start-up's lines, the write at exit and its failure, and a
// save killed at any moment.
#include "items/SaveData.h"

#include "engine/io/BitStream.h"
#include "engine/io/Loader.h"
#include "engine/platform/ThreadPool.h"
#include "support/ChildProcess.h"
#include "support/GameHarness.h"
#include "support/LogLines.h"
#include "support/SourceFile.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "tools/bytes/ByteWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Pair = SaveData::Pair;

// Checks the save record against images built word by word with a separate writer, so reading and
// writing are not merely tested against each other. Values is a plain copy of the record's fields
// that can be compared and printed; fill and valuesOf move it in and out of a record. The record's
// read and save return true on failure. The tests go from single buffers to a whole game run,
// where wasRead decides if the exit writes the file, and end with a child process killed while
// saving.
struct Values {
    uint32_t hp = 0;
    uint32_t mp = 0;
    uint32_t experience = 0;
    std::vector<Pair> pairs{};
    bool operator==(const Values&) const = default;
};

// GoogleTest finds this through the namespace of Values and uses it for failed comparisons, so it
// must stay beside the struct.
void PrintTo(const Values& values, std::ostream* out)
{
    *out << "{hp " << values.hp << ", mp " << values.mp << ", experience " << values.experience << ", pairs";
    for (const Pair& pair : values.pairs) {
        *out << " (" << pair.id << ", " << pair.count << ")";
    }
    *out << "}";
}

// Leaves out versionRead and wasRead, which the tests check on their own.
Values valuesOf(const SaveData& record)
{
    return {record.hp, record.mp, record.experience, record.pairs};
}

// Sets the fields only. It does not mark the record as read, so a filled record still reports
// wasRead as false until a read or a reset succeeds.
void fill(SaveData& record, const Values& values)
{
    record.hp = values.hp;
    record.mp = values.mp;
    record.experience = values.experience;
    record.pairs = values.pairs;
}

// Ids run through 0 to 71 and start again, while the counts 1, 2, 3 and so on stay distinct, so a
// pair that is lost or shifted shows up.
std::vector<Pair> pairsCounting(uint32_t n)
{
    std::vector<Pair> pairs;
    for (uint32_t i = 0; i < n; ++i) {
        pairs.push_back({i % 72, i + 1});
    }
    return pairs;
}

// A file word by word, as written or as damaged: the version, three values,
// then (for the bag's versions) a count word and the pairs, padded with
// zeros to `total` bytes when it is larger.
std::vector<uint8_t> saveFile(uint32_t version, const Values& values, std::optional<uint32_t> countWord = {},
                              size_t total = SaveData::kFileSize)
{
    ByteWriter file;
    file.u32(version).u32(values.hp).u32(values.mp).u32(values.experience);
    // The version without a bag ends after its three values: 16 bytes. The others, unknown
    // versions included, get the count word and their pairs behind it.
    if (version != SaveData::kVersionNoBag) {
        // An explicit count word may contradict the pairs that follow, which is how a damaged
        // count is made.
        file.u32(countWord.value_or(static_cast<uint32_t>(values.pairs.size())));
        for (const Pair& pair : values.pairs) {
            file.u32(pair.id).u32(pair.count);
        }
    }
    // Only pads. A total below the size of the fields, such as 0, gives a file that ends with its
    // last field; to shorten it further there is cut.
    if (file.size() < total) {
        file.zeros(total - file.size());
    }
    return file.take();
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Reads the first `size` bytes from a buffer of exactly that size, so a read
// past the end is caught by the sanitizers.
bool readExactly(SaveData& record, const std::vector<uint8_t>& bytes, size_t size)
{
    // With a size of 0 this is still a non-null pointer, so an empty file is not the same case as
    // no data. The size must not exceed that of bytes.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), exact.get());
    return record.read(exact.get(), size);
}

// What a record held before a read that must leave it alone.
const Values kBefore{7, 8, 9, {{1, 2}}};

// Holds an empty pair between used ones, a count too large for one byte and the last id, 71, so
// that none of these is skipped or cut short on the way.
const Values kSample{120, 45, 987654, {{1, 12}, {0, 0}, {18, 999}, {71, 1}}};

struct ReadCase {
    const char* name;
    std::vector<uint8_t> file;
    bool reset;
    Values taken{};  // when it is not reset
};

TEST(SaveDataReadTest, EachKindOfFileIsTakenOrRefused)
{
    // What remains of the sample when a file carries no bag: the three values and no pairs.
    const Values noBag{kSample.hp, kSample.mp, kSample.experience, {}};
    // 50 pairs is the most a record takes. They end at byte 420 of a full file, so a 51st would
    // still fit in the bytes and must be refused for its number.
    const Values fifty{1, 2, 3, pairsCounting(50)};
    const std::vector<uint8_t> sampleFile = saveFile(35, kSample);
    const ReadCase cases[] = {
        {"version 35 as written", sampleFile, false, kSample},
        {"version 35 ending with its last pair", saveFile(35, kSample, {}, 0), false, kSample},
        {"version 35 without pairs", saveFile(35, noBag, {}, 0), false, noBag},
        {"version 30 of 16 bytes", saveFile(30, kSample, {}, 0), false, noBag},
        {"version 30 padded to the full size", saveFile(30, kSample), false, noBag},
        {"50 pairs", saveFile(35, fifty), false, fifty},
        {"51 pairs in a file long enough", saveFile(35, {1, 2, 3, pairsCounting(51)}), true},
        {"a count word of 2^32 - 1", saveFile(35, kSample, 0xFFFFFFFFu), true},
        {"version 7", saveFile(7, kSample), true},
        {"version 36", saveFile(36, kSample), true},
        {"the version byte-swapped", saveFile(0x23000000u, kSample), true},
        {"an empty file", {}, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData record;
        // Filled with other values first; an untouched result after a refusal then proves that
        // nothing was stored before the file was found bad.
        fill(record, kBefore);
        // True means that the caller has to reset the record, so this is the failure side.
        EXPECT_EQ(readExactly(record, c.file, c.file.size()), c.reset);
        EXPECT_EQ(valuesOf(record), c.reset ? kBefore : c.taken);
        EXPECT_EQ(record.wasRead(), !c.reset);
        if (!c.reset) {
            // Compared with the file's first four bytes, so the record keeps the version it found
            // and not the current one.
            EXPECT_EQ(record.versionRead, readUInt32LE(c.file.data()));
        }
    }
}

TEST(SaveDataReadTest, NoDataMeansAReset)
{
    SaveData record;
    fill(record, kBefore);
    EXPECT_TRUE(record.read(nullptr, 0));
    // A size does not make a null pointer readable; the pointer alone decides.
    EXPECT_TRUE(record.read(nullptr, SaveData::kFileSize));
    EXPECT_EQ(valuesOf(record), kBefore);
    EXPECT_FALSE(record.wasRead());
}

TEST(SaveDataReadTest, EveryTruncationShortOfTheFieldsIsRefused)
{
    struct Layout {
        const char* name;
        std::vector<uint8_t> file;
        // The bytes up to the last field: 52 for 4 pairs, 420 for 50 and 16 for the version
        // without a bag.
        size_t needed;
    };
    const Layout layouts[] = {
        {"version 35 with 4 pairs", saveFile(35, kSample), SaveData::kHeaderSize + 4 * SaveData::kPairSize},
        {"version 35 with 50 pairs", saveFile(35, {1, 2, 3, pairsCounting(50)}),
         SaveData::kHeaderSize + 50 * SaveData::kPairSize},
        {"version 30", saveFile(30, kSample), SaveData::kHeaderSizeNoBag},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Covers each length, including cuts inside a word. From `needed` on only padding is
        // missing, and the file must be accepted.
        for (size_t size = 0; size <= layout.file.size(); ++size) {
            SaveData record;
            fill(record, kBefore);
            const bool reset = readExactly(record, layout.file, size);
            ASSERT_EQ(reset, size < layout.needed) << size << " bytes";
            if (reset) {
                // Even a cut within the last pair must leave the record as it was, so the length
                // has to be checked before any field is stored.
                ASSERT_EQ(valuesOf(record), kBefore) << size << " bytes";
            }
        }
    }
}

// The fuzz target starts from a file of each layout and from a broken one.
TEST(SaveDataReadTest, TheFuzzSeedsAreTwoGoodFilesAndATruncatedOne)
{
    const struct {
        const char* file;
        bool reset;
        uint32_t version;
    } seeds[] = {{"v35.dat", false, 35}, {"v30.dat", false, 30}, {"truncated.dat", true, 0}};
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.file);
        const std::vector<uint8_t> bytes = readSourceFile(std::string("tests/fuzz/seeds/save/") + seed.file);
        // A seed that could not be loaded would also be refused and would pass for the truncated
        // one.
        ASSERT_FALSE(bytes.empty());
        SaveData record;
        EXPECT_EQ(readExactly(record, bytes, bytes.size()), seed.reset);
        // The refused seed leaves the version at 0, the value of a fresh record.
        EXPECT_EQ(record.versionRead, seed.version);
    }
}

TEST(SaveDataWriteTest, TheImageIsAlways1001BytesWithAZeroTail)
{
    const struct {
        const char* name;
        Values values;
        uint32_t written;
    } cases[] = {
        {"no pairs", {5, 6, 7, {}}, 0},
        {"four pairs", kSample, 4},
        {"fifty pairs", {1, 2, 3, pairsCounting(50)}, 50},
        {"sixty pairs: only fifty fit", {1, 2, 3, pairsCounting(60)}, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData record;
        fill(record, c.values);
        const uint8_t* image = record.serialize();
        // The image lies in the record's own buffer, so it is copied below and must not be used
        // after the record has gone.
        ASSERT_EQ(image, record.getWriteBuffer());
        const std::vector<uint8_t> bytes(image, image + SaveData::kFileSize);

        // Keeps the first pairs, as the record does. Sixty would need 500 bytes and fit in the
        // file, yet writing stops at the fifty that a read accepts.
        std::vector<Pair> kept(c.values.pairs.begin(), c.values.pairs.begin() + c.written);
        const std::vector<uint8_t> expected = saveFile(35, {c.values.hp, c.values.mp, c.values.experience, kept});
        EXPECT_EQ(bytes, expected);
        // The first byte after the pairs: 20 without any, 420 with fifty.
        const size_t tail = SaveData::kHeaderSize + c.written * SaveData::kPairSize;
        for (size_t i = tail; i < SaveData::kFileSize; ++i) {
            // The comparison above covers these bytes too; this one names the first that is not
            // zero.
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
        }
    }
}

TEST(SaveDataWriteTest, AnImageReadsBackToTheSameRecordAndTheSameBytes)
{
    // The second set of values uses the highest bit of a word and the largest number, which a
    // signed conversion on the way would spoil; the last one is empty.
    for (const Values& values : {kSample, Values{0xFFFFFFFFu, 0, 0x80000000u, pairsCounting(50)}, Values{}}) {
        SaveData written;
        fill(written, values);
        const uint8_t* image = written.serialize();
        // Copied out, so the bytes stay available for the comparison with the second image.
        const std::vector<uint8_t> first(image, image + SaveData::kFileSize);

        SaveData read;
        ASSERT_FALSE(readExactly(read, first, first.size()));
        EXPECT_EQ(valuesOf(read), values);
        EXPECT_EQ(read.versionRead, SaveData::kVersion);
        // Written from the record just read, so a field that reading drops would show as a
        // difference in the bytes.
        const uint8_t* again = read.serialize();
        const std::vector<uint8_t> second(again, again + SaveData::kFileSize);
        EXPECT_EQ(second, first);
    }
}

TEST(SaveDataWriteTest, AResetClearsEverythingAndMarksTheRecordRead)
{
    SaveData record;
    fill(record, kSample);
    record.reset();
    EXPECT_EQ(valuesOf(record), Values{});
    // A reset record counts as read, which lets a game that started without a usable file write
    // one at its exit.
    EXPECT_TRUE(record.wasRead());
}

// ---- The record in a running game.

std::string fileOf(const TempFolder& folder)
{
    return readFileBytes(folder.file(SaveData::kFileName));
}

std::string asText(const std::vector<uint8_t>& bytes)
{
    // Built from the range, so zero bytes are kept and the length stays the same.
    return std::string(bytes.begin(), bytes.end());
}

void putSaveFile(const TempFolder& folder, const std::vector<uint8_t>& bytes)
{
    // The folder has to exist before the file can be written into it.
    fs::create_directories(folder.path() / SaveData::kFolder);
    writeFileBytes(folder.file(SaveData::kFileName), asText(bytes));
}

TEST(SaveDataGameTest, TheStartUpTakesTheFileOrLogsWhyNotAndTheExitWritesItBack)
{
    // `line` is the one log line expected at start-up; `writtenAtExit` is the whole file after the
    // run, in the current layout even when an older one was read.
    struct Case {
        const char* name;
        std::optional<std::vector<uint8_t>> file;  // none: no file at all
        std::wstring_view line;                    // empty: none
        Values taken;
        std::vector<uint8_t> writtenAtExit;
    };
    const Values noBag{kSample.hp, kSample.mp, kSample.experience, {}};
    const Case cases[] = {
        {"no file", std::nullopt, SaveData::kCreatedLine, {}, saveFile(35, {})},
        {"version 35", saveFile(35, kSample), {}, kSample, saveFile(35, kSample)},
        {"version 30", saveFile(30, kSample, {}, 16), {}, noBag, saveFile(35, noBag)},
        {"version 7", saveFile(7, kSample), SaveData::kBrokenLine, {}, saveFile(35, {})},
        {"a truncated version 35", cut(saveFile(35, kSample), 30), SaveData::kBrokenLine, {}, saveFile(35, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case gives it a folder and a game untouched by the case before.
        GameHarness harness;
        if (c.file) {
            putSaveFile(harness.folder, *c.file);
        }
        HarnessGame& game = harness.start();
        // Counts both lines in each case, so the wrong message or an additional one fails too. An
        // empty expected line matches neither.
        for (std::wstring_view line : {SaveData::kCreatedLine, SaveData::kBrokenLine}) {
            EXPECT_EQ(countLogLines(std::wstring(line)), line == c.line ? 1u : 0u);
        }
        // Without a usable file the record is all zeros; a truncated file must not leave its
        // readable first values behind.
        EXPECT_EQ(valuesOf(*game.saveData), c.taken);
        // True for the missing and the broken files as well, since the reset marks the record.
        EXPECT_TRUE(game.saveData->wasRead());
        harness.end();
        // The version 30 file comes back as version 35 with no pairs, and a broken file is
        // replaced by an empty record.
        EXPECT_EQ(fileOf(harness.folder), asText(c.writtenAtExit));
        EXPECT_TRUE(harness.messageBoxes.empty());
    }
}

TEST(SaveDataGameTest, ARunThatNeverReachedTheRecordLeavesTheFileAlone)
{
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "a broken file there" : "no file");
        GameHarness harness;
        // Its content could not come from a save of this game, so an overwrite at exit would be
        // noticed.
        const std::vector<uint8_t> broken = cut(saveFile(7, kSample), 40);
        if (fileThere) {
            putSaveFile(harness.folder, broken);
        }
        // The start-up skips loading, so the record is neither read nor reset, and the exit must
        // take that as a reason not to write.
        HarnessGame& game = harness.start({.loadData = false});
        EXPECT_FALSE(game.saveData->wasRead());
        harness.end();
        // No file appears where there was none, and an existing one is not removed.
        EXPECT_EQ(fs::exists(harness.folder.file(SaveData::kFileName)), fileThere);
        if (fileThere) {
            EXPECT_EQ(fileOf(harness.folder), asText(broken));
        }
    }
}

TEST(SaveDataGameTest, AFailedWriteIsLoggedSetsTheErrorFlagAndClosesTheWindow)
{
    GameHarness harness;
    // A folder where the file should be: the rename over it fails.
    fs::create_directories(harness.folder.path() / SaveData::kFileName / "inside");
    HarnessGame& game = harness.start();
    // Needed for the end of the test: only a record marked as read is written at exit.
    ASSERT_TRUE(game.saveData->wasRead());
    ASSERT_FALSE(game.errorFlag);

    // Called during the run and not at exit, because it must also raise the flag that stops the
    // game.
    game.saveRecord();
    const std::wstring line = L"Write file ERROR! : save/save.dat";
    EXPECT_EQ(countLogLines(line), 1u);
    EXPECT_TRUE(game.errorFlag);
    EXPECT_FALSE(harness.step()) << "the window was asked to close";
    // The failed save leaves what stood in its place untouched.
    EXPECT_TRUE(fs::is_directory(harness.folder.file(SaveData::kFileName)));

    // The exit tries once more and shows the log.
    harness.end();
    // A single message box, though the write failed twice.
    ASSERT_EQ(harness.messageBoxes.size(), 1u);
    EXPECT_NE(harness.messageBoxes[0].text.find("Write file ERROR! : save/save.dat"), std::string::npos);
}

// ---- Killed in the middle of a save.

constexpr const char* kChildVariable = "QD_SAVE_KILL_CHILD";

// Has as many pairs as the other record, so the two images differ in content and not in layout.
Values recordA()
{
    return {100, 50, 1234, pairsCounting(50)};
}

// Ids run down from 71 and the count is 99 throughout, so each pair differs from the one at the
// same place in the first record, as do the three values. A file mixed from both matches neither.
Values recordB()
{
    std::vector<Pair> pairs;
    for (uint32_t i = 0; i < 50; ++i) {
        pairs.push_back({71 - i, 99});
    }
    return {7, 0, 0xFFFFFFFFu, pairs};
}

// Makes the expected file content without going through the loader or the disk.
std::string imageOf(const Values& values)
{
    SaveData record;
    fill(record, values);
    const uint8_t* image = record.serialize();
    return std::string(image, image + SaveData::kFileSize);
}

// The child: the two records saved in turn through the real loader until it
// is killed.
[[noreturn]] void saveInTurnForever()
{
    // The pool comes before the loader, whose saves need a thread to run on.
    ThreadPool::create(1);
    Loader::create({}, Loader::Mode::LooseFirst);
    SaveData records[2];
    fill(records[0], recordA());
    fill(records[1], recordB());
    for (uint32_t i = 0;; i ^= 1) {
        // save returns true on failure. The child then leaves with code 3, which the parent
        // reports, and _Exit ends it without running destructors while the load thread is still at
        // work.
        if (records[i].save()) {
            std::_Exit(3);
        }
    }
}

TEST(SaveFileKillTest, AKilledSaveLeavesOneWholeRecord)
{
    // The same test serves as parent and child. The variable tells them apart, and the child does
    // not return from this call.
    if (std::getenv(kChildVariable) != nullptr) {
        saveInTurnForever();
    }
    // The link to the running program itself, as Linux provides it, so the child is this very test
    // binary.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const std::string images[] = {imageOf(recordA()), imageOf(recordB())};
    const TempFolder folder(false);
    for (int moment = 0; moment < 20; ++moment) {
        SCOPED_TRACE("moment " + std::to_string(moment));
        // Removes the file of the previous round; otherwise the wait below would find it at once,
        // before the new child had saved anything.
        fs::remove_all(folder.path() / SaveData::kFolder);
        ChildProcess child;
        child.setEnv(kChildVariable, "1");
        // Limits the child to this one test, the only one that looks at the variable.
        child.setEnv("GTEST_FILTER", "SaveFileKillTest.AKilledSaveLeavesOneWholeRecord");
        ASSERT_TRUE(child.start(program, folder.path().string(), folder.file("out.txt"), folder.file("err.txt")));
        // The kill must come after the first finished save, since before it there is no file to
        // judge. A child that fails early shows its error output here.
        ASSERT_TRUE(waitFor([&] { return fs::exists(folder.file(SaveData::kFileName)); }))
            << readFileBytes(folder.file("err.txt"));
        // Spread over a few of the load thread's 10 ms passes.
        std::this_thread::sleep_for(std::chrono::microseconds(1700 * moment));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a write.
        ASSERT_TRUE(child.signal(SIGKILL));
        // The child must have ended before the file is read, or it could still be replacing it.
        const std::optional<ChildProcess::Exit> exit = child.wait(std::chrono::seconds(10));
        ASSERT_TRUE(exit.has_value());
        // Tells a real kill from a child that stopped on a failed save, in which case the round
        // would prove nothing.
        EXPECT_TRUE(exit->signalled && exit->code == SIGKILL) << "the child stopped by itself: " << exit->code;

        const std::string file = fileOf(folder);
        // A partly written file would be shorter than the fixed size, or would match neither image
        // in the check below.
        ASSERT_EQ(file.size(), SaveData::kFileSize);
        EXPECT_TRUE(file == images[0] || file == images[1]) << "the file is neither record";
    }
}

}  // namespace
