/*
 * Feeds scripted keys and pads through the input service and checks the button masks that come
 * out. A scripted device is installed first, then Input opens the keyboard and the pads, and
 * LogicalButtons combines both into one mask with bit n for logical button n. Each step updates
 * the devices before it polls the masks; pressed and released come from comparing one poll with
 * the previous one. Pads are enumerated on creation, so a test attaches them before it starts the
 * service.
 */
#include "engine/app/ConfigData.h"
#include "engine/input/Input.h"
#include "engine/input/LogicalButtons.h"
#include "host/input/KeyCode.h"
#include "host/input/ScriptedInput.h"
#include "host/os/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace key = host::key;

// The id must be below 32, since a wider shift is undefined.
constexpr uint32_t bit(uint32_t id)
{
    return 1u << id;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The system has to be in place before Input::create, which opens its devices from it.
        host::InputSystem::install(&script);
        window = windows.createWindow(host::WindowDesc{});
    }
    void TearDown() override
    {
        // Teardown runs against the order of creation: the buttons were built on the service's
        // keyboard and pads, and the service on the script.
        buttons.reset();
        Input::destroy();
        host::InputSystem::install(nullptr);
    }

    // After the pads are scripted: the service, as the game creates it.
    void start(int32_t deadZone = 600)
    {
        // create returns true on failure, hence the inverted check.
        ASSERT_FALSE(Input::create(window.get(), deadZone));
        input = Input::getInstance();
        // The pad assignments are handed over from config, which is a member so that it lives as
        // long as the buttons. Later changes to config.padButtons take effect without rebuilding
        // them.
        buttons.emplace(input->getKeyboard(), input->getGamePads(), config.padButtons);
    }
    // One update: the devices, then the masks.
    void step()
    {
        // Polling before the update would see the previous step's devices and shift each edge by
        // one step.
        input->update();
        buttons->poll();
    }
    host::ScriptedInput::Pad& pad0() { return script.pad(0); }
    // Pad buttons are numbered from 1 and the array from 0, so number must be at least 1.
    void padButton(uint32_t number, bool down) { pad0().buttons[number - 1] = down; }

    host::HeadlessWindowSystem windows;
    std::unique_ptr<host::Window> window;
    host::ScriptedInput script;
    ConfigData config;
    Input* input = nullptr;
    std::optional<LogicalButtons> buttons;
};

