// What the option pages change reaches "save/config.dat": the whole game's
// main loop runs from the title through four pages and out by the menu's
// quit row, and the file it writes at exit is read back.
#include "support/MenuTestKit.h"

#include "engine/app/ConfigData.h"
#include "engine/platform/Window.h"
#include "host/input/KeyCode.h"
#include "scenes/title/TitleScene.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

namespace key = host::key;

// A game whose own main loop drives it: each update takes its input from
// the script and moves the fake clock one step on, so Game::run goes round
// until the game quits and then writes the settings as at every exit.
class LoopingGame : public HarnessGame {
public:
    static constexpr uint32_t kMaxUpdates = 1000;

    void update() override
    {
        script->apply(*input, updates + 1);
        HarnessGame::update();
        clock->advanceCounter(10);
        if (updates == kMaxUpdates) {
            window->close();  // a run that never quits still ends
        }
    }

    InputScript* script = nullptr;
    host::ScriptedInput* input = nullptr;
    host::FakeClock* clock = nullptr;
};

TEST(SettingsFileTest, ChangesMadeOnThePagesAreInTheFileWrittenAtExit)
{
    GameHarness harness;
    LoopingGame& game = harness.start<LoopingGame>({.pads = 1});
    game.script = &harness.script;
    game.input = &harness.input;
    game.clock = &harness.clock;
    harness.show<TitleScene>();

    // Each screen takes input from its frame 10, which comes ten updates
    // after the one that opened it.
    struct Tap {
        uint8_t key;  // 0: pad button 12
        uint32_t update;
    };
    const Tap taps[] = {
        {key::Z, 11},                                                     // intro: the menu
        {key::Down, 21},      {key::Z, 23},                               // options
        {key::Down, 33},      {key::Z, 35},                               // graphics
        {key::Down, 45},      {key::Down, 47},      {key::Down, 49},      // the draw interval
        {key::Right, 51},     {key::Backspace, 53},                       // 1, and back
        {key::Down, 63},      {key::Z, 65},                               // volume
        {key::Left, 75},      {key::Down, 77},      {key::Left, 79},      // 99 and 79
        {key::Backspace, 81},                                             // back
        {key::Down, 91},      {key::Z, 93},                               // controls
        {0, 103},                                                         // pad button 12 on fire
        {key::Backspace, 105}, {key::Space, 107},                         // back
        {key::Backspace, 117},                                            // the title menu
        {key::Down, 127},     {key::Z, 129},                              // quit
    };
    for (const Tap& t : taps) {
        if (t.key == 0) {
            harness.script.tapPadButton(0, 12, t.update);
        } else {
            harness.script.tapKey(t.key, t.update);
        }
    }
    harness.clock.advanceCounter(10);
    game.run();
    EXPECT_EQ(game.updates, 129u);

    using S = SoundEffectId;
    EXPECT_EQ(harness.sounds(),
              (std::vector<S>{S::Ok00,     S::Select00, S::Ok00,     S::Select00, S::Ok00,     S::Select00,
                              S::Select00, S::Select00, S::Select00, S::Cancel00, S::Select00, S::Ok00,
                              S::Select00, S::Select00, S::Cancel00, S::Select00, S::Ok00,     S::Ok00,
                              S::Cancel00, S::Ok00,     S::Cancel00, S::Select00, S::Ok00}));

    const std::string bytes = readFileBytes(harness.folder.file(ConfigData::kFileName));
    ConfigData saved;
    ASSERT_TRUE(saved.deserialize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(saved.drawInterval, 1u);
    EXPECT_EQ(saved.musicVolume, 99);
    EXPECT_EQ(saved.effectVolume, 79);
    ConfigData defaults;
    std::array<uint32_t, ConfigData::kPadButtonCount> buttons = defaults.padButtons;
    buttons[0] = 1u << 11;
    EXPECT_EQ(saved.padButtons, buttons);
}

} // namespace
