/*
 * Checks that new contents go to "target.tmp" and reach "target" only through a successful commit.
 * The order is open, write, commit; a writer destroyed before the commit removes its temporary
 * file and leaves the target as it was.
 */
#include "engine/io/AtomicFileWriter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Single characters rather than a string literal, so sizeof is 3 with no terminator.
const uint8_t kNew[] = {'n', 'e', 'w'};

} // namespace

TEST(AtomicFileWriter, CommitReplacesTheTargetWhole)
{
    const TempFolder folder;
    writeFileBytes("target", "old contents");
    AtomicFileWriter file("target");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(kNew, sizeof kNew));
    EXPECT_EQ(readFileBytes("target"), "old contents") << "visible before the commit";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readFileBytes("target"), "new");
    EXPECT_FALSE(fs::exists("target.tmp"));
}

TEST(AtomicFileWriter, AnythingShortOfCommitLeavesTheOldFile)
{
    const TempFolder folder;
    writeFileBytes("target", "old");
    {
        // The inner scope ends the writer's life before the checks that follow.
        AtomicFileWriter dropped("target");
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write(kNew, sizeof kNew));
    }
    EXPECT_EQ(readFileBytes("target"), "old");
    EXPECT_FALSE(fs::exists("target.tmp"));

    AtomicFileWriter unopened("target");
    EXPECT_FALSE(unopened.write(kNew, sizeof kNew));
    EXPECT_FALSE(unopened.commit());

    fs::create_directory("target.tmp");  // the temporary file cannot be made
    AtomicFileWriter blocked("target");
    EXPECT_FALSE(blocked.open());
    EXPECT_EQ(readFileBytes("target"), "old");

    // A missing parent folder is not created, so open fails.
    AtomicFileWriter nowhere("missing/target");
    EXPECT_FALSE(nowhere.open());
}
