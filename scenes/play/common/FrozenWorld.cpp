/*
 * Redraws the world from its existing draw layers without stepping anything, then lays the
 * caller's quads on top. The order is that of the picture from back to front: tiles, shadows,
 * objects, effects, in-world markers, gauges, screen quads. Each group depends on the matrix,
 * blend state and image list set just before it, so the state changes must stay in step with the
 * flushes. menuLabel() prepares texture coordinates for the quads that callers put in their batch.
 */
#include "scenes/play/common/FrozenWorld.h"

#include "characters/effect/Effect.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/graphics/RenderStates.h"
#include "engine/object/DrawLayer.h"
#include "scenes/MenuKit.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/FPSMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/HudPasses.h"
#include "scenes/hud/MpMeter.h"
#include "scenes/hud/WeaponMeter.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <algorithm>

void FrozenWorld::draw(Graphics* graphics, WorldContext* world, const QuadBuffer<VERTEX_PCT>& screen)
{
    if (graphics == nullptr || world == nullptr) {
        return;
    }
    // A layer the world does not have is skipped, and the rest are still drawn.
    auto flush = [world](DrawLayerId id) {
        if (DrawLayer* layer = world->getDrawLayer(id)) {
            layer->flush();
        }
    };
    graphics->setWorldTranslation(&world->camera.x);
    MenuKit::setSpriteStates(graphics);
    graphics->setShader(kVertexPCTM);
    MenuKit::activateList(Tile::Tile::kList);
    flush(DrawLayerId::Tiles);
    MenuKit::activateList(DataTables::kObjectList);
    flush(DrawLayerId::Shadows);
    flush(DrawLayerId::Objects);
    MenuKit::activateList(Effect::kAlphaList);
    flush(DrawLayerId::AlphaEffects);
    // Additive blending is for this one layer; it is set back to plain alpha before the markers
    // are drawn.
    graphics->setBlendState(kBlendAddAlpha);
    MenuKit::activateList(Effect::kAddList);
    flush(DrawLayerId::AddEffects);

    graphics->setBlendState(kBlendAlpha);
    MenuKit::activateList(WorldContext::kCommonList);
    HudPasses::drawInWorld(*world);
    const WorldContext::Meters& meters = world->meters;

    // The gauges are placed on the screen, not in the world, so the camera's translation has to go
    // first.
    graphics->resetWorldMatrix();
    MenuKit::activateList(WorldContext::kCommonList);
    graphics->setBlendState(kBlendAlpha);
    graphics->setShader(kVertexPCTM);
    // Each gauge may be absent by itself, hence a test for each.
    if (meters.hp) {
        meters.hp->draw();
    }
    if (meters.mp) {
        meters.mp->draw();
    }
    if (meters.exp) {
        meters.exp->draw();
    }
    if (meters.weapon) {
        meters.weapon->draw();
    }
    if (meters.fps) {
        meters.fps->draw();
    }

    // The HUD may have changed the states; the screen's quads lie on top.
    graphics->resetWorldMatrix();
    MenuKit::setSpriteStates(graphics);
    MenuKit::drawBatch(graphics, screen);
}

void FrozenWorld::menuLabel(float texCoords[12], const float rect[4])
{
    // Zeroed first, so that a failed lookup leaves defined coordinates in the caller's array.
    std::fill(texCoords, texCoords + 12, 0.0f);
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // getImageInfo() returns zero on success, so the negated test is the case where the image was
    // found.
    if (!getImageInfo(&width, &height, &slice, WorldContext::kCommonList, "gamemenu00.png")) {
        makeTextureCoordinates(texCoords, rect, width, height, slice);
    }
}
