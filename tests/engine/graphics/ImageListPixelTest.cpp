// An image list end to end on the GL backend: two generated PNGs packed into
// an archive, read through the real loader, uploaded as one texture array,
// and drawn 1:1 with point sampling through a PCTM batch. The back buffer
// must hold the source pixels exactly.
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/QuadGeometry.h"
#include "host/gpu/gl/GlBackend.h"

#include "support/GraphicsFixture.h"
#include "support/ImageListArchive.h"
#include "support/SdlTestWindow.h"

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

    // One sprite of `rect` (pixels of the named image) with its top-left at (x, y).
    void addSprite(QuadBuffer<VERTEX_PCTM>& batch, const char* image, const float rect[4], float x, float y)
    {
        float width = 0, height = 0, slice = 0;
        ASSERT_FALSE(getImageInfo(&width, &height, &slice, kList.c_str(), image)) << image;
        Vector3 corners[4];
        makeQuad(corners, unitScale, 0.0f, Vector3{x, y, 0}, rect[2] - rect[0], rect[3] - rect[1]);
        float tex[12];
        makeTextureCoordinates(tex, rect, width, height, slice);
        const float white[4] = {1, 1, 1, 1};
        addQuadPCTMTextured(batch.vertices, corners, white, tex);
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
    QuadBuffer<VERTEX_PCTM> batch(3);
    const float whole[4] = {0, 0, 32, 16};
    const float part[4] = {2, 1, 14, 11};  // a cell inside the common size
    addSprite(batch, "first.png", whole, 100, 50);
    addSprite(batch, "second.png", whole, 300, 50);
    addSprite(batch, "second.png", part, 500, 70);
    ASSERT_EQ(batch.upload(), host::S_OK);
    graphics().setShader(kVertexPCTM);
    graphics().setBlendState(kBlendOpaque);
    batch.bind();
    batch.draw();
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
