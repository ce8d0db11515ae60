/*
 * Replays button masks frame by frame against the key-repeat timers and compares the frames on
 * which they fire. Each frame sets the buttons, ticks the timer and then checks it, in that order.
 * All timers fire at once on a press, wait for a first delay and then repeat, and a release starts
 * them over. They differ in spacing: the plain and direction timers repeat one frame later than
 * their interval, while the escalating timer keeps to its interval exactly and moves to the next
 * of three as the button stays down.
 */
#include "engine/input/DirectionInputTimers.h"
#include "engine/input/InputEscalateTimer.h"
#include "engine/input/InputTimer.h"

#include "support/ScriptedButtonSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr uint32_t kUpButton = 10;

// Holds the mask from frame `from` for `frames` frames, with nothing held outside.
std::vector<uint32_t> held(uint32_t mask, int frames, int from = 0, int total = -1)
{
    // A given total must be at least from + frames, or the loop writes past the end. held(mask, 1,
    // 3, 40) gives 40 frames with the mask on frame 3 alone.
    std::vector<uint32_t> script(static_cast<size_t>(total < 0 ? from + frames : total), 0u);
    for (int i = from; i < from + frames; ++i) {
        script[static_cast<size_t>(i)] = mask;
    }
    return script;
}

// Runs a scene's per-frame order (poll, tick, check) and lists the frames
// on which the check fired.
std::vector<int> firingFrames(ScriptedButtonSource& buttons, const std::vector<uint32_t>& script,
                              const std::function<void()>& tick, const std::function<bool()>& check)
{
    std::vector<int> fired;
    for (size_t frame = 0; frame < script.size(); ++frame) {
        // The timer is not recreated here, so consecutive runs on the same one carry its state
        // over. Frame numbers restart at 0 with each script.
        buttons.nextFrame(script[frame]);
        tick();
        if (check()) {
            fired.push_back(static_cast<int>(frame));
        }
    }
    return fired;
}

std::vector<int> range(int first, int last, int step)
{
    std::vector<int> values;
    // last is included when a step lands on it: range(34, 78, 11) is 34, 45, 56, 67, 78.
    for (int v = first; v <= last; v += step) {
        values.push_back(v);
    }
    return values;
}

} // namespace

TEST(DirectionInputTimers, TapFiresOnce)
{
    ScriptedButtonSource buttons;
    DirectionInputTimers timers(buttons);
    const auto fired = firingFrames(buttons, held(ScriptedButtonSource::bit(kUpButton), 1, 3, 40),
                                    [&] { timers.tick(); }, [&] { return timers.check(DirectionInputTimers::kUp); });
    EXPECT_EQ(fired, (std::vector<int>{3}));
}

TEST(DirectionInputTimers, HeldDirectionFiresOnPressThenEveryTwelveFrames)
{
    ScriptedButtonSource buttons;
    DirectionInputTimers timers(buttons);
    const auto tick = [&] { timers.tick(); };
    const auto up = [&] { return timers.check(DirectionInputTimers::kUp); };

    // The first repeat comes 11 frames after the press, and the following ones 12 apart: 11, 23,
    // 35, 47, 59.
    EXPECT_EQ(firingFrames(buttons, held(ScriptedButtonSource::bit(kUpButton), 60), tick, up),
              (std::vector<int>{0, 11, 23, 35, 47, 59}));

    // Released for one frame and pressed again: at once, and the delay starts over.
    std::vector<uint32_t> again = held(ScriptedButtonSource::bit(kUpButton), 20, 1);
    // The previous run ended with the button held, so the empty frame 0 is what resets the timer.
    // Pressed on frame 1, it repeats on 1 + 11 = 12; the next would be 24, after the script's end.
    EXPECT_EQ(firingFrames(buttons, again, tick, up), (std::vector<int>{1, 12}));
}

