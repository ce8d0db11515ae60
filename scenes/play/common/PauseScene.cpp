/*
 * Runs a two-row menu over the still world. Each step advances the timers and the blinking,
 * handles input once the delay has passed, and then rebuilds the batch from the selected row, so a
 * change of row shows in the same step. The answer from onUpdate() decides what follows: this
 * scene to stay, a new world scene to go on, or null to end the level.
 */
#include "scenes/play/common/PauseScene.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/sound/SoundEffectId.h"
#include "scenes/MenuKit.h"
#include "scenes/play/common/FrozenWorld.h"
#include "scenes/play/common/GameScene.h"
#include "world/WorldContext.h"

namespace SceneCommon {

namespace {

constexpr float kShade[4] = {0.3f, 0.4f, 0.5f, 0.4f};
// The row without the cursor keeps this fixed alpha, while the other takes its alpha from the
// blinking.
constexpr float kUnselectedAlpha = 0.3f;

// Adds one quad with its middle at x, y. Null texture coordinates give a plain coloured quad, as
// the panel needs.
void addCentred(VertexData<VERTEX_PCT>* batch, float x, float y, float width, float height, const float colour[4],
                const float* texCoords)
{
    Vector3 corners[4];
    makeCenteredQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, width, height, false);
    if (texCoords != nullptr) {
        addQuadPCTTextured(batch, corners, colour, texCoords);
    } else {
        addQuadPCT(batch, corners, colour);
    }
}

} // namespace

PauseScene::PauseScene()
    : world_(WorldContext::instance), batch_(std::make_unique<QuadBuffer<VERTEX_PCT>>(50)), blink_(35, 0.3f)
{
    // The label coordinates do not change, so they are worked out once here and reused in each
    // step.
    FrozenWorld::menuLabel(goOnLabel_.data(), kGoOnRect.data());
    FrozenWorld::menuLabel(endLabel_.data(), kEndRect.data());
    MenuKit::startBlink(blink_);
}

PauseScene::~PauseScene() = default;

SceneBase* PauseScene::onUpdate(GameSceneParent*)
{
    const uint32_t frame = advanceFrame();
    batch_->clear();
    // The timers and the blinking also run during the input delay; only the reactions to keys
    // wait.
    directionTimers().tick();
    blink_.update();

    // Keys are ignored for the first frames, so a press still going on from play does not act on
    // the menu at once.
    if (frame >= kInputDelay) {
        if (MenuKit::confirmPressed(game)) {
            MenuKit::play(game, SoundEffectId::Ok00);
            // Going on is a new world scene with a new play-input scene.
            return row_ == kGoOn ? static_cast<SceneBase*>(makeScene<GameScene>()) : nullptr;
        }
        // Cancel goes on with the game whichever row is selected. Confirm is tested first and wins
        // if both are pressed.
        if (MenuKit::cancelPressed(game)) {
            MenuKit::play(game, SoundEffectId::Cancel00);
            return makeScene<GameScene>();
        }
        // Two rows: either direction goes to the other one.
        for (uint32_t direction : {DirectionInputTimers::kUp, DirectionInputTimers::kDown}) {
            // If both directions fire in one step the row changes twice and ends where it began.
            if (directionTimers().check(direction)) {
                row_ = row_ == kGoOn ? kEnd : kGoOn;
                // The blinking starts over with each move, so the newly selected row does not take
                // up the old row's phase.
                blink_.reset();
                MenuKit::play(game, SoundEffectId::Select00);
            }
        }
    }

    float width = 0.0f;
    float height = 0.0f;
    MenuKit::screenSize(graphics, width, height);
    const float cx = width / 2.0f;
    const float cy = height / 2.0f;
    const float goOn[4] = {0.4f, 1.0f, 1.0f, row_ == kGoOn ? blink_.alpha() : kUnselectedAlpha};
    const float end[4] = {0.4f, 1.0f, 1.0f, row_ == kEnd ? blink_.alpha() : kUnselectedAlpha};
    // The panel is added first so that both labels lie over it.
    addCentred(batch_->vertices, cx, cy, 600.0f, 400.0f, kShade, nullptr);
    // Labels are drawn at four times their size in the image: 96 by 16 becomes 384 by 64, and the
    // other goes from 32 by 16 to 128 by 64.
    addCentred(batch_->vertices, cx, cy - 50.0f, 384.0f, 64.0f, goOn, goOnLabel_.data());
    addCentred(batch_->vertices, cx, cy + 50.0f, 128.0f, 64.0f, end, endLabel_.data());
    batch_->upload();
    return this;
}

void PauseScene::onDraw(GameSceneParent*)
{
    FrozenWorld::draw(graphics, world_, *batch_);
}

} // namespace SceneCommon
