// The real game played as a player plays it: on an X display of the test's
// own (so no other test's window takes its keys), keys pressed with xdotool
// and the window dumped with xwd, then judged by what it shows: the pale
// loading screen, the title's sky, the dark menu, a world that moves under
// the player, the inventory's panel and the pause's rows. The run ends through the menu's Quit, and what it leaves
// behind (settings, save file, log) is read back.
#include "support/ChildProcess.h"
#include "support/OwnDisplay.h"
#include "support/RepackedArchive.h"
#include "support/TempFolder.h"
#include "support/WindowDump.h"

#include "engine/app/ConfigData.h"
#include "host/os/TextEncoding.h"
#include "items/SaveData.h"
#include "scenes/load/InitLoadScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Generous: a sanitizer build loads and draws several times slower.
constexpr auto kScreenTimeout = 180s;
constexpr auto kStepTimeout = 60s;

uint32_t red(uint32_t p) { return p >> 16 & 0xFF; }
uint32_t green(uint32_t p) { return p >> 8 & 0xFF; }
uint32_t blue(uint32_t p) { return p & 0xFF; }

double share(const WindowShot& shot, uint32_t rows, const std::function<bool(uint32_t)>& test)
{
    const size_t count = static_cast<size_t>(shot.width) * std::min(rows, shot.height);
    if (count == 0) {
        return 0.0;
    }
    return static_cast<double>(std::count_if(shot.pixels.begin(), shot.pixels.begin() + count, test)) /
           static_cast<double>(count);
}

