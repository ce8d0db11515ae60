/*
 * Pins down how SDL scancodes map to 8-bit key codes, where 0 means that a scancode has no code.
 * One test compares chosen keys with fixed numbers, one sweeps all scancodes for codes used twice,
 * and one turns a whole SDL keyboard array into a 256-byte state array indexed by key code.
 */
#include "host/input/KeyCode.h"
#include "host/input/SdlKeyMap.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <map>
#include <vector>

namespace {

namespace key = host::key;

TEST(SdlKeyMap, TheGameKeysSitWhereThePcKeyboardHasThem)
{
    struct Case {
        SDL_Scancode scancode;
        uint8_t key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_X, 0x2D},      {SDL_SCANCODE_C, 0x2E},
        {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_LCTRL, 0x1D},
        {SDL_SCANCODE_S, 0x1F},      {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_ESCAPE, 0x01},
        {SDL_SCANCODE_TAB, 0x0F},    {SDL_SCANCODE_UP, 0xC8},     {SDL_SCANCODE_DOWN, 0xD0},
        {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_1, 0x02},   {SDL_SCANCODE_9, 0x0A},
        {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_F1, 0x3B},     {SDL_SCANCODE_F10, 0x44},
        {SDL_SCANCODE_F11, 0x57},    {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},  {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB},   {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
        {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::keyCodeFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
    EXPECT_EQ(host::keyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    // -1 and SDL_NUM_SCANCODES are the first values outside the valid range on either side; both
    // must give 0 like an unknown key.
    EXPECT_EQ(host::keyCodeFromScancode(-1), 0);
    EXPECT_EQ(host::keyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(SdlKeyMap, OnlyTwinKeysShareACode)
{
    // Keys that are one physical position on different boards, or two names
    // of one key.
    const std::vector<std::vector<int>> twins = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN2},
        {SDL_SCANCODE_KP_EQUALS, SDL_SCANCODE_KP_EQUALSAS400},
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
        {SDL_SCANCODE_AC_HOME, SDL_SCANCODE_WWW},
    };
    // The mapping turned round: for each key code, the scancodes that lead to it.
    std::map<uint8_t, std::vector<int>> byKey;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        // Scancodes without a code are left out, or they would all gather under 0 and look like
        // one big clash.
        if (uint8_t k = host::keyCodeFromScancode(scancode)) {
            byKey[k].push_back(scancode);
        }
    }
    for (const auto& [k, scancodes] : byKey) {
        if (scancodes.size() > 1) {
            std::vector<int> sorted = scancodes;
            bool known = false;
            for (std::vector<int> twin : twins) {
                // The sweep collects scancodes in ascending order, so each twin list is sorted too
                // before comparing. The whole group must match: a third scancode on a twin's code
                // fails the test.
                std::sort(twin.begin(), twin.end());
                known = known || twin == sorted;
            }
            EXPECT_TRUE(known) << "key code " << int(k) << " has " << scancodes.size() << " scancodes";
        }
    }
    // Every letter and digit is there.
    EXPECT_GE(byKey.size(), 100u);
}

TEST(SdlKeyMap, StateArrayHasTheHighBitOfEveryHeldKey)
{
    std::array<uint8_t, SDL_NUM_SCANCODES> sdl{};
    sdl[SDL_SCANCODE_Z] = 1;
    sdl[SDL_SCANCODE_UP] = 1;
    sdl[SDL_SCANCODE_F24] = 1;  // no code: ignored
    std::array<uint8_t, 256> keys;
    // Filled with a value that is neither 0 nor 0x80, so a byte the translation fails to write
    // shows up in the loop below.
    keys.fill(0x55);
    host::translateKeyboardState(sdl.data(), static_cast<int>(sdl.size()), keys);
    for (size_t k = 0; k < keys.size(); ++k) {
        const bool held = k == key::Z || k == key::Up;
        EXPECT_EQ(keys[k], held ? 0x80 : 0) << k;
    }
    // A short SDL array reads only what it has.
    host::translateKeyboardState(sdl.data(), SDL_SCANCODE_Z, keys);
    // The length equals Z's own index, so the last entry read is the one before it. Z was 0x80
    // after the first call and must now be cleared, although sdl still has it held.
    EXPECT_EQ(keys[key::Z], 0);
}

} // namespace
