/*
 * Runs one world step and draws its result. In onUpdate() the passes come first, then the
 * interface, the camera and the child scene, so each works on what the earlier ones left. onDraw()
 * goes from the back to the front, first under the camera's translation and then in screen pixels,
 * and sets the states each group needs. The world and the image lists are borrowed pointers that
 * may be null; the child scene is owned.
 */
#include "scenes/play/common/GameScene.h"

#include "characters/MyCharacter.h"
#include "characters/effect/Effect.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/RenderStates.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/object/DrawLayer.h"
#include "engine/util/MathUtil.h"
#include "host/gpu/GpuTypes.h"
#include "scenes/QDGame.h"
#include "scenes/SceneSwitch.h"
#include "scenes/hud/HudPasses.h"
#include "scenes/play/common/game/GameScene.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/WorldPasses.h"
#include "world/tables/DataTables.h"


namespace SceneCommon {

namespace {

// Limits an offset on one axis to the range from -(map - screen) to 0, for a map at least as large
// as the screen. With a map of 2000 and a screen of 800 the lowest is -1200: an offset of 100
// becomes 0, -1500 becomes -1200, and -600 stays.
float clampCamera(float offset, float screen, float map)
{
    const float lowest = -(map - screen);
    if (offset > 0.0f) {
        return 0.0f;
    }
    return offset < lowest ? lowest : offset;
}

} // namespace

// The image lists come from the game and are null without one; onDraw() then skips activating
// them.
GameScene::GameScene()
    : world_(WorldContext::instance),
      imageLists_(game ? game->imageLists.get() : nullptr),
      child_(makeScene<Game::GameScene>())
{
}

GameScene::~GameScene()
{
    // The child goes first, while this scene's other members still stand.
    child_.reset();
}

SceneBase* GameScene::chainChild() const
{
    return child_.get();
}

SceneBase* GameScene::updateChild()
{
    return SceneSwitch::passUp(this, &child_);
}

// The offset is what has to be added to a world position to get its place on the screen, so it is
// half the screen minus the centre. With a width of 800 and the centre at 1000, x is 400 - 1000 =
// -600. The map's z axis becomes the screen's y, and rounding comes after the limits.
Vector3 GameScene::cameraFor(const Vector3& centre, float w, float h, const Vector3& mapSize)
{
    const float x = clampCamera(w * 0.5f - centre.x, w, mapSize.x);
    const float z = clampCamera(h * 0.5f - centre.z, h, mapSize.z);
    return Vector3{roundHalfAway(x), roundHalfAway(z), 0.0f};
}

SceneBase* GameScene::onUpdate(GameSceneParent*)
{
    if (world_ == nullptr) {
        // Without a world there is nothing to run, and the null answer ends this scene.
        return nullptr;
    }
    WorldContext& world = *world_;
    // The world's share: the blinker, the frame's lists, the active range
    // around the player (kept as it was without one), the update, collide
    // and draw-node passes, the upload.
    WorldPasses::run(world);

    // The interface follows what the passes did this step.
    HudPasses::update(world);

    // The player may have gone in the passes; without one the camera stays.
    const MyCharacter* player = world.getPlayer();
    // Read after the passes, so the camera follows the position the player has reached in this
    // step. The screen size and the map size are both needed for the limits.
    if (player != nullptr && graphics != nullptr && world.map) {
        world.camera = cameraFor(player->position, static_cast<float>(graphics->getWidth()),
                                 static_cast<float>(graphics->getHeight()), world.map->getWorldSize());
    }
    // Last, because the answer may be another scene that takes this one's place; the world's work
    // for the step is done by then.
    return updateChild();
}

void GameScene::onDraw(GameSceneParent*)
{
    if (world_ == nullptr || graphics == nullptr) {
        return;
    }
    WorldContext& world = *world_;
    auto activate = [this](const char* list) {
        if (imageLists_) {
            imageLists_->activate(list);
        }
    };
    // Layers are looked up at each flush, and a missing one is passed over.
    auto flush = [&world](DrawLayerId id) {
        if (DrawLayer* layer = world.getDrawLayer(id)) {
            layer->flush();
        }
    };

    // The address of x is passed as the start of the translation's components.
    graphics->setWorldTranslation(&world.camera.x);
    graphics->setPrimitiveTopology(static_cast<uint32_t>(host::PrimitiveTopology::TriangleList));
    graphics->setSampler(kSamplerPointWrap, static_cast<uint32_t>(host::ShaderStage::Pixel));
    graphics->setBlendState(kBlendAlpha);
    graphics->setDepthStencilState(kDepthTestOnly);
    graphics->setShader(kVertexPCTM);
    activate(Tile::Tile::kList);
    flush(DrawLayerId::Tiles);
    activate(DataTables::kObjectList);
    flush(DrawLayerId::Shadows);
    activate(DataTables::kObjectList);
    flush(DrawLayerId::Objects);
    graphics->setShader(kVertexPCTM);
    activate(Effect::kAlphaList);
    flush(DrawLayerId::AlphaEffects);
    // Only the additive effects use this blend state; the markers after them need plain alpha
    // again.
    graphics->setBlendState(kBlendAddAlpha);
    activate(Effect::kAddList);
    flush(DrawLayerId::AddEffects);

    // The weapon ring and the aim marker, still under the camera.
    graphics->setBlendState(kBlendAlpha);
    activate(WorldContext::kCommonList);
    HudPasses::drawInWorld(world);

    // The gauges and bars, in screen pixels.
    graphics->resetWorldMatrix();
    activate(WorldContext::kCommonList);
    graphics->setBlendState(kBlendAlpha);
    graphics->setShader(kVertexPCTM);
    HudPasses::drawOnScreen(world);

    // Drawn last, so the child's own pictures lie over the world and the interface.
    if (child_) {
        child_->onDraw(this);
    }
}

} // namespace SceneCommon
