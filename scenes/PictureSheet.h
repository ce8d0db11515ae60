// One image of an image list as the menus cut pictures out of it: the list's
// texture-array size and the image's slice, looked up once. A picture is a
// rectangle (left, top, right, bottom) in the image's pixels, drawn as a quad
// of a whole scale times its size.
#pragma once

#include "engine/graphics/VertexData.h"
#include "engine/graphics/VertexFormats.h"

#include <array>

using PictureRect = std::array<float, 4>;

class PictureSheet {
public:
    // False when the list or the image is not there; every coordinate then
    // stays zero.
    bool lookUp(const char* listPath, const char* imageName);
    bool found() const { return found_; }

    // (u, v, slice) per corner of the picture.
    void coordinates(const PictureRect& rect, float out[12]) const;

    // Appends the picture at `scale` times its size, its top-left corner at
    // (x, y) or its centre on (x, y), in colour (1, 1, 1, alpha) or the given
    // colour.
    void addTopLeft(VertexData<VERTEX_PCT>* batch, const PictureRect& rect, float scale, float x, float y,
                    float alpha) const;
    void addCentred(VertexData<VERTEX_PCT>* batch, const PictureRect& rect, float scale, float x, float y,
                    const float color[4]) const;

    static float width(const PictureRect& rect) { return rect[2] - rect[0]; }
    static float height(const PictureRect& rect) { return rect[3] - rect[1]; }

private:
    float width_ = 0.0f;
    float height_ = 0.0f;
    float slice_ = 0.0f;
    bool found_ = false;
};