// What the window shows, told apart by its colours.
bool isBlank(const WindowShot& shot)
{
    return shot.pixels.empty() ||
           std::all_of(shot.pixels.begin(), shot.pixels.end(), [&](uint32_t p) { return p == shot.pixels[0]; });
}
// The loading screen: pale from edge to edge, with its shapes on it.
bool isLoadingScreen(const WindowShot& shot)
{
    return !isBlank(shot) &&
           share(shot, shot.height, [](uint32_t p) { return red(p) > 200 && green(p) > 200 && blue(p) > 200; }) > 0.9;
}
// The title: a blue sky over the upper half.
bool isTitle(const WindowShot& shot)
{
    return share(shot, shot.height / 2, [](uint32_t p) { return blue(p) > red(p) + 60; }) > 0.3;
}
// The menu: the title darkened behind a few rows of text.
bool isMenu(const WindowShot& shot)
{
    return !isBlank(shot) &&
           share(shot, shot.height, [](uint32_t p) { return std::max({red(p), green(p), blue(p)}) < 48; }) > 0.85;
}
// The inventory's bag page: its light blue panel over the left of the
// screen, the grid of cells on it (the panel's upper half covers as much
// of the screen as the title's sky).
bool isInventory(const WindowShot& shot)
{
    if (shot.width < 450 || shot.height < 495) {
        return false;
    }
    size_t tinted = 0;
    size_t all = 0;
    for (uint32_t y = 150; y < 495; ++y) {
        for (uint32_t x = 20; x < 450; ++x) {
            const uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
            tinted += blue(p) > red(p) + 40 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(tinted) / static_cast<double>(all) > 0.8;
}
bool isPlay(const WindowShot& shot)
{
    return !isBlank(shot) && !isLoadingScreen(shot) && !isTitle(shot) && !isMenu(shot) && !isInventory(shot);
}
// The pause over the frozen world: the selected row's label is a strong
// cyan, the other one faint. Row 0 is centred 50 above the middle, row 1 50
// below, on an 800 x 600 window.
double cyanAround(const WindowShot& shot, uint32_t centreY, uint32_t halfWidth)
{
    if (shot.width < 800 || shot.height < 600) {
        return 0.0;
    }
    size_t cyan = 0;
    size_t all = 0;
    for (uint32_t y = centreY - 32; y < centreY + 32; ++y) {
        for (uint32_t x = 400 - halfWidth; x < 400 + halfWidth; ++x) {
            const uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
            const uint32_t g = green(p);
            const uint32_t b = blue(p);
            cyan += g > 200 && b > 200 && red(p) < 130 && (g > b ? g - b : b - g) < 40 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(cyan) / static_cast<double>(all);
}
bool isPauseOnGoOn(const WindowShot& shot)
{
    const double goOn = cyanAround(shot, 250, 192);
    return goOn > 0.02 && cyanAround(shot, 350, 64) < goOn / 3.0;
}
bool isPauseOnEnd(const WindowShot& shot)
{
    const double end = cyanAround(shot, 350, 64);
    return end > 0.02 && cyanAround(shot, 250, 192) < end / 3.0;
}

double changedShare(const WindowShot& a, const WindowShot& b)
{
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) {
        return 1.0;
    }
    size_t changed = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        changed += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return static_cast<double>(changed) / static_cast<double>(a.pixels.size());
}

class QuarndelvePlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
        if (!fs::exists(kArchive)) {
            GTEST_SKIP() << "the data pipeline has not packed " << kArchive;
        }
        for (const char* tool : {"Xvfb", "xdotool", "xwd", "xprop", "xwininfo"}) {
            if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
                GTEST_SKIP() << tool << " is not installed (scripts/deps.sh lists it)";
            }
        }
        folder = fs::canonical(temp.path()) / "game";
        fs::create_directories(folder / "data");
        fs::copy_file(kBinary, folder / "quarndelve");
        fs::copy_file(kArchive, folder / "data/game.dat");
        writeSettings();
        display.emplace(temp.path());
        displayName = display->name();
        ASSERT_FALSE(displayName.empty()) << "Xvfb named no display: " << display->errors();
    }

    void TearDown() override
    {
        if (game.running()) {
            game.signal(SIGTERM);
            game.wait(10s);
        }
        if (HasFailure()) {
            keepTheEvidence();
        }
    }

    // An 800 x 600 window, not maximised, so the dumps stay small.
    void writeSettings() const
    {
        ConfigData settings;
        settings.windowX = 0;
        settings.windowY = 0;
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
    }

    void writeScript(const std::string& name, const std::string& body) const
    {
        writeFileBytes((folder / name).string(), "#!/bin/sh\n" + body);
        fs::permissions(folder / name, fs::perms::owner_all);
    }

    // Runs a shell script on the test's display; its exit code, or -1.
    int runScript(const std::string& body, std::chrono::milliseconds timeout = 30s)
    {
        writeScript("step.sh", body);
        ChildProcess step;
        step.setEnv("DISPLAY", displayName);
        if (!step.start((folder / "step.sh").string(), folder.string(), (folder / "step.out").string(),
                        (folder / "step.err").string())) {
            return -1;
        }
        const auto exit = step.wait(timeout);
        return exit && !exit->signalled ? exit->code : -1;
    }

    void launch()
    {
        game.setEnv("DISPLAY", displayName);
        game.setEnv("WAYLAND_DISPLAY", std::nullopt);
        game.setEnv("XDG_RUNTIME_DIR", (temp.path() / "run").string());
        game.setEnv("LIBGL_ALWAYS_SOFTWARE", std::string("1"));
        ASSERT_TRUE(game.start((folder / "quarndelve").string(), folder.string(), (folder / "stdout.txt").string(),
                               (folder / "stderr.txt").string()));
    }

    // The game's window: the one that carries its pid.
    void findWindow()
    {
        const auto deadline = Clock::now() + kScreenTimeout;
        while (Clock::now() < deadline) {
            if (runScript("xdotool search --onlyvisible --pid " + std::to_string(game.pid()) + " | head -n 1\n") == 0) {
                std::string id = readFileBytes((folder / "step.out").string());
                id.erase(std::remove(id.begin(), id.end(), '\n'), id.end());
                if (!id.empty()) {
                    window = id;
                    return;
                }
            }
            ASSERT_TRUE(fs::exists(folder / "save/log.txt") == false) << "the game ended before its window showed";
            std::this_thread::sleep_for(200ms);
        }
        FAIL() << "no window of pid " << game.pid();
    }

    std::optional<WindowShot> dump(const std::string& id)
    {
        if (runScript("xwd -silent -id " + id + " -out window.xwd\n") != 0) {
            return std::nullopt;
        }
        lastDump = readFileBytes((folder / "window.xwd").string());
        WindowShot shot;
        if (!readWindowDump(lastDump, shot)) {
            return std::nullopt;
        }
        return shot;
    }

    // Dumps the window until it shows what `shows` looks for.
    std::optional<WindowShot> waitToSee(const std::function<bool(const WindowShot&)>& shows,
                                        std::chrono::seconds timeout = kScreenTimeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            if (std::optional<WindowShot> shot = dump(window); shot && shows(*shot)) {
                return shot;
            }
            std::this_thread::sleep_for(150ms);
        }
        return std::nullopt;
    }

    // Holds a key down long enough for the game's once-a-step read.
    void hold(const std::string& key, std::chrono::milliseconds time = 100ms)
    {
        const std::string ms = std::to_string(static_cast<double>(time.count()) / 1000.0);
        EXPECT_EQ(runScript("xdotool windowfocus --sync " + window + " && xdotool keydown " + key + " && sleep " + ms +
                            " && xdotool keyup " + key + "\n"),
                  0)
            << key;
    }

    // Presses the key until the window shows what is wanted, looking first
    // and for a while after each press.
    bool pressUntil(const std::string& key, const std::function<bool(const WindowShot&)>& shows)
    {
        const auto deadline = Clock::now() + kStepTimeout;
        while (Clock::now() < deadline) {
            if (waitToSee(shows, 2s)) {
                return true;
            }
            hold(key);
        }
        return false;
    }

    std::optional<ChildProcess::Exit> waitForExit() { return game.wait(std::chrono::milliseconds(kStepTimeout)); }

    // A failed case keeps the last dump and the game's log beside the test's
    // own output, and says where.
    void keepTheEvidence()
    {
        const fs::path kept = fs::path(QD_BINARY_DIR) / "Testing/Temporary" /
                              (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".xwd");
        std::error_code ignored;
        fs::create_directories(kept.parent_path(), ignored);
        if (!lastDump.empty()) {
            writeFileBytes(kept.string(), lastDump);
            ADD_FAILURE() << "the last dump is kept in " << kept.string();
        }
        ADD_FAILURE() << "log:\n"
                      << readFileBytes((folder / "save/log.txt").string()) << "\nstderr:\n"
                      << readFileBytes((folder / "stderr.txt").string());
    }

    const fs::path kBinary = fs::path(QD_BINARY_DIR) / "quarndelve";
    const fs::path kArchive = fs::path(QD_BINARY_DIR) / "data/game.dat";
    TempFolder temp{false};
    fs::path folder;
    std::optional<OwnDisplay> display;
    std::string displayName;
    ChildProcess game;
    std::string window;
    std::string lastDump;
};

