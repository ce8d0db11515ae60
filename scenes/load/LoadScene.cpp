/*
 * Runs the loading screen around the start-up loader, one step at a time. The constructor waits
 * for the screen's own picture list, has the loader queue the rest and runs the shapes ahead.
 * After that onUpdate acts on the previous step's results, polls the loader, advances the fades
 * and rebuilds both quad batches, which onDraw draws by fixed index ranges. Squares and bars
 * append themselves to one shared batch as they update, so it must be cleared before them and
 * outlive them. A failed own list leaves loading_ null, which onUpdate and onDraw test first.
 */
#include "scenes/load/LoadScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageList.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/graphics/RenderStates.h"
#include "engine/io/Log.h"
#include "engine/platform/Window.h"
#include "engine/util/Random.h"
#include "host/HResult.h"
#include "host/gpu/GpuTypes.h"
#include "scenes/QDGame.h"
#include "scenes/title/TitleScene.h"

#include <algorithm>
#include <thread>

namespace {

// One slot size fits both kinds of shape, so hasRoom can ask either list the same question.
constexpr uint32_t kShapeSlotSize = TaskList::slotSizeFor<LoadScene::Square, LoadScene::Bar>(0);
static_assert(kShapeSlotSize >= sizeof(LoadScene::Square) && kShapeSlotSize >= sizeof(LoadScene::Bar));

// The picture batch: background, picture, cover-in, cover-out.
constexpr uint32_t kPictureQuads = 5;

float screenWidth()
{
    const Graphics* graphics = Graphics::getInstance();
    return graphics ? static_cast<float>(graphics->getWidth()) : 0.0f;
}

// Zero without a Graphics instance, like the width; code that divides by the width has to test for
// that.
float screenHeight()
{
    const Graphics* graphics = Graphics::getInstance();
    return graphics ? static_cast<float>(graphics->getHeight()) : 0.0f;
}

// A shape's slot, when its list has one free.
bool hasRoom(const TaskList& list)
{
    return list.getFreeCount() > 0 && list.holds(kShapeSlotSize);
}

// The flag goes up before the message is sent, so it is already set when the close is handled.
void closeWithError(QDGame* game)
{
    if (game) {
        game->errorFlag = true;
    }
    if (Window* window = Window::getInstance()) {
        window->sendMessage(host::MessageType::Close);
    }
}

// Top-left, top-right, bottom-left, bottom-right: the order in which layOutPictures lists its
// corner colours.
void screenCorners(Vector3 corners[4], float w, float h)
{
    corners[0] = {0.0f, 0.0f, 0.0f};
    corners[1] = {w, 0.0f, 0.0f};
    corners[2] = {0.0f, h, 0.0f};
    corners[3] = {w, h, 0.0f};
}

} // namespace

// ---- Shapes -----------------------------------------------------------------

LoadScene::Shape::Shape(VertexData<VERTEX_PC>* batch, const Vector3& from, const Vector3& to, const Vector3& size,
                        float speed, float rate)
    : batch_(batch), rate_(rate)
{
    position = from;
    angle = 0.0f;
    scale = size;
    // Only the direction of the target counts: the heading is brought to unit length and then
    // scaled, so a distant target makes nothing faster. z stays 0.
    Vector3 heading{to.x - from.x, to.y - from.y, 0.0f};
    normalizeVector3(heading, heading);
    scaleVector3(velocity, heading, speed);
    // Red, green and alpha are written only here; emit replaces just the position and the blue.
    for (VERTEX_PC& v : quad_) {
        v = {0.0f, 0.0f, 0.0f, kRed, kGreen, kBlue, 1.0f};
    }
}

void LoadScene::Shape::emit(Vector3 corners[4], float w)
{
    // Turns corners given around the shape's own centre into screen positions, in place, so the
    // tint below goes by where each corner really lands. Blue is 0.866 at the left edge, about
    // 0.96 at the right edge, and reaches its cap of 1 only near x = 1.42w, off the screen.
    transformQuad(corners, scale, angle, position);
    for (int i = 0; i < 4; ++i) {
        VERTEX_PC& v = quad_[i];
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.z = corners[i].z;
        // Bluer toward the right of the screen.
        v.b = w > 0.0f ? std::min(kBlue + 0.0941f * (corners[i].x / w), 1.0f) : kBlue;
    }
    if (batch_) {
        batch_->addQuad(quad_);
    }
}

