/*
 * Turns SDL's key state, indexed by scancode, into a 256-byte state indexed by our key codes. The
 * mapping is written once as a list of pairs, which is expanded at compile time into a table with
 * one entry per scancode. The single lookup and the whole-keyboard translation both read that
 * table, and both take 0 to mean that a scancode has no key code. Nothing here changes at run
 * time, so calls do not affect one another.
 */
#include "host/input/SdlKeyMap.h"

#include "host/input/KeyCode.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <array>

namespace host {

namespace {

// One row of the mapping. Two rows may share a key, but a scancode belongs in one row only, since
// a later row replaces an earlier one in the table.
struct Pair {
    SDL_Scancode scancode;
    uint8_t key;
};

// Row order does not matter as long as no scancode repeats. Some keys are reached from two
// scancodes, such as RETURN and RETURN2 for Enter or MUTE and AUDIOMUTE for Mute. A scancode
// without a row is ignored by the translation, so supporting another key takes just a new row.
constexpr Pair kPairs[] = {
    {SDL_SCANCODE_ESCAPE, key::Escape},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, key::Digit0},
    {SDL_SCANCODE_MINUS, key::Minus},
    {SDL_SCANCODE_EQUALS, key::Equals},
    {SDL_SCANCODE_BACKSPACE, key::Backspace},
    {SDL_SCANCODE_TAB, key::Tab},
    {SDL_SCANCODE_Q, key::Q}, {SDL_SCANCODE_W, key::W}, {SDL_SCANCODE_E, key::E}, {SDL_SCANCODE_R, key::R},
    {SDL_SCANCODE_T, key::T}, {SDL_SCANCODE_Y, key::Y}, {SDL_SCANCODE_U, key::U}, {SDL_SCANCODE_I, key::I},
    {SDL_SCANCODE_O, key::O}, {SDL_SCANCODE_P, key::P},
    {SDL_SCANCODE_LEFTBRACKET, key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, key::RightBracket},
    {SDL_SCANCODE_RETURN, key::Enter},
    {SDL_SCANCODE_RETURN2, key::Enter},
    {SDL_SCANCODE_LCTRL, key::LeftControl},
    {SDL_SCANCODE_A, key::A}, {SDL_SCANCODE_S, key::S}, {SDL_SCANCODE_D, key::D}, {SDL_SCANCODE_F, key::F},
    {SDL_SCANCODE_G, key::G}, {SDL_SCANCODE_H, key::H}, {SDL_SCANCODE_J, key::J}, {SDL_SCANCODE_K, key::K},
    {SDL_SCANCODE_L, key::L},
    {SDL_SCANCODE_SEMICOLON, key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, key::Apostrophe},
    {SDL_SCANCODE_GRAVE, key::Grave},
    {SDL_SCANCODE_LSHIFT, key::LeftShift},
    {SDL_SCANCODE_BACKSLASH, key::Backslash},
    {SDL_SCANCODE_NONUSHASH, key::Backslash},  // the ISO "#" key sits where ANSI has "\"
    {SDL_SCANCODE_Z, key::Z}, {SDL_SCANCODE_X, key::X}, {SDL_SCANCODE_C, key::C}, {SDL_SCANCODE_V, key::V},
    {SDL_SCANCODE_B, key::B}, {SDL_SCANCODE_N, key::N}, {SDL_SCANCODE_M, key::M},
    {SDL_SCANCODE_COMMA, key::Comma},
    {SDL_SCANCODE_PERIOD, key::Period},
    {SDL_SCANCODE_SLASH, key::Slash},
    {SDL_SCANCODE_RSHIFT, key::RightShift},
    {SDL_SCANCODE_KP_MULTIPLY, key::NumpadMultiply},
    {SDL_SCANCODE_LALT, key::LeftAlt},
    {SDL_SCANCODE_SPACE, key::Space},
    {SDL_SCANCODE_CAPSLOCK, key::CapsLock},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, key::F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, key::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, key::ScrollLock},
    {SDL_SCANCODE_KP_7, key::Numpad7}, {SDL_SCANCODE_KP_8, key::Numpad8}, {SDL_SCANCODE_KP_9, key::Numpad9},
    {SDL_SCANCODE_KP_MINUS, key::NumpadSubtract},
    {SDL_SCANCODE_KP_4, key::Numpad4}, {SDL_SCANCODE_KP_5, key::Numpad5}, {SDL_SCANCODE_KP_6, key::Numpad6},
    {SDL_SCANCODE_KP_PLUS, key::NumpadAdd},
    {SDL_SCANCODE_KP_1, key::Numpad1}, {SDL_SCANCODE_KP_2, key::Numpad2}, {SDL_SCANCODE_KP_3, key::Numpad3},
    {SDL_SCANCODE_KP_0, key::Numpad0},
    {SDL_SCANCODE_KP_PERIOD, key::NumpadDecimal},
    {SDL_SCANCODE_NONUSBACKSLASH, key::Oem102},
    {SDL_SCANCODE_F11, key::F11},
    {SDL_SCANCODE_F12, key::F12},
    {SDL_SCANCODE_F13, key::F13},
    {SDL_SCANCODE_F14, key::F14},
    {SDL_SCANCODE_F15, key::F15},
    {SDL_SCANCODE_INTERNATIONAL2, key::Kana},
    {SDL_SCANCODE_INTERNATIONAL1, key::AbntC1},
    {SDL_SCANCODE_INTERNATIONAL4, key::Convert},
    {SDL_SCANCODE_INTERNATIONAL5, key::NoConvert},
    {SDL_SCANCODE_INTERNATIONAL3, key::Yen},
    {SDL_SCANCODE_KP_COMMA, key::AbntC2},
    {SDL_SCANCODE_KP_EQUALS, key::NumpadEquals},
    {SDL_SCANCODE_KP_EQUALSAS400, key::NumpadEquals},
    {SDL_SCANCODE_AUDIOPREV, key::PreviousTrack},
    {SDL_SCANCODE_AUDIONEXT, key::NextTrack},
    {SDL_SCANCODE_KP_ENTER, key::NumpadEnter},
    {SDL_SCANCODE_RCTRL, key::RightControl},
    {SDL_SCANCODE_MUTE, key::Mute},
    {SDL_SCANCODE_AUDIOMUTE, key::Mute},
    {SDL_SCANCODE_CALCULATOR, key::Calculator},
    {SDL_SCANCODE_AUDIOPLAY, key::PlayPause},
    {SDL_SCANCODE_AUDIOSTOP, key::MediaStop},
    {SDL_SCANCODE_VOLUMEDOWN, key::VolumeDown},
    {SDL_SCANCODE_VOLUMEUP, key::VolumeUp},
    {SDL_SCANCODE_AC_HOME, key::WebHome},
    {SDL_SCANCODE_WWW, key::WebHome},
    {SDL_SCANCODE_KP_DIVIDE, key::NumpadDivide},
    {SDL_SCANCODE_PRINTSCREEN, key::SysRq},
    {SDL_SCANCODE_RALT, key::RightAlt},
    {SDL_SCANCODE_PAUSE, key::Pause},
    {SDL_SCANCODE_HOME, key::Home},
    {SDL_SCANCODE_UP, key::Up},
    {SDL_SCANCODE_PAGEUP, key::PageUp},
    {SDL_SCANCODE_LEFT, key::Left},
    {SDL_SCANCODE_RIGHT, key::Right},
    {SDL_SCANCODE_END, key::End},
    {SDL_SCANCODE_DOWN, key::Down},
    {SDL_SCANCODE_PAGEDOWN, key::PageDown},
    {SDL_SCANCODE_INSERT, key::Insert},
    {SDL_SCANCODE_DELETE, key::Delete},
    {SDL_SCANCODE_LGUI, key::LeftWindows},
    {SDL_SCANCODE_RGUI, key::RightWindows},
    {SDL_SCANCODE_APPLICATION, key::Apps},
    {SDL_SCANCODE_POWER, key::Power},
    {SDL_SCANCODE_SLEEP, key::Sleep},
    {SDL_SCANCODE_AC_SEARCH, key::WebSearch},
    {SDL_SCANCODE_AC_BOOKMARKS, key::WebFavorites},
    {SDL_SCANCODE_AC_REFRESH, key::WebRefresh},
    {SDL_SCANCODE_AC_STOP, key::WebStop},
    {SDL_SCANCODE_AC_FORWARD, key::WebForward},
    {SDL_SCANCODE_AC_BACK, key::WebBack},
    {SDL_SCANCODE_COMPUTER, key::MyComputer},
    {SDL_SCANCODE_MAIL, key::Mail},
    {SDL_SCANCODE_MEDIASELECT, key::MediaSelect},
};

