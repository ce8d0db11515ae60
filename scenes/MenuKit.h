// What the title's and the option pages' menus share: their confirm and
// cancel keys, their three sounds, and the states their pictures draw with.
#pragma once

#include "engine/graphics/VertexData.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/sound/SoundEffectId.h"

#include <cstdint>
#include <initializer_list>

class Blink;
class Graphics;
class QDGame;

class MenuKit {
public:
    // Some of these logical buttons went down this update (key or pad button).
    static bool anyPressed(const QDGame* game, std::initializer_list<uint32_t> buttons);
    static bool keyPressed(const QDGame* game, uint8_t key);
    // Logical button 0, 8, 2 or 1, or Enter.
    static bool confirmPressed(const QDGame* game);
    // Logical button 3, or Backspace.
    static bool cancelPressed(const QDGame* game);

    // ok00 on confirm, cancel00 on cancel, select00 on a cursor move.
    static void play(const QDGame* game, SoundEffectId id);

    // Starts a blink of the menus' kind: looping, from alpha 1 down to
    // 1 - factor and back, restarting at 1 on reset.
    static void startBlink(Blink& blink);

    // The back buffer's size, 0 x 0 without a renderer.
    static void screenSize(const Graphics* graphics, float& width, float& height);
    // Triangle lists, point sampling, depth tested only, alpha blending.
    static void setSpriteStates(Graphics* graphics);
    // A rectangle of plain colour, its top-left corner at (x, y).
    static void addPlainQuad(VertexData<VERTEX_PC>* batch, float x, float y, float width, float height,
                             const float color[4]);
};