TEST_F(QuarndelvePlayTest, FromTheLoadingScreenThroughAWalkTheInventoryAndThePauseBackToQuit)
{
    launch();
    findWindow();
    ASSERT_FALSE(window.empty());

    ASSERT_TRUE(waitToSee(isLoadingScreen)) << "no loading screen";
    ASSERT_TRUE(waitToSee(isTitle)) << "no title after the loading screen";

    // The intro or the waiting screen opens the menu, whose first row starts
    // a game.
    ASSERT_TRUE(pressUntil("Return", [](const WindowShot& s) { return isMenu(s) || isPlay(s); })) << "no menu";
    ASSERT_TRUE(pressUntil("Return", isPlay)) << "no game";
    // The fall at the start and the camera's first steps settle.
    std::this_thread::sleep_for(1s);
    const std::optional<WindowShot> before = dump(window);
    ASSERT_TRUE(before && isPlay(*before));
    hold("Right", 1200ms);
    const std::optional<WindowShot> after = dump(window);
    ASSERT_TRUE(after && isPlay(*after));
    EXPECT_GT(changedShare(*before, *after), 0.15) << "the world should scroll as the player walks right";

    // Left Ctrl opens the inventory over the running world; Escape closes it.
    hold("Control_L");
    const std::optional<WindowShot> inventory = waitToSee(isInventory, kStepTimeout);
    ASSERT_TRUE(inventory) << "left Ctrl should open the inventory";
    std::this_thread::sleep_for(500ms);  // past the page's first frames, which take no keys
    hold("Escape");
    const std::optional<WindowShot> back = waitToSee(isPlay, kStepTimeout);
    ASSERT_TRUE(back) << "Escape should close the inventory";

    // Escape pauses; Down chooses the end row and Z takes it.
    std::this_thread::sleep_for(500ms);
    hold("Escape");
    const std::optional<WindowShot> paused = waitToSee(isPauseOnGoOn, kStepTimeout);
    ASSERT_TRUE(paused) << "Escape should pause";
    std::this_thread::sleep_for(500ms);
    hold("Down");
    const std::optional<WindowShot> ending = waitToSee(isPauseOnEnd, kStepTimeout);
    ASSERT_TRUE(ending) << "Down should choose the end row";
    hold("z");
    const std::optional<WindowShot> title = waitToSee(isTitle, kStepTimeout);
    ASSERT_TRUE(title) << "the end row should end the game and bring the title";

    // Each screen on the way is a picture of its own.
    const std::pair<const char*, const WindowShot*> shots[] = {
        {"walk", &*after}, {"inventory", &*inventory}, {"play again", &*back},
        {"pause", &*paused}, {"end row", &*ending}, {"title", &*title},
    };
    for (size_t i = 0; i < std::size(shots); ++i) {
        EXPECT_FALSE(isBlank(*shots[i].second)) << shots[i].first;
        if (i > 0) {
            EXPECT_GT(changedShare(*shots[i - 1].second, *shots[i].second), 0.0)
                << shots[i].first << " looks like " << shots[i - 1].first;
        }
    }

    // Quit is the menu's third row.
    ASSERT_TRUE(pressUntil("z", isMenu)) << "no menu the second time";
    std::this_thread::sleep_for(1500ms);  // past the menu's first frames, which take no keys
    hold("Down");
    std::this_thread::sleep_for(300ms);
    hold("Down");
    std::this_thread::sleep_for(300ms);
    hold("z");
    const auto exit = waitForExit();
    ASSERT_TRUE(exit.has_value()) << "the game did not end after Quit";
    EXPECT_FALSE(exit->signalled) << "killed by signal " << exit->code;
    EXPECT_EQ(exit->code, 0);

    const std::string settings = readFileBytes((folder / "save/config.dat").string());
    ASSERT_EQ(settings.size(), ConfigData::kRecordSize);
    ConfigData read;
    EXPECT_TRUE(read.deserialize(reinterpret_cast<const uint8_t*>(settings.data()), settings.size()));
    EXPECT_EQ(read.clientWidth, 800u);

    const std::string save = readFileBytes((folder / "save/save.dat").string());
    ASSERT_EQ(save.size(), SaveData::kFileSize);
    EXPECT_EQ(static_cast<uint8_t>(save[0]) | static_cast<uint8_t>(save[1]) << 8, 35) << "version 35";
    SaveData reread;
    EXPECT_FALSE(reread.read(reinterpret_cast<const uint8_t*>(save.data()), save.size())) << "the file is taken";
    EXPECT_EQ(reread.versionRead, SaveData::kVersion);

    const std::string log = readFileBytes((folder / "save/log.txt").string());
    EXPECT_NE(log.find("Initializing success!\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(host::encodeCp932(std::wstring(SaveData::kCreatedLine)) + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERROR!"), std::string::npos) << log;
}