LoadScene::Square::Square(VertexData<VERTEX_PC>* batch, const Vector3& from, const Vector3& to, const Vector3& size,
                          float speed, float rate)
    : Shape(batch, from, to, size, speed, rate)
{
}

bool LoadScene::Square::update()
{
    // The step comes before the quad is built, so a new square is first shown one step past its
    // starting point.
    addVector3(position, position, velocity);
    // A scale gone negative turns the square half round as it grows again.
    scale.x -= rate_;
    scale.y -= rate_;
    Vector3 corners[4] = {{-16.0f, -16.0f, 0.0f}, {16.0f, -16.0f, 0.0f}, {-16.0f, 16.0f, 0.0f}, {16.0f, 16.0f, 0.0f}};
    const float w = screenWidth();
    emit(corners, w);
    return position.x <= w + 20.0f;
}

LoadScene::Bar::Bar(VertexData<VERTEX_PC>* batch, const Vector3& from, const Vector3& to, const Vector3& size,
                    float speed, float rate)
    : Shape(batch, from, to, size, speed, rate)
{
    angle = pitchOfVector3(velocity);
}

bool LoadScene::Bar::update()
{
    const float w = screenWidth();
    // Half thicknesses at the bar's two ends, from where it was.
    const float half = 16.0f * scale.x;
    // Half thicknesses before scale.y is applied. With w = 1280, a scale.x of 24 and rate 15, half
    // is 384; at x = 640, a is 17.5 - 15 * 256 / 1280 = 14.5 and b is 5.5, which a scale.y of 0.25
    // brings to about 3.6 and 1.4 pixels.
    const float a = w > 0.0f ? (rate_ + 2.5f) - rate_ * (position.x - half) / w : rate_ + 2.5f;
    const float b = w > 0.0f ? (rate_ + 2.5f) - rate_ * (position.x + half) / w : rate_ + 2.5f;
    addVector3(position, position, velocity);
    Vector3 corners[4] = {{-16.0f, -a, 0.0f}, {16.0f, -b, 0.0f}, {-16.0f, a, 0.0f}, {16.0f, b, 0.0f}};
    emit(corners, w);
    return position.x >= -w / 2.0f;
}

// ---- The screen ---------------------------------------------------------------

LoadScene::LoadScene()
{
    random_ = game && game->random ? game->random.get() : nullptr;
    if (!loadOwnList()) {
        if (Log* log = Log::getInstance()) {
            log->write(SceneCommon::InitLoadScene::kImageError);
        }
        // The screen stays without its parts until the close takes effect.
        closeWithError(game);
        return;
    }
    // Created only after the own list is in, so that the wait above does not include the big load.
    loading_ = std::make_unique<SceneCommon::InitLoadScene>();
    shapes_ = std::make_unique<QuadBuffer<VERTEX_PC>>(kShapeQuads);
    pictures_ = std::make_unique<QuadBuffer<VERTEX_PCT>>(kPictureQuads);
    squares_ = std::make_unique<TaskList>(kShapeSlotSize, kSquareSlots);
    bars_ = std::make_unique<TaskList>(kShapeSlotSize, kBarSlots);
    coverIn_ = std::make_unique<Fade>(Fade::kFalling, kFadeFrames);
    coverOut_ = std::make_unique<Fade>(Fade::kRising, kFadeFrames);
    blink_ = std::make_unique<Blink>(30, 0.5f);

    const float w = screenWidth();
    const float h = screenHeight();
    screenCorners(screen_, w, h);
    const float pictureWidth = kPicture[2] - kPicture[0];
    const float pictureHeight = kPicture[3] - kPicture[1];
    makeCenteredQuad(picture_, unitScale, 0.0f, Vector3{w / 2.0f, h / 2.0f, 0.0f}, pictureWidth, pictureHeight,
                     false);
    float width = 0.0f;
    float height = 0.0f;
    getImageInfo(&width, &height, nullptr, ImageListManager::kLoadList, nullptr);
    makeTextureCoordinates(pictureTexCoords_, kPicture, width, height, 0.0f);

    // The screen opens with its shapes already under way.
    for (uint32_t i = 0; i < kPreRun; ++i) {
        // Counts 1 to 900 follow the same schedule as live frames. As 900 is a multiple of 60, the
        // squares keep their rhythm across the reset below, which lets the frame limits count from
        // the first visible step.
        frameCounter().advance();
        spawn(frameCounter().count());
    }
    frameCounter().reset();
    coverIn_->start();
}

