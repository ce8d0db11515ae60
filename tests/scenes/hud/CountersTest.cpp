// The frame-rate meter and the pool counter, on the shared game: the digits
// each builds from the world's glyph quads, right to left.
#include "engine/object/ObjectCategory.h"
#include "engine/task/TaskList.h"
#include "scenes/QDGame.h"
#include "scenes/hud/DebugMeter.h"
#include "scenes/hud/FPSMeter.h"
#include "scenes/hud/HudPictures.h"
#include "support/HudQuads.h"
#include "support/SharedWorld.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CountersTest : public SharedWorldTest {};

std::vector<uint32_t> digitsShown(const std::vector<HudQuad>& quads)
{
    std::vector<uint32_t> digits;
    for (const HudQuad& q : quads) {
        const std::string name = glyphName(q);
        EXPECT_EQ(name.size(), 1u) << q;
        digits.push_back(name.empty() ? 99u : static_cast<uint32_t>(name[0] - '0'));
    }
    return digits;
}

TEST_F(CountersTest, TheFrameRateShowsTheMeasuredRatePlusOneInTwoDigitsAtMost)
{
    const struct {
        int32_t measured;
        std::vector<uint32_t> digits;  // right to left
    } cases[] = {{59, {0, 6}}, {6, {7}}, {0, {1}}, {9, {0, 1}}, {99, {0, 0}}, {122, {3, 2}}};
    FPSMeter meter(&game(), &world());
    meter.position = {768, 592, 0};
    const int32_t kept = game().framesPerSecond;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measured);
        game().framesPerSecond = c.measured;
        meter.update();
        EXPECT_EQ(meter.getValue(), static_cast<uint32_t>(c.measured) + 1u);
        const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
        EXPECT_EQ(digitsShown(q), c.digits);
        for (size_t i = 0; i < q.size(); ++i) {
            EXPECT_EQ(q[i].centreX(), 768.0f - 14.0f * static_cast<float>(i));
            EXPECT_EQ(q[i].centreY(), 592.0f);
            EXPECT_EQ(q[i].width(), 32.0f) << "twice the glyph";
            EXPECT_EQ(q[i].colour(), (std::array<float, 4>{0.8f, 0.8f, 1.0f, 1.0f}));
        }
    }
    game().framesPerSecond = kept;
}

TEST_F(CountersTest, ThePoolCounterShowsEachPoolsLiveObjectsButTheTiles)
{
    TaskList* enemies = world().getPool(ObjectCategory::Enemies);
    for (int i = 0; i < 123; ++i) {
        ASSERT_NE(TaskList::createBack<TestObject>(enemies, i, Vector3{0, 0, 0}, DrawLayerId::None), nullptr);
    }
    TaskList* items = world().getPool(ObjectCategory::Items);
    for (int i = 0; i < 3761; ++i) {
        ASSERT_NE(TaskList::createBack<TestObject>(items, i, Vector3{0, 0, 0}, DrawLayerId::None), nullptr);
    }
    DebugMeter meter(&game(), &world());
    meter.position = {792, 300, 0};
    meter.update();
    const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
    // Rows by pool: 0 players, 1 enemies, ... 5 items, ... 8 numbers.
    std::vector<std::vector<uint32_t>> rows(DebugMeter::kRows);
    for (const HudQuad& quad : q) {
        const auto row = static_cast<size_t>((quad.centreY() - 300.0f) / 16.0f);
        ASSERT_LT(row, rows.size()) << quad;
        EXPECT_EQ(quad.centreX(), 792.0f - 7.0f * static_cast<float>(rows[row].size())) << quad;
        EXPECT_EQ(quad.width(), 16.0f);
        rows[row].push_back(digitsShown({quad})[0]);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<uint32_t> expected = r == 1 ? std::vector<uint32_t>{3, 2, 1}
                                               : r == 5 ? std::vector<uint32_t>{1, 6, 7, 3}
                                                        : std::vector<uint32_t>{0};
        EXPECT_EQ(rows[r], expected) << "pool " << r;
    }
}

} // namespace
