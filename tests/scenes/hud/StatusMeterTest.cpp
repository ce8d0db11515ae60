// The three gauges on the shared game's recording GPU: what each frame
// uploads, read back from the vertex bytes. The opening's timing and
// growth, the steady layout, the flash and brightness rules, the HP warning,
// the MP gauge's resource types, the experience gauge's level figures and
// targets that are missing, gone or not characters.
#include "characters/Character.h"
#include "engine/object/ObjectCategory.h"
#include "engine/task/TaskList.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/HudPictures.h"
#include "scenes/hud/MpMeter.h"
#include "support/HudQuads.h"
#include "support/InstalledCharacters.h"
#include "support/SharedWorld.h"
#include "support/TestCharacter.h"
#include "support/TestObject.h"
#include "support/TinyCharacters.h"
#include "world/tables/ExpTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Text = std::vector<std::string>;
constexpr float kEps = 1e-5f;

class StatusMeterTest : public SharedWorldTest {
protected:
    TestCharacter& character(uint32_t hp, uint32_t hpMax, CharacterKind kind = CharacterKind::Player)
    {
        auto* made = TaskList::createBack<TestCharacter>(world().getPool(ObjectCategory::Enemies), kind,
                                                         Vector3{400.0f, 0.0f, 400.0f});
        EXPECT_NE(made, nullptr);
        made->status.hp = hp;
        made->status.hpMax = hpMax;
        made->status.mp = hp;
        made->status.mpMax = hpMax;
        return *made;
    }

    // Updates until the opening is over; the number of updates it took.
    static uint32_t open(StatusMeter& meter)
    {
        uint32_t updates = 0;
        while (meter.getState() == StatusMeter::State::Opening && updates < 200) {
            meter.update();
            ++updates;
        }
        EXPECT_EQ(meter.getState(), StatusMeter::State::Steady);
        return updates;
    }

    static Text text(const StatusMeter& meter) { return gaugeText(uploadedQuads(meter.getBatch())); }
};

// The warning blink's alpha on the k-th low frame (its count starts one
// frame late: it is stepped before it is switched on).
float warningTriangle(uint32_t k)
{
    if (k == 0) {
        return 0.0f;
    }
    const uint32_t c = k - 1;
    if (c < 15) {
        return static_cast<float>(c) / 15.0f;
    }
    const auto d = static_cast<float>(std::abs(static_cast<int>(c % 30) - 15));
    return (15.0f - d) / 15.0f;
}

