/*
 * Exercises the host's file class on real files: bounded reads, refusing what is not a regular
 * file, writing, and renaming or removing by path. Each test creates a TempFolder first and keeps
 * it alive while it works with relative names.
 */
#include "host/os/File.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(HostFile, ReadsARegularFileWithinItsSize)
{
    const TempFolder folder;
    writeFileBytes("data.bin", "0123456789");
    host::File file;
    ASSERT_TRUE(file.openForReading("data.bin"));
    EXPECT_EQ(file.size(), 10u);
    char bytes[8] = {};
    ASSERT_TRUE(file.seek(6));
    // Eight bytes are asked for, but only 10 - 6 = 4 are left.
    EXPECT_EQ(file.read(bytes, sizeof bytes), 4u) << "a read stops at the end";
    EXPECT_EQ(std::string(bytes, 4), "6789");
    // The end itself is a valid position; one byte past it is not.
    EXPECT_TRUE(file.seek(10));
    EXPECT_FALSE(file.seek(11));
    EXPECT_FALSE(file.write(reinterpret_cast<const uint8_t*>("x"), 1)) << "opened for reading";
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.read(bytes, 1), 0u);
    EXPECT_FALSE(file.seek(0));
}

TEST(HostFile, RefusesWhatIsNoRegularFileWithoutBlocking)
{
    const TempFolder folder;
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    host::File file;
    // A pipe with no writer would block an ordinary open for ever.
    for (const char* name : {"folder", "pipe", "missing"}) {
        EXPECT_FALSE(file.openForReading(name)) << name;
        EXPECT_FALSE(file.isOpen()) << name;
    }
}

TEST(HostFile, WritesAFreshFileAndNeverThroughALink)
{
    const TempFolder folder;
    // The old content is longer than the new, so a file that was not emptied first would keep a
    // tail of it.
    writeFileBytes("out.bin", "older and longer");
    host::File file;
    ASSERT_TRUE(file.createForWriting("out.bin"));
    ASSERT_TRUE(file.write(reinterpret_cast<const uint8_t*>("new"), 3));
    EXPECT_TRUE(file.syncAndClose());
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.syncAndClose()) << "already closed";
    EXPECT_EQ(readFileBytes("out.bin"), "new");

    writeFileBytes("victim", "keep");
    fs::create_symlink("victim", "planted");
    // Following the link would empty or overwrite its target, so the call must fail and the target
    // keep its bytes.
    EXPECT_FALSE(file.createForWriting("planted"));
    EXPECT_EQ(readFileBytes("victim"), "keep");

    // A rename replaces an existing target. The source name is then gone, which is why the same
    // call fails the second time.
    EXPECT_TRUE(host::renameFile("out.bin", "victim"));
    EXPECT_EQ(readFileBytes("victim"), "new");
    EXPECT_FALSE(fs::exists("out.bin"));
    EXPECT_FALSE(host::renameFile("out.bin", "victim"));
    host::removeFile("victim");
    host::removeFile("victim");  // gone already: nothing happens
    EXPECT_FALSE(fs::exists("victim"));
}
