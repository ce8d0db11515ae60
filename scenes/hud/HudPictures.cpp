/*
 * Builds a flat list of the HUD's picture rectangles, each with its sheet and a readable label.
 * The loop bounds are written out, so a longer table in the header needs its bound raised here
 * too.
 */
#include "scenes/hud/HudPictures.h"

// Gives 64 entries: 30 digits, 9 other glyphs, 10 from the ring sheet and 15 from the meter sheet.
std::vector<HudPictures::Cut> HudPictures::cuts()
{
    std::vector<Cut> out;
    for (uint32_t d = 0; d < 10; ++d) {
        out.push_back({kFont, digit(d), "digit " + std::to_string(d)});
        out.push_back({kFont, levelDigit(d), "level digit " + std::to_string(d)});
        // Level and meter digits have equal rectangles (3 starts at 352 + 48 = 400 in both), so
        // only the image name tells them apart.
        out.push_back({kMeter, meterDigit(d), "meter digit " + std::to_string(d)});
    }
    out.push_back({kFont, glyph(kSeparator), "separator"});
    out.push_back({kFont, glyph(kPercent), "percent"});
    out.push_back({kFont, glyph(kExpLabel1), "experience label 1"});
    out.push_back({kFont, glyph(kExpLabel2), "experience label 2"});
    out.push_back({kFont, glyph(kHpLabel1), "HP label 1"});
    for (uint32_t t = 0; t < 3; ++t) {
        out.push_back({kFont, glyph(kMpLabel1[t]), "MP label 1 of resource type " + std::to_string(t)});
    }
    out.push_back({kFont, glyph(kLabel2), "label 2"});
    for (uint32_t row = 0; row < 8; ++row) {
        out.push_back({kRing, kRingRows[row], "ring row " + std::to_string(row)});
    }
    out.push_back({kRing, kPointMark, "point mark"});
    out.push_back({kRing, kGroundMark, "ground mark"});
    out.push_back({kMeter, kFrame, "frame"});
    out.push_back({kMeter, kMagazine, "magazine"});
    out.push_back({kMeter, kEmpty, "empty label"});
    for (uint32_t row = 0; row < 6; ++row) {
        out.push_back({kMeter, kPictures[row], "picture of row " + std::to_string(row)});
        out.push_back({kMeter, kCartridges[row], "cartridge of row " + std::to_string(row)});
    }
    return out;
}
