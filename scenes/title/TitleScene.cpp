#include "scenes/title/TitleScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/input/Input.h"
#include "engine/util/Random.h"
#include "host/input/KeyCode.h"
#include "scenes/MenuKit.h"
#include "scenes/QDGame.h"
#include "scenes/SceneSwitch.h"
#include "scenes/title/TitlePictures.h"
#include "scenes/title/TitleReadyScene.h"
#include "scenes/title/TitleSceneChild.h"

namespace {

struct CloudLayer {
    float priority;  // small clouds first in the list, so they draw first
    float scale;
    float speed;     // canvas units per step
    float y;         // the layer's line on the canvas ...
    float spread;    // ... give or take half this
    uint32_t initialCount;
    float initialX;
    float initialStep;
    uint32_t period;  // a new cloud when frame mod period = phase
    uint32_t phase;
};

constexpr CloudLayer kLayers[3] = {
    {0.0f, 3.0f, 0.3f, 830.0f, 20.0f, 12, 320.0f, 120.0f, 420, 1},
    {1.0f, 5.0f, 0.4f, 910.0f, 40.0f, 8, 300.0f, 180.0f, 480, 200},
    {2.0f, 10.0f, 0.5f, 1030.0f, 80.0f, 6, 330.0f, 260.0f, 540, 300},
};

// Later clouds come in from here.
constexpr float kCloudEntry = 200.0f;
// A cloud picture's size before its scale.
constexpr float kCloudWidth = 32.0f;
constexpr float kCloudHeight = 16.0f;

// The animated picture at each animation index: 0 = B, 1 = C, 2 = D.
constexpr uint32_t kFrameTable[4] = {0, 1, 2, 1};
constexpr uint32_t kFrameSteps = 30;

constexpr uint32_t kCloudSlotSize = TaskList::slotSizeFor<TitleScene::Cloud>(0);
static_assert(kCloudSlotSize >= sizeof(TitleScene::Cloud));

} // namespace

TitleScene::Cloud::Cloud(VertexData<VERTEX_PCT>* batch, const float (*pictures)[12], Random* random,
                         const Vector3& start, const Vector3& size, float heading, float speed, float turn)
    : Mover(start, size, Vector3{0.0f, 0.0f, 0.0f}, turn), batch_(batch)
{
    Vector3 direction = directionFromAngles(0.0f, heading);
    scaleVector3(velocity, direction, speed);
    picture_ = random != nullptr ? random->nextInt(3) : 0;
    for (int i = 0; i < 12; ++i) {
        texCoords_[i] = pictures[picture_][i];
    }
}

bool TitleScene::Cloud::update()
{
    addVector3(position, position, velocity);
    if (position.x > kCloudExit) {
        return false;
    }
    Vector3 corners[4];
    makeCenteredQuad(corners, scale, 0.0f, position, kCloudWidth, kCloudHeight, false);
    const float color[4] = {1.0f, 1.0f, 1.0f, 0.7f};
    addQuadPCTTextured(batch_, corners, color, texCoords_);
    return true;
}

TitleScene::TitleScene() : clouds_(kCloudSlotSize, kCloudCapacity)
{
    frameCounter().setMark(frameCounter().count());
    frameCounter().setLimit(kIdleLimit);
    if (!backdropSheet_.lookUp(TitlePictures::kList, TitlePictures::kBackdropImage) ||
        !framesSheet_.lookUp(TitlePictures::kList, TitlePictures::kFramesImage)) {
        // Without its pictures the title has no screen to show: with no
        // child, its first update ends the level and the log says so.
        return;
    }
    for (int i = 0; i < 3; ++i) {
        backdropSheet_.coordinates(TitlePictures::kClouds[i], cloudPictures_[i]);
    }
    for (uint32_t layer = 0; layer < 3; ++layer) {
        for (uint32_t i = 0; i < kLayers[layer].initialCount; ++i) {
            addCloud(layer, kLayers[layer].initialX + kLayers[layer].initialStep * static_cast<float>(i));
        }
    }
    child_.reset(makeScene<TitleReadyScene>());
}

TitleScene::~TitleScene()
{
    // The child may still look at its owner as it goes.
    child_.reset();
    clouds_.clear();
}

