/*
 * Turns pixel rectangles of one image into textured quads in a vertex batch. lookUp comes first,
 * because the size and slice it stores feed coordinates; both add methods build the corners, ask
 * coordinates for the matching texture positions and append the two together.
 */
#include "scenes/PictureSheet.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"

bool PictureSheet::lookUp(const char* listPath, const char* imageName)
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // getImageInfo answers true on failure, hence the negation. A failed lookup leaves the size of
    // an earlier one in place, and found_ keeps coordinates from using it.
    found_ = !getImageInfo(&width, &height, &slice, listPath, imageName);
    if (found_) {
        width_ = width;
        height_ = height;
        slice_ = slice;
    }
    return found_;
}

void PictureSheet::coordinates(const PictureRect& rect, float out[12]) const
{
    // Zero size gives zero coordinates.
    makeTextureCoordinates(out, rect.data(), found_ ? width_ : 0.0f, found_ ? height_ : 0.0f, slice_);
}

void PictureSheet::addTopLeft(VertexData<VERTEX_PCT>* batch, const PictureRect& rect, float scale, float x, float y,
                              float alpha) const
{
    Vector3 corners[4];
    // The scale acts on the rectangle's size and not on x and y: a picture 64 wide at scale 2
    // gives a quad 128 wide, still starting at x.
    makeQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, scale * width(rect), scale * height(rect));
    float texCoords[12];
    coordinates(rect, texCoords);
    const float color[4] = {1.0f, 1.0f, 1.0f, alpha};
    addQuadPCTTextured(batch, corners, color, texCoords);
}

void PictureSheet::addCentred(VertexData<VERTEX_PCT>* batch, const PictureRect& rect, float scale, float x, float y,
                              const float color[4]) const
{
    Vector3 corners[4];
    makeCenteredQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, scale * width(rect), scale * height(rect),
                     false);
    float texCoords[12];
    coordinates(rect, texCoords);
    addQuadPCTTextured(batch, corners, color, texCoords);
}
