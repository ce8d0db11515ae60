/*
 * Drives the loader from the main thread and waits for its load thread by polling handles. Reads
 * go through a search order of archives and loose files, share one handle per live name and count
 * towards a byte budget until released. Writes go to a temporary name beside the target, so a
 * failed or abandoned one leaves the old file whole. Each test sets up its files, makes a loader,
 * requests, polls until done, inspects and releases; contents may be looked at only between done
 * and release.
 */
#include "engine/io/Loader.h"

#include "engine/platform/ThreadPool.h"
#include "support/ArchiveBytes.h"
#include "support/TempFolder.h"
#include "tools/qdarchive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Archive files through the real writer, so entries are compressed where that pays.
void writeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    ArchiveWriter writer;
    std::string error;
    for (const auto& [name, content] : entries) {
        ASSERT_TRUE(writer.add(name, bytesOf(content), error)) << error;
    }
    writeFileMakingFolders(path, writer.finish());
}

template <class Handle>
bool waitDone(const Handle* handle)
{
    // Gives up after 10000 sleeps of at least 1 ms, ten seconds or more, so a stuck load thread
    // fails the test and does not hang it.
    for (int i = 0; i < 10000; ++i) {
        if (handle->isDone()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Needs a read that is done and did not fail, as a failed one has null data. The explicit size
// keeps zero bytes inside the content.
std::string contentOf(const LoadHandle* handle)
{
    return std::string(reinterpret_cast<const char*>(handle->getData()), handle->getSize());
}

// A pool and a temporary working folder; the loader is made per test.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(ThreadPool::create(1), nullptr); }
    void TearDown() override
    {
        // The loader goes before the pool it was made after. Some tests have destroyed it by now,
        // so destroying twice has to be harmless.
        Loader::destroy();
        ThreadPool::destroy();
    }
    // The returned reference is good until the next makeLoader or destroy. The two archives are
    // searched in the order listed, and neither has to exist.
    Loader& makeLoader(Loader::Mode mode = Loader::Mode::ArchivesFirst)
    {
        // An existing loader must go first so that the new one takes the requested mode.
        Loader::destroy();
        return *Loader::create({"data/game.dat", "save.dat"}, mode);
    }
    // Reads one file to the end: its content, or "FAILED".
    std::string readWhole(const std::string& name)
    {
        Loader& loader = *Loader::getInstance();
        LoadHandle* handle = nullptr;
        loader.requestRead(handle, name);
        EXPECT_TRUE(waitDone(handle)) << name;
        std::string result = "FAILED";
        if (!handle->isFailed()) {
            EXPECT_NE(handle->getData(), nullptr);
            // The zero byte lies just past the size and is not counted in it, so text can be
            // parsed as a C string.
            EXPECT_EQ(handle->getData()[handle->getSize()], 0) << "no zero byte after " << name;
            result = contentOf(handle);
        } else {
            EXPECT_EQ(handle->getData(), nullptr);
        }
        loader.release(handle);
        // Release takes the pointer by reference and nulls it, so a caller is not left with a
        // stale handle.
        EXPECT_EQ(handle, nullptr);
        return result;
    }

    // As a member it is built before SetUp and removed after TearDown, so the files outlive the
    // loader that reads them.
    TempFolder folder_;
};

} // namespace

TEST_F(LoaderTest, SourcesAreSearchedInTheOrderOfTheMode)
{
    // A long run of one letter compresses well, so reading this entry goes through decompression,
    // while the short entries may be stored as they are.
    const std::string repeated(5000, 'g');
    writeArchive("data/game.dat", {{"data\\a.txt", "a from game " + repeated}, {"data\\b.txt", "b from game"}});
    writeArchive("save.dat", {{"data\\a.txt", "a from save"}, {"data\\c.txt", "c from save"}});
    // Names a and b exist packed and loose, c only in save.dat and d only on disk, so each result
    // tells which source was used.
    for (const char* name : {"a", "b", "d"}) {
        writeFileBytes(std::string("data/") + name + ".txt", std::string(name) + " on disk");
    }
    struct Case {
        Loader::Mode mode;
        std::vector<std::string> expected;  // a, b, c, d
    };
    // Name a is in both archives and on disk. The first archive beats the second, and only
    // LooseFirst prefers the disk copy. With ArchivesOnly, d fails although its file exists.
    const std::vector<Case> cases = {
        {Loader::Mode::ArchivesFirst, {"a from game " + repeated, "b from game", "c from save", "d on disk"}},
        {Loader::Mode::LooseFirst, {"a on disk", "b on disk", "c from save", "d on disk"}},
        {Loader::Mode::ArchivesOnly, {"a from game " + repeated, "b from game", "c from save", "FAILED"}},
    };
    for (const Case& c : cases) {
        makeLoader(c.mode);
        const char* names[] = {"data/a.txt", "data/b.txt", "data/c.txt", "data/d.txt"};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(readWhole(names[i]), c.expected[i]) << names[i] << " in mode " << int(c.mode);
        }
        EXPECT_EQ(readWhole("data/missing.txt"), "FAILED");
        // Failed reads must leave nothing counted either, or the budget would shrink with each
        // missing file.
        EXPECT_EQ(Loader::getInstance()->getBytesInUse(), 0);
    }
}

