/*
 * Collects ellipsoids and boxes in world space and turns them into a shaded, outlined sprite. The
 * constructor fixes the camera and light vectors; add() uses them to store each primitive's screen
 * bounds, and render() casts one parallel ray per pixel inside those bounds through intersect()
 * and colour(). The nearest hit per pixel is kept in buffers, inner lines are derived from the
 * depth and part buffers, and only then is the canvas written. Shapes must be added before
 * rendering, and render() changes nothing in the figure, so it can be repeated.
 */
#include "tools/spritegen/Figure.h"

#include "tools/spritegen/Paint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spritegen {

using imagekit::Rect;
using imagekit::Rgba;

Figure::Figure(float elevation)
{
    // Both vectors are unit length and perpendicular, and screen right is simply the world's x
    // axis. At 28 degrees, toward_ is about (0, 0.47, 0.88) and up_ about (0, 0.88, -0.47).
    const float a = elevation * kDegrees;
    toward_ = {0, std::sin(a), std::cos(a)};
    up_ = {0, std::cos(a), -std::sin(a)};
    // From above, a little from the upper left and the viewer's side.
    light_ = normalize({-0.45f, 1.0f, 0.55f});
}

void Figure::add(Primitive p)
{
    // Screen bounds from the primitive's extent along the screen axes.
    float ex = 0, ey = 0;
    const Vec3 axes[3] = {p.axes.right, p.axes.up, p.axes.forward};
    const float s[3] = {p.size.x, p.size.y, p.size.z};
    for (int i = 0; i < 3; ++i) {
        // Summing the absolute extents is exact for a box and a little generous for an ellipsoid,
        // so the bounds never cut a shape.
        ex += std::fabs(axes[i].x) * s[i];
        ey += std::fabs(dot(axes[i], up_)) * s[i];
    }
    const float cx = screenX(p.centre), cy = screenY(p.centre);
    // Rounded outwards with one more pixel of margin, and relative to the figure's origin, so
    // render() can shift them to any position.
    p.bounds = {static_cast<int>(std::floor(cx - ex)) - 1, static_cast<int>(std::floor(cy - ey)) - 1,
                static_cast<int>(std::ceil(cx + ex)) + 1, static_cast<int>(std::ceil(cy + ey)) + 1};
    primitives_.push_back(std::move(p));
}

void Figure::ellipsoid(int part, Vec3 centre, const Basis& axes, Vec3 radii, Surface surface, Decal decal)
{
    add({Shape::Ellipsoid, part, centre, axes, radii, surface, std::move(decal), {}});
}

void Figure::sphere(int part, Vec3 centre, float radius, Surface surface)
{
    ellipsoid(part, centre, Basis{}, {radius, radius, radius}, surface);
}

void Figure::capsule(int part, Vec3 a, Vec3 b, float radius, Surface surface)
{
    const float len = length(b - a);
    // Neighbouring spheres lie at most half a radius apart: length 6 with radius 2 gives 6 steps
    // and 7 spheres. The minimum of 1 keeps a zero-length limb from dividing by zero below. The
    // radius must be above zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / (radius * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        sphere(part, a + (b - a) * (static_cast<float>(i) / steps), radius, surface);
    }
}

void Figure::box(int part, Vec3 centre, const Basis& axes, Vec3 half, Surface surface)
{
    add({Shape::Box, part, centre, axes, half, surface, {}, {}});
}

// Finds where the ray from `origin` along toward_ leaves the primitive. A larger t is nearer the
// camera, so both shapes return their greatest t. The axes must be perpendicular unit vectors,
// because dot products alone move the ray into the primitive's frame.
std::optional<Figure::Hit> Figure::intersect(const Primitive& p, Vec3 origin) const
{
    const Vec3 axes[3] = {p.axes.right, p.axes.up, p.axes.forward};
    const float size[3] = {p.size.x, p.size.y, p.size.z};
    const Vec3 rel = origin - p.centre;
    float q0[3], d[3];
    for (int i = 0; i < 3; ++i) {
        q0[i] = dot(rel, axes[i]);
        d[i] = dot(toward_, axes[i]);
    }
    if (p.shape == Shape::Ellipsoid) {
        float a = 0, b = 0, c = -1;
        for (int i = 0; i < 3; ++i) {
            // Dividing by the radii turns the ellipsoid into a unit sphere, which leaves a plain
            // quadratic in t. A radius must therefore not be zero.
            const float qi = q0[i] / size[i], di = d[i] / size[i];
            a += di * di;
            b += 2 * qi * di;
            c += qi * qi;
        }
        const float disc = b * b - 4 * a * c;
        if (disc < 0 || a <= 0) {
            return std::nullopt;
        }
        const float t = (-b + std::sqrt(disc)) / (2 * a);  // the side facing the camera
        Vec3 local, normal;
        float l[3];
        for (int i = 0; i < 3; ++i) {
            l[i] = (q0[i] + t * d[i]) / size[i];
        }
        local = {l[0], l[1], l[2]};
        // The surface gradient is the position over the squared radius. `l` has been divided once
        // already, so one more division gives the true normal on a stretched shape.
        normal = normalize(axes[0] * (l[0] / size[0]) + axes[1] * (l[1] / size[1]) + axes[2] * (l[2] / size[2]));
        return Hit{t, normal, local};
    }
    // Box: the far end of the slab interval is the face toward the camera.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int farAxis = 0;
    float farSign = 1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses the box or is not limited by them,
        // and dividing by d[i] would be meaningless.
        if (std::fabs(d[i]) < 1e-6f) {
            if (std::fabs(q0[i]) > size[i]) {
                return std::nullopt;
            }
            continue;
        }
        float t0 = (-size[i] - q0[i]) / d[i];
        float t1 = (size[i] - q0[i]) / d[i];
        float sign = 1;
        if (t0 > t1) {
            std::swap(t0, t1);
            // After the swap the ray leaves through the face on the negative side of the axis, so
            // the normal must point that way.
            sign = -1;
        } else {
            sign = 1;
        }
        tNear = std::max(tNear, t0);
        if (t1 < tFar) {
            tFar = t1;
            farAxis = i;
            farSign = sign;
        }
    }
    if (tNear > tFar) {
        return std::nullopt;
    }
    // Scaled to -1..1 like the ellipsoid's hit point, so a decal could read both shapes alike.
    Vec3 local{(q0[0] + tFar * d[0]) / size[0], (q0[1] + tFar * d[1]) / size[1], (q0[2] + tFar * d[2]) / size[2]};
    return Hit{tFar, axes[farAxis] * farSign, local};
}

