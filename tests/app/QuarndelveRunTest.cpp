// The real quarndelve executable, end to end under the display: a run ended
// by SIGTERM, a second copy refused while the first runs, and a save folder
// that cannot be written. Each run uses a copy of the binary in a temporary
// folder, since the game keeps its files beside itself.
#include "support/ChildProcess.h"
#include "support/OwnDisplay.h"
#include "support/StartupLog.h"
#include "support/TempFolder.h"
#include "support/WindowDump.h"

#include "engine/app/ConfigData.h"
#include "items/SaveData.h"
#include "host/os/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: the sanitizer build starts slowly.
constexpr auto kExitTimeout = 60s;

using namespace startup_log;

// The log file's lines, each still in code page 932, without their CR LF.
std::vector<std::string> logFileLines(const fs::path& file)
{
    const std::string bytes = readFileBytes(file.string());
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find("\r\n", begin);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(begin));
            break;
        }
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

std::vector<std::string> inCodePage932(const std::vector<std::wstring>& lines)
{
    std::vector<std::string> encoded;
    for (const std::wstring& line : lines) {
        encoded.push_back(host::encodeCp932(line));
    }
    return encoded;
}

// A second is about as long as the loading takes: when it was done in time,
// the loading step's line of the first run's new save file closes the log.
std::vector<std::string> withoutTheNewSaveLine(std::vector<std::string> lines)
{
    if (!lines.empty() && lines.back() == host::encodeCp932(std::wstring(SaveData::kCreatedLine))) {
        lines.pop_back();
    }
    return lines;
}

// What the machine offers (display, driver, a plugged-in pad, a sound output)
// is not what the log checks look at: those lines go or keep only their labels.
std::vector<std::string> machineIndependent(std::vector<std::string> lines)
{
    std::erase(lines, host::encodeCp932(kControllerFound));
    const std::string silent = host::encodeCp932(kSilentSoundLabel);
    std::erase_if(lines, [&](const std::string& line) { return line.rfind(silent, 0) == 0; });
    for (std::string& line : lines) {
        for (const std::wstring& label : {kDisplayLabel, kDeviceLabel}) {
            const std::string encoded = host::encodeCp932(label);
            if (line.rfind(encoded, 0) == 0) {
                line = encoded;
            }
        }
    }
    return lines;
}

// A good first start of the copy in `folder`, in the labels-only form.
std::vector<std::wstring> startUpHere(const fs::path& folder)
{
    RunLog expected;
    expected.folder = folder.wstring();
    expected.display = {};
    return startUp(expected);
}

class QuarndelveRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs a display (./run-tests starts one)";
        }
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
        if (!fs::exists(kArchive)) {
            GTEST_SKIP() << "the data pipeline has not packed " << kArchive;
        }
    }

    // A copy of the game and its data in its own folder (a symbolic link
    // would make the build folder the game's folder).
    fs::path install(const std::string& name)
    {
        const fs::path folder = fs::canonical(temp.path()) / name;
        fs::create_directories(folder / "data");
        fs::copy_file(kBinary, folder / "quarndelve");
        fs::copy_file(kArchive, folder / "data/game.dat");
        return folder;
    }
    // A copy's process, with its lock folder shared by every copy of the test.
    void prepare(ChildProcess& game, bool display)
    {
        game.setEnv("XDG_RUNTIME_DIR", (temp.path() / "run").string());
        // The sound output is whatever the machine has, as for a player: a
        // machine without one plays silently.
        game.setEnv("SDL_AUDIODRIVER", std::nullopt);
        if (!display) {
            // Without a display the error box goes to stderr.
            game.setEnv("DISPLAY", std::nullopt);
            game.setEnv("WAYLAND_DISPLAY", std::nullopt);
        }
    }
    // Starts a copy on the display and gives it a second to take the lock.
    void startOnDisplay(ChildProcess& game, const fs::path& folder)
    {
        prepare(game, true);
        ASSERT_TRUE(launch(game, folder));
        std::this_thread::sleep_for(1s);
    }
    // Runs a prepared copy for a second, then ends it with SIGTERM, which
    // must close it in order.
    void runASecondThenTerminate(ChildProcess& game, const fs::path& folder)
    {
        ASSERT_TRUE(launch(game, folder));
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(game.signal(SIGTERM));
        const auto exit = game.wait(kExitTimeout);
        ASSERT_TRUE(exit.has_value()) << "the game did not end after SIGTERM";
        EXPECT_FALSE(exit->signalled) << "killed by signal " << exit->code;
        EXPECT_EQ(exit->code, 0) << readFileBytes((folder / "stderr.txt").string());
    }
    // The whole log of a copy that another one kept from starting.
    static std::vector<std::string> refusedLog(const fs::path& folder)
    {
        std::vector<std::wstring> lines = opening(folder.wstring());
        lines.back() = kMultipleStart;
        return inCodePage932(lines);
    }
    bool launch(ChildProcess& game, const fs::path& folder)
    {
        return game.start((folder / "quarndelve").string(), folder.string(), (folder / "stdout.txt").string(),
                          (folder / "stderr.txt").string());
    }

    const fs::path kBinary = fs::path(QD_BINARY_DIR) / "quarndelve";
    const fs::path kArchive = fs::path(QD_BINARY_DIR) / "data/game.dat";
    TempFolder temp{false};
};

