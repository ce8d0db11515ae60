/*
 * Builds each matrix as a new value from its arguments alone, with no shared state.
 */
#include "host/math/Matrix4x4.h"

namespace host {

Matrix4x4 matrixIdentity()
{
    return Matrix4x4{{{1.0f, 0.0f, 0.0f, 0.0f},
                      {0.0f, 1.0f, 0.0f, 0.0f},
                      {0.0f, 0.0f, 1.0f, 0.0f},
                      {0.0f, 0.0f, 0.0f, 1.0f}}};
}

Matrix4x4 matrixTranslation(float x, float y, float z)
{
    Matrix4x4 result = matrixIdentity();
    result.m[3][0] = x;
    result.m[3][1] = y;
    result.m[3][2] = z;
    return result;
}

Matrix4x4 matrixTranspose(const Matrix4x4& matrix)
{
    Matrix4x4 result{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result.m[row][column] = matrix.m[column][row];
        }
    }
    return result;
}

// Each pair of bounds must differ, as their differences are divisors. With left 0 and right 800,
// m[0][0] is 0.0025 and m[3][0] is -1, so x = 0 lands on -1 and x = 800 on 1. Passing bottom 600
// and top 0 makes y grow downwards.
Matrix4x4 matrixOrthographicOffCenterLH(float left, float right, float bottom, float top,
                                        float nearZ, float farZ)
{
    Matrix4x4 result{};
    result.m[0][0] = 2.0f / (right - left);
    result.m[1][1] = 2.0f / (top - bottom);
    result.m[2][2] = 1.0f / (farZ - nearZ);
    result.m[3][0] = (left + right) / (left - right);
    result.m[3][1] = (top + bottom) / (bottom - top);
    result.m[3][2] = -nearZ / (farZ - nearZ);
    result.m[3][3] = 1.0f;
    return result;
}

} // namespace host
