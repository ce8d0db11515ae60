/*
 * Counts frames and rebuilds a batch of two quads, veil and label, in each step until the time is
 * up; drawing hands that batch to FrozenWorld, which puts it over the still world. Returning null
 * from onUpdate() is what ends the screen.
 */
#include "scenes/play/common/GameOverScene.h"

#include "engine/graphics/QuadGeometry.h"
#include "scenes/MenuKit.h"
#include "scenes/play/common/FrozenWorld.h"
#include "world/WorldContext.h"

namespace SceneCommon {

namespace {

constexpr float kVeil[4] = {0.2f, 0.2f, 0.2f, 0.5f};
constexpr float kLabelColour[4] = {0.9f, 0.7f, 0.3f, 1.0f};

} // namespace

GameOverScene::GameOverScene()
    : world_(WorldContext::instance), batch_(std::make_unique<QuadBuffer<VERTEX_PCT>>(50))
{
    FrozenWorld::menuLabel(label_.data(), kLabelRect.data());
}

GameOverScene::~GameOverScene() = default;

SceneBase* GameOverScene::onUpdate(GameSceneParent*)
{
    const uint32_t frame = advanceFrame();
    batch_->clear();
    // Frame 240 is still shown and 241 ends it. The batch has been cleared by then, so nothing of
    // it remains for a later draw.
    if (frame > kLastFrame) {
        return nullptr;
    }
    float width = 0.0f;
    float height = 0.0f;
    MenuKit::screenSize(graphics, width, height);
    Vector3 corners[4];
    // The veil covers the whole screen and is added before the label, which must lie over it.
    makeCenteredQuad(corners, unitScale, 0.0f, Vector3{width / 2.0f, height / 2.0f, 0.0f}, width, height, false);
    addQuadPCT(batch_->vertices, corners, kVeil);
    // Six times the label's size in the image: 80 by 16 becomes 480 by 96.
    makeCenteredQuad(corners, unitScale, 0.0f, Vector3{width / 2.0f, height / 2.0f, 0.0f}, 480.0f, 96.0f, false);
    addQuadPCTTextured(batch_->vertices, corners, kLabelColour, label_.data());
    batch_->upload();
    return this;
}

void GameOverScene::onDraw(GameSceneParent*)
{
    FrozenWorld::draw(graphics, world_, *batch_);
}

} // namespace SceneCommon
