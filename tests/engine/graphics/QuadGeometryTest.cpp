// Sprite corners: transforms, pixel snapping, the height flag; direction
// rotation; texture coordinates; the vertex builders.
#include "engine/graphics/QuadGeometry.h"

#include "engine/graphics/QuadBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Equality here is exact float comparison, with no tolerance. It works because the expected
// corners are whole numbers after snapping, so an unrounded result such as 20.000001 would fail
// the test.
struct Corner {
    float x, y, z;
    bool operator==(const Corner&) const = default;
};

std::vector<Corner> corners(const Vector3 c[4])
{
    return {{c[0].x, c[0].y, c[0].z}, {c[1].x, c[1].y, c[1].z}, {c[2].x, c[2].y, c[2].z}, {c[3].x, c[3].y, c[3].z}};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Corner. Failed comparisons then print coordinates instead of raw bytes.
void PrintTo(const Corner& c, std::ostream* os)
{
    *os << "(" << c.x << ", " << c.y << ", " << c.z << ")";
}

TEST(QuadGeometry, QuadCornersAreSnappedHalvesAwayFromZero)
{
    Vector3 c[4];
    // The position is the top left corner, and the size is added before rounding: 20.5 + 16 = 36.5
    // gives 37, and 10.4 + 32 = 42.4 gives 42.
    makeQuad(c, unitScale, 0.0f, Vector3{10.4f, 20.5f, 0.0f}, 32, 16);
    EXPECT_EQ(corners(c), (std::vector<Corner>{{10, 21, 0}, {42, 21, 0}, {10, 37, 0}, {42, 37, 0}}));

    // The rectangle is left, top, right, bottom relative to the position. Each value here ends in
    // a half: rounding to even would turn -2.5 into -2, while the expected result is -3. Depth is
    // snapped as well, from 0.5 to 1.
    const float rect[4] = {-2.5f, -1.5f, 2.5f, 1.5f};
    makeQuadFromRect(c, unitScale, 0.0f, Vector3{0, 0, 0.5f}, rect, false);
    EXPECT_EQ(corners(c), (std::vector<Corner>{{-3, -2, 1}, {3, -2, 1}, {-3, 2, 1}, {3, 2, 1}}));
}

TEST(QuadGeometry, HeightFlagLiftsTheSpriteUpTheScreenAtDepthZero)
{
    Vector3 c[4];
    // With the flag set, y is a height above the ground and z is the ground's screen row. The
    // centre lands on row 200 - 30 = 170, so a 10 high sprite spans 165 to 175, and depth becomes
    // 0.
    makeCenteredQuad(c, unitScale, 0.0f, Vector3{100, 30, 200}, 20, 10, true);
    EXPECT_EQ(corners(c), (std::vector<Corner>{{90, 165, 0}, {110, 165, 0}, {90, 175, 0}, {110, 175, 0}}));
    // Without it the position is used as it is, depth included.
    makeCenteredQuad(c, unitScale, 0.0f, Vector3{100, 30, 7}, 20, 10, false);
    EXPECT_EQ(corners(c), (std::vector<Corner>{{90, 25, 7}, {110, 25, 7}, {90, 35, 7}, {110, 35, 7}}));
}

TEST(QuadGeometry, ScaleThenClockwiseTurnThenTranslate)
{
    // The quad is transformed in place. The last corner lies on the turning axis and has only
    // depth, which the turn must leave alone.
    Vector3 c[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 3}};
    transformQuad(c, unitScale, 90.0f, Vector3{0, 0, 0});
    // Right turns to down, down to left: clockwise with y pointing down.
    EXPECT_EQ(corners(c), (std::vector<Corner>{{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 3}}));

    // The third corner uses all steps: (10, 10, 1) scales to (20, 30, 4), turns to (-30, 20, 4)
    // and moves to (70, 70, 5). Moving before turning would swing the offset (100, 50) around the
    // origin too.
    Vector3 d[4] = {{10, 0, 0}, {0, 10, 0}, {10, 10, 1}, {0, 0, 0}};
    transformQuad(d, Vector3{2, 3, 4}, 90.0f, Vector3{100, 50, 1});
    // Scaled to (20, 0), (0, 30), (20, 30), turned, then moved.
    EXPECT_EQ(corners(d), (std::vector<Corner>{{100, 70, 1}, {70, 50, 1}, {70, 70, 5}, {100, 50, 1}}));
}

