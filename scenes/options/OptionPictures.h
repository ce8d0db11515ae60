// Where the option pages' pictures are cut from "option00.png" of the scene
// common list. Every picture a page draws is one of these; cuts() lists them
// all, so a test can hold them against the cells the image generator drew.
#pragma once

#include "scenes/PictureSheet.h"

#include <vector>

struct OptionPictures {
    static constexpr const char* kList = "data/game/image/scene/common/common.list";
    static constexpr const char* kImage = "option00.png";

    // Shared by every page.
    static constexpr PictureRect kOptionsTitle{64, 192, 140, 224};
    static constexpr PictureRect kSeparator{192, 416, 208, 448};
    static constexpr PictureRect kValueOn{232, 480, 256, 512};
    static constexpr PictureRect kValueOff{192, 480, 232, 512};
    // Digit d at (16 d, 480)-(16 d + 16, 512).
    static PictureRect digit(uint32_t d)
    {
        const float left = 16.0f * static_cast<float>(d % 10);
        return {left, 480, left + 16.0f, 512};
    }

    // The heading words after the options title.
    static constexpr PictureRect kHeadingGame{0, 192, 56, 224};
    static constexpr PictureRect kHeadingGraphics{376, 160, 480, 192};
    static constexpr PictureRect kHeadingResolution{0, 160, 132, 192};
    static constexpr PictureRect kHeadingVolume{144, 192, 228, 224};
    static constexpr PictureRect kHeadingControls{256, 160, 368, 192};

    // The option menu: glyph and label of rows 0-4.
    static constexpr PictureRect kMenuGlyphs[5] = {
        {208, 416, 224, 448}, {224, 416, 240, 448}, {32, 416, 48, 448}, {64, 416, 80, 448}, {240, 416, 256, 448}};
    static constexpr PictureRect kMenuLabels[5] = {
        {0, 0, 56, 32}, {64, 0, 168, 32}, {176, 0, 260, 32}, {264, 0, 376, 32}, {384, 0, 496, 32}};

    // The game page.
    static constexpr PictureRect kUseOnPickUpGlyph{336, 416, 352, 448};
    static constexpr PictureRect kUseOnPickUpLabel{224, 224, 404, 256};

    // The graphics page.
    static constexpr PictureRect kFullScreenGlyph{304, 416, 320, 448};
    static constexpr PictureRect kWindowedGlyph{288, 416, 304, 448};
    static constexpr PictureRect kFullScreenLabel{176, 32, 312, 64};
    static constexpr PictureRect kWindowedLabel{0, 32, 172, 64};
    static constexpr PictureRect kResolutionGlyph{224, 416, 240, 448};
    static constexpr PictureRect kResolutionLabel{320, 32, 452, 64};
    static constexpr PictureRect kVsyncGlyph{256, 416, 272, 448};
    static constexpr PictureRect kVsyncLabel{232, 64, 302, 96};
    static constexpr PictureRect kDrawRateGlyph{272, 416, 288, 448};
    static constexpr PictureRect kDrawRateLabel{304, 64, 464, 96};
    // Draw every update, every second, every third.
    static constexpr PictureRect kDrawRates[3] = {{88, 448, 192, 480}, {448, 480, 480, 512}, {480, 480, 512, 512}};
    // Also the volume page's defaults row.
    static constexpr PictureRect kDefaultsGlyph{80, 416, 96, 448};
    static constexpr PictureRect kDefaultsLabel{136, 96, 234, 128};

    // The resolution page.
    static constexpr PictureRect kScreenSizeLabel{0, 64, 226, 96};
    static constexpr PictureRect kTimes{176, 480, 192, 512};
    static constexpr PictureRect kArrowLeft{160, 352, 169, 384};
    static constexpr PictureRect kArrowRight{144, 352, 153, 384};

    // The volume page: music, then effects; the glyphs above 0 and at 0.
    static constexpr PictureRect kVolumeGlyphs[2] = {{0, 416, 16, 448}, {32, 416, 48, 448}};
    static constexpr PictureRect kMutedGlyphs[2] = {{16, 416, 32, 448}, {48, 416, 64, 448}};
    static constexpr PictureRect kVolumeLabels[2] = {{0, 96, 62, 128}, {64, 96, 134, 128}};
    static constexpr PictureRect kBar{0, 352, 128, 384};
    static constexpr PictureRect kKnob{128, 352, 136, 384};
    static constexpr PictureRect kPercent{160, 480, 176, 512};

    // The controls page: the key and label of logical buttons 0-9, then the
    // labels of its reset and back rows.
    static constexpr PictureRect kKeys[10] = {
        {96, 416, 112, 448}, {128, 416, 144, 448}, {144, 416, 160, 448}, {53, 384, 88, 416}, {160, 416, 192, 448},
        {0, 384, 30, 416},   {320, 416, 336, 448}, {112, 416, 128, 448}, {30, 384, 53, 416}, {88, 384, 112, 416}};
    static constexpr PictureRect kControlLabels[12] = {
        {416, 128, 508, 160}, {0, 224, 100, 256},   {392, 96, 476, 128},  {328, 96, 384, 128},
        {96, 128, 166, 160},  {168, 128, 216, 160}, {232, 192, 354, 224}, {360, 192, 482, 224},
        {224, 128, 294, 160}, {456, 32, 498, 64},   {296, 128, 366, 160}, {368, 128, 410, 160}};

    static std::vector<PictureRect> cuts();
};