TEST_F(InputTest, AHeldKeyIsPressedForOneUpdateAndReleasedTheUpdateAfter)
{
    start();
    struct Frame {
        bool zDown;
        uint32_t down, pressed, released;
    };
    // One row per update. pressed is set only in the first row with the key down, released only in
    // the first row after it, and the two repeated rows show that holding gives no further edges.
    const Frame frames[] = {
        {false, 0, 0, 0},
        {true, bit(0), bit(0), 0},
        {true, bit(0), 0, 0},
        {true, bit(0), 0, 0},
        {false, 0, 0, bit(0)},
        {false, 0, 0, 0},
    };
    int n = 0;
    for (const Frame& f : frames) {
        script.setKey(key::Z, f.zDown);
        step();
        EXPECT_EQ(buttons->down(), f.down) << "frame " << n;
        EXPECT_EQ(buttons->pressed(), f.pressed) << "frame " << n;
        EXPECT_EQ(buttons->released(), f.released) << "frame " << n;
        EXPECT_EQ(buttons->isButtonDown(0), f.down != 0) << "frame " << n;
        EXPECT_EQ(buttons->isButtonPressed(0), f.pressed != 0) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, WithoutPadsTheKeyboardDrivesEveryButton)
{
    start();
    EXPECT_EQ(input->getGamePads().getCount(), 0u);
    const uint8_t keys[] = {key::Z,      key::X,     key::C,   key::Space, key::LeftShift,
                            key::LeftControl, key::S, key::A,   key::Escape, key::Tab,
                            key::Up,     key::Down,  key::Left, key::Right};
    for (uint32_t id = 0; id < LogicalButton::Polled; ++id) {
        EXPECT_EQ(LogicalButtons::keyOf(id), keys[id]) << id;
        // The empty step in between gives the next key a fresh press and uses up the release of
        // the previous one, so each mask holds exactly one bit.
        script.releaseAllKeys();
        step();
        script.setKey(keys[id], true);
        step();
        EXPECT_EQ(buttons->down(), bit(id)) << id;
        EXPECT_EQ(buttons->pressed(), bit(id)) << id;
        EXPECT_FALSE(input->getGamePads().isDown(0, 0xFFFFFFFF));
    }
    // The loop ends with Right newly pressed. Z was tested first and has long been released.
    EXPECT_TRUE(buttons->isKeyPressed(key::Right));
    EXPECT_FALSE(buttons->isKeyPressed(key::Z));
}

TEST_F(InputTest, PadButtonsFollowTheSettingsAndTheStickGivesDirections)
{
    script.addPad();
    start();
    ASSERT_EQ(input->getGamePads().getCount(), 1u);
    // The default pad buttons of logical buttons 0-9.
    const uint32_t numbers[] = {4, 1, 2, 3, 8, 7, 6, 5, 9, 10};
    // Logical button 0, for example, sits on pad button 4, which is index 3 in the scripted array.
    // Letting go before the next round keeps the masks down to one bit.
    for (uint32_t id = 0; id < 10; ++id) {
        padButton(numbers[id], true);
        step();
        EXPECT_EQ(buttons->down(), bit(id)) << id;
        EXPECT_EQ(buttons->pressed(), bit(id)) << id;
        padButton(numbers[id], false);
        step();
        EXPECT_EQ(buttons->released(), bit(id)) << id;
    }

    struct Stick {
        int16_t x, y;
        uint32_t down;
    };
    // y grows downwards, so a negative y means Up. The two axes are judged separately, which lets
    // a diagonal set two bits. The last row is about 46 % of the travel and falls inside the dead
    // zone.
    const Stick sticks[] = {
        {0, -32768, bit(LogicalButton::Up)},
        {0, 32767, bit(LogicalButton::Down)},
        {-32768, 0, bit(LogicalButton::Left)},
        {32767, 0, bit(LogicalButton::Right)},
        {-30000, -30000, bit(LogicalButton::Up) | bit(LogicalButton::Left)},
        {30000, 30000, bit(LogicalButton::Down) | bit(LogicalButton::Right)},
        {15000, -15000, 0},  // inside the 60 % dead zone
    };
    for (const Stick& s : sticks) {
        pad0().axes = {s.x, s.y};
        step();
        EXPECT_EQ(buttons->down(), s.down) << s.x << "," << s.y;
    }

    // A new assignment applies at once.
    config.padButtons[0] = ConfigData::validateButton(1u << 11);
    // The assignment is a mask: bit 11 stands for pad button 12.
    padButton(12, true);
    step();
    EXPECT_TRUE(buttons->isButtonDown(0));
    EXPECT_EQ(buttons->down() & bit(0), bit(0));
}

TEST_F(InputTest, ButtonFourteenIsNeverDown)
{
    script.addPad();
    start();
    // With every key, every pad button and the stick active, any bit that could be set would be.
    // 0x3FFF has bits 0 to 13.
    for (uint32_t k = 0; k < 256; ++k) {
        script.setKey(static_cast<uint8_t>(k), true);
    }
    pad0().buttons.fill(true);
    pad0().axes = {32767, 32767};
    step();
    EXPECT_EQ(buttons->down(), 0x3FFFu) << "buttons 0-13 only";
    EXPECT_FALSE(buttons->isButtonDown(LogicalButton::None));
    EXPECT_FALSE(buttons->isButtonPressed(LogicalButton::None));
    // Ids past the polled buttons must be answered with false rather than shifted: 200 is far
    // beyond the width of the mask.
    EXPECT_FALSE(buttons->isButtonDown(15));
    EXPECT_FALSE(buttons->isButtonPressed(200));
}

TEST_F(InputTest, LosingFocusReadsEveryKeyUpUntilFocusReturns)
{
    start();
    host::HeadlessWindow& w = *windows.lastWindow();
    script.setKey(key::Z, true);
    step();
    ASSERT_EQ(buttons->down(), bit(0));

    w.setFocus(false);
    // The script still holds Z down, so the clear reading comes from the lost focus alone. The
    // release edge appears once, and the second step below shows no repeat.
    step();
    EXPECT_EQ(buttons->down(), 0u);
    EXPECT_EQ(buttons->released(), bit(0)) << "a held key reads as let go";
    step();
    EXPECT_EQ(buttons->down(), 0u);
    EXPECT_EQ(buttons->released(), 0u);

    // Back in focus: the update that re-acquires still reads clear.
    w.setFocus(true);
    step();
    EXPECT_EQ(buttons->down(), 0u);
    step();
    EXPECT_EQ(buttons->down(), bit(0));
    // The key never moved, yet it counts as a new press, because the polls in between saw it up.
    EXPECT_EQ(buttons->pressed(), bit(0));
}

TEST_F(InputTest, AWindowWithoutFocusAtStartGetsItsKeyboardLater)
{
    windows.lastWindow()->setFocus(false);
    start();
    // The device exists even though the window cannot acquire it yet. Creation must not fail for
    // lack of focus.
    ASSERT_TRUE(input->getKeyboard().hasDevice());
    script.setKey(key::X, true);
    step();
    EXPECT_FALSE(input->getKeyboard().isDown(key::X));
    windows.lastWindow()->setFocus(true);
    // Two steps are needed: the first acquires the keyboard, the second is the first to read keys.
    step();
    step();
    EXPECT_TRUE(input->getKeyboard().isDown(key::X));
}

TEST_F(InputTest, EnumerationKeepsFourPadsAndStopsAtOneWithoutAxes)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> axes;   // per attached pad; 0 = cannot be opened
        uint32_t kept;
    };
    // A pad that cannot be opened is passed over and the search goes on, but a pad with one axis
    // ends it: in {2, 1, 2} the third pad is never kept, although it would qualify.
    const Case cases[] = {
        {"five pads", {2, 2, 2, 2, 2}, 4},
        {"one axis stops the search", {2, 1, 2}, 1},
        {"unopenable pad skipped", {0, 2}, 1},
        {"none", {}, 0},
    };
    for (const Case& c : cases) {
        host::ScriptedInput fresh;
        for (uint32_t axes : c.axes) {
            host::ScriptedInput::Pad& p = fresh.addPad();
            p.opens = axes != 0;
            p.axisCount = axes;
        }
        // The pads are built directly on a local script, so cases cannot see each other's devices.
        // The open device count shows that rejected pads were closed again.
        GamePads pads(&fresh, 600);
        EXPECT_EQ(pads.getCount(), c.kept) << c.name;
        EXPECT_EQ(fresh.openPadDevices(), c.kept) << c.name << ": the others are released";
    }
}

