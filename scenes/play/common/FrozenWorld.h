// What the pause and game-over screens show under their own quads: the
// world as the last world step left its draw layers (the world is not
// stepped while they are up), its weapon ring and aim marker, and the
// gauges, but not the quick-slot bar.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"

class Graphics;
class WorldContext;

class FrozenWorld {
public:
    // The frozen world, then the screen's batch over it, drawn with the
    // texture bound last (the common list).
    static void draw(Graphics* graphics, WorldContext* world, const QuadBuffer<VERTEX_PCT>& screen);
    // The texture coordinates of a rectangle of "gamemenu00.png"; zero when
    // the image is not there.
    static void menuLabel(float texCoords[12], const float rect[4]);
};