TEST_F(QuarndelveRunTest, SigtermEndsTheRunInOrderWithTheSettingsAndTheLogWritten)
{
    const fs::path folder = install("game");
    ChildProcess game;
    prepare(game, true);
    runASecondThenTerminate(game, folder);

    const std::string settings = readFileBytes((folder / "save/config.dat").string());
    EXPECT_EQ(settings.size(), ConfigData::kRecordSize);
    ConfigData read;
    EXPECT_TRUE(read.deserialize(reinterpret_cast<const uint8_t*>(settings.data()), settings.size()));

    EXPECT_EQ(withoutTheNewSaveLine(machineIndependent(logFileLines(folder / "save/log.txt"))),
              inCodePage932(startUpHere(folder)));
}

TEST_F(QuarndelveRunTest, WithoutASoundOutputTheGameRunsSilentlyAndSaysWhy)
{
    const fs::path folder = install("game");
    ChildProcess game;
    prepare(game, true);
    game.setEnv("SDL_AUDIODRIVER", std::string("qd-no-such-driver"));
    runASecondThenTerminate(game, folder);

    std::vector<std::string> lines = logFileLines(folder / "save/log.txt");
    const std::string silent = host::encodeCp932(kSilentSoundLabel) + "no sound output could be opened (";
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& line) { return line.rfind(silent, 0) == 0; });
    ASSERT_NE(at, lines.end()) << readFileBytes((folder / "save/log.txt").string());
    EXPECT_NE(at->find("qd-no-such-driver"), std::string::npos) << *at;
    EXPECT_EQ(withoutTheNewSaveLine(machineIndependent(lines)), inCodePage932(startUpHere(folder)))
        << "and the rest as with sound";
}

TEST_F(QuarndelveRunTest, ASecondCopyRefusesToStartAndShowsTheLog)
{
    const fs::path first = install("first");
    const fs::path second = install("second");
    ChildProcess running;
    startOnDisplay(running, first);

    ChildProcess refused;
    prepare(refused, false);
    ASSERT_TRUE(launch(refused, second));
    const auto refusedExit = refused.wait(kExitTimeout);
    ASSERT_TRUE(refusedExit.has_value());
    EXPECT_FALSE(refusedExit->signalled);
    EXPECT_EQ(refusedExit->code, 0);

    EXPECT_EQ(logFileLines(second / "save/log.txt"), refusedLog(second));
    EXPECT_FALSE(fs::exists(second / "save/config.dat")) << "it stopped before the settings";
    const std::string box = readFileBytes((second / "stderr.txt").string());
    EXPECT_EQ(box.rfind("QUARNDELVE\n", 0), 0u) << box;
    EXPECT_NE(box.find("このゲームは多重起動できません"), std::string::npos) << box;

    ASSERT_TRUE(running.signal(SIGTERM));
    const auto runningExit = running.wait(kExitTimeout);
    ASSERT_TRUE(runningExit.has_value());
    EXPECT_EQ(runningExit->code, 0);
    EXPECT_TRUE(fs::exists(first / "save/config.dat"));
}