TEST(QuadGeometry, PivotIsTheAnchorInsideTheSprite)
{
    Vector3 c[4];
    // The pivot (4, 8) is measured from the sprite's top left and lands on the position, so the
    // left edge is 100 - 4 = 96 and the top 100 - 8 = 92.
    makeQuadWithPivot(c, unitScale, 0.0f, Vector3{100, 100, 0}, 4, 8, 16, 16, false);
    EXPECT_EQ(corners(c), (std::vector<Corner>{{96, 92, 0}, {112, 92, 0}, {96, 108, 0}, {112, 108, 0}}));
    // A half turn about the pivot swaps the corners around it.
    makeQuadWithPivot(c, unitScale, 180.0f, Vector3{100, 100, 0}, 4, 8, 16, 16, false);
    // Corners keep their index when turned: the first has offset (-4, -8), which becomes (4, 8)
    // and ends at (104, 108), now the lower right.
    EXPECT_EQ(corners(c), (std::vector<Corner>{{104, 108, 0}, {88, 108, 0}, {104, 92, 0}, {88, 92, 0}}));
}

TEST(QuadGeometry, RotateVector3TurnsAboutTheVerticalAxis)
{
    // Source and destination are the same vector, so the function must read both x and z before it
    // writes either. A quarter turn takes +x to -z and leaves y untouched.
    Vector3 v{1, 5, 0};
    rotateVector3(v, v, 90.0f);  // in place
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_NEAR(v.z, -1.0f, 1e-6f);
    Vector3 out;
    rotateVector3(out, Vector3{0, 0, 32}, 90.0f);
    EXPECT_NEAR(out.x, 32.0f, 1e-5f);
    EXPECT_NEAR(out.z, 0.0f, 1e-5f);
    // Directions must keep their fractions, unlike quad corners: x is (0.3 + 0.7) * 0.7071 and z
    // is (0.7 - 0.3) * 0.7071.
    rotateVector3(out, Vector3{0.3f, 0, 0.7f}, 45.0f);  // not rounded
    EXPECT_NEAR(out.x, 0.7071068f, 1e-6f);
    EXPECT_NEAR(out.z, 0.2828427f, 1e-6f);
}

TEST(QuadGeometry, TextureCoordinatesDivideBySizeOfTheList)
{
    float t[12];
    const float rect[4] = {16, 0, 32, 16};
    // Each corner gets u, v and slice. With a 512 x 256 texture, u runs from 16 / 512 = 0.03125 to
    // 32 / 512 = 0.0625, and v from 0 to 16 / 256 = 0.0625.
    makeTextureCoordinates(t, rect, 512, 256, 3);
    EXPECT_EQ(std::vector<float>(t, t + 12),
              (std::vector<float>{0.03125f, 0, 3, 0.0625f, 0, 3, 0.03125f, 0.0625f, 3, 0.0625f, 0.0625f, 3}));
    // A zero width would divide by zero, so all twelve floats are cleared, the slice included.
    makeTextureCoordinates(t, rect, 0, 256, 3);
    EXPECT_EQ(std::vector<float>(t, t + 12), std::vector<float>(12, 0.0f));
}

class VertexBuilderTest : public ::testing::Test {
protected:
    // The values differ from corner to corner so that a swapped vertex or field shows up. color_
    // is one RGBA for the whole quad, colors_ has one RGBA per corner, and tex_ holds u, v, slice
    // per corner.
    const Vector3 quad_[4] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    const float color_[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float colors_[16] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5f};
    const float tex_[12] = {0, 0, 2, 1, 0, 2, 0, 1, 2, 1, 1, 2};
    const float mask_[4] = {1, 1, 1, 0.5f};
};

