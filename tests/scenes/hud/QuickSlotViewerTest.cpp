// The quick-slot bar on the shared game's recording GPU: its frames by the
// cursor, the icons and counts of the bag's quick slots, its place on the
// back buffer, and an item that cannot show its icon.
#include "characters/CharacterBag.h"
#include "engine/graphics/Graphics.h"
#include "items/Slot.h"
#include "scenes/hud/QuickSlotViewer.h"
#include "support/HudQuads.h"
#include "support/SharedWorld.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class QuickSlotViewerTest : public SharedWorldTest {
protected:
    void SetUp() override
    {
        SharedWorldTest::SetUp();
        graphics_ = Graphics::getInstance();
        ASSERT_NE(graphics_, nullptr);
        width_ = graphics_->getWidth();
        height_ = graphics_->getHeight();
        graphics_->setResolution(800, 600);
        world().bag = std::make_unique<CharacterBag>();
    }
    void TearDown() override
    {
        graphics_->setResolution(width_, height_);
        SharedWorldTest::TearDown();
    }

    ItemStack& quickSlot(uint32_t k) const { return world().bag->entries[CharacterBag::kFirstQuickSlot + k]; }
    void fill(uint32_t k, ItemId id, uint32_t count) const
    {
        quickSlot(k) = {id, world().dataTables->getItemRow(static_cast<uint32_t>(id)), count};
    }
    static float centreOf(uint32_t k) { return 800.0f / 2.0f - 216.0f + 48.0f * static_cast<float>(k); }

private:
    Graphics* graphics_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
};

TEST_F(QuickSlotViewerTest, TheFramesShowTheChosenSlotOnlyWhileArmed)
{
    const struct {
        const char* what;
        bool armed;
        uint32_t chosen;
        int yellow;  // -1: none
    } cases[] = {
        {"disarmed", false, 3, -1},
        {"armed on 3", true, 3, 3},
        {"armed on 0", true, 0, 0},
        {"armed on 9", true, 9, 9},
        {"armed past the bar", true, 12, -1},
    };
    QuickSlotViewer bar(&world());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world().quickSlotArmed = c.armed;
        world().quickSlot = c.chosen;
        bar.update();
        const std::vector<HudQuad> frames = uploadedQuads(bar.getFrames());
        ASSERT_EQ(frames.size(), 10u);
        for (uint32_t k = 0; k < 10; ++k) {
            const std::array<float, 4> expected = static_cast<int>(k) == c.yellow
                                                      ? std::array<float, 4>{0.9f, 0.9f, 0.0f, 0.7f}
                                                      : std::array<float, 4>{0.0f, 0.25f, 0.25f, 0.55f};
            EXPECT_EQ(frames[k].colour(), expected) << "frame " << k;
            EXPECT_EQ(frames[k].centreX(), centreOf(k));
            EXPECT_EQ(frames[k].top(), 600.0f - 60.0f);
            EXPECT_EQ(frames[k].width(), 44.0f);
            EXPECT_TRUE(frames[k].untextured());
        }
    }
    EXPECT_EQ(centreOf(0), 184.0f);
    EXPECT_EQ(centreOf(9), 616.0f);
}

TEST_F(QuickSlotViewerTest, IconsAndCounts)
{
    fill(0, ItemId::Apple, 1);
    fill(2, ItemId::Stone, 250);
    fill(5, ItemId::Coal, 7);
    fill(7, ItemId::Stone, 1234);
    fill(9, ItemId::Apple, 0);  // empty: only its frame
    QuickSlotViewer bar(&world());
    bar.update();

    const std::vector<HudQuad> icons = uploadedQuads(bar.getIcons());
    ASSERT_EQ(icons.size(), 4u);
    const uint32_t withItems[] = {0, 2, 5, 7};
    for (size_t i = 0; i < icons.size(); ++i) {
        const uint32_t k = withItems[i];
        SCOPED_TRACE("slot " + std::to_string(k));
        const Slot cell(nullptr, Slot::kSwapIndex, &quickSlot(k));
        EXPECT_EQ(icons[i].centreX(), centreOf(k));
        EXPECT_EQ(icons[i].centreY(), 600.0f - 38.0f);
        EXPECT_EQ(icons[i].width(), 32.0f);
        EXPECT_EQ(icons[i].colour(), (std::array<float, 4>{1, 1, 1, 0.9f}));
        const float* expected = cell.getIcon().data();
        EXPECT_EQ(icons[i].corners[0].u, expected[0]);
        EXPECT_EQ(icons[i].corners[3].v, expected[10]);
        EXPECT_EQ(icons[i].slice(), expected[2]);
        EXPECT_FALSE(icons[i].untextured());
    }

    // Right to left, three digits at most, none for a single item.
    const struct {
        uint32_t slot;
        float offset;
        std::string digit;
    } digits[] = {
        {2, 14, "0"}, {2, 4, "5"}, {2, -6, "2"}, {5, 14, "7"}, {7, 14, "4"}, {7, 4, "3"}, {7, -6, "2"},
    };
    const std::vector<HudQuad> counts = uploadedQuads(bar.getCounts());
    ASSERT_EQ(counts.size(), std::size(digits));
    for (size_t i = 0; i < counts.size(); ++i) {
        SCOPED_TRACE("count digit " + std::to_string(i));
        EXPECT_EQ(counts[i].centreX(), centreOf(digits[i].slot) + digits[i].offset);
        EXPECT_EQ(counts[i].centreY(), 600.0f - 28.0f);
        EXPECT_EQ(counts[i].width(), 32.0f);
        EXPECT_EQ(glyphName(counts[i]), digits[i].digit);
    }

    // Without a bag only the frames.
    world().bag.reset();
    bar.update();
    EXPECT_EQ(bar.getFrames().vertices->used(), 40u);
    EXPECT_EQ(bar.getIcons().vertices->used(), 0u);
    EXPECT_EQ(bar.getCounts().vertices->used(), 0u);
}

TEST_F(QuickSlotViewerTest, AnItemWithoutItsPictureDrawsAnEmptyIconAndStaysInTheBag)
{
    // A kind the table has no row for, as an older save could leave it.
    quickSlot(4) = {ItemId::Apple, nullptr, 6};
    QuickSlotViewer bar(&world());
    for (int i = 0; i < 3; ++i) {
        bar.update();
    }
    const std::vector<HudQuad> icons = uploadedQuads(bar.getIcons());
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_TRUE(icons[0].untextured());
    EXPECT_EQ(icons[0].centreX(), centreOf(4));
    EXPECT_EQ(quickSlot(4).id, ItemId::Apple);
    EXPECT_EQ(quickSlot(4).count, 6u);
    EXPECT_EQ(uploadedQuads(bar.getCounts()).size(), 1u) << "its count still shows";
}

TEST_F(QuickSlotViewerTest, TheBarFollowsTheBackBufferAtOnce)
{
    QuickSlotViewer bar(&world());
    bar.update();
    EXPECT_EQ(uploadedQuads(bar.getFrames())[0].centreX(), 184.0f);
    Graphics::getInstance()->setResolution(1920, 1200);
    bar.update();
    const std::vector<HudQuad> frames = uploadedQuads(bar.getFrames());
    EXPECT_EQ(frames[0].left(), 1920.0f / 2.0f - 238.0f);
    EXPECT_EQ(frames[9].right(), 1920.0f / 2.0f + 238.0f);
    EXPECT_EQ(frames[0].top(), 1200.0f - 60.0f);
}

} // namespace
