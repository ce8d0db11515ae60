/*
 * Checks the matrix builders and the single-precision trigonometry against known numbers. Points
 * are treated as rows multiplied from the left, so a translation sits in the last row of a matrix.
 * The projections are tested by sending corners and centres of their box through transform(), and
 * expectMatrix() compares single elements. Both compare floats exactly, so even a rounding
 * difference fails.
 */
#include "host/math/Matrix4x4.h"
#include "host/math/ScalarMath.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Row = std::array<float, 4>;

// A point as the row (x, y, z, 1) times the matrix.
Row transform(const host::Matrix4x4& matrix, float x, float y, float z)
{
    // The fourth component is 1 so that the matrix's last row, the offset, is added to the point.
    const Row in{x, y, z, 1.0f};
    Row out{};
    for (int column = 0; column < 4; ++column) {
        for (int k = 0; k < 4; ++k) {
            // Each output is the row times one column. With the 800 by 600 projection, x = 800
            // gives 800 * 2 / 800 - 1 = 1.
            out[column] += in[k] * matrix.m[k][column];
        }
    }
    return out;
}

void expectMatrix(const host::Matrix4x4& actual, const std::array<Row, 4>& expected)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(actual.m[row][column], expected[row][column]) << "row " << row << " column " << column;
        }
    }
}

} // namespace

TEST(Matrix4x4, BackBufferProjectionOfAnEightHundredBySixHundredScreen)
{
    // The game's camera: (0, width, height, 0, 0, 20), one unit per pixel, y down.
    const host::Matrix4x4 projection = host::matrixOrthographicOffCenterLH(0, 800, 600, 0, 0, 20);
    // The negative y scale turns the picture over: y = 0 lands on 1 and y = 600 on -2 + 1 = -1.
    expectMatrix(projection, {{{2.0f / 800, 0, 0, 0},
                               {0, -2.0f / 600, 0, 0},
                               {0, 0, 1.0f / 20, 0},
                               {-1, 1, 0, 1}}});

    struct Case {
        float x, y, z;
        Row clip;
    };
    const Case cases[] = {
        {0, 0, 0, {-1, 1, 0, 1}},        // top-left pixel corner, nearest depth
        {800, 600, 20, {1, -1, 1, 1}},   // bottom-right corner, farthest depth
        {400, 300, 10, {0, 0, 0.5f, 1}}, // centre
        {800, 0, 0, {1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transform(projection, c.x, c.y, c.z), c.clip) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST(Matrix4x4, OffCentreProjectionMapsItsBoxOntoClipSpace)
{
    // No side of this box is zero, so every offset counts: x becomes (x - 200) / 100, y becomes (y
    // - 150) / 100 and depth (z - 2) / 4.
    const host::Matrix4x4 projection = host::matrixOrthographicOffCenterLH(100, 300, 50, 250, 2, 6);
    EXPECT_EQ(transform(projection, 100, 50, 2), (Row{-1, -1, 0, 1}));
    EXPECT_EQ(transform(projection, 300, 250, 6), (Row{1, 1, 1, 1}));
    EXPECT_EQ(transform(projection, 200, 150, 4), (Row{0, 0, 0.5f, 1}));
}

TEST(Matrix4x4, TranslationIdentityAndTranspose)
{
    EXPECT_EQ(transform(host::matrixIdentity(), 3, -4, 5), (Row{3, -4, 5, 1}));

    const host::Matrix4x4 translation = host::matrixTranslation(10, -20, 0.5f);
    EXPECT_EQ(transform(translation, 1, 2, 3), (Row{11, -18, 3.5f, 1}));

    // Transposed, as the constant buffers hold it: the offset moves to column 3.
    expectMatrix(host::matrixTranspose(translation), {{{1, 0, 0, 10},
                                                       {0, 1, 0, -20},
                                                       {0, 0, 1, 0.5f},
                                                       {0, 0, 0, 1}}});
    host::Matrix4x4 numbered{};
    for (int i = 0; i < 16; ++i) {
        // Each element holds its own number, 4 * row + column, so a misplaced one is noticed: the
        // 1 at row 0, column 1 moves to row 1, column 0.
        numbered.m[i / 4][i % 4] = static_cast<float>(i);
    }
    const host::Matrix4x4 twice = host::matrixTranspose(host::matrixTranspose(numbered));
    const host::Matrix4x4 once = host::matrixTranspose(numbered);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(twice.m[i / 4][i % 4], static_cast<float>(i));
        EXPECT_EQ(once.m[i % 4][i / 4], static_cast<float>(i));
    }
}

TEST(ScalarMath, SineCosineAndArcSineInSinglePrecision)
{
    const float halfPi = 1.5707964f;
    float sine = 0.0f;
    float cosine = 0.0f;
    host::scalarSinCos(halfPi, sine, cosine);
    EXPECT_EQ(sine, 1.0f);
    // The float nearest to half pi is not exactly half pi, so the cosine there is a tiny non-zero
    // number and needs a tolerance.
    EXPECT_NEAR(cosine, 0.0f, 1e-7f);
    EXPECT_EQ(host::scalarASin(1.0f), halfPi);
    EXPECT_EQ(host::scalarASin(-1.0f), -halfPi);
    EXPECT_EQ(host::scalarASin(0.5f), 0.52359879f);

    // The combined call must give exactly the same floats as the separate ones. 100 is many turns
    // round the circle, so large angles are covered too.
    for (float angle : {-3.0f, -0.5f, 0.0f, 0.7853982f, 2.0f, 100.0f}) {
        host::scalarSinCos(angle, sine, cosine);
        EXPECT_EQ(sine, host::scalarSin(angle)) << angle;
        EXPECT_EQ(cosine, host::scalarCos(angle)) << angle;
        EXPECT_NEAR(sine * sine + cosine * cosine, 1.0f, 1e-6f) << angle;
    }
}
