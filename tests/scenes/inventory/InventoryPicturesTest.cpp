// The item names, information lines and the pause and game-over labels are
// cut exactly where the image generator drew them, read from the cell
// tables the build emitted beside the images; every cell of the item-name
// image is cut.
#include "scenes/inventory/InventoryManager.h"
#include "scenes/play/common/GameOverScene.h"
#include "scenes/play/common/PauseScene.h"
#include "support/GeneratedCells.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Rect = std::array<float, 4>;

// Compares the rectangles compiled into the game with the cells recorded when the images were
// built, after turning the integer cells into the same four floats in the same order. Equality is
// exact, so a cell that moves by one pixel fails the test. The item names are checked in both
// directions, the menu labels only from the game's side.
Rect asRect(const imagekit::Rect& r)
{
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
            static_cast<float>(r.bottom)};
}

TEST(InventoryPicturesTest, EveryNameAndLineIsTheCellDrawnForIt)
{
    const std::map<std::string, imagekit::Rect> cells = builtCells("itemfont00");
    ASSERT_FALSE(cells.empty()) << "no cells emitted for itemfont00";
    std::set<std::string> cut;
    // The id also indexes kItemNames, whose text is the cell's key.
    for (uint32_t id = 0; id < InventoryManager::kNamedIds; ++id) {
        const Rect rect = InventoryManager::nameRect(static_cast<ItemId>(id));
        const std::string name(kItemNames[id]);
        SCOPED_TRACE(name);
        // An empty rectangle marks an item without a name, so no cell may exist under its name
        // either.
        if (rect == Rect{}) {
            EXPECT_FALSE(cells.count(name)) << "drawn but never shown";
            continue;
        }
        // Has to stop the test, because at() throws for a missing key.
        ASSERT_TRUE(cells.count(name)) << "shown but never drawn";
        EXPECT_EQ(asRect(cells.at(name)), rect);
        cut.insert(name);
    }
    for (uint32_t n = 0; n < InventoryManager::kLineCount; ++n) {
        const std::string name = "line" + std::to_string(n);
        ASSERT_TRUE(cells.count(name)) << name;
        EXPECT_EQ(asRect(cells.at(name)), InventoryManager::lineRect(n)) << name;
        cut.insert(name);
    }
    // Comparing sizes is enough: each name in the set was found among the cells, so equal sizes
    // mean equal sets.
    EXPECT_EQ(cut.size(), cells.size()) << "a cell of the item-name image is drawn but never cut";
}

TEST(InventoryPicturesTest, ThePauseAndGameOverLabelsAreTheirCells)
{
    const std::map<std::string, imagekit::Rect> cells = builtCells("gamemenu00");
    ASSERT_FALSE(cells.empty()) << "no cells emitted for gamemenu00";
    const std::pair<const char*, Rect> labels[] = {
        {"goOn", SceneCommon::PauseScene::kGoOnRect},
        {"end", SceneCommon::PauseScene::kEndRect},
        {"gameOver", SceneCommon::GameOverScene::kLabelRect},
    };
    // Cells of this image that no label uses are not reported.
    for (const auto& [name, rect] : labels) {
        ASSERT_TRUE(cells.count(name)) << name;
        EXPECT_EQ(asRect(cells.at(name)), rect) << name;
    }
}

} // namespace
