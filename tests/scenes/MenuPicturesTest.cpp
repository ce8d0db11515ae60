// Every picture the title and the option pages cut is a cell the image
// generator drew: read from the cell tables the build emitted beside the
// images, exactly one cell, inside its image, and no two different cuts of
// one image overlapping.
#include "scenes/options/OptionPictures.h"
#include "scenes/title/TitlePictures.h"
#include "support/GeneratedCells.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kImageSize = 512.0f;

struct Cut {
    std::string image;  // file stem
    PictureRect rect;
};

std::vector<Cut> allCuts()
{
    std::vector<Cut> cuts;
    for (const TitlePictures::Cut& c : TitlePictures::cuts()) {
        const std::string file = c.image;
        cuts.push_back({file.substr(0, file.find('.')), c.rect});
    }
    for (const PictureRect& rect : OptionPictures::cuts()) {
        cuts.push_back({"option00", rect});
    }
    return cuts;
}

// The cells the build drew into an image, as the scenes name rectangles.
std::map<std::string, PictureRect> drawnCells(const std::string& stem)
{
    std::map<std::string, PictureRect> cells;
    for (const auto& [name, r] : builtCells(stem)) {
        cells[name] = {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                       static_cast<float>(r.bottom)};
    }
    return cells;
}

bool overlap(const PictureRect& a, const PictureRect& b)
{
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

std::string text(const PictureRect& r)
{
    std::ostringstream out;
    out << "(" << r[0] << ", " << r[1] << ")-(" << r[2] << ", " << r[3] << ")";
    return out.str();
}

TEST(MenuPicturesTest, EveryCutIsOneDrawnCellOfItsImage)
{
    const std::vector<Cut> cuts = allCuts();
    std::map<std::string, std::map<std::string, PictureRect>> cellsOf;
    for (const Cut& cut : cuts) {
        if (!cellsOf.count(cut.image)) {
            cellsOf[cut.image] = drawnCells(cut.image);
            ASSERT_FALSE(cellsOf[cut.image].empty()) << "no cells emitted for " << cut.image;
        }
        SCOPED_TRACE(cut.image + " " + text(cut.rect));
        EXPECT_LT(cut.rect[0], cut.rect[2]);
        EXPECT_LT(cut.rect[1], cut.rect[3]);
        EXPECT_GE(cut.rect[0], 0.0f);
        EXPECT_GE(cut.rect[1], 0.0f);
        EXPECT_LE(cut.rect[2], kImageSize);
        EXPECT_LE(cut.rect[3], kImageSize);
        int matches = 0;
        for (const auto& [name, rect] : cellsOf[cut.image]) {
            matches += rect == cut.rect;
        }
        EXPECT_EQ(matches, 1) << "the cut is not one cell the generator drew";
    }
    for (size_t i = 0; i < cuts.size(); ++i) {
        for (size_t j = i + 1; j < cuts.size(); ++j) {
            if (cuts[i].image == cuts[j].image && cuts[i].rect != cuts[j].rect) {
                EXPECT_FALSE(overlap(cuts[i].rect, cuts[j].rect))
                    << cuts[i].image << " " << text(cuts[i].rect) << " and " << text(cuts[j].rect);
            }
        }
    }
}

// The cuts cover every picture the three title images and the option image
// hold, so nothing drawn for the menus goes unused; the list's other cells
// belong to no menu.
TEST(MenuPicturesTest, EveryMenuCellIsCut)
{
    const std::vector<Cut> cuts = allCuts();
    for (const std::string stem : {"title00", "title01", "title03", "option00"}) {
        for (const auto& [name, rect] : drawnCells(stem)) {
            bool cut = false;
            for (const Cut& c : cuts) {
                cut = cut || (c.image == stem && c.rect == rect);
            }
            EXPECT_TRUE(cut) << stem << " cell " << name << " " << text(rect) << " is drawn but never cut";
        }
    }
}

} // namespace