// A damaged archive: the loading screen shows, then the run ends with its
// message in the error box, which a key dismisses.
TEST_F(QuarndelvePlayTest, WithoutTheItemTableTheRunEndsInTheErrorBoxWithItsMessageOnce)
{
    installRepackedArchive(folder / "data/game.dat", {{"data/game/file/item.txt", std::nullopt}});
    launch();
    findWindow();
    ASSERT_TRUE(waitToSee(isLoadingScreen)) << "no loading screen";

    // The box is the display's one dialog once the game's window is gone.
    std::string box;
    const auto deadline = Clock::now() + kScreenTimeout;
    while (box.empty() && Clock::now() < deadline) {
        if (runScript("for id in $(xwininfo -root -children | awk '/\"QUARNDELVE\"/ {print $1}'); do\n"
                      "  xprop -id \"$id\" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo \"$id\"\n"
                      "done\n") == 0) {
            box = readFileBytes((folder / "step.out").string());
            box = box.substr(0, box.find('\n'));
        }
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_FALSE(box.empty()) << "no error box";
    const std::optional<WindowShot> shown = dump(box);
    ASSERT_TRUE(shown.has_value());
    EXPECT_FALSE(isBlank(*shown)) << "the box shows the log";

    EXPECT_EQ(runScript("xdotool windowfocus --sync " + box + " && xdotool key Return\n"), 0);
    const auto exit = waitForExit();
    ASSERT_TRUE(exit.has_value()) << "the box stayed after Return";
    EXPECT_FALSE(exit->signalled);
    EXPECT_EQ(exit->code, 0);

    const std::string log = readFileBytes((folder / "save/log.txt").string());
    const std::string message = host::encodeCp932(std::wstring(SceneCommon::InitLoadScene::kItemError));
    const size_t first = log.find(message);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(message, first + 1), std::string::npos) << "once";
    EXPECT_EQ(log.find("Initialize Character"), std::string::npos) << log;
    EXPECT_EQ(readFileBytes((folder / "stderr.txt").string()).find("QUARNDELVE\n"), std::string::npos)
        << "the box was shown, not written out";
}

} // namespace