Figure::Shade Figure::colour(const Primitive& p, const Hit& hit) const
{
    Surface s = p.surface;
    // The decal is asked before any lighting, so a recoloured spot is lit by its own level, shine
    // and flatness.
    if (p.decal) {
        if (std::optional<Surface> over = p.decal(hit.local)) {
            s = *over;
        }
    }
    if (s.flat) {
        return {s.hue, s.level, imagekit::shade(s.hue, s.level)};
    }
    const float lambert = dot(hit.normal, light_);
    // Light falls in four steps. A face pointing straight up has a lambert of about 0.82 and gains
    // a level, one facing +z has about 0.45 and keeps it, and one facing +x is turned away and
    // loses two.
    int level = s.level + (lambert > 0.78f ? 1 : lambert > 0.4f ? 0 : lambert > 0.05f ? -1 : -2);
    if (s.shiny) {
        const Vec3 half = normalize(light_ + toward_);
        // The half vector lies between light and view. Normals within about 10 degrees of it
        // become a white glint, and those within about 22 degrees gain one level.
        if (dot(hit.normal, half) > 0.985f) {
            return {imagekit::Hue::Paper, 2, imagekit::shade(imagekit::Hue::Paper, 2)};
        }
        if (dot(hit.normal, half) > 0.93f) {
            ++level;
        }
    }
    return {s.hue, level, imagekit::shade(s.hue, level)};
}

void Figure::render(imagekit::Canvas& canvas, const Rect& area, int originX, int originY, uint8_t alpha) const
{
    const int w = area.width(), h = area.height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const float none = -std::numeric_limits<float>::infinity();
    // Depth starts at minus infinity so that the first hit on a pixel wins, and part -1 marks
    // pixels that nothing covers.
    std::vector<float> depth(static_cast<size_t>(w) * h, none);
    std::vector<int> part(static_cast<size_t>(w) * h, -1);
    std::vector<Shade> colours(static_cast<size_t>(w) * h, Shade{imagekit::Hue::Ink, 0, {}});
    for (const Primitive& p : primitives_) {
        // Clipping to the area keeps the buffer index below in range as well as saving rays.
        const int x0 = std::max(area.left, originX + p.bounds.left);
        const int x1 = std::min(area.right, originX + p.bounds.right);
        const int y0 = std::max(area.top, originY + p.bounds.top);
        const int y1 = std::min(area.bottom, originY + p.bounds.bottom);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float sx = x + 0.5f - originX;
                const float sy = y + 0.5f - originY;
                // The ray starts from the pixel's centre. Screen y grows downwards, hence the
                // minus, which makes this the inverse of screenX() and screenY().
                const Vec3 origin = Vec3{sx, 0, 0} + up_ * (-sy);
                const std::optional<Hit> hit = intersect(p, origin);
                const size_t i = static_cast<size_t>(y - area.top) * w + (x - area.left);
                // On equal depth the primitive added first stays in front.
                if (!hit || hit->t <= depth[i]) {
                    continue;
                }
                depth[i] = hit->t;
                part[i] = p.part;
                colours[i] = colour(p, *hit);
            }
        }
    }
    // A darker line on a piece wherever a nearer piece passes in front of it.
    std::vector<Rgba> lined(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        lined[i] = colours[i].rgba;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (part[i] < 0) {
                continue;
            }
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) {
                    continue;
                }
                const size_t j = static_cast<size_t>(ny[k]) * w + nx[k];
                // The line falls on the farther piece. The gap of 2 units keeps lines away from
                // places where two pieces merely touch or blend into each other.
                if (part[j] >= 0 && part[j] != part[i] && depth[j] > depth[i] + 2.0f) {
                    // Capping the level at 0 first makes the line dark even on a lit surface:
                    // level 1 gives -2, and level -1 gives -3.
                    lined[i] = imagekit::shade(colours[i].hue, std::min(colours[i].level, 0) - 2);
                    break;
                }
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (part[i] >= 0) {
                Rgba c = lined[i];
                // The given alpha replaces the shade's own, and the outline below takes the same
                // value, so a faded figure fades evenly.
                c.a = alpha;
                canvas.setPixel(area.left + x, area.top + y, c);
            }
        }
    }
    Rgba ink = kOutline;
    ink.a = alpha;
    canvas.outlineShapes(area, ink);
}

} // namespace spritegen