TEST(DirectionInputTimers, EachDirectionReadsItsOwnButton)
{
    struct Case {
        uint32_t direction;
        uint32_t button;
    };
    const Case cases[] = {{DirectionInputTimers::kUp, 10},
                          {DirectionInputTimers::kDown, 11},
                          {DirectionInputTimers::kLeft, 12},
                          {DirectionInputTimers::kRight, 13}};
    for (const Case& c : cases) {
        ScriptedButtonSource buttons;
        DirectionInputTimers timers(buttons);
        buttons.nextFrame(ScriptedButtonSource::bit(c.button));
        timers.tick();
        // The loop goes past the four directions on purpose: 4 and 5 are not directions and must
        // give false instead of reading beyond the timers.
        for (uint32_t direction = 0; direction < 6; ++direction) {
            EXPECT_EQ(timers.check(direction), direction == c.direction)
                << "button " << c.button << " direction " << direction;
        }
    }
}

TEST(DirectionInputTimers, CallerIntervalReplacesTheRepeatButNotTheFirstDelay)
{
    ScriptedButtonSource buttons;
    DirectionInputTimers timers(buttons);
    const uint32_t left = ScriptedButtonSource::bit(12);
    // The first delay remains 11. After it an interval of 7 gives a repeat every 8 frames: 19, 27,
    // 35.
    EXPECT_EQ(firingFrames(buttons, held(left, 40), [&] { timers.tick(); },
                           [&] { return timers.checkWithInterval(7, DirectionInputTimers::kLeft); }),
              (std::vector<int>{0, 11, 19, 27, 35}));
    EXPECT_FALSE(timers.checkWithInterval(7, 4));
}

TEST(InputTimer, FirstDelayThenIntervalAndResetOnRelease)
{
    ScriptedButtonSource buttons;
    // The arguments are the button, the first delay and the interval. The press on frame 0 repeats
    // on 23, then every 11 + 1 frames, on 35 and 47.
    InputTimer timer(7, 23, 11, buttons);
    const auto tick = [&] { timer.tick(); };
    const auto check = [&] { return timer.check(); };
    EXPECT_EQ(firingFrames(buttons, held(ScriptedButtonSource::bit(7), 50), tick, check),
              (std::vector<int>{0, 23, 35, 47}));
    EXPECT_TRUE(timer.isRepeating());

    // Other buttons neither fire it nor keep it counting.
    EXPECT_EQ(firingFrames(buttons, held(ScriptedButtonSource::bit(6), 30), tick, check), std::vector<int>{});
    EXPECT_FALSE(timer.isRepeating());
    EXPECT_EQ(timer.count(), 0u);
}

TEST(InputTimer, HeldCountStaysAtTheTopAndReleaseClearsEverything)
{
    ScriptedButtonSource buttons;
    InputTimer timer(kUpButton, 11, 11, buttons);
    buttons.nextFrame(ScriptedButtonSource::bit(kUpButton));
    buttons.nextFrame(ScriptedButtonSource::bit(kUpButton));  // held, no longer a press
    // The count is put at its maximum so that one more increment would wrap to 0 and make a long
    // hold look like a new one. Two ticks must leave it there.
    timer.setCount(0xFFFFFFFFu);
    timer.setMark(5);
    timer.setLimit(9);
    timer.tick();
    timer.tick();
    EXPECT_EQ(timer.count(), 0xFFFFFFFFu);

    // A release clears the mark and the limit along with the count, even though the test set them
    // by hand.
    buttons.nextFrame(0);
    timer.tick();
    EXPECT_EQ(timer.count(), 0u);
    EXPECT_EQ(timer.mark(), 0u);
    EXPECT_EQ(timer.limit(), 0u);
}

TEST(InputTimer, DefaultSourceIsTheOneInstalledAtConstruction)
{
    ScriptedButtonSource buttons;
    buttons.nextFrame(ScriptedButtonSource::bit(kUpButton));

    // The source is picked up in the constructor, so this timer keeps the one without buttons even
    // after the install below.
    InputTimer beforeInstall(kUpButton, 11, 11);
    EXPECT_FALSE(beforeInstall.check()) << "with nothing installed no button is ever down";

    ButtonSource::install(&buttons);
    InputTimer timer(kUpButton, 11, 11);
    DirectionInputTimers directions;
    // Uninstalling before the checks shows that the timers kept their own source. That source must
    // outlive them, which holds here because buttons is declared first.
    ButtonSource::install(nullptr);
    EXPECT_TRUE(timer.check());
    EXPECT_TRUE(directions.check(DirectionInputTimers::kUp));
    EXPECT_FALSE(ButtonSource::current().isButtonDown(kUpButton));
}