TEST_F(LoaderTest, MissingOrDamagedArchivesFallThroughToLooseFiles)
{
    fs::create_directories("data");
    // The first archive is garbage and save.dat is absent, so neither kind of trouble may stop the
    // search from reaching the disk.
    writeFileBytes("data/game.dat", "not an archive at all");
    writeFileBytes("data/x.txt", "loose x");
    makeLoader();
    EXPECT_EQ(readWhole("data/x.txt"), "loose x");
    EXPECT_EQ(readWhole("data"), "FAILED") << "a folder is no file";
    // Opening a pipe for reading normally blocks until someone opens it for writing. A load thread
    // caught in that would serve no further request.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    EXPECT_EQ(readWhole("pipe"), "FAILED") << "a pipe without a writer must not stall the load thread";
}

TEST_F(LoaderTest, EveryReadEndsWithAZeroByteAndEmptyFilesToo)
{
    writeArchive("data/game.dat", {{"data\\empty.txt", ""}, {"data\\text.txt", "N 3\nS\n"}});
    writeFileBytes("loose-empty", "");
    makeLoader();
    EXPECT_EQ(readWhole("data/empty.txt"), "");
    EXPECT_EQ(readWhole("loose-empty"), "");
    LoadHandle* handle = nullptr;
    Loader::getInstance()->requestRead(handle, "data/text.txt");
    ASSERT_TRUE(waitDone(handle));
    // The comparison stops at the first zero byte, so it passes only if the terminator directly
    // follows the text.
    EXPECT_STREQ(reinterpret_cast<const char*>(handle->getData()), "N 3\nS\n");
    Loader::getInstance()->release(handle);
}

TEST_F(LoaderTest, DamagedEntryFailsItsReadOnly)
{
    // Two literals and a copy of 6 bytes from 2 back unpack to 8 bytes, "okokokok". Both entries
    // use this same packed data, but data\bad claims 9 bytes, so only its size check can fail.
    const auto good = TokenWriter().literals({'o', 'k'}).copy(6, 2).finish();
    const auto g = static_cast<uint32_t>(good.size());
    writeFileMakingFolders("data/game.dat",
                           buildArchiveBytes(good, {{"data\\good", 0, g, 8, g + 8}, {"data\\bad", 0, g, 9, g + 9}}));
    writeFileBytes("data/bad", "the loose copy is not used when the archive has the name");
    makeLoader();
    EXPECT_EQ(readWhole("data/bad"), "FAILED");
    // Reading the neighbour after the failure shows that one bad entry does not spoil the archive.
    EXPECT_EQ(readWhole("data/good"), "okokokok");
}