// The live processes running this program file: the game and any process
// it forked. A zombie has no readable program link, so it does not count.
std::vector<pid_t> processesRunning(const fs::path& program)
{
    std::vector<pid_t> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        std::error_code linkError;
        if (fs::read_symlink(entry.path() / "exe", linkError) == program) {
            found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return found;
}

TEST_F(QuarndelveRunTest, ACloseSignalEndsTheErrorBoxAndTheProgram)
{
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number == SIGTERM ? "SIGTERM" : "SIGINT");
        const std::string tag = std::to_string(number);
        const fs::path first = install("first" + tag);
        const fs::path second = install("second" + tag);
        ChildProcess running;
        startOnDisplay(running, first);

        // The second copy fails its start, writes its log and shows the box.
        ChildProcess refused;
        prepare(refused, true);
        ASSERT_TRUE(launch(refused, second));
        const auto logDeadline = std::chrono::steady_clock::now() + kExitTimeout;
        while (!fs::exists(second / "save/log.txt") && std::chrono::steady_clock::now() < logDeadline) {
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(fs::exists(second / "save/log.txt")) << "no log from the second copy";
        std::this_thread::sleep_for(500ms);
        const std::vector<pid_t> live = processesRunning(second / "quarndelve");
        ASSERT_NE(std::find(live.begin(), live.end(), refused.pid()), live.end())
            << "the box should be waiting for a click: " << readFileBytes((second / "stderr.txt").string());

        ASSERT_TRUE(refused.signal(number));
        const auto exit = refused.wait(1s);
        ASSERT_TRUE(exit.has_value()) << "still running a second after the signal";
        EXPECT_FALSE(exit->signalled) << "killed by signal " << exit->code;
        EXPECT_EQ(exit->code, 0);
        EXPECT_EQ(logFileLines(second / "save/log.txt"), refusedLog(second));
        EXPECT_EQ(readFileBytes((second / "stderr.txt").string()).find("QUARNDELVE\n"), std::string::npos)
            << "the box was shown, not written out";

        // Nor is the box left behind in a process of its own.
        const auto boxDeadline = std::chrono::steady_clock::now() + 1s;
        std::vector<pid_t> left = processesRunning(second / "quarndelve");
        while (!left.empty() && std::chrono::steady_clock::now() < boxDeadline) {
            std::this_thread::sleep_for(20ms);
            left = processesRunning(second / "quarndelve");
        }
        EXPECT_TRUE(left.empty()) << "a process of the second copy is still running: pid " << left.front();
        for (pid_t pid : left) {
            ::kill(pid, SIGKILL);
        }

        ASSERT_TRUE(running.signal(SIGTERM));
        const auto runningExit = running.wait(kExitTimeout);
        ASSERT_TRUE(runningExit.has_value());
        EXPECT_EQ(runningExit->code, 0);
    }
}

TEST_F(QuarndelveRunTest, ABlockedSaveFolderIsReportedWithoutACrashOrAHang)
{
    const fs::path folder = install("game");
    writeFileBytes((folder / "save").string(), "a file where the folder goes");
    ChildProcess game;
    prepare(game, false);
    ASSERT_TRUE(launch(game, folder));
    const auto exit = game.wait(kExitTimeout);
    ASSERT_TRUE(exit.has_value()) << "hung";
    EXPECT_FALSE(exit->signalled);
    EXPECT_EQ(exit->code, 0);
    const std::string box = readFileBytes((folder / "stderr.txt").string());
    EXPECT_NE(box.find("Write file ERROR! : save/config.dat\n"), std::string::npos) << box;
    EXPECT_EQ(readFileBytes((folder / "save").string()), "a file where the folder goes");
}

