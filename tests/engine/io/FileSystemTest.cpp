/*
 * Checks folder creation and the cutting of a path to its folder, the former against real files in
 * a temporary working folder.
 */
#include "engine/io/FileSystem.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FileSystem, CreatesNestedFoldersWithoutMovingTheWorkingFolder)
{
    TempFolder temp;
    const auto before = std::filesystem::current_path();
    EXPECT_TRUE(createDirectories("a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory("a/b/c"));
    EXPECT_TRUE(createDirectories("a/b/c"));  // already there
    // Making the nested folders must not leave the process inside one of them, as relative paths
    // used later would then resolve elsewhere.
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(FileSystem, FailsWhereAFileStandsInTheWay)
{
    TempFolder temp;
    writeFileBytes("save", "not a folder");
    EXPECT_FALSE(createDirectories("save"));
    EXPECT_FALSE(createDirectories("save/inner"));
    EXPECT_FALSE(createDirectories(""));
}

TEST(FileSystem, DirectoryOfPath)
{
    struct Case { std::wstring in; bool keep; bool ok; std::wstring out; };
    // Both slash kinds count as separators. Without one the call reports false and leaves the text
    // unchanged.
    const Case cases[] = {
        {L"/opt/game/quarndelve", false, true, L"/opt/game"},
        {L"/opt/game/quarndelve", true, true, L"/opt/game/"},
        {L"C:\\game\\q.exe", false, true, L"C:\\game"},
        {L"noseparator", false, false, L"noseparator"},
    };
    for (const Case& c : cases) {
        // The call edits its argument in place, so it gets a copy.
        std::wstring text = c.in;
        EXPECT_EQ(getDirectoryOfPath(text, c.keep), c.ok);
        EXPECT_EQ(text, c.out);
    }
}