TEST_F(VertexBuilderTest, PositionsAndColoursInCornerOrder)
{
    VertexData<VERTEX_PC> pc(8);
    addQuadPC(&pc, quad_, color_);
    const VERTEX_PC& third = pc.data()[2];
    EXPECT_EQ(third.x, 7.0f);
    EXPECT_EQ(third.z, 9.0f);
    EXPECT_EQ(third.b, 0.3f);

    VertexData<VERTEX_PCT> pct(8);
    addQuadPCTGradient(&pct, quad_, colors_);
    EXPECT_EQ(pct.data()[0].r, 1.0f);
    EXPECT_EQ(pct.data()[1].g, 1.0f);
    EXPECT_EQ(pct.data()[2].b, 1.0f);
    EXPECT_EQ(pct.data()[3].a, 0.5f);
    EXPECT_EQ(pct.data()[3].u, 0.0f);  // no texture coordinates: zero
    // Builders append, so this quad occupies vertices 4 to 7 behind the first one.
    addQuadPCTGradientTextured(&pct, quad_, colors_, tex_);
    EXPECT_EQ(pct.data()[5].u, 1.0f);
    EXPECT_EQ(pct.data()[6].v, 1.0f);
    EXPECT_EQ(pct.data()[7].slice, 2.0f);
    EXPECT_EQ(pct.data()[6].b, 1.0f);
}

TEST_F(VertexBuilderTest, EachBuilderFillsItsFieldsAndZeroesTheRest)
{
    struct Expect {
        const char* builder;
        bool textured;
        bool masked;
    };
    // The four calls must stay in the order of the expected table, because quad q of the batch is
    // checked against row q.
    VertexData<VERTEX_PCTM> batch(20);
    addQuadPCTM(&batch, quad_, color_);
    addQuadPCTMTextured(&batch, quad_, color_, tex_);
    addQuadPCTMMasked(&batch, quad_, color_, tex_, mask_);
    addQuadPCTMMaskOnly(&batch, quad_, color_, mask_);
    const Expect expected[] = {
        {"addQuadPCTM", false, false},
        {"addQuadPCTMTextured", true, false},
        {"addQuadPCTMMasked", true, true},
        {"addQuadPCTMMaskOnly", false, true},
    };
    ASSERT_EQ(batch.used(), 16u);
    for (uint32_t q = 0; q < 4; ++q) {
        for (uint32_t i = 0; i < 4; ++i) {
            const VERTEX_PCTM& v = batch.data()[4 * q + i];
            const Expect& e = expected[q];
            EXPECT_EQ(v.x, quad_[i].x) << e.builder;
            EXPECT_EQ(v.a, 0.4f) << e.builder;
            EXPECT_EQ(v.u, e.textured ? tex_[3 * i] : 0.0f) << e.builder;
            EXPECT_EQ(v.slice, e.textured ? 2.0f : 0.0f) << e.builder;
            EXPECT_EQ(v.m0, e.masked ? 1.0f : 0.0f) << e.builder;
            EXPECT_EQ(v.m3, e.masked ? 0.5f : 0.0f) << e.builder;
        }
    }

    VertexData<VERTEX_PCT> pct(4);
    addQuadPCT(&pct, quad_, color_);
    // The batch holds exactly one quad. A second one must be dropped whole: corner 1 would have u
    // = 1 had the textured quad overwritten it.
    addQuadPCTTextured(&pct, quad_, color_, tex_);  // full: dropped
    EXPECT_EQ(pct.used(), 4u);
    EXPECT_EQ(pct.data()[1].u, 0.0f);
    addQuadPCTTextured(nullptr, quad_, color_, tex_);  // no batch: nothing
}

} // namespace
