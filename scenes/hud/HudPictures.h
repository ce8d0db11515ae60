// Where the HUD cuts its pictures: the glyph sheet "gamefont00.png", the
// weapon ring's "weaponmenu00.png" and the weapon meter's "weaponmeter00.png",
// all in the common image list. Every rectangle a HUD object draws comes
// from here, and cuts() lists them all, so a test can hold them against the
// cells the image generator drew.
#pragma once

#include "scenes/PictureSheet.h"

#include <cstdint>
#include <string>
#include <vector>

struct HudPictures {
    static constexpr const char* kList = "data/game/image/common/common.list";
    static constexpr const char* kFont = "gamefont00.png";
    static constexpr const char* kRing = "weaponmenu00.png";
    static constexpr const char* kMeter = "weaponmeter00.png";

    // ---- The glyph sheet: 16 x 16 cells along its top row.
    static constexpr float kGlyph = 16.0f;
    static PictureRect glyph(float left) { return {left, 0.0f, left + kGlyph, kGlyph}; }
    static PictureRect digit(uint32_t d) { return glyph(16.0f + 16.0f * static_cast<float>(d % 10)); }
    static PictureRect levelDigit(uint32_t d) { return glyph(352.0f + 16.0f * static_cast<float>(d % 10)); }
    static constexpr float kSeparator = 208.0f;
    static constexpr float kPercent = 224.0f;
    static constexpr float kExpLabel1 = 240.0f;
    static constexpr float kExpLabel2 = 256.0f;
    static constexpr float kHpLabel1 = 272.0f;
    // The MP label's first glyph by resource type: Mana, Skill, Energy.
    static constexpr float kMpLabel1[3] = {288.0f, 304.0f, 320.0f};
    static constexpr float kLabel2 = 336.0f;

    // ---- The weapon ring: one 24 x 24 icon per direction, then the aim marks.
    static constexpr PictureRect kRingRows[8] = {
        {192, 0, 216, 24}, {96, 0, 120, 24},  {32, 0, 56, 24},   {128, 0, 152, 24},
        {224, 0, 248, 24}, {160, 0, 184, 24}, {256, 0, 280, 24}, {64, 0, 88, 24},
    };
    static constexpr PictureRect kPointMark{480, 480, 512, 512};
    static constexpr PictureRect kGroundMark{448, 480, 480, 512};

    // ---- The weapon meter.
    static constexpr PictureRect kFrame{0, 32, 32, 56};
    static constexpr PictureRect kMagazine{0, 56, 24, 64};
    static constexpr PictureRect kEmpty{464, 496, 504, 512};
    static PictureRect meterDigit(uint32_t d)
    {
        const float left = 352.0f + 16.0f * static_cast<float>(d % 10);
        return {left, 0.0f, left + 16.0f, 16.0f};
    }
    // By weapon row 0-5.
    static constexpr PictureRect kPictures[6] = {
        {32, 32, 64, 56}, {64, 32, 96, 56}, {96, 32, 128, 56}, {128, 32, 160, 56}, {160, 32, 192, 56}, {192, 32, 224, 56},
    };
    static constexpr PictureRect kCartridges[6] = {
        {0, 22, 16, 26}, {16, 22, 32, 26}, {16, 22, 32, 26}, {32, 22, 48, 26}, {48, 21, 64, 27}, {64, 18, 80, 30},
    };

    struct Cut {
        const char* image;
        PictureRect rect;
        std::string use;
    };
    // Every rectangle above, with what it shows.
    static std::vector<Cut> cuts();
};