TEST_F(LoaderTest, RepeatedRequestSharesTheLiveHandle)
{
    writeFileBytes("file.txt", "first");
    Loader& loader = makeLoader();
    LoadHandle* first = nullptr;
    LoadHandle* second = nullptr;
    loader.requestRead(first, "file.txt");
    // The second request may come while the first is still in flight or when it is done; in both
    // cases the live handle is shared.
    loader.requestRead(second, "file.txt");
    EXPECT_EQ(first, second);
    ASSERT_TRUE(waitDone(first));
    // The 5 bytes of "first" are counted once, not once per holder, and stay counted until the
    // last holder releases.
    EXPECT_EQ(loader.getBytesInUse(), 5);

    loader.release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(contentOf(second), "first") << "the other holder still reads it";
    EXPECT_EQ(loader.getBytesInUse(), 5);
    loader.release(second);
    EXPECT_EQ(loader.getBytesInUse(), 0);

    // Once given back, a new request reads the file again.
    writeFileBytes("file.txt", "second");
    EXPECT_EQ(readWhole("file.txt"), "second");
}

TEST_F(LoaderTest, ReleaseWhileInFlightDropsTheRead)
{
    // At 3 MiB the read takes long enough for a release to arrive in the middle of it.
    std::string big(3u << 20, 'b');
    writeFileBytes("big.bin", big);
    writeFileBytes("small.txt", "small");
    Loader& loader = makeLoader();
    for (int i = 0; i < 20; ++i) {
        LoadHandle* handle = nullptr;
        loader.requestRead(handle, "big.bin");
        // Even rounds release at once, often before the read has started. Odd rounds wait from 0.5
        // ms (i = 1) to 9.5 ms (i = 19), so releases fall at different stages, perhaps after the
        // end.
        if (i % 2 == 1) {
            std::this_thread::sleep_for(std::chrono::microseconds(500 * i));
        }
        loader.release(handle);
    }
    // A later read must still be served, and by the time it is done the dropped ones must have
    // returned their bytes.
    EXPECT_EQ(readWhole("small.txt"), "small");
    EXPECT_EQ(loader.getBytesInUse(), 0);
    Loader::destroy();  // nothing left behind for the sanitizers to find
}

TEST_F(LoaderTest, BudgetAndSizeLimitsFailReadsWithoutAllocating)
{
    writeFileBytes("held.txt", std::string(32, 'h'));
    // The first size is 2^31, one more than an int32_t can hold. The second is 16 bytes below 2^31
    // and so passes a check on size alone.
    for (const auto& [name, size] : {std::pair<const char*, off_t>{"huge.bin", off_t{1} << 31},
                                     std::pair<const char*, off_t>{"over-budget.bin", 0x7FFFFFF0}}) {
        writeFileBytes(name, "");
        ASSERT_EQ(::truncate(name, size), 0);  // sparse: no disk used
    }
    Loader& loader = makeLoader();
    // This handle stays live through both failing reads, because the over-budget case depends on
    // its 32 bytes: 32 + 2147483632 = 2147483664, which is 16 above 2^31.
    LoadHandle* held = nullptr;
    loader.requestRead(held, "held.txt");
    ASSERT_TRUE(waitDone(held));
    EXPECT_EQ(loader.getBytesInUse(), 32);
    // 2 GiB is too large for any read; 32 + 0x7FFFFFF0 passes the budget.
    EXPECT_EQ(readWhole("huge.bin"), "FAILED");
    EXPECT_EQ(readWhole("over-budget.bin"), "FAILED");
    loader.release(held);
}

