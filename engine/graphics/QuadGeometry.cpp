/*
 * Sprites are built here in two stages that share an array of four corners. The rectangle helpers
 * each work out a rect and pass it to makeQuadFromRect, which fills the corners and picks one of
 * the two transforms; both end in the same local transform function. The addQuad functions then
 * pass the corners to buildQuad, differing only in the vertex format and in which QuadValues
 * fields they set. Apart from constants no state is kept, so the batch is the only thing that
 * carries over between calls.
 */
#include "engine/graphics/QuadGeometry.h"

#include "engine/util/MathUtil.h"

#include <cstddef>
#include <type_traits>

const Vector3 unitScale = {1.0f, 1.0f, 1.0f};

namespace {

// Scaling comes before rotation so that an uneven scale stretches the sprite along its own axes
// instead of skewing it. With scale 1, an angle of 90 and a translation of (100, 50), the corner
// (10, 0) turns to (0, 10) and lands on (100, 60).
void transform(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& translation)
{
    float sine = 0.0f, cosine = 1.0f;
    sinCos(angle * kDegreesToRadians, sine, cosine);
    for (int i = 0; i < 4; ++i) {
        // This refers to the very corner that is overwritten at the end of the pass, so its x, y
        // and z must all be read before that assignment.
        const Vector3& c = corners[i];
        const float x = c.x * scale.x;
        const float y = c.y * scale.y;
        const float z = c.z * scale.z;
        const float rx = x * cosine - y * sine;
        const float ry = x * sine + y * cosine;
        // Whole pixels keep point-sampled sprites from shimmering.
        corners[i] = {roundHalfAway(rx + translation.x), roundHalfAway(ry + translation.y),
                      roundHalfAway(z + translation.z)};
    }
}

// Each vertex builder fills the fields its format has; absent texture
// coordinates and masks are written as zeros.
struct QuadValues {
    // The addQuad functions fill this struct by position, so reordering the fields would silently
    // change their meaning: {color, true, nullptr, mask} is a mask without texture coordinates.
    const float* colors = nullptr;  // four colours
    bool oneColor = true;           // colors holds one colour for all corners
    const float* texCoords = nullptr;
    const float* mask = nullptr;
};

// One body serves the three vertex formats: the constexpr branches drop the fields a format lacks.
// Null corners or colours add nothing, just as a null batch does.
template <typename Vertex>
void buildQuad(VertexData<Vertex>* batch, const Vector3 corners[4], const QuadValues& values)
{
    if (batch == nullptr || corners == nullptr || values.colors == nullptr) return;
    // Twelve zeros suit the longer of the two readers: texture coordinates are read up to index 3
    // * 3 + 2 = 11, a mask only up to 3.
    static constexpr float kZeros[12] = {};
    const float* texCoords = values.texCoords != nullptr ? values.texCoords : kZeros;
    const float* mask = values.mask != nullptr ? values.mask : kZeros;
    // A step of 0 makes all corners read the same four floats. A step of 4 gives each its own, so
    // corner 2 starts at colors[8] and the array must hold 16 floats.
    const int colorStep = values.oneColor ? 0 : 4;
    // Every field is written below, so the quad is not zeroed first: that
    // fill cost more than the rest of the builder on every sprite.
    constexpr size_t kFieldsWritten =
        std::is_same_v<Vertex, VERTEX_PC> ? 7 : std::is_same_v<Vertex, VERTEX_PCT> ? 10 : 14;
    // The counts are 3 position and 4 colour floats, then 3 for texture coordinates and 4 for the
    // mask. As the quad starts uninitialised, a field added to a vertex struct but not written
    // here would carry garbage to the GPU; the size check stops the build instead.
    static_assert(sizeof(Vertex) == kFieldsWritten * sizeof(float), "a vertex field the builder leaves unset");
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vertex& v = quad[i];
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.z = corners[i].z;
        const float* c = values.colors + colorStep * i;
        v.r = c[0];
        v.g = c[1];
        v.b = c[2];
        v.a = c[3];
        if constexpr (!std::is_same_v<Vertex, VERTEX_PC>) {
            v.u = texCoords[3 * i];
            v.v = texCoords[3 * i + 1];
            v.slice = texCoords[3 * i + 2];
        }
        if constexpr (std::is_same_v<Vertex, VERTEX_PCTM>) {
            v.m0 = mask[0];
            v.m1 = mask[1];
            v.m2 = mask[2];
            v.m3 = mask[3];
        }
    }
    batch->addQuad(quad);
}

} // namespace

void transformQuad(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position)
{
    transform(corners, scale, angle, position);
}