// The lambda runs during compilation, so there is no start-up cost or initialization order to
// mind, and a row whose scancode lies outside the table stops the build.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kTable = [] {
    // The zero fill is what marks every scancode without a row as having no key code.
    std::array<uint8_t, SDL_NUM_SCANCODES> table{};
    for (const Pair& pair : kPairs) {
        // The row for SDL_SCANCODE_1, for example, makes table[SDL_SCANCODE_1] equal 0x02.
        table[pair.scancode] = pair.key;
    }
    return table;
}();

} // namespace

uint8_t keyCodeFromScancode(int scancode)
{
    // Checked before the cast, because a negative scancode would turn into a huge index. The
    // caller cannot tell an out-of-range scancode from an unmapped one: both give 0.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return kTable[static_cast<size_t>(scancode)];
}

// sdlState must hold at least count bytes. Its index is a scancode while the index into keys is a
// key code, so holding SDL_SCANCODE_F1 sets keys[0x3B].
void translateKeyboardState(const uint8_t* sdlState, int count, std::span<uint8_t, 256> keys)
{
    // The loop only ever sets bytes, so without this fill a released key would stay down from the
    // previous read.
    std::fill(keys.begin(), keys.end(), uint8_t{0});
    // Keeps the loop inside both the caller's array and kTable. A count of zero or less leaves
    // every key up.
    const int limit = std::min(count, static_cast<int>(SDL_NUM_SCANCODES));
    for (int scancode = 0; scancode < limit; ++scancode) {
        const uint8_t key = kTable[static_cast<size_t>(scancode)];
        // Skipping key 0 keeps unmapped scancodes from marking keys[0] as down. Released scancodes
        // write nothing, so two that share a key combine: with RETURN up and RETURN2 held, Enter
        // still reads 0x80.
        if (key != 0 && sdlState[scancode] != 0) {
            keys[key] = 0x80;
        }
    }
}

} // namespace host
