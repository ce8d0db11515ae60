// Every rectangle the HUD cuts is a cell the image generator drew into its
// image, and the glyph sheet holds every cell the gauges and counters read.
#include "scenes/hud/HudPictures.h"
#include "support/GeneratedCells.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string stem(const char* image)
{
    const std::string file = image;
    return file.substr(0, file.find('.'));
}

TEST(HudPicturesTest, EveryCutIsOneDrawnCellOfItsImage)
{
    std::map<std::string, std::map<std::string, imagekit::Rect>> cellsOf;
    for (const HudPictures::Cut& cut : HudPictures::cuts()) {
        SCOPED_TRACE(std::string(cut.image) + " " + cut.use);
        const std::string name = stem(cut.image);
        if (!cellsOf.count(name)) {
            cellsOf[name] = builtCells(name);
            ASSERT_FALSE(cellsOf[name].empty()) << "no cells emitted for " << name;
        }
        int matches = 0;
        for (const auto& [cellName, r] : cellsOf[name]) {
            matches += static_cast<float>(r.left) == cut.rect[0] && static_cast<float>(r.top) == cut.rect[1] &&
                       static_cast<float>(r.right) == cut.rect[2] && static_cast<float>(r.bottom) == cut.rect[3];
        }
        EXPECT_EQ(matches, 1) << "(" << cut.rect[0] << ", " << cut.rect[1] << ")-(" << cut.rect[2] << ", "
                              << cut.rect[3] << ")";
    }
}

TEST(HudPicturesTest, TheGlyphSheetServesTheGaugesByName)
{
    const std::map<std::string, imagekit::Rect> cells = builtCells("gamefont00");
    ASSERT_FALSE(cells.empty());
    const auto left = [&cells](const std::string& name) {
        const auto found = cells.find(name);
        return found == cells.end() ? -1.0f : static_cast<float>(found->second.left);
    };
    EXPECT_EQ(left("white"), 0.0f) << "untextured quads sample its first texel";
    for (uint32_t d = 0; d < 10; ++d) {
        EXPECT_EQ(left("digit" + std::to_string(d)), HudPictures::digit(d)[0]);
        EXPECT_EQ(left("levelDigit" + std::to_string(d)), HudPictures::levelDigit(d)[0]);
    }
    EXPECT_EQ(left("separator"), HudPictures::kSeparator);
    EXPECT_EQ(left("percent"), HudPictures::kPercent);
    EXPECT_EQ(left("expLabel1"), HudPictures::kExpLabel1);
    EXPECT_EQ(left("expLabel2"), HudPictures::kExpLabel2);
    EXPECT_EQ(left("hpLabel1"), HudPictures::kHpLabel1);
    EXPECT_EQ(left("mpLabelMana"), HudPictures::kMpLabel1[0]);
    EXPECT_EQ(left("mpLabelSkill"), HudPictures::kMpLabel1[1]);
    EXPECT_EQ(left("mpLabelEnergy"), HudPictures::kMpLabel1[2]);
    EXPECT_EQ(left("label2"), HudPictures::kLabel2);
}

} // namespace