LoadScene::~LoadScene()
{
    if (game && game->imageLists) {
        game->imageLists->removeLoadList();
    }
    blink_.reset();
    coverOut_.reset();
    coverIn_.reset();
    // The shapes write into the batch: they go first.
    bars_.reset();
    squares_.reset();
    pictures_.reset();
    shapes_.reset();
    loading_.reset();
}

bool LoadScene::loadOwnList()
{
    ImageListManager* lists = game ? game->imageLists.get() : nullptr;
    if (!lists) {
        return false;
    }
    lists->add(ImageListManager::kLoadList);
    ImageList* list = lists->find(ImageListManager::kLoadList);
    if (!list) {
        return false;
    }
    // The one wait on the spot: nothing can show before this picture.
    while (!list->allLoaded()) {
        std::this_thread::yield();
    }
    // A list that is already built is used as it is; create() is for a list whose files are in but
    // not yet turned into textures.
    if (list->isBuilt()) {
        return true;
    }
    if (!list->hasHandles() || list->anyFailed()) {
        return false;
    }
    return host::succeeded(list->create());
}

// The target at 1.6w sets only the slope, since a square is finished at w + 20. speedDivisor is
// about the number of steps a level flight takes to cross the screen. At w = 1280 the small square
// moves 1.2 pixels a step and its scale of 1 passes zero after about 556 steps, near mid-screen;
// the two larger ones leave before theirs gets there.
void LoadScene::addSquare(float priority, float y, float targetY, float size, float speedDivisor, float rate)
{
    const float w = screenWidth();
    const float x = priority == 0.0f ? -20.0f : -40.0f;
    new (squares_.get(), priority) Square(shapes_->vertices, Vector3{x, y, 0.0f}, Vector3{1.6f * w, targetY, 0.0f},
                                         Vector3{size, size, size}, w / speedDivisor, rate);
}

void LoadScene::addBar(float targetY)
{
    const float w = screenWidth();
    const float h = screenHeight();
    new (bars_.get(), 0.0f) Bar(shapes_->vertices, Vector3{1.6f * w, h / 2.0f, 0.0f}, Vector3{0.0f, targetY, 0.0f},
                                Vector3{0.01875f * w, 0.25f, 0.0f}, w / 100.0f, 15.0f);
}

void LoadScene::spawn(uint32_t c)
{
    const float h = screenHeight();
    // Without a random source both draws give 0, so squares start at half height and bars aim at
    // fixed heights.
    auto signedDraw = [this](float scale) { return random_ ? random_->nextSigned(scale) : 0.0f; };
    auto floatDraw = [this](float scale) { return random_ ? random_->nextFloat(scale) : 0.0f; };
    // The small square draws its height before it looks for a slot; every
    // other shape draws only once it has one.
    if (c % 10 == 0) {
        const float y = h / 2.0f + signedDraw(h);
        addSquare(0.0f, y, y, 1.0f, 1066.6f, 0.0018f);
    }
    if (c % 30 == 0 && hasRoom(*squares_)) {
        const float y = h / 2.0f + signedDraw(h);
        addSquare(1.0f, y, h / 2.0f, 1.75f, 640.0f, 0.0015f);
    }
    if (c % 60 == 0 && hasRoom(*squares_)) {
        const float y = h / 2.0f + signedDraw(h);
        addSquare(2.0f, y, h / 2.0f, 3.0f, 400.0f, 0.004f);
    }
    // The two bar cases are 20 counts apart, so one bar is due every 20 counts, aimed in turn at
    // the upper and the lower part of the left edge.
    if (c % 40 == 0 && hasRoom(*bars_)) {
        addBar(floatDraw(0.375f * h));
    }
    if (c % 40 == 20 && hasRoom(*bars_)) {
        const float y = floatDraw(0.375f * h);
        addBar(0.625f * h + y);
    }
    // Updating after the spawns lets new shapes appear in the same step. Squares go into the batch
    // first, so bars are drawn over them.
    squares_->updateAll();
    bars_->updateAll();
}

