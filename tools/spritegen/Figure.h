// A small 3D figure drawn as a pixel sprite: ellipsoids and boxes, ray-cast
// per pixel with a depth buffer from a fixed three-quarter camera, shaded
// with the palette's ramps under one light, then outlined. The characters
// are modelled once and rendered from each facing, so all their directions
// share one shape, one light and one outline.
#pragma once

#include "tools/imagekit/Canvas.h"
#include "tools/imagekit/Palette.h"
#include "tools/spritegen/Vec3.h"

#include <functional>
#include <optional>
#include <vector>

namespace spritegen {

struct Surface {
    imagekit::Hue hue = imagekit::Hue::Stone;
    int level = 0;        // the ramp shade of a surface facing the light half-way
    bool shiny = false;   // adds a highlight where the light reflects toward the viewer
    bool flat = false;    // one shade, no light (eyes, marks)
};

// Recolours a primitive per pixel from the hit point in its own unit frame
// (right, up, forward, each -1..1); nothing keeps the primitive's surface.
using Decal = std::function<std::optional<Surface>(Vec3 local)>;

class Figure {
public:
    // Camera elevation above the horizon, in degrees.
    explicit Figure(float elevation = 28.0f);

    // `part` groups primitives into one piece: lines are drawn where one
    // piece passes in front of another, not inside a piece.
    void ellipsoid(int part, Vec3 centre, const Basis& axes, Vec3 radii, Surface surface, Decal decal = {});
    void sphere(int part, Vec3 centre, float radius, Surface surface);
    // A limb: spheres along the segment, close enough to read as a tube.
    void capsule(int part, Vec3 a, Vec3 b, float radius, Surface surface);
    void box(int part, Vec3 centre, const Basis& axes, Vec3 half, Surface surface);

    // Draws into `area` of the canvas with the world origin at pixel
    // (originX, originY), then outlines the silhouette. `alpha` scales
    // every drawn pixel's opacity.
    void render(imagekit::Canvas& canvas, const imagekit::Rect& area, int originX, int originY,
                uint8_t alpha = 255) const;

    // Where a world point lands on screen, relative to the origin.
    float screenX(Vec3 p) const { return p.x; }
    float screenY(Vec3 p) const { return -dot(p, up_); }

private:
    enum class Shape { Ellipsoid, Box };
    struct Primitive {
        Shape shape;
        int part;
        Vec3 centre;
        Basis axes;
        Vec3 size;  // radii or half extents
        Surface surface;
        Decal decal;
        imagekit::Rect bounds;  // screen bounds relative to the origin
    };
    struct Hit {
        float t;
        Vec3 normal;
        Vec3 local;
    };

    void add(Primitive p);
    std::optional<Hit> intersect(const Primitive& p, Vec3 origin) const;
    struct Shade {
        imagekit::Hue hue;
        int level;
        imagekit::Rgba rgba;
    };
    Shade colour(const Primitive& p, const Hit& hit) const;

    Vec3 up_;      // screen up
    Vec3 toward_;  // toward the camera
    Vec3 light_;
    std::vector<Primitive> primitives_;
};

} // namespace spritegen