TEST_F(LoaderTest, WritesReplaceTheFileWholeAndReportFailures)
{
    Loader& loader = makeLoader();
    const std::string payload(2621440, 'w');  // 2.5 MiB: three chunks
    // Runs one write to its end and returns true on success. The failed flag is read before the
    // release, which nulls the handle.
    const auto write = [&](const std::string& name, const void* data, int32_t size) {
        WriteHandle* handle = nullptr;
        loader.requestWrite(handle, name, data, size);
        EXPECT_TRUE(waitDone(handle)) << name;
        const bool failed = handle->isFailed();
        loader.releaseWrite(handle);
        EXPECT_EQ(handle, nullptr);
        return !failed;
    };
    fs::create_directories("save");
    writeFileBytes("save/save.dat", "old save");
    EXPECT_TRUE(write("save/save.dat", payload.data(), static_cast<int32_t>(payload.size())));
    EXPECT_EQ(readFileBytes("save/save.dat"), payload);
    // The data goes to the target's name plus ".tmp" first and takes over the real name once
    // complete, so none may remain.
    EXPECT_FALSE(fs::exists("save/save.dat.tmp"));

    // Failures leave the old file whole.
    writeFileBytes("save/save.dat", "old save");
    fs::create_directories("save/save.dat.tmp");  // the temporary file cannot be made
    EXPECT_FALSE(write("save/save.dat", payload.data(), static_cast<int32_t>(payload.size())));
    EXPECT_EQ(readFileBytes("save/save.dat"), "old save");
    // Cleared away so that the cases below fail for their own reasons and not because of the
    // blocked temporary name.
    fs::remove("save/save.dat.tmp");

    struct Case {
        const char* what;
        std::string name;
        const void* data;
        int32_t size;
    };
    // A refused request still yields a handle that becomes done and failed, so callers poll and
    // release it like any other.
    const std::vector<Case> refused = {
        {"empty name", "", "x", 1},
        {"no data", "save/save.dat", nullptr, 8},
        {"size 0", "save/save.dat", "x", 0},
        {"negative size", "save/save.dat", "x", -5},
        {"missing folder", "nowhere/save.dat", "x", 1},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(write(c.name, c.data, c.size)) << c.what;
    }
    // Three of the refused cases name this file, and none may have touched it. The missing folder
    // is not created on the way either.
    EXPECT_EQ(readFileBytes("save/save.dat"), "old save");
    EXPECT_FALSE(fs::exists("nowhere"));
}

TEST_F(LoaderTest, WriteIdsCountUpFromZero)
{
    Loader& loader = makeLoader();
    // Unlike reads, requests for the same name are not merged: each gets its own handle and id.
    // The fixture's loader is new, so ids start at 0. All three write the same text, so the final
    // content does not depend on which lands last.
    std::vector<WriteHandle*> handles(3, nullptr);
    for (auto& handle : handles) {
        loader.requestWrite(handle, "out.txt", "abc", 3);
    }
    for (uint32_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i]->getId(), i);
        ASSERT_TRUE(waitDone(handles[i]));
        loader.releaseWrite(handles[i]);
    }
    EXPECT_EQ(readFileBytes("out.txt"), "abc");
}