SceneBase* LoadScene::onUpdate(SceneParent*)
{
    if (!loading_) {
        // The screen's list failed: its close may not have reached the
        // game yet, so the level ends here too.
        return nullptr;
    }
    const uint32_t frame = advanceFrame();
    // An early error also waits for frame 121. From then on start() is called on every step, so
    // the hand-over depends on a repeated start not rewinding the fade.
    if (loading_->isDone() && frame > kMinimumFrame) {
        if (loading_->hasError()) {
            closeWithError(game);
            return nullptr;
        }
        coverOut_->start();
    }
    // The step after the white cover became whole.
    if (coverOut_->isActive() && coverOut_->frames() > coverOut_->duration()) {
        return makeScene<TitleScene>();
    }
    // Polled after the checks above, so a load that completes here is acted on in the next step at
    // the earliest.
    loading_->update();
    if (frame == kBlinkStart) {
        blink_->setActive(true);
    }
    coverIn_->update();
    coverOut_->update();
    blink_->update();

    // The shapes append to the batch during spawn, so it is emptied before and uploaded after.
    shapes_->clear();
    spawn(frameCounter().count());
    shapes_->upload();

    layOutPictures(frame);
    return this;
}

void LoadScene::layOutPictures(uint32_t frame)
{
    const float f = static_cast<float>(frame);
    // The tint settles: g reaches 0.968 at frame 119 and k reaches 0.863 at frame 92. Less red
    // cools the right side, and less green warms the bottom-left corner.
    const float g = std::max(1.0f - 0.00027f * f, 0.968f);
    const float k = std::max(1.0f - 0.0015f * f, 0.863f);
    const float background[16] = {
        1.0f, 1.0f, 1.0f, 1.0f,  // top-left
        g, 1.0f, 1.0f, 1.0f,     // top-right
        1.0f, g, 1.0f, 1.0f,     // bottom-left
        k, 1.0f, 1.0f, 1.0f,     // bottom-right
    };
    const float picture[4] = {kPictureColor[0], kPictureColor[1], kPictureColor[2], blink_->alpha()};
    const float coverIn[4] = {1.0f, 1.0f, 1.0f, coverIn_->value()};
    const float coverOut[4] = {1.0f, 1.0f, 1.0f, coverOut_->value()};

    pictures_->clear();
    VertexData<VERTEX_PCT>* batch = pictures_->vertices;
    // onDraw picks these quads by position, six indices each, so their order must match its
    // offsets 0, 6 and 12.
    addQuadPCTGradient(batch, screen_, background);
    addQuadPCTTextured(batch, picture_, picture, pictureTexCoords_);
    addQuadPCT(batch, screen_, coverIn);
    addQuadPCT(batch, screen_, coverOut);
    pictures_->upload();
}

void LoadScene::onDraw(SceneParent*)
{
    if (!loading_ || graphics == nullptr) {
        return;
    }
    graphics->resetWorldMatrix();
    graphics->setPrimitiveTopology(static_cast<uint32_t>(host::PrimitiveTopology::TriangleList));
    graphics->setSampler(kSamplerLinearWrap, static_cast<uint32_t>(host::ShaderStage::Pixel));
    graphics->setDepthStencilState(kDepthTestOnly);
    graphics->setBlendState(kBlendAlpha);
    // The untextured shader reads only the position and colour at the start
    // of each picture vertex.
    graphics->setShader(kVertexPC);
    pictures_->bind();
    graphics->drawIndexed(6, 0, 0);
    // The shapes go between the background and the picture, which is why the picture batch is
    // bound a second time below.
    shapes_->bind();
    shapes_->draw();

    if (game && game->imageLists) {
        game->imageLists->activate(ImageListManager::kLoadList);
    }
    graphics->setShader(kVertexPCT);
    pictures_->bind();
    graphics->drawIndexed(6, 6, 0);
    graphics->setShader(kVertexPC);
    // Twelve indices draw both covers in one call, last, so that they whiten everything beneath
    // them.
    graphics->drawIndexed(12, 12, 0);
}