void transformQuadWithHeight(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position)
{
    // A position of (200, 30, 400) puts the anchor at (200, 370) on screen. The translation's z is
    // 0, so the ground depth does not survive in the corners.
    transform(corners, scale, angle, Vector3{position.x, position.z - position.y, 0.0f});
}

void makeQuadFromRect(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position,
                      const float rect[4], bool withHeight)
{
    const float left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    // The corners start with z = 0, so scale.z has no effect on quads made here: their z ends as
    // the rounded position.z, or 0 with height.
    corners[0] = {left, top, 0.0f};
    corners[1] = {right, top, 0.0f};
    corners[2] = {left, bottom, 0.0f};
    corners[3] = {right, bottom, 0.0f};
    if (withHeight) transformQuadWithHeight(corners, scale, angle, position);
    else transformQuad(corners, scale, angle, position);
}

void makeQuadWithPivot(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position, float pivotX,
                       float pivotY, float width, float height, bool withHeight)
{
    // The pivot becomes the origin, the point that scaling and rotation leave in place. A 64 x 32
    // sprite with pivot (32, 32) gets the rectangle (-32, -32, 32, 0) and so turns about the
    // middle of its bottom edge.
    const float rect[4] = {-pivotX, -pivotY, width - pivotX, height - pivotY};
    makeQuadFromRect(corners, scale, angle, position, rect, withHeight);
}

void makeCenteredQuad(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position, float width,
                      float height, bool withHeight)
{
    // Odd sizes give half pixels that the final rounding settles: a width of 5 centred on x = 10
    // spans 7.5 to 12.5, which becomes 8 to 13.
    const float rect[4] = {-width / 2.0f, -height / 2.0f, width / 2.0f, height / 2.0f};
    makeQuadFromRect(corners, scale, angle, position, rect, withHeight);
}

void makeQuad(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position, float width,
              float height)
{
    // The origin is the top-left corner, so the quad turns about that corner and not about its
    // middle.
    const float rect[4] = {0.0f, 0.0f, width, height};
    makeQuadFromRect(corners, scale, angle, position, rect, false);
}

void rotateVector3(Vector3& out, const Vector3& in, float angle)
{
    float sine = 0.0f, cosine = 1.0f;
    sinCos(angle * kDegreesToRadians, sine, cosine);
    const Vector3 v = in;  // out may be in
    // At 90 degrees the direction (0, 0, 1) turns to (1, 0, 0), and (1, 0, 0) to (0, 0, -1).
    out = {v.x * cosine + v.z * sine, v.y, -v.x * sine + v.z * cosine};
}

void makeTextureCoordinates(float texCoords[12], const float rect[4], float width, float height, float slice)
{
    // An image list reports a size of zero until its array is built; dividing by that would put
    // infinities or NaN into the vertices.
    const bool sized = width > 0.0f && height > 0.0f;
    const float left = sized ? rect[0] / width : 0.0f;
    const float top = sized ? rect[1] / height : 0.0f;
    const float right = sized ? rect[2] / width : 0.0f;
    const float bottom = sized ? rect[3] / height : 0.0f;
    const float s = sized ? slice : 0.0f;
    // The rectangle (64, 0, 128, 32) in a 256 x 128 image gives u from 0.25 to 0.5 and v from 0 to
    // 0.25. The slice is a plain index, so it is not divided.
    const float values[12] = {left, top, s, right, top, s, left, bottom, s, right, bottom, s};
    for (int i = 0; i < 12; ++i) texCoords[i] = values[i];
}

void addQuadPC(VertexData<VERTEX_PC>* batch, const Vector3 corners[4], const float color[4])
{
    buildQuad(batch, corners, {color});
}

void addQuadPCT(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float color[4])
{
    buildQuad(batch, corners, {color});
}

void addQuadPCTGradient(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float colors[16])
{
    buildQuad(batch, corners, {colors, false});
}

void addQuadPCTTextured(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float color[4],
                        const float texCoords[12])
{
    buildQuad(batch, corners, {color, true, texCoords});
}

void addQuadPCTGradientTextured(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float colors[16],
                                const float texCoords[12])
{
    buildQuad(batch, corners, {colors, false, texCoords});
}

void addQuadPCTM(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4])
{
    buildQuad(batch, corners, {color});
}

void addQuadPCTMTextured(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4],
                         const float texCoords[12])
{
    buildQuad(batch, corners, {color, true, texCoords});
}

void addQuadPCTMMasked(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4],
                       const float texCoords[12], const float mask[4])
{
    buildQuad(batch, corners, {color, true, texCoords, mask});
}

void addQuadPCTMMaskOnly(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4],
                         const float mask[4])
{
    buildQuad(batch, corners, {color, true, nullptr, mask});
}