TEST_F(LoaderTest, ReleasedWriteStopsAndLeavesTheOldFile)
{
    // The temporary file is a pipe this test drains, so it can give the
    // handle back while the write is between chunks.
    std::signal(SIGPIPE, SIG_IGN);
    writeFileBytes("target.bin", "old");
    // The loader writes to this exact temporary name, so its data passes through the pipe and can
    // be held up by not reading.
    ASSERT_EQ(::mkfifo("target.bin.tmp", 0600), 0);
    Loader& loader = makeLoader();
    const std::string payload(2621440, 'p');
    WriteHandle* handle = nullptr;
    loader.requestWrite(handle, "target.bin", payload.data(), static_cast<int32_t>(payload.size()));

    // Opening the read end blocks until the loader opens the write end, so after this line the
    // write is known to have begun.
    std::FILE* pipe = std::fopen("target.bin.tmp", "rb");
    ASSERT_NE(pipe, nullptr);
    std::vector<char> chunk(Loader::kWriteChunk);
    // Taking exactly one chunk shows the first has been sent. A pipe buffers a limited amount, so
    // the loader cannot run through the rest of the payload before the release.
    ASSERT_EQ(std::fread(chunk.data(), 1, chunk.size(), pipe), chunk.size());
    loader.releaseWrite(handle);
    size_t rest = 0;
    // Draining lets a blocked writer go on and notice the release; the loop ends when it closes
    // its end. A short read still adds a whole chunk to the sum, so the check below allows one
    // more non-empty read. The size limit ends the loop if the write goes on regardless.
    while (std::fread(chunk.data(), 1, chunk.size(), pipe) > 0 && rest < payload.size()) {
        rest += chunk.size();
    }
    std::fclose(pipe);
    // At most the chunk in progress when the handle went back followed.
    EXPECT_LE(rest, Loader::kWriteChunk);

    // The next write is served only after that one has ended.
    WriteHandle* next = nullptr;
    loader.requestWrite(next, "other.bin", "n", 1);
    ASSERT_TRUE(waitDone(next));
    loader.releaseWrite(next);
    // The abandoned write must not have been moved onto the target, and its temporary file must be
    // gone too.
    EXPECT_EQ(readFileBytes("target.bin"), "old");
    EXPECT_FALSE(fs::exists("target.bin.tmp")) << "the temporary file stays behind";
}

TEST_F(LoaderTest, DestroyFreesEverythingStillQueuedOrLive)
{
    writeFileBytes("a.txt", "a");
    Loader& loader = makeLoader();
    LoadHandle* done = nullptr;
    loader.requestRead(done, "a.txt");
    ASSERT_TRUE(waitDone(done));
    // One finished read is still held, and up to 50 reads and 50 writes wait in the queue. The
    // local pointers are dropped without a release, so only the loader can free these handles.
    for (int i = 0; i < 50; ++i) {
        LoadHandle* queued = nullptr;
        WriteHandle* write = nullptr;
        loader.requestRead(queued, "q" + std::to_string(i));
        loader.requestWrite(write, "w" + std::to_string(i), "data", 4);
    }
    Loader::destroy();  // the sanitizer build checks that nothing leaks
    EXPECT_EQ(Loader::getInstance(), nullptr);
}

// Run under ThreadSanitizer too: the main thread requests, polls and gives
// back reads and writes at random while the load thread serves them.
class LoaderConcurrency : public LoaderTest {};