SceneBase* TitleScene::chainChild() const
{
    return child_.get();
}

void TitleScene::addCloud(uint32_t layer, float x)
{
    const CloudLayer& l = kLayers[layer];
    Random* random = game != nullptr ? game->random.get() : nullptr;
    // The height is drawn before the picture, whether or not a slot is free.
    const float y = l.y + (random != nullptr ? random->nextSigned(l.spread) : 0.0f);
    // A full list gives no slot and the cloud is skipped.
    new (&clouds_, l.priority)
        Cloud(cloudBatch_.vertices, cloudPictures_, random, Vector3{x, y, 0.0f}, Vector3{l.scale, l.scale, 1.0f},
              90.0f, l.speed, 0.0f);
}

SceneBase* TitleScene::updateChild()
{
    return SceneSwitch::passUp(this, &child_);
}

bool TitleScene::idleLimitReached() const
{
    const LimitTimer& timer = frameCounter();
    return timer.count() - timer.mark() >= timer.limit();
}

SceneBase* TitleScene::onUpdate(SceneParent*)
{
    const uint32_t frame = advanceFrame();
    if (frame % kFrameSteps == 0) {
        animation_ = (animation_ + 1) % 4;
    }

    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    backdrop_.clear();
    MenuKit::addPlainQuad(backdrop_.vertices, 0.0f, 0.0f, TitlePictures::kCanvasWidth, TitlePictures::kCanvasHeight,
                          white);
    backdrop_.upload();

    // Both pictures are 480 x 240 shown four times their size along the
    // canvas's lower part.
    constexpr float kScale = 4.0f;
    constexpr float kTop = 240.0f;
    pictures_.clear();
    backdropSheet_.addTopLeft(pictures_.vertices, TitlePictures::kBackdropA, kScale, 0.0f, kTop, 1.0f);
    switch (kFrameTable[animation_]) {
    case 0:
        backdropSheet_.addTopLeft(pictures_.vertices, TitlePictures::kFrameB, kScale, 0.0f, kTop, 1.0f);
        break;
    case 1:
        framesSheet_.addTopLeft(pictures_.vertices, TitlePictures::kFrameC, kScale, 0.0f, kTop, 1.0f);
        break;
    default:
        framesSheet_.addTopLeft(pictures_.vertices, TitlePictures::kFrameD, kScale, 0.0f, kTop, 1.0f);
        break;
    }
    pictures_.upload();

    cloudBatch_.clear();
    for (uint32_t layer = 0; layer < 3; ++layer) {
        if (frame % kLayers[layer].period == kLayers[layer].phase) {
            addCloud(layer, kCloudEntry);
        }
    }
    clouds_.updateAll();
    cloudBatch_.upload();

    SceneBase* next = updateChild();

    // Held input keeps the title awake; the menu's own opening press counts.
    bool held = false;
    if (game != nullptr) {
        held = game->buttonsDown != 0;
        if (!held && game->input != nullptr) {
            const Keyboard& keyboard = game->input->getKeyboard();
            held = keyboard.isDown(host::key::Enter) || keyboard.isDown(host::key::Backspace);
        }
    }
    if (held) {
        frameCounter().setMark(frameCounter().count());
        frameCounter().setLimit(kIdleLimit);
    }
    return next;
}

void TitleScene::onDraw(SceneParent*)
{
    if (graphics == nullptr) {
        return;
    }
    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    const float translation[3] = {-(TitlePictures::kCanvasWidth - w) / 2.0f, -(TitlePictures::kCanvasHeight - h),
                                  0.0f};
    graphics->setWorldTranslation(translation);
    MenuKit::setSpriteStates(graphics);
    graphics->setShader(kVertexPC);
    backdrop_.bind();
    backdrop_.draw();

    graphics->setShader(kVertexPCT);
    MenuKit::activateList(TitlePictures::kList);
    // The clouds drift between the backdrop and the foreground frame.
    pictures_.bind();
    graphics->drawIndexed(6, 0, 0);
    cloudBatch_.bind();
    cloudBatch_.draw();
    pictures_.bind();
    graphics->drawIndexed(6, 6, 0);

    if (child_) {
        child_->onDraw(this);
    }
}
