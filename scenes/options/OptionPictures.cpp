/*
 * Builds one flat list of picture cells: the single rectangles, then the tables, then the ten
 * digits.
 */
#include "scenes/options/OptionPictures.h"

#include <initializer_list>
#include <span>

std::vector<PictureRect> OptionPictures::cuts()
{
    // The list is kept by hand, so a new rectangle in the header has to be added here too. Cells
    // used under two names appear twice, such as the resolution glyph and the second menu glyph.
    std::vector<PictureRect> all = {
        kOptionsTitle,     kSeparator,        kValueOn,         kValueOff,        kHeadingGame,
        kHeadingGraphics,  kHeadingResolution, kHeadingVolume,  kHeadingControls, kUseOnPickUpGlyph,
        kUseOnPickUpLabel, kFullScreenGlyph,  kWindowedGlyph,   kFullScreenLabel, kWindowedLabel,
        kResolutionGlyph,  kResolutionLabel,  kVsyncGlyph,      kVsyncLabel,      kDrawRateGlyph,
        kDrawRateLabel,    kDefaultsGlyph,    kDefaultsLabel,   kScreenSizeLabel, kTimes,
        kArrowLeft,        kArrowRight,       kBar,             kKnob,            kPercent,
    };
    // Spans let one loop take tables of different lengths.
    for (std::span<const PictureRect> table :
         {std::span<const PictureRect>(kMenuGlyphs), std::span<const PictureRect>(kMenuLabels),
          std::span<const PictureRect>(kDrawRates), std::span<const PictureRect>(kVolumeGlyphs),
          std::span<const PictureRect>(kMutedGlyphs), std::span<const PictureRect>(kVolumeLabels),
          std::span<const PictureRect>(kKeys), std::span<const PictureRect>(kControlLabels)}) {
        all.insert(all.end(), table.begin(), table.end());
    }
    // Digits have no table; digit 7, for example, is computed as x 112 to 128.
    for (uint32_t d = 0; d < 10; ++d) {
        all.push_back(digit(d));
    }
    return all;
}