TEST_F(InputTest, PadQueriesPastTheCountAndLostPadsReadNothing)
{
    script.addPad();
    start();
    const GamePads& pads = input->getGamePads();
    // Masks have bit n - 1 for button n: button 3 gives 4 and button 5 gives 16. The first pressed
    // button is returned as a mask, not as a number.
    padButton(3, true);
    padButton(5, true);
    step();
    EXPECT_EQ(pads.getFirstPressedButton(0), 4u) << "button 3 is the lowest held";
    EXPECT_TRUE(pads.isTriggered(0, 4u));
    // Pad 1 does not exist. Queries for it must give false or 0 even when asked for all bits.
    EXPECT_FALSE(pads.isDown(1, 0xFFFFFFFF));
    EXPECT_FALSE(pads.isTriggered(1, 0xFFFFFFFF));
    EXPECT_FALSE(pads.isReleased(1, 0xFFFFFFFF));
    EXPECT_EQ(pads.getFirstPressedButton(1), 0u);

    // Unplugging reads as letting go of everything, so the held button yields a release. The pad
    // keeps its slot and is read again in the first step after it returns.
    pad0().attached = false;
    step();
    EXPECT_FALSE(pads.isDown(0, 0xFFFFFFFF));
    EXPECT_TRUE(pads.isReleased(0, 4u));
    pad0().attached = true;
    step();
    EXPECT_TRUE(pads.isDown(0, 4u));
}

