/*
 * Checks what the host layer reports about its own process and system, and how its error box
 * behaves with and without a display. The path, locale and version tests call the real system and
 * compare with what the standard library or uname says, while the parsing cases feed fixed text so
 * their results don't depend on the machine. The message box tests swap a piece of process-wide
 * state, a sink, an environment variable or a signal, and then look at where the text ended up.
 * The signal test does its work in a child process, so the signal handlers don't reach the tests
 * that follow.
 */
#include "support/ScopedEnv.h"

#include "host/os/CloseSignals.h"
#include "host/os/ExecutablePath.h"
#include "host/os/Locale.h"
#include "host/os/MessageBox.h"
#include "host/os/OsVersion.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(ExecutablePath, NamesThisProgramAndEntersItsFolder)
{
    const std::string path = host::executablePath();
    // This is the name of the test executable itself, so renaming the build target means changing
    // it here.
    EXPECT_EQ(std::filesystem::path(path).filename(), "qd_host_tests");
    // The current folder belongs to the whole process, so it is saved here and put back for tests
    // that use relative paths.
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
    // strtod takes its decimal separator from this category. It stays "C" only if the call sets
    // the character type alone, which keeps "1.5" readable under locales that write a comma.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

TEST(OsVersion, PrettyNameOfAnOsReleaseFile)
{
    // Far longer than the names accepted above it; the last case expects such a value to be
    // refused whole, not cut short.
    const std::string longName(300, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::string name;  // empty: none usable
    };
    // Malformed values give an empty name instead of a partial one. In the NUL case the explicit
    // length 22 matters: built from a plain char pointer, the string would end after the 15
    // characters before the NUL and would test an unclosed quote instead.
    const Case cases[] = {
        {"Debian's file",
         "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"single quotes", "NAME=x\nPRETTY_NAME='Fedora Linux 39 (Workstation Edition)'\n",
         "Fedora Linux 39 (Workstation Edition)"},
        {"a bare word without a final line feed", "PRETTY_NAME=Alpine", "Alpine"},
        {"shell escapes", "PRETTY_NAME=\"Say \\\"hi\\\" for \\$5 \\\\ \\`x\\`\"\n", "Say \"hi\" for $5 \\ `x`"},
        {"CR LF line ends", "ID=x\r\nPRETTY_NAME=\"Arch Linux\"\r\n", "Arch Linux"},
        {"blanks after the value", "PRETTY_NAME=\"Arch Linux\"  \t\n", "Arch Linux"},
        {"the last assignment holds", "PRETTY_NAME=\"Old\"\nPRETTY_NAME=\"New\"\n", "New"},
        {"no such line", "NAME=\"Debian GNU/Linux\"\n", ""},
        {"an empty file", "", ""},
        {"only a comment", "#PRETTY_NAME=\"Commented out\"\n", ""},
        {"a longer key", "PRETTY_NAMES=\"Other\"\n", ""},
        {"an empty value", "PRETTY_NAME=\"\"\n", ""},
        {"blanks only", "PRETTY_NAME=\"   \"\n", ""},
        {"an unclosed quote", "PRETTY_NAME=\"Debian GNU/Linux\nNAME=x\n", ""},
        {"two strings", "PRETTY_NAME=\"Debian\" \"Linux\"\n", ""},
        {"a bare word then more", "PRETTY_NAME=Debian Linux\n", ""},
        {"an expansion", "PRETTY_NAME=\"$(reboot)\"\n", ""},
        {"a control character", "PRETTY_NAME=\"Debian\x1b[31m\"\n", ""},
        {"a NUL", std::string("PRETTY_NAME=\"De\0bian\"\n", 22), ""},
        {"a name past any real one", "PRETTY_NAME=\"" + longName + "\"\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::osReleasePrettyName(c.text), c.name) << c.what;
    }
}

TEST(OsVersion, KernelAndDistribution)
{
    EXPECT_EQ(host::osDescription("Linux", "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)"),
              "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))");
    // Without a distribution name the parentheses go too.
    EXPECT_EQ(host::osDescription("Linux", "6.1.0-18-amd64", ""), "Linux 6.1.0-18-amd64");

    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    const std::string kernel = std::string(names.sysname) + " " + names.release;
    const std::string live = host::osVersionName();
    EXPECT_EQ(live.substr(0, kernel.size()), kernel);
    // The distribution differs between machines, so this accepts either nothing after the kernel
    // part or the start of a parenthesis.
    EXPECT_TRUE(live.size() == kernel.size() || live.substr(kernel.size(), 2) == " (") << live;
}

TEST(MessageBox, ASinkTakesTheBox)
{
    std::string caption, text;
    // The sink refers to the two local strings, so it has to be removed before they go out of
    // scope. It copies the views into them to keep the text past the call.
    host::setMessageBoxSink([&](std::string_view c, std::string_view t) {
        caption = c;
        text = t;
    });
    host::showErrorMessageBox("QUARNDELVE", "Create window ERROR! : ウィンドウ\n");
    host::setMessageBoxSink({});
    EXPECT_EQ(caption, "QUARNDELVE");
    EXPECT_EQ(text, "Create window ERROR! : ウィンドウ\n");
}

TEST(MessageBox, WithoutADisplayTheTextGoesToStandardError)
{
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ::testing::internal::CaptureStderr();
    // The text has no final line feed, yet the expected output ends with one, and another
    // separates the caption from the text.
    host::showErrorMessageBox("QUARNDELVE", "Version : 0.40\nRender ERROR!");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("QUARNDELVE\nVersion : 0.40\nRender ERROR!\n"), std::string::npos) << err;
}

TEST(MessageBox, ACloseSignalBeforeTheBoxSendsTheTextToStandardErrorInstead)
{
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs a display, where the box would wait for a click";
    }
    // The statement runs in a child process. Exit code 9 is reached only if raise returns, so the
    // handler must have replaced SIGTERM's default action, and if the box call returns too. A box
    // that waited would be ended by SIGALRM, which is a death by signal and not an exit with code
    // 9.
    EXPECT_EXIT(
        {
            host::installCloseSignals();
            std::raise(SIGTERM);
            alarm(20);  // a box shown would wait for ever
            host::showErrorMessageBox("QUARNDELVE", "Render ERROR!\n");
            _exit(9);
        },
        ::testing::ExitedWithCode(9), "QUARNDELVE\nRender ERROR!\n");
}

} // namespace