TEST_F(LoaderConcurrency, RandomRequestsPollsAndReleasesFromTheMainThread)
{
    std::vector<std::pair<std::string, std::string>> packed;
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "data/packed" + std::to_string(i) + ".txt";
        std::string content;
        // The files grow from 200 to 1200 rows that repeat every 17, so the packed entries differ
        // in size and compress well.
        for (int k = 0; k < 200 * (i + 1); ++k) {
            content += "row " + std::to_string(k % 17) + ";";
        }
        packed.emplace_back("data\\packed" + std::to_string(i) + ".txt", content);
        expected[name] = content;
    }
    writeArchive("data/game.dat", packed);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "loose" + std::to_string(i) + ".bin";
        // Each loose file has its own letter and length, so content from a wrong file cannot pass
        // for the right one.
        expected[name] = std::string(static_cast<size_t>(1000 * (i + 1)), static_cast<char>('L' + i));
        writeFileBytes(name, expected[name]);
    }
    expected["absent.txt"] = "FAILED";
    std::vector<std::string> names;
    for (const auto& [name, content] : expected) {
        names.push_back(name);
    }
    fs::create_directories("out");

    Loader& loader = makeLoader();
    // The seed fixes the numbers drawn, but not what each is used for: some draws depend on
    // whether a handle is done, so the load thread's timing still varies the run.
    std::mt19937 rng(20240607);
    // With 24 slots and only 11 names (6 packed, 4 loose, 1 absent), several slots often hold the
    // same name, which exercises shared handles.
    std::vector<LoadHandle*> reads(24, nullptr);
    std::vector<std::string> readNames(reads.size());
    std::vector<WriteHandle*> writes(6, nullptr);
    // Records each size and fill requested per target. Released writes may or may not reach the
    // disk, so any recorded payload is acceptable at the end.
    std::vector<std::set<std::pair<size_t, char>>> written(writes.size());
    // Call it only for a slot whose read is done and not yet released.
    const auto check = [&](size_t slot) {
        const LoadHandle* h = reads[slot];
        if (expected[readNames[slot]] == "FAILED") {
            EXPECT_TRUE(h->isFailed()) << readNames[slot];
            return;
        }
        ASSERT_FALSE(h->isFailed()) << readNames[slot];
        EXPECT_EQ(contentOf(h), expected[readNames[slot]]);
        EXPECT_EQ(h->getData()[h->getSize()], 0);
    };
    for (int step = 0; step < 3000; ++step) {
        const uint32_t op = rng() % 6;
        const size_t slot = rng() % reads.size();
        const size_t target = rng() % writes.size();
        switch (op) {
        case 0:
        case 1:
            // A slot in use is skipped, as a new request would overwrite its pointer and that hold
            // could no longer be released.
            if (reads[slot] == nullptr) {
                readNames[slot] = names[rng() % names.size()];
                loader.requestRead(reads[slot], readNames[slot]);
            }
            break;
        case 2:
            if (reads[slot] != nullptr && reads[slot]->isDone()) {
                check(slot);
                loader.release(reads[slot]);
            }
            break;
        case 3:
            // The slot may also be empty, so this relies on release accepting a null handle.
            loader.release(reads[slot]);  // maybe still in flight
            break;
        case 4:
            if (writes[target] == nullptr) {
                const size_t size = 1 + rng() % 300000;
                // The whole payload is one letter, chosen by the step (step 27 gives 'b'), so a
                // mix of two payloads shows up as a second letter.
                const auto fill = static_cast<char>('a' + step % 26);
                // This string dies at the end of the case, possibly before the write is served, so
                // the test holds only if the request keeps its own copy of the data.
                const std::string data(size, fill);
                written[target].insert({size, fill});
                loader.requestWrite(writes[target], "out/w" + std::to_string(target), data.data(),
                                    static_cast<int32_t>(size));
            }
            break;
        default:
            if (writes[target] != nullptr && (writes[target]->isDone() || rng() % 4 == 0)) {
                loader.releaseWrite(writes[target]);  // maybe still in flight
            }
            break;
        }
        // The pauses give the load thread time to finish some work, so the steps meet done handles
        // as well as pending ones.
        if (step % 50 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    for (size_t slot = 0; slot < reads.size(); ++slot) {
        // Whatever is still held gets waited for and checked before its release, and then no bytes
        // may remain in use.
        if (reads[slot] != nullptr && waitDone(reads[slot])) {
            check(slot);
        }
        loader.release(reads[slot]);
    }
    for (WriteHandle*& handle : writes) {
        if (handle != nullptr) {
            EXPECT_TRUE(waitDone(handle));
        }
        loader.releaseWrite(handle);
    }
    EXPECT_EQ(loader.getBytesInUse(), 0);
    // Writes released early may still be in progress, so the loader goes before the files are
    // inspected.
    Loader::destroy();

    // Every file written is one whole payload, never a mix or a torn write.
    for (size_t target = 0; target < writes.size(); ++target) {
        const std::string path = "out/w" + std::to_string(target);
        // The file is missing if no write to this target was requested or each was dropped before
        // it finished.
        if (!fs::exists(path)) {
            continue;
        }
        const std::string bytes = readFileBytes(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.find_first_not_of(bytes[0]), std::string::npos) << path;
        // A payload cut short would still be one letter throughout, so its size must also match a
        // recorded request with that letter.
        EXPECT_EQ(written[target].count({bytes.size(), bytes[0]}), 1u) << path;
    }
}