TEST_F(InputTest, DeadZoneParameterIsClampedAndSetOnBothAxes)
{
    struct Case {
        int32_t parameter;
        uint32_t kept;
    };
    // The range is 1 to 1000, so 0 and negative values become 1 and 5000 becomes 1000.
    for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{600, 600}, Case{1000, 1000}, Case{5000, 1000}}) {
        GamePads pads(&script, c.parameter);
        EXPECT_EQ(pads.getDeadZone(), c.kept) << c.parameter;
    }
    // Dead zone 1000 (all of the travel): even a full stick gives no direction.
    script.addPad().axes = {32767, -32768};
    // The pads built in the loop are gone and saw no device, so a new object is needed to find the
    // one just attached.
    GamePads pads(&script, 1000);
    pads.update();
    EXPECT_FALSE(pads.isDown(0, GamePads::kUp | GamePads::kDown | GamePads::kLeft | GamePads::kRight));
}

TEST(GamePadsWord, DirectionsFromTheAxisSignsButtonsFromTheHighBits)
{
    host::JoystickState s;
    EXPECT_EQ(GamePads::stateWord(s), 0u);
    // Any nonzero axis counts as a direction, even 1, so the dead zone must already have brought
    // small movements to 0.
    s.x = -1;
    s.y = 1;
    s.buttons[0] = 0x80;
    s.buttons[27] = 0x80;
    // Index 28 would land on bit 28, which belongs to the directions: the top four bits hold those
    // and the lower 28 the buttons.
    s.buttons[28] = 0x80;  // button 29 has no bit
    s.buttons[1] = 0x7F;   // only the high bit counts
    EXPECT_EQ(GamePads::stateWord(s), GamePads::kLeft | GamePads::kDown | 1u | 0x08000000u);
    s.x = 1;
    s.y = -1;
    EXPECT_EQ(GamePads::stateWord(s) & 0xF0000000u, GamePads::kRight | GamePads::kUp);
}

TEST(InputService, FailsOnlyWhenThereIsNoInputAtAll)
{
    host::ScriptedInput script;
    script.setOpens(false);
    host::InputSystem::install(&script);
    host::HeadlessWindowSystem windows;
    std::unique_ptr<host::Window> window = windows.createWindow(host::WindowDesc{});
    // create reports failure, but the instance exists all the same. It can be updated and queried,
    // and still has to be destroyed.
    EXPECT_TRUE(Input::create(window.get(), 600));
    ASSERT_NE(Input::getInstance(), nullptr);
    EXPECT_TRUE(Input::getInstance()->isFailed());
    EXPECT_FALSE(Input::getInstance()->getKeyboard().hasDevice());
    Input::getInstance()->update();
    Input::destroy();
    EXPECT_EQ(Input::getInstance(), nullptr);

    // No window: no keyboard, but the service works.
    script.setOpens(true);
    // A null window is not an error: only the keyboard is left out.
    EXPECT_FALSE(Input::create(nullptr, 600));
    EXPECT_FALSE(Input::getInstance()->getKeyboard().hasDevice());
    Input::destroy();
    host::InputSystem::install(nullptr);
}

} // namespace
