/*
 * Gathers the input checks and drawing steps that several menus share, all as static functions
 * without state of their own. A screen's drawing starts with beginScreenDraw, which sets the
 * coordinates and states that the following batches rely on. Plain rectangles go into a batch
 * through addPlainQuad and must be uploaded before they are drawn, as fillShade does. A missing
 * game or renderer is tolerated: input reads as not pressed and drawing setup is skipped.
 */
#include "scenes/MenuKit.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/graphics/RenderStates.h"
#include "engine/util/Blink.h"
#include "host/gpu/GpuTypes.h"
#include "host/input/KeyCode.h"
#include "scenes/QDGame.h"
#include "scenes/title/TitlePictures.h"

bool MenuKit::anyPressed(const QDGame* game, std::initializer_list<uint32_t> buttons)
{
    if (game == nullptr) {
        return false;
    }
    for (uint32_t button : buttons) {
        if (game->isButtonPressed(button)) {
            return true;
        }
    }
    return false;
}

bool MenuKit::keyPressed(const QDGame* game, uint8_t key)
{
    return game != nullptr && game->isKeyPressed(key);
}

bool MenuKit::confirmPressed(const QDGame* game)
{
    // One hit among the buttons is enough, and the keyboard is asked only when none of them was
    // pressed.
    return anyPressed(game, {0, 8, 2, 1}) || keyPressed(game, host::key::Enter);
}

bool MenuKit::cancelPressed(const QDGame* game)
{
    return anyPressed(game, {3}) || keyPressed(game, host::key::Backspace);
}

void MenuKit::play(const QDGame* game, SoundEffectId id)
{
    if (game != nullptr && game->soundEffects) {
        game->soundEffects->play(id);
    }
}

void MenuKit::startBlink(Blink& blink)
{
    blink.setOneShot(false);
    blink.setLong(true);
    // The period is read after setLong, so it reflects the length just chosen. Activation comes
    // last, once the mode and count are set.
    blink.setCount(blink.period());
    blink.setActive(true);
}

void MenuKit::screenSize(const Graphics* graphics, float& width, float& height)
{
    width = graphics != nullptr ? static_cast<float>(graphics->getWidth()) : 0.0f;
    height = graphics != nullptr ? static_cast<float>(graphics->getHeight()) : 0.0f;
}

void MenuKit::setSpriteStates(Graphics* graphics)
{
    if (graphics == nullptr) {
        return;
    }
    // The shader is not part of these states; drawBatch picks it from the vertex type of each
    // batch.
    graphics->setPrimitiveTopology(static_cast<uint32_t>(host::PrimitiveTopology::TriangleList));
    graphics->setSampler(kSamplerPointWrap, static_cast<uint32_t>(host::ShaderStage::Pixel));
    graphics->setDepthStencilState(kDepthTestOnly);
    graphics->setBlendState(kBlendAlpha);
}

void MenuKit::addPlainQuad(VertexData<VERTEX_PC>* batch, float x, float y, float width, float height,
                           const float color[4])
{
    Vector3 corners[4];
    // Unit scale and zero rotation keep the rectangle at the given size and aligned with the axes,
    // at depth 0.
    makeQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, width, height);
    addQuadPC(batch, corners, color);
}

void MenuKit::beginScreenDraw(Graphics* graphics)
{
    if (graphics == nullptr) {
        return;
    }
    // A world matrix left from earlier drawing would shift or scale the menu's pixel coordinates.
    graphics->resetWorldMatrix();
    setSpriteStates(graphics);
}

void MenuKit::activateList(const char* list)
{
    // Without an installed manager nothing is bound, and whatever texture was active stays so.
    if (ImageListManager* lists = ImageListManager::installed()) {
        lists->activate(list);
    }
}

void MenuKit::fillShade(QuadBuffer<VERTEX_PC>& shade)
{
    // At alpha 0.97 the black lets about 3 percent of the picture behind it through.
    const float color[4] = {0.0f, 0.0f, 0.0f, 0.97f};
    // Clearing first keeps repeated calls at one rectangle instead of stacking shades that would
    // darken the screen further.
    shade.clear();
    addPlainQuad(shade.vertices, 0.0f, 0.0f, TitlePictures::kCanvasWidth, TitlePictures::kCanvasHeight, color);
    shade.upload();
}
