// Where the title's pictures are cut from the title list's three images,
// with the canvas the title's backdrop is laid out on. Every picture a title
// scene draws is one of these; cuts() lists them all, so a test can hold
// them against the cells the image generator drew.
#pragma once

#include "scenes/PictureSheet.h"

#include <vector>

struct TitlePictures {
    static constexpr const char* kList = "data/game/image/scene/series/vantrisk/title/title.list";
    static constexpr const char* kBackdropImage = "title00.png";
    static constexpr const char* kMenuImage = "title01.png";
    static constexpr const char* kFramesImage = "title03.png";

    // The backdrop is drawn on a canvas of this size, centred across the
    // screen and standing on its bottom edge.
    static constexpr float kCanvasWidth = 1920.0f;
    static constexpr float kCanvasHeight = 1200.0f;

    // title00.png: the backdrop, the first foreground frame, three clouds and
    // the strips along the bottom.
    static constexpr PictureRect kBackdropA{0, 0, 480, 240};
    static constexpr PictureRect kFrameB{0, 240, 480, 480};
    static constexpr PictureRect kClouds[3] = {{480, 0, 512, 16}, {480, 16, 512, 32}, {480, 32, 512, 48}};
    static constexpr PictureRect kBanner{0, 504, 84, 512};
    static constexpr PictureRect kLine{0, 496, 224, 504};
    static constexpr PictureRect kMark{0, 480, 24, 488};
    static constexpr PictureRect kPrompt{0, 488, 96, 496};
    // title03.png: the other two foreground frames.
    static constexpr PictureRect kFrameC{0, 0, 480, 240};
    static constexpr PictureRect kFrameD{0, 240, 480, 480};
    // title01.png: the menu's heading and rows, and the options heading.
    static constexpr PictureRect kMenuHeading{0, 0, 60, 32};
    static constexpr PictureRect kMenuRows[3] = {{0, 32, 152, 64}, {0, 64, 100, 96}, {0, 96, 72, 128}};
    static constexpr PictureRect kOptionsHeading{160, 32, 236, 64};

    struct Cut {
        const char* image;
        PictureRect rect;
    };
    static std::vector<Cut> cuts();
};
