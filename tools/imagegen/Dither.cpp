/*
 * Compares coverage with a repeating threshold grid, and scrambles integers into repeatable noise.
 */
#include "tools/imagegen/Dither.h"

namespace imagegen {
namespace {

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

} // namespace

bool Dither::on(double t, int x, int y)
{
    // The half keeps both ends exact: t 0 lights no pixel, t 1 all sixteen, t 0.5 eight.
    return t * 16.0 > kBayer[y & 3][x & 3] + 0.5;
}

imagekit::Rgba Dither::pick(imagekit::Rgba a, imagekit::Rgba b, double t, int x, int y)
{
    return on(t, x, y) ? b : a;
}

uint32_t Dither::hash(int x, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ (seed + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

double Dither::noise(int x, uint32_t seed)
{
    // The remainder 0 to 2000 maps to -1 to 1.
    return static_cast<double>(hash(x, seed) % 2001u) / 1000.0 - 1.0;
}

} // namespace imagegen
