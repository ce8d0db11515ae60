// How every sprite is built: a rectangle turned into four transformed,
// pixel-snapped corners, and four corners turned into four vertices appended
// to a batch. Corners are always in the order top-left, top-right,
// bottom-left, bottom-right: the order the index pattern expects.
#pragma once

#include "engine/graphics/VertexData.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/util/Vector3.h"

// The scale nearly every caller passes: (1, 1, 1).
extern const Vector3 unitScale;

// ---- Corners. Angles are in degrees; a positive angle turns clockwise on
// screen (y points down).

// Scale, rotate about the screen's z axis, translate by the position, then
// round each coordinate to a whole number (halves away from zero).
void transformQuad(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position);
// The same, but translated by (x, z - y, 0): the ground position (x, z) is the
// screen position and the height y lifts the sprite up the screen.
void transformQuadWithHeight(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position);

// rect = left, top, right, bottom, relative to the sprite's anchor.
void makeQuadFromRect(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position,
                      const float rect[4], bool withHeight);
// The rectangle (-pivotX, -pivotY, width - pivotX, height - pivotY).
void makeQuadWithPivot(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position, float pivotX,
                       float pivotY, float width, float height, bool withHeight);
// The rectangle centred on the position.
void makeCenteredQuad(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position, float width,
                      float height, bool withHeight);
// The rectangle (0, 0, width, height), without height.
void makeQuad(Vector3 corners[4], const Vector3& scale, float angle, const Vector3& position, float width,
              float height);

// A direction turned about the vertical y axis by the angle in degrees:
// (x cos a + z sin a, y, -x sin a + z cos a). Not rounded.
void rotateVector3(Vector3& out, const Vector3& in, float angle);

// ---- Texture coordinates: (u, v, slice) per corner, from a source rectangle
// (left, top, right, bottom) in pixels of an image list's width x height. A
// size of zero gives zero coordinates.
void makeTextureCoordinates(float texCoords[12], const float rect[4], float width, float height, float slice);

// ---- Vertex builders. A colour is r, g, b, a; a colour set is one colour per
// corner; a mask is one value for all corners. Quads without texture
// coordinates get zero ones. A null batch, or a full one, takes nothing.
void addQuadPC(VertexData<VERTEX_PC>* batch, const Vector3 corners[4], const float color[4]);
void addQuadPCT(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float color[4]);
void addQuadPCTGradient(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float colors[16]);
void addQuadPCTTextured(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float color[4],
                        const float texCoords[12]);
void addQuadPCTGradientTextured(VertexData<VERTEX_PCT>* batch, const Vector3 corners[4], const float colors[16],
                                const float texCoords[12]);
void addQuadPCTM(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4]);
void addQuadPCTMTextured(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4],
                         const float texCoords[12]);
void addQuadPCTMMasked(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4],
                       const float texCoords[12], const float mask[4]);
void addQuadPCTMMaskOnly(VertexData<VERTEX_PCTM>* batch, const Vector3 corners[4], const float color[4],
                         const float mask[4]);
