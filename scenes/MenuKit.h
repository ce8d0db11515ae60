// What the title's and the option pages' menus share: their confirm and
// cancel keys, their three sounds, and the states their pictures draw with.
#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexData.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/sound/SoundEffectId.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

class Blink;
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
    // Screen pixels (no world translation) and the sprite states.
    static void beginScreenDraw(Graphics* graphics);
    // A whole batch with its format's shader, textured from the image list
    // when one is named.
    template <class V>
    static void drawBatch(Graphics* graphics, const QuadBuffer<V>& batch, const char* list = nullptr)
    {
        if (graphics == nullptr) {
            return;
        }
        graphics->setShader(std::is_same_v<V, VERTEX_PC>    ? kVertexPC
                            : std::is_same_v<V, VERTEX_PCT> ? kVertexPCT
                                                            : kVertexPCTM);
        if (list != nullptr) {
            activateList(list);
        }
        batch.bind();
        batch.draw();
    }
    // Binds an image list's texture array for the draws that follow.
    static void activateList(const char* list);
    // The dark shade the title menu and the option pages lie on, as large
    // as the title's canvas.
    static void fillShade(QuadBuffer<VERTEX_PC>& shade);
    // A rectangle of plain colour, its top-left corner at (x, y).
    static void addPlainQuad(VertexData<VERTEX_PC>* batch, float x, float y, float width, float height,
                             const float color[4]);
};
