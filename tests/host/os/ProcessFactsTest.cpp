#include "host/os/ExecutablePath.h"
#include "host/os/Locale.h"
#include "host/os/MessageBox.h"
#include "host/os/OsVersion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(ExecutablePath, NamesThisProgramAndEntersItsFolder)
{
    const std::string path = host::executablePath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "qd_host_tests");
    const std::filesystem::path before = std::filesystem::current_path();
    ASSERT_TRUE(host::enterExecutableFolder());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(path).parent_path());
    std::filesystem::current_path(before);
}

TEST(Locale, UserCharacterLocaleLeavesNumbersAlone)
{
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_TRUE(host::setUserCharacterLocale());
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

TEST(OsVersion, NoWindowsReleaseMatches)
{
    EXPECT_EQ(host::osVersionName(), "Unknown");
}

TEST(MessageBox, ASinkTakesTheBox)
{
    std::string caption, text;
    host::setMessageBoxSink([&](std::string_view c, std::string_view t) {
        caption = c;
        text = t;
    });
    host::showErrorMessageBox("QUARNDELVE", "Create window ERROR! : ウィンドウ\n");
    host::setMessageBoxSink({});
    EXPECT_EQ(caption, "QUARNDELVE");
    EXPECT_EQ(text, "Create window ERROR! : ウィンドウ\n");
}

// Unsets a variable for the life of the object.
class WithoutVariable {
public:
    explicit WithoutVariable(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
            had_ = true;
        }
        unsetenv(name);
    }
    ~WithoutVariable()
    {
        if (had_) {
            setenv(name_, saved_.c_str(), 1);
        }
    }

private:
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

TEST(MessageBox, WithoutADisplayTheTextGoesToStandardError)
{
    WithoutVariable display("DISPLAY");
    WithoutVariable wayland("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    host::showErrorMessageBox("QUARNDELVE", "Version : 0.40\nRender ERROR!");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("QUARNDELVE\nVersion : 0.40\nRender ERROR!\n"), std::string::npos) << err;
}

} // namespace