TEST(InputEscalateTimer, RepeatSpeedsUpEverySixtyHeldFrames)
{
    ScriptedButtonSource buttons;
    // The table holds the intervals for the first, second and later 60 frames of repeating. The
    // first delay of 23 is not part of it.
    InputEscalateTimer timer(2, {11, 5, 1}, buttons);
    const auto fired = firingFrames(buttons, held(ScriptedButtonSource::bit(2), 160), [&] { timer.tick(); },
                                    [&] { return timer.check(); });
    // Press, then after the first delay of 23: every 11 frames for the first
    // second of repeating, every 5 for the second, then every frame.
    std::vector<int> expected{0, 23};
    // Repeating begins on frame 23, so the interval changes on 23 + 60 = 83 and 83 + 60 = 143. The
    // seams fit without a gap or double: 78 + 5 = 83 and 138 + 5 = 143.
    for (const std::vector<int>& part : {range(34, 78, 11), range(83, 138, 5), range(143, 159, 1)}) {
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(timer.currentInterval(), 1u);
}

TEST(InputEscalateTimer, ZeroIntervalFiresOnEveryRepeatingFrame)
{
    struct Case {
        std::array<uint32_t, 3> table;
        std::vector<int> expected;
    };
    // An interval of 0 must not be used as a divisor; it means every frame. The first delay still
    // applies, so frames 1 to 22 stay silent.
    std::vector<int> everyFrame{0};
    const std::vector<int> repeating = range(23, 99, 1);
    everyFrame.insert(everyFrame.end(), repeating.begin(), repeating.end());
    std::vector<int> secondSecond{0, 23, 34, 45, 56, 67, 78};
    const std::vector<int> fast = range(83, 99, 1);
    secondSecond.insert(secondSecond.end(), fast.begin(), fast.end());
    // In the second table the 11 lasts until frame 82 and the 0 takes over on 83. The script stops
    // at 99, before the last entry would start on 143.
    const Case cases[] = {{{0, 0, 0}, everyFrame}, {{11, 0, 7}, secondSecond}};
    for (const Case& c : cases) {
        ScriptedButtonSource buttons;
        InputEscalateTimer timer(0, c.table, buttons);
        EXPECT_EQ(firingFrames(buttons, held(ScriptedButtonSource::bit(0), 100), [&] { timer.tick(); },
                               [&] { return timer.check(); }),
                  c.expected)
            << c.table[0] << " " << c.table[1] << " " << c.table[2];
    }
}

TEST(InputEscalateTimer, ReleaseStartsOverAndTheCountSaturates)
{
    ScriptedButtonSource buttons;
    InputEscalateTimer timer(4, {11, 5, 1}, buttons);
    const auto tick = [&] { timer.tick(); };
    const auto check = [&] { return timer.check(); };
    firingFrames(buttons, held(ScriptedButtonSource::bit(4), 200), tick, check);
    EXPECT_TRUE(timer.isRepeating());

    // Two empty frames reset the long hold. The press on frame 2 repeats on 2 + 23 = 25, and the
    // next repeat, 11 frames on at 36, lies outside the 32 frames.
    EXPECT_EQ(firingFrames(buttons, held(ScriptedButtonSource::bit(4), 30, 2), tick, check),
              (std::vector<int>{2, 25}));

    timer.setCount(0xFFFFFFFFu);
    tick();
    EXPECT_EQ(timer.count(), 0xFFFFFFFFu);
    EXPECT_EQ(timer.currentInterval(), 1u) << "a huge count stays on the last entry";
    // An interval fires when it divides the count, and 0 always does. 0xFFFFFFFF is odd, so 1 and
    // the number itself divide it and 2 does not.
    EXPECT_TRUE(timer.checkInterval(0));
    EXPECT_TRUE(timer.checkInterval(1));
    EXPECT_TRUE(timer.checkInterval(0xFFFFFFFFu));
    EXPECT_FALSE(timer.checkInterval(2));
}
