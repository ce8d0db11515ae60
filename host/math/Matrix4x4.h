// 4 x 4 float matrices in the row-vector convention (a point is the row
// (x, y, z, 1) multiplied from the left, so translation sits in row 3).
#pragma once

namespace host {

struct Matrix4x4 {
    float m[4][4];
};

Matrix4x4 matrixIdentity();
Matrix4x4 matrixTranslation(float x, float y, float z);
Matrix4x4 matrixTranspose(const Matrix4x4& matrix);
// Left-handed off-centre orthographic projection: x from left..right and y
// from bottom..top to -1..1, z from near..far to 0..1.
Matrix4x4 matrixOrthographicOffCenterLH(float left, float right, float bottom, float top,
                                        float nearZ, float farZ);

} // namespace host
