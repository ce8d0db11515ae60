// The inventory screen's manager: page switches keep the hand and fly its
// icon to the new page's cell over eight steps, the held count's digits,
// the information panel of the item under the cursor, and a hand that
// cannot be thrown without a player.
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "host/input/KeyCode.h"
#include "scenes/inventory/CraftingInventory.h"
#include "scenes/inventory/Inventory.h"
#include "support/HudQuads.h"
#include "support/InventoryFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace inventory_test;
namespace key = host::key;

// Drives the screen through timed key presses and then reads both its state and the quads it
// uploaded for drawing. Positions are compared with the cell centres the pages report, while
// digits and panel lines are recognised by the part of the picture each quad shows. The last two
// tests take away something the screen relies on, the image lists or the player, and check that
// the hand and bag still come out right. Both do so at a chosen moment between steps, so the order
// of their calls matters.
class InventoryManagerTest : public InventoryFixture {
protected:
    // Leaves z out and allows a small tolerance, as the icon's point is the result of float
    // arithmetic over several steps.
    void expectAt(const Vector3& point, const Vector3& expected, const char* what) const
    {
        EXPECT_NEAR(point.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(point.y, expected.y, 1e-3) << what;
    }
};

TEST_F(InventoryManagerTest, PageSwitchesKeepTheHandAndFlyItsIconToTheNewCell)
{
    InventoryManager& screen = open({{10, ItemId::Apple, 12}});
    // Take at 11, S at 12; the crafting page's keys act from update 22, A at 22.
    press({{key::Z, 11, 11}, {key::S, 12, 12}, {key::A, 22, 22}});
    step(11);
    // Kept for later: the icon must come back to this same point after the second switch.
    const Vector3 bagCell = screen.bagPage().cellCentre(0, 1);
    expectAt(screen.heldMove().position(), bagCell, "taken where the cell is");
    step(1);
    EXPECT_EQ(screen.currentPage(), &screen.craftingPage());
    const Vector3 resultCell = screen.craftingPage().resultCentre(0);
    // The switch happened in update 12, so these seven steps end at update 19 and the eighth at
    // 20. Checking both sides catches a flight that is too short as well as one that is too long.
    step(7);
    EXPECT_GT(std::abs(screen.heldMove().position().y - resultCell.y), 0.5f) << "still on its way";
    step(1);
    expectAt(screen.heldMove().position(), resultCell, "there after eight steps");
    EXPECT_EQ(heldNow(), (Entry{0, ItemId::Apple, 12}));

    // Reaches update 22, where A switches back and the flight starts again towards the bag.
    step(2);
    EXPECT_EQ(screen.currentPage(), &screen.bagPage());
    step(8);
    expectAt(screen.heldMove().position(), bagCell, "back at the bag's cursor cell");
    EXPECT_EQ(heldNow(), (Entry{0, ItemId::Apple, 12}));
    // One sound each for the take and the two switches; the flights add none.
    EXPECT_EQ(shared().harness.sounds(),
              (std::vector<SoundEffectId>{SoundEffectId::Select00, SoundEffectId::Select00, SoundEffectId::Select00}));

    // The icon rides just below and right of the point, its shadow further.
    const std::vector<HudQuad> icon = uploadedQuads(screen.getIcon());
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_NEAR(icon[0].centreX(), bagCell.x + 6.0f, 1.0f);
    EXPECT_NEAR(icon[0].centreY(), bagCell.y + 6.0f, 1.0f);
    // 32 times 1.1 is 35.2, which the tolerance covers.
    EXPECT_NEAR(icon[0].width(), 35.0f, 1.0f) << "32 scaled by 1.1";
    EXPECT_EQ(uploadedQuads(screen.getIconShadow()).size(), 1u);
}

TEST_F(InventoryManagerTest, TheHeldCountShowsItsDigits)
{
    struct Case {
        uint32_t count;
        std::vector<std::string> digits;  // least significant first
    };
    // A single item shows no number. Of 1000 only the lowest three digits are drawn, so it reads
    // as three zeros.
    const Case cases[] = {{1, {}}, {2, {"2"}}, {250, {"0", "5", "2"}}, {1000, {"0", "0", "0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        InventoryManager& screen = open({{10, ItemId::Stone, c.count}});
        // Takes the whole stack even at 1000, above the 999 that stones normally stack to.
        press({{key::Z, 11, 11}});
        step(11);
        const std::vector<HudQuad> digits = uploadedQuads(screen.getDigits());
        std::vector<std::string> shown;
        for (const HudQuad& q : digits) {
            shown.push_back(glyphName(q));
        }
        EXPECT_EQ(shown, c.digits);
        EXPECT_EQ(uploadedQuads(screen.getDigitShadows()).size(), c.digits.size());
        // Starts at 1 because each digit is compared with the one before it; with no digit or one
        // the loop does not run.
        for (size_t k = 1; k < digits.size(); ++k) {
            EXPECT_EQ(digits[k - 1].centreX() - digits[k].centreX(), 10.0f) << "each higher digit further left";
        }
    }
}

TEST_F(InventoryManagerTest, TheInformationPanelShowsTheNameAndLinesOfTheItemUnderTheCursor)
{
    // The panel's offsets below are measured from this frame, not from the window's corner.
    const InventoryBase::Frame frame = InventoryBase::frameOf(Graphics::getInstance());
    // Rectangles are left, top, right and bottom within the font picture. The lines stand in the
    // order shown on screen, which need not be their order in the picture: Apple shows line2 above
    // line0.
    struct Case {
        const char* what;
        std::vector<Entry> bag;
        std::vector<Press> presses;
        PictureRect name;
        std::vector<PictureRect> lines;
    };
    const PictureRect line0{80, 64, 176, 80};
    const PictureRect line1{80, 80, 176, 96};
    const PictureRect line2{80, 96, 176, 112};
    const PictureRect line3{80, 112, 176, 128};
    const Case cases[] = {
        {"Coal: its name and one line", {{10, ItemId::Coal, 5}}, {}, {80, 16, 176, 32}, {line0}},
        {"Apple", {{10, ItemId::Apple, 5}}, {}, {0, 0, 80, 16}, {line2, line0}},
        {"Stone", {{10, ItemId::Stone, 5}}, {}, {0, 272, 80, 288}, {line0, line1}},
        {"IronBlock", {{10, ItemId::IronBlock, 5}}, {}, {0, 400, 80, 416}, {line1}},
        {"AppleSeed", {{10, ItemId::AppleSeed, 5}}, {}, {0, 464, 80, 480}, {line0, line3}},
        {"the hand's item over an empty cell", {{10, ItemId::Coal, 5}}, {{key::Z, 11, 11}}, {80, 16, 176, 32},
         {line0}},
        {"an item without a name: an empty name line", {{10, ItemId::Quartz, 5}}, {}, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryManager& screen = open(c.bag);
        ASSERT_TRUE(screen.hasItemInfo());
        press(c.presses);
        step(11);
        const std::vector<HudQuad> info = uploadedQuads(screen.getInfo());
        // The name's quad comes first and is there even when empty, so Quartz still uploads one
        // quad of width 0. The check also guards the indexing below.
        ASSERT_EQ(info.size(), 1 + c.lines.size());
        const float width = c.name[2] - c.name[0];
        EXPECT_NEAR(info[0].left(), frame.left + 465.0f, 1.0f);
        EXPECT_NEAR(info[0].top(), frame.top + 52.0f, 1.0f);
        // Text is drawn at twice its size in the picture: Coal's name is 96 wide there and 192 on
        // screen, and a height of 16 becomes 32.
        EXPECT_EQ(info[0].width(), 2.0f * width);
        if (width > 0.0f) {
            EXPECT_EQ(info[0].height(), 32.0f);
            EXPECT_TRUE(shows(info[0], InventoryManager::kItemFont, c.name)) << info[0];
        }
        for (size_t n = 0; n < c.lines.size(); ++n) {
            EXPECT_TRUE(shows(info[1 + n], InventoryManager::kItemFont, c.lines[n])) << info[1 + n];
            // The name starts at 52 and is 32 high, so the first line begins at 84 and the second
            // at 116.
            EXPECT_NEAR(info[1 + n].top(), frame.top + 84.0f + 32.0f * static_cast<float>(n), 1.0f);
            EXPECT_EQ(info[1 + n].width(), 192.0f);
        }
    }
}

TEST_F(InventoryManagerTest, WithoutTheItemNamesThePanelIsSkippedAndTheMovesStillWork)
{
    // Kept so it can be put back below. Use only checks that let the test run on until then; an
    // early return would leave no image lists installed.
    ImageListManager* images = ImageListManager::installed();
    ImageListManager::install(nullptr);
    InventoryManager& screen = open({{10, ItemId::Coal, 1}, {11, ItemId::CopperOre, 1}});
    EXPECT_FALSE(screen.hasItemInfo());
    EXPECT_EQ(screen.nameWidth(ItemId::Coal), 0.0f);
    press({{key::S, 11, 11}, {key::Z, 21, 21}});
    step(21);
    ImageListManager::install(images);
    EXPECT_EQ(heldNow(), (Entry{0, ItemId::CopperIngot, 1}));
    EXPECT_TRUE(bagNow().empty());
}

TEST_F(InventoryManagerTest, WithoutAPlayerTheHandGoesBackIntoTheBag)
{
    InventoryManager& screen = open({{10, ItemId::Apple, 30}, {11, ItemId::Apple, 90}});
    press({{key::Z, 11, 11}, {key::X, 12, 12}});
    // The take needs update 11; the player is removed after it, so only the throw in update 12
    // runs without one.
    step(11);
    world().setPlayer(nullptr);
    step(1);
    EXPECT_TRUE(thrown().empty()) << "nothing to throw from";
    EXPECT_EQ(heldNow(), (Entry{0, ItemId::Apple, 30}));
    (void)screen;
    // Destroying the manager is what returns the hand. Of the 30 apples, 9 fill slot 11 up to 99
    // and the other 21 go to slot 10, which the take had emptied.
    stage().manager.reset();
    EXPECT_EQ(bagNow(), (std::vector<Entry>{{10, ItemId::Apple, 21}, {11, ItemId::Apple, 99}}));
}

} // namespace