TEST_F(QuarndelveRunTest, DrawsTheLoadingScreenIntoAWindowOfTheConfiguredSize)
{
    const fs::path folder = install("game");
    ConfigData settings;
    settings.windowX = 40;
    settings.windowY = 30;
    settings.screenWidth = 800;
    settings.screenHeight = 600;
    settings.clientWidth = 800;
    settings.clientHeight = 600;
    settings.maximized = 0;
    uint8_t record[ConfigData::kRecordSize];
    settings.serialize(record);
    fs::create_directories(folder / "save");
    writeFileBytes((folder / "save/config.dat").string(),
                   std::string(reinterpret_cast<const char*>(record), sizeof(record)));

    // On a display of its own: other tests' windows on the shared one can
    // cover the game's in the dump.
    const OwnDisplay display(folder);
    ASSERT_FALSE(display.name().empty()) << display.errors();
    ChildProcess game;
    prepare(game, true);
    game.setEnv("DISPLAY", display.name());
    ASSERT_TRUE(launch(game, folder));

    const fs::path dump = folder / "window.xwd";
    // ChildProcess starts programs without arguments, so a script of ours
    // finds the window (the one carrying the game's pid) and dumps it. A
    // listing spoilt by a window closing under it, or a dump of a window gone
    // before xwd reached it, is taken again; the last listing is kept for the
    // report.
    const std::string pid = std::to_string(game.pid());
    writeFileBytes((folder / "shoot.sh").string(),
                   "#!/bin/sh\n"
                   "for attempt in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do\n"
                   "  listing=$(xwininfo -root -children 2>&1)\n"
                   "  for id in $(echo \"$listing\" | awk '/\"QUARNDELVE\"/ {print $1}'); do\n"
                   "    if xprop -id \"$id\" _NET_WM_PID 2>/dev/null | grep -q \"= " + pid + "$\"; then\n"
                   "      xwd -silent -id \"$id\" -out \"" + dump.string() + "\" && exit 0\n"
                   "    fi\n"
                   "  done\n"
                   "  sleep 0.2\n"
                   "done\n"
                   "echo \"no window of pid " + pid + " could be dumped; the last listing:\" >&2\n"
                   "echo \"$listing\" >&2; exit 1\n");
    fs::permissions(folder / "shoot.sh", fs::perms::owner_all);
    // Until its first frame is presented the window is black, which on a
    // loaded machine can take a few seconds.
    WindowShot window;
    std::optional<ChildProcess::Exit> shot;
    const auto deadline = std::chrono::steady_clock::now() + kExitTimeout;
    do {
        ChildProcess xwd;
        xwd.setEnv("DISPLAY", display.name());
        ASSERT_TRUE(xwd.start((folder / "shoot.sh").string(), folder.string(), (folder / "xwd.out").string(),
                              (folder / "xwd.err").string()));
        shot = xwd.wait(kExitTimeout);
        ASSERT_TRUE(shot.has_value());
        if (shot->code != 0 || !readWindowDump(readFileBytes(dump.string()), window) ||
            std::any_of(window.pixels.begin(), window.pixels.end(), [](uint32_t p) { return p != 0; })) {
            break;
        }
        std::this_thread::sleep_for(200ms);
    } while (std::chrono::steady_clock::now() < deadline);
    if (shot->code != 0) {
        // The log is written at exit, so it tells a game that had ended by
        // itself from a window lost under a running one.
        const bool endedAlready = fs::exists(folder / "save/log.txt");
        game.signal(SIGTERM);
        const auto gameExit = game.wait(kExitTimeout);
        FAIL() << readFileBytes((folder / "xwd.err").string()) << "the game "
               << (endedAlready ? "had ended" : gameExit ? "ended on SIGTERM" : "did not end on SIGTERM")
               << (gameExit ? (gameExit->signalled ? " by signal " : " with code ") + std::to_string(gameExit->code)
                            : std::string())
               << "\nstderr:\n" << readFileBytes((folder / "stderr.txt").string())
               << "log:\n" << readFileBytes((folder / "save/log.txt").string());
    }

    ASSERT_TRUE(game.signal(SIGTERM));
    const auto exit = game.wait(kExitTimeout);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, 0) << readFileBytes((folder / "stderr.txt").string());

    const std::string dumpBytes = readFileBytes(dump.string());
    ASSERT_TRUE(readWindowDump(dumpBytes, window)) << "a dump of " << dumpBytes.size() << " bytes";
    EXPECT_EQ(window.width, 800u);
    EXPECT_EQ(window.height, 600u);
    // The first frames: the white cover fading in over the loading screen's
    // pale background with its drifting shapes.
    const size_t pale = static_cast<size_t>(std::count_if(window.pixels.begin(), window.pixels.end(), [](uint32_t p) {
        return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200;
    }));
    EXPECT_GT(pale, window.pixels.size() * 9 / 10) << "the loading screen is pale from edge to edge";

    const std::string log = readFileBytes((folder / "save/log.txt").string());
    EXPECT_NE(log.find("Using directX device : "), std::string::npos);
    EXPECT_NE(log.find("Initializing success!\r\n"), std::string::npos);
}

} // namespace
