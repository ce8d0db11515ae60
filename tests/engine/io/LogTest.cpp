/*
 * Collects entries in a single shared log and compares the text in memory, then the bytes that
 * save puts into save/log.txt. In memory each entry is wide text ending in a line feed; on saving
 * it becomes code page 932 with CrLf. The fixture makes the log before each test and destroys it
 * afterwards.
 */
#include "engine/io/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { log = Log::create(); }
    void TearDown() override { Log::destroy(); }
    // Built before SetUp runs, so the relative save path falls inside the temporary folder.
    TempFolder temp;
    Log* log = nullptr;
};

TEST_F(LogTest, SingletonLifecycle)
{
    EXPECT_EQ(Log::getInstance(), log);
    EXPECT_EQ(Log::create(), log);  // a second create keeps the first
    Log::destroy();
    EXPECT_EQ(Log::getInstance(), nullptr);
    // Stored back into the member because the old pointer died with the destroy. The new log
    // starts without earlier entries.
    log = Log::create();
    EXPECT_TRUE(log->text().empty());
}

TEST_F(LogTest, EntriesAndLabelsJoinWithoutSeparators)
{
    log->write(L"Initializing...");
    log->writeLabeled(L"Version : ", L"0.40");
    log->readFileError("data/game/se/guard00.wav");
    log->writeFileError("save/config.dat");
    EXPECT_EQ(log->text(),
              L"Initializing...\n"
              L"Version : 0.40\n"
              L"Read file ERROR! : data/game/se/guard00.wav\n"
              L"Write file ERROR! : save/config.dat\n");
}

TEST_F(LogTest, SaveCreatesTheFolderAndWritesCodePage932WithCrLf)
{
    ASSERT_FALSE(std::filesystem::exists("save"));
    log->write(L"Create window ERROR! : Failed to create a window. ウィンドウの作成に失敗しました");
    log->write(L"end");
    ASSERT_TRUE(log->save());
    // The 15 Japanese characters take two bytes each, and each line feed is saved as two bytes.
    EXPECT_EQ(readFileBytes("save/log.txt"),
              "Create window ERROR! : Failed to create a window. "
              "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x8d\xec\x90\xac"
              "\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\r\n"
              "end\r\n");
}

TEST_F(LogTest, SaveReplacesAnEarlierLog)
{
    std::filesystem::create_directory("save");
    // The old file is longer than the new text, so without truncation some x bytes would follow
    // the 7 new ones.
    writeFileBytes("save/log.txt", std::string(1000, 'x'));
    log->write(L"short");
    ASSERT_TRUE(log->save());
    EXPECT_EQ(readFileBytes("save/log.txt"), "short\r\n");
}

TEST_F(LogTest, SaveFailsWhenTheFileCannotBeWritten)
{
    std::filesystem::create_directories("save/log.txt");  // a folder where the file goes
    log->write(L"lost");
    EXPECT_FALSE(log->save());
}
