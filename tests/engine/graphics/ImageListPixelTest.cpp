// An image list end to end on the GL backend: two generated PNGs packed into
// an archive, read through the real loader, uploaded as one texture array,
// and drawn 1:1 with point sampling by pooled world objects through the
// sorted object layer with the PCTM shader. The back buffer must hold the
// source pixels exactly.
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/Object.h"
#include "engine/object/ObjectWorld.h"
#include "host/gpu/gl/GlBackend.h"

#include "support/GraphicsFixture.h"
#include "support/ImageListArchive.h"
#include "support/SdlTestWindow.h"
#include "support/TestObjectWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;
const std::string kFolder = "data/game/image/test/";
const std::string kList = kFolder + "sprites.list";

uint32_t packed(imagekit::Rgba c)
{
    return rgba(c.r, c.g, c.b, c.a);
}

// A world object that draws `rect` of its image with its top-left at a screen
// point; its z orders it in the object layer.
class SpriteObject final : public Object {
public:
    SpriteObject(const char* imageName, const float (&source)[4], float x, float y, float z)
        : Object(Vector3{x, y, z}, Vector3{1, 1, 1}, Vector3{0, 0, 0}, HitBox{}, DrawLayerId::Objects,
                 ObjectCategory::Effects, 0.0f),
          image(imageName)
    {
        std::copy(std::begin(source), std::end(source), rect);
    }

    void draw() override
    {
        float width = 0, height = 0, slice = 0;
        if (getImageInfo(&width, &height, &slice, kList.c_str(), image)) {
            ADD_FAILURE() << "no image " << image;
            return;
        }
        Vector3 corners[4];
        makeQuad(corners, unitScale, 0.0f, Vector3{position.x, position.y, 0}, rect[2] - rect[0], rect[3] - rect[1]);
        float tex[12];
        makeTextureCoordinates(tex, rect, width, height, slice);
        const float white[4] = {1, 1, 1, 1};
        addQuadPCTMTextured(world->getDrawLayer(drawLayer)->getVertices(), corners, white, tex);
    }

    const char* image;
    float rect[4];
};

class ImageListPixelTest : public ::testing::Test, protected GraphicsFixture {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<SdlTestWindow>(kWidth, kHeight);
        if (!window_->ok()) GTEST_SKIP() << window_->why();
        ASSERT_EQ(create(backend_, window_->nativeHandle(), kWidth, kHeight), host::S_OK) << backend_.lastError();
    }
    void TearDown() override
    {
        manager_.clear();
        Graphics::destroy();  // before the window and backend go
    }

    ImageListArchive archive_;
    std::unique_ptr<SdlTestWindow> window_;
    host::GlBackend backend_;
    ImageListManager manager_;
};

TEST_F(ImageListPixelTest, SpritesFromBothSlicesShowTheSourcePixels)
{
    // Red and blue differ in every texel, so swapped channels show.
    const imagekit::Canvas first = taggedCanvas(200, 32, 16);
    imagekit::Canvas second = taggedCanvas(40, 32, 16);
    second.fillRect({4, 2, 12, 10}, {255, 255, 0, 255});
    archive_.addList(kFolder, "sprites.list", {"first.png", "second.png"});
    archive_.addPng(kFolder + "first.png", first);
    archive_.addPng(kFolder + "second.png", second);
    archive_.startLoader();

    manager_.add(kList);
    ASSERT_TRUE(ImageListArchive::waitFor([&] { return manager_.allLoaded(); }));
    ASSERT_FALSE(manager_.anyFailed());
    ImageListManager::install(&manager_);

    beginFrame(kWidth, kHeight);
    ASSERT_EQ(manager_.activate(kList), host::S_OK);
    const float whole[4] = {0, 0, 32, 16};
    const float part[4] = {2, 1, 14, 11};  // a cell inside the common size
    TestObjectWorld world;
    TaskList objects(TaskList::slotSizeFor<SpriteObject>(64), 8);
    // Registered out of z order; the layer sorts them before they draw.
    for (SpriteObject* sprite : {TaskList::createBack<SpriteObject>(&objects, "second.png", part, 500.0f, 70.0f, 3.0f),
                                 TaskList::createBack<SpriteObject>(&objects, "first.png", whole, 100.0f, 50.0f, 1.0f),
                                 TaskList::createBack<SpriteObject>(&objects, "second.png", whole, 300.0f, 50.0f, 2.0f)}) {
        ASSERT_NE(sprite, nullptr);
        sprite->registerDraw();
    }
    DrawLayer& layer = world.layer(DrawLayerId::Objects);
    layer.sortAndDraw();
    ASSERT_EQ(layer.getVertices()->used(), 12u);
    ASSERT_EQ(layer.upload(), host::S_OK);
    graphics().setShader(kVertexPCTM);
    graphics().setBlendState(kBlendOpaque);
    layer.flush();
    ImageListManager::install(nullptr);

    const Pixels p = readPixels(*graphics().getSwapChain());
    ASSERT_EQ(p.width, kWidth);
    struct Sprite {
        const imagekit::Canvas& source;
        const float* rect;
        uint32_t x, y;
    };
    for (const Sprite& s : {Sprite{first, whole, 100, 50}, Sprite{second, whole, 300, 50}, Sprite{second, part, 500, 70}}) {
        const auto w = static_cast<uint32_t>(s.rect[2] - s.rect[0]);
        const auto h = static_cast<uint32_t>(s.rect[3] - s.rect[1]);
        uint32_t wrong = 0;
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const imagekit::Rgba source =
                    s.source.pixel(static_cast<int>(s.rect[0] + x), static_cast<int>(s.rect[1] + y));
                if (p.at(s.x + x, s.y + y) != packed(source) && wrong++ < 4) {
                    ADD_FAILURE() << "sprite at " << s.x << " pixel " << x << "," << y << ": 0x" << std::hex
                                  << p.at(s.x + x, s.y + y) << " for 0x" << packed(source);
                }
            }
        }
        EXPECT_EQ(wrong, 0u) << "sprite at " << s.x;
        // Nothing spills past the sprite.
        EXPECT_EQ(p.at(s.x + w, s.y), rgba(0, 0, 0, 255));
        EXPECT_EQ(p.at(s.x, s.y + h), rgba(0, 0, 0, 255));
    }
}

} // namespace