TEST_F(StatusMeterTest, TheOpeningEndsWhenTheCountReachesTheValueOrAfterFrame120)
{
    const struct {
        const char* what;
        uint32_t value;
        uint32_t maximum;
        uint32_t endsAt;  // t of the last opening step
    } cases[] = {
        {"a value of 0 ends as the count starts", 0, 100, 60},
        {"a value with no maximum is never reached", 50, 0, 121},
        {"123 counts to 122 by frame 120 and ends after it", 123, 123, 121},
        {"a whole sixtieth reaches the value at 120", 600, 600, 120},
        {"a tenth of the maximum is reached at 66", 60, 600, 66},
        {"the largest value", 0xFFFFFFFF, 0xFFFFFFFF, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestCharacter& target = character(c.value, c.maximum);
        HpMeter meter;
        meter.position = {1, 10, 0};
        meter.setTarget(&target);
        for (uint32_t t = 0; t < c.endsAt; ++t) {
            meter.update();
            ASSERT_EQ(meter.getState(), StatusMeter::State::Opening) << "t " << t;
        }
        meter.update();
        EXPECT_EQ(meter.getState(), StatusMeter::State::Steady);
        EXPECT_EQ(meter.getMask()[3], 0.0f);
        delete &target;
    }

    // What the count shows on its way.
    TestCharacter& target = character(123, 123);
    HpMeter meter;
    meter.setTarget(&target);
    for (uint32_t t = 0; t <= 61; ++t) {
        meter.update();
    }
    EXPECT_EQ(text(meter), (Text{"H", "P", "123", "/", "2"})) << "123 / 60 at t 61";
    for (uint32_t t = 62; t <= 120; ++t) {
        meter.update();
    }
    EXPECT_EQ(text(meter), (Text{"H", "P", "123", "/", "122"}));
    meter.update();
    EXPECT_EQ(text(meter), (Text{"H", "P", "123", "/", "123"}));
}

TEST_F(StatusMeterTest, TheOpeningGrowsTheFrameAndRaisesTheGlyphs)
{
    const struct {
        uint32_t t;
        float label, line, frame, digit;
    } cases[] = {
        {0, 0, 0, 0, 0},          {10, 8, 75, 0, 0},           {19, 15.2f, 142.5f, 0, 0},
        {20, 16, 150, 0, 0},      {39, 16, 292.5f, 0, 0},      {40, 16, 300, 0, 0},
        {49, 16, 300, 7.0f / 19.0f * 9.0f, 16.0f / 19.0f * 9.0f}, {58, 16, 300, 7.0f / 19.0f * 18.0f, 16.0f / 19.0f * 18.0f},
        {59, 16, 300, 7, 16},     {60, 16, 300, 7, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("t " + std::to_string(c.t));
        const GrowCurve curve = growCurve(c.t, 10, 100, 300, 9);
        EXPECT_FLOAT_EQ(curve.labelHeight, c.label);
        EXPECT_FLOAT_EQ(curve.lineWidth, c.line);
        EXPECT_FLOAT_EQ(curve.frameHeight, c.frame);
        EXPECT_FLOAT_EQ(curve.digitHeight, c.digit);
        EXPECT_EQ(curve.shownValue, 0u);
        EXPECT_EQ(curve.fillWidth, 0.0f);
    }
    const GrowCurve counting = growCurve(63, 100, 120, 300, 9);
    EXPECT_EQ(counting.shownValue, 6u);
    EXPECT_FLOAT_EQ(counting.fillWidth, 298.0f * 6.0f / 120.0f);
    EXPECT_FALSE(counting.done);

    // On screen at t = 10: half the label shows, cut from its cell's lower
    // half; the bottom line is a quarter drawn; the frame has not risen.
    TestCharacter& target = character(40, 80);
    HpMeter meter;
    meter.position = {1, 10, 0};
    meter.setTarget(&target);
    for (uint32_t t = 0; t <= 10; ++t) {
        meter.update();
    }
    const std::vector<HudQuad> quads = uploadedQuads(meter.getBatch());
    ASSERT_GE(quads.size(), 7u);
    EXPECT_EQ(quads[0].height(), 0.0f) << "background";
    EXPECT_EQ(quads[1].width(), 75.0f) << "bottom line";
    EXPECT_EQ(quads[1].top(), 18.0f);
    EXPECT_EQ(quads[4].width(), 0.0f) << "fill";
    const HudQuad& label = quads[5];
    EXPECT_EQ(label.left(), -2.0f);
    EXPECT_EQ(label.top(), 10.0f - 4.0f + 8.0f);
    EXPECT_EQ(label.height(), 8.0f);
    EXPECT_EQ(label.source(), (PictureRect{HudPictures::kHpLabel1, 8, HudPictures::kHpLabel1 + 16, 16}));
    EXPECT_EQ(glyphName(label), "H");
    // The numbers have no height yet.
    for (size_t i = 7; i < quads.size(); ++i) {
        EXPECT_EQ(quads[i].height(), 0.0f) << quads[i];
    }
}

TEST_F(StatusMeterTest, TheSteadyLayout)
{
    TestCharacter& target = character(37, 100);
    HpMeter meter;
    meter.position = {1, 10, 0};
    meter.setTarget(&target);
    open(meter);
    meter.update();
    const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
    ASSERT_EQ(q.size(), 13u);
    const struct {
        const char* what;
        float left, top, right, bottom;
    } boxes[] = {
        {"background", 1, 10, 301, 19},  {"bottom line", 1, 18, 301, 19}, {"left line", 1, 11, 2, 18},
        {"right line", 300, 11, 301, 18}, {"fill of 37 %", 2, 11, 112, 18}, {"first label glyph", -2, 6, 14, 22},
        {"second label glyph", 4, 6, 20, 22}, {"maximum's last digit", 290, 6, 306, 22},
        {"maximum's first digit", 280, 6, 296, 22}, {"separator", 275, 6, 291, 22},
        {"value's last digit", 270, 6, 286, 22}, {"value's first digit", 265, 6, 281, 22},
    };
    const size_t at[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        SCOPED_TRACE(boxes[i].what);
        const HudQuad& quad = q[at[i]];
        EXPECT_EQ(quad.left(), boxes[i].left);
        EXPECT_EQ(quad.top(), boxes[i].top);
        EXPECT_EQ(quad.right(), boxes[i].right);
        EXPECT_EQ(quad.bottom(), boxes[i].bottom);
    }
    EXPECT_EQ(gaugeText(q), (Text{"H", "P", "100", "/", "37"}));
    EXPECT_TRUE(q[0].untextured());
    EXPECT_FLOAT_EQ(q[0].colour()[3], 0.4f) << "background at full brightness";
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(q[i].colour(), (std::array<float, 4>{0.95f, 0.3f, 0.4f, 1.0f}));
        EXPECT_TRUE(q[i].untextured());
        EXPECT_EQ(q[i].corners[0].m0, 1.0f) << "lines and fill carry the mask";
    }
    for (size_t i = 5; i < q.size(); ++i) {
        EXPECT_EQ(q[i].colour(), (std::array<float, 4>{1.0f, 0.95f, 0.95f, 1.0f}));
    }

    // The largest layout, and a value of 0 as one digit.
    target.status.hp = 0xFFFFFFFF;
    target.status.hpMax = 0xFFFFFFFF;
    meter.update();
    EXPECT_EQ(uploadedQuads(meter.getBatch()).size(), 28u);
    EXPECT_EQ(text(meter), (Text{"H", "P", "4294967295", "/", "4294967295"}));
    target.status.hp = 0;
    meter.update();
    EXPECT_EQ(text(meter), (Text{"H", "P", "4294967295", "/", "0"}));
}

TEST_F(StatusMeterTest, NumbersAreDrawnRightToLeft)
{
    const struct {
        uint32_t value;
        std::string digits;  // in drawing order, least significant first
    } cases[] = {{0, "0"}, {7, "7"}, {10, "01"}, {305, "503"}, {0xFFFFFFFF, "5927694924"}};
    UiQuad quads[10];
    for (uint32_t d = 0; d < 10; ++d) {
        quads[d].fill(static_cast<float>(d));
    }
    const float colour[4] = {1, 1, 1, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QuadBuffer<VERTEX_PCTM> batch(12);
        Vector3 at{100, 50, 0};
        drawNumber(c.value, batch.vertices, at, quads, 5, 16, 16, colour);
        EXPECT_EQ(decimalDigits(c.value), c.digits.size());
        ASSERT_EQ(batch.vertices->used(), 4 * c.digits.size());
        for (size_t i = 0; i < c.digits.size(); ++i) {
            const VERTEX_PCTM& corner = batch.vertices->data()[4 * i];
            EXPECT_EQ(corner.u, static_cast<float>(c.digits[i] - '0')) << "digit " << i;
            EXPECT_EQ(corner.x, 100.0f - 5.0f * static_cast<float>(i));
            EXPECT_EQ(corner.y, 50.0f);
        }
        EXPECT_EQ(at.x, 100.0f - 5.0f * static_cast<float>(c.digits.size())) << "the position moved past them";
    }
}

TEST_F(StatusMeterTest, LowHpFlashesOnTheWarningTriangleAndKeepsTheGaugeBright)
{
    const struct {
        const char* what;
        uint32_t hp, maximum;
        bool low;
    } cases[] = {
        {"exactly a quarter", 25, 100, false},
        {"just below a quarter", 24, 100, true},
        {"nothing of nothing", 0, 0, true},
        {"a value without a maximum", 5, 0, true},
        {"full", 100, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestCharacter& target = character(c.hp, c.maximum);
        HpMeter meter;
        meter.setTarget(&target);
        open(meter);
        for (uint32_t k = 0; k < 400; ++k) {
            meter.update();
            const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
            ASSERT_GE(q.size(), 5u);
            const float flash = c.low ? 0.6f * warningTriangle(k) : 0.0f;
            ASSERT_NEAR(meter.getMask()[3], flash, kEps) << "frame " << k;
            ASSERT_NEAR(q[1].flash(), flash, kEps) << "the uploaded line, frame " << k;
            ASSERT_EQ(q[0].flash(), 0.0f) << "the background takes no mask";
            if (c.low) {
                ASSERT_EQ(meter.getAlpha(), 1.0f) << "frame " << k;
            }
        }
        if (!c.low) {
            EXPECT_NEAR(meter.getAlpha(), 0.5f, kEps) << "dimmed after 300 quiet frames";
        }
        delete &target;
    }
}

TEST_F(StatusMeterTest, AChangeFlashesOnceAndBrightensThenTheGaugeDims)
{
    TestCharacter& target = character(60, 100);
    MpMeter meter;
    meter.setTarget(&target);
    open(meter);
    // Full brightness for 299 quiet frames, then 0.01 less a frame down to half.
    for (uint32_t k = 1; k <= 360; ++k) {
        meter.update();
        const float expected = k < 300 ? 1.0f : std::max(0.5f, 1.0f - 0.01f * static_cast<float>(k - 299));
        ASSERT_NEAR(meter.getAlpha(), expected, 1e-4f) << "quiet frame " << k;
        ASSERT_NEAR(uploadedQuads(meter.getBatch())[0].colour()[3], 0.4f * expected, 1e-4f);
        ASSERT_EQ(meter.getMask()[3], 0.0f);
    }
    target.status.mp = 59;
    const float flashes[] = {0, 0, 0.2f, 0.4f, 0.6f, 0.4f, 0.2f, 0, 0, 0};
    for (uint32_t k = 0; k < std::size(flashes); ++k) {
        meter.update();
        EXPECT_NEAR(meter.getMask()[3], flashes[k], kEps) << "frame " << k << " of the change";
        EXPECT_NEAR(meter.getAlpha(), std::min(1.0f, 0.5f + 0.02f * static_cast<float>(k + 1)), 1e-4f);
    }
    EXPECT_EQ(text(meter), (Text{"M", "P", "100", "/", "59"}));
}

TEST_F(StatusMeterTest, OnlyTheExperienceGaugeTakesItsFlashBeforeAChangeRestartsIt)
{
    // Two changes two frames apart: on the second, the HP gauge's flash
    // starts again from 0, the experience gauge's still shows the first.
    TestCharacter& target = character(80, 100);
    target.status.experience = 10;
    HpMeter hp;
    ExpMeter exp;
    hp.setTarget(&target);
    exp.setTarget(&target);
    open(hp);
    open(exp);
    hp.update();
    exp.update();
    const float hpFlash[] = {0, 0, 0, 0, 0.2f};
    const float expFlash[] = {0, 0, 0.2f, 0, 0.2f};
    for (uint32_t k = 0; k < std::size(hpFlash); ++k) {
        if (k == 0 || k == 2) {
            target.status.hp -= 1;
            target.status.experience += 1;
        }
        hp.update();
        exp.update();
        EXPECT_NEAR(hp.getMask()[3], hpFlash[k], kEps) << "HP, frame " << k;
        EXPECT_NEAR(exp.getMask()[3], expFlash[k], kEps) << "experience, frame " << k;
    }
}

TEST_F(StatusMeterTest, TheMaximumNeverFallsForOneTargetAndAValueAboveItFillsPastTheRightLine)
{
    TestCharacter& target = character(150, 200);
    HpMeter meter;
    meter.position = {1, 10, 0};
    meter.setTarget(&target);
    open(meter);
    target.status.hpMax = 100;
    meter.update();
    EXPECT_EQ(meter.getMaximum(), 200u);
    EXPECT_EQ(text(meter), (Text{"H", "P", "200", "/", "150"}));
    meter.setTarget(&target);
    EXPECT_EQ(meter.getMaximum(), 0u) << "a new target starts again";
    EXPECT_EQ(meter.getValue(), 150u);
    meter.update();
    EXPECT_EQ(meter.getMaximum(), 100u);
    const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
    ASSERT_GE(q.size(), 5u);
    EXPECT_EQ(q[4].width(), 447.0f) << "298 x 1.5";
    EXPECT_GT(q[4].right(), q[3].right());
}

TEST_F(StatusMeterTest, TheMpGaugeFollowsTheKindsResourceType)
{
    std::string table = tinycharacters::table();
    const auto rename = [&table](const std::string& row, const std::string& type) {
        const size_t at = table.find("\n" + row + " ");
        ASSERT_NE(at, std::string::npos);
        table.replace(table.find("Mana", at), 4, type);
    };
    rename("2", "Skill");
    rename("3", "Energy");
    InstalledCharacters installed(world(), table);

    const struct {
        const char* what;
        CharacterKind kind;
        ResourceType type;
        Text text;
    } cases[] = {
        {"mana", CharacterKind::Player, ResourceType::Mana, {"M", "P", "40", "/", "20"}},
        {"skill", CharacterKind::Slime, ResourceType::Skill, {"S", "P", "40", "/", "20"}},
        {"energy", CharacterKind::RedSlime, ResourceType::Energy, {"E", "P", "40", "/", "20"}},
        {"a kind without a row", static_cast<CharacterKind>(9), ResourceType::None, {"P", "40", "/", "20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestCharacter& target = character(20, 40, c.kind);
        MpMeter meter;
        meter.setTarget(&target);
        EXPECT_EQ(meter.getResourceType(), c.type);
        open(meter);
        meter.update();
        const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
        EXPECT_EQ(gaugeText(q), c.text);
        const StatusMeter::Colours& colours = MpMeter::kColours[static_cast<uint32_t>(c.type)];
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q[0].colour(), (std::array<float, 4>{colours.background[0], colours.background[1],
                                                        colours.background[2], colours.background[3]}));
        EXPECT_EQ(q[1].colour()[0], colours.line[0]);
        EXPECT_EQ(q.back().colour()[0], colours.glyph[0]);
        delete &target;
    }
}

TEST_F(StatusMeterTest, TargetsThatAreMissingGoneOrNotCharacters)
{
    // Never pointed at anything, or at nothing: nothing is built.
    HpMeter never;
    MpMeter nothing;
    nothing.setTarget(nullptr);
    for (int i = 0; i < 80; ++i) {
        never.update();
        nothing.update();
    }
    EXPECT_EQ(never.getBatch().vertices->used(), 0u);
    EXPECT_EQ(nothing.getBatch().vertices->used(), 0u);
    EXPECT_EQ(never.getState(), StatusMeter::State::Opening);

    // A target that goes: the last picture stays, uploaded as it was.
    TestCharacter& target = character(30, 90);
    ExpMeter exp;
    exp.setTarget(&target);
    open(exp);
    exp.update();
    const std::vector<HudQuad> last = uploadedQuads(exp.getBatch());
    const uint32_t frames = exp.getTimer().count();
    delete &target;
    for (int i = 0; i < 10; ++i) {
        exp.update();
    }
    const std::vector<HudQuad> kept = uploadedQuads(exp.getBatch());
    ASSERT_EQ(kept.size(), last.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(std::memcmp(&kept[i], &last[i], sizeof(HudQuad)), 0) << kept[i];
    }
    EXPECT_EQ(exp.getTimer().count(), frames) << "a gauge without its target stands still";

    // Not a character: read nothing, keep animating with what it holds.
    auto* object = TaskList::createBack<TestObject>(world().getPool(ObjectCategory::Enemies), 1,
                                                    Vector3{0, 0, 0}, DrawLayerId::None);
    ASSERT_NE(object, nullptr);
    HpMeter hp;
    hp.setTarget(object);
    EXPECT_EQ(open(hp), 61u) << "a value of 0 opens by t 60";
    hp.update();
    EXPECT_EQ(text(hp), (Text{"H", "P", "0", "/", "0"}));
}

class ExpMeterTest : public StatusMeterTest {};

TEST_F(ExpMeterTest, LevelFiguresFromExperience)
{
    const ExpTable& table = world().dataTables->getExpTable();
    const uint32_t level10 = table.threshold(9);
    const uint32_t span10 = table.threshold(10) - level10;
    const struct {
        const char* what;
        uint32_t experience;
        uint32_t level, inLevel, percent, span;
    } cases[] = {
        {"none yet", 0, 1, 0, 0, 500},
        {"just short of level 2", 499, 1, 499, 99, 500},
        {"level 2", 500, 2, 0, 0, table.threshold(2) - 500},
        {"a quarter into level 10", level10 + span10 / 4, 10, span10 / 4, 25, span10},
        {"past the table", 0xFFFFFFFF, 9999, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestCharacter& target = character(1, 1);
        target.status.experience = c.experience;
        ExpMeter meter;
        meter.setTarget(&target);
        EXPECT_EQ(meter.getLevel(), c.level);
        EXPECT_EQ(meter.getInLevel(), c.inLevel);
        EXPECT_EQ(meter.getPercent(), c.percent);
        EXPECT_EQ(meter.getSpan(), c.span);
        open(meter);
        meter.update();
        EXPECT_EQ(text(meter), (Text{"Lv1", "Lv2", "L" + std::to_string(c.level), std::to_string(c.percent), "%",
                                     std::to_string(c.span), "/", std::to_string(c.inLevel)}));
        delete &target;
    }
}

TEST_F(ExpMeterTest, PastTheTableTheFillIsEmptyAndTheOpeningEndsAt60)
{
    TestCharacter& target = character(1, 1);
    target.status.experience = 0xFFFFFFFF;
    ExpMeter meter;
    meter.setTarget(&target);
    EXPECT_EQ(open(meter), 61u);
    meter.update();
    const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
    ASSERT_GE(q.size(), 5u);
    EXPECT_EQ(q[4].width(), 0.0f);
    EXPECT_EQ(q.size(), 5u + 2u + 4u + 1u + 1u + 1u + 1u + 1u) << "9999, 0 %, 0 / 0";
}

TEST_F(ExpMeterTest, TheLeftNumbersFollowTheLevelsAndThePercentagesDigits)
{
    const ExpTable& table = world().dataTables->getExpTable();
    const uint32_t level10 = table.threshold(9);
    const uint32_t span10 = table.threshold(10) - level10;
    const struct {
        const char* what;
        uint32_t experience;
        float percentStart;  // x of the percentage's first digit
        float percentGlyph;  // x of the glyph after it
    } cases[] = {
        {"level 1, 5 %", 25, 21, 26},
        {"level 1, 50 %", 250, 21, 31},
        {"level 10, 5 %", level10 + span10 / 20 + 1, 27, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestCharacter& target = character(1, 1);
        target.status.experience = c.experience;
        ExpMeter meter;
        meter.position = {0, 1, 0};
        meter.setTarget(&target);
        open(meter);
        meter.update();
        const std::vector<HudQuad> q = uploadedQuads(meter.getBatch());
        const uint32_t levelDigits = decimalDigits(meter.getLevel());
        const uint32_t percentDigits = decimalDigits(meter.getPercent());
        ASSERT_GE(q.size(), 7u + levelDigits + percentDigits + 1u);
        EXPECT_EQ(q[7 + levelDigits - 1].left(), 12.0f) << "the level's first digit";
        EXPECT_EQ(q[7 + levelDigits + percentDigits - 1].left(), c.percentStart);
        EXPECT_EQ(glyphName(q[7 + levelDigits + percentDigits]), "%");
        EXPECT_EQ(q[7 + levelDigits + percentDigits].left(), c.percentGlyph);
        EXPECT_EQ(q[7 + levelDigits].colour(), (std::array<float, 4>{0.9f, 1.0f, 0.8f, 1.0f}));
        delete &target;
    }
}

} // namespace
