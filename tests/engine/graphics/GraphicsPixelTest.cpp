// The renderer end to end on the GL backend under a hidden window: states,
// shaders, batches and quads, read back from the back buffer.
#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/QuadGeometry.h"
#include "host/gpu/gl/GlBackend.h"

#include "support/GraphicsFixture.h"
#include "support/SdlTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;
constexpr uint32_t kOpaqueBlack = rgba(0, 0, 0, 255);

// data() hands the four floats to the vertex helpers as one array, so their order here is the
// order in which red, green, blue and alpha are read.
struct Color {
    float r, g, b, a;
    const float* data() const { return &r; }
};

// Sets up a real window, the GL backend and the Graphics singleton for each test. A test calls
// beginFrame(), draws through fill() or a batch of its own, and reads the result back with
// pixels().
class GraphicsPixelTest : public ::testing::Test, protected GraphicsFixture {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<SdlTestWindow>(kWidth, kHeight);
        // A machine that can't open the window skips the test instead of failing it. TearDown()
        // still runs after a skip, so Graphics::destroy() is then called without a create().
        if (!window_->ok()) GTEST_SKIP() << window_->why();
        ASSERT_EQ(create(backend_, window_->nativeHandle(), kWidth, kHeight), host::S_OK) << backend_.lastError();
        ASSERT_EQ(graphics().getWidth(), kWidth);
    }

    void TearDown() override { Graphics::destroy(); }  // before the window and backend go

    // What the play scene does before drawing: clear, targets, camera.
    void beginFrame()
    {
        GraphicsFixture::beginFrame(kWidth, kHeight);
    }

    template <typename Vertex>
    void draw(QuadBuffer<Vertex>& batch, uint32_t vertexType, uint32_t blend)
    {
        // The vertices must be uploaded before the batch is bound and drawn. A failed ASSERT
        // leaves just this helper, so the caller goes on and its pixel checks fail as well. The
        // clear at the end lets a batch be filled again without drawing the old quads twice.
        ASSERT_EQ(batch.upload(), host::S_OK);
        graphics().setShader(vertexType);
        graphics().setBlendState(blend);
        batch.bind();
        batch.draw();
        batch.clear();
    }

    // A one-colour untextured rectangle through the PC shader.
    void fill(float x0, float y0, float x1, float y1, Color color, uint32_t blend = kBlendOpaque, float z = 0)
    {
        // A batch with room for one quad is made per call, so rectangles are drawn in the order of
        // the calls, which the blending and depth tests rely on.
        QuadBuffer<VERTEX_PC> batch(1);
        Vector3 c[4];
        const float rect[4] = {x0, y0, x1, y1};
        makeQuadFromRect(c, unitScale, 0.0f, Vector3{0, 0, z}, rect, false);
        addQuadPC(batch.vertices, c, color.data());
        draw(batch, kVertexPC, blend);
    }

    // An immutable RGBA8 texture array bound to the pixel stage.
    void bindTexture(uint32_t width, uint32_t height, const std::vector<std::vector<uint32_t>>& slices)
    {
        host::Texture2DDesc desc;
        desc.width = width;
        desc.height = height;
        desc.arraySize = static_cast<uint32_t>(slices.size());
        desc.format = host::Format::R8G8B8A8_UNORM;
        desc.usage = host::Usage::Immutable;
        desc.bindFlags = host::BIND_SHADER_RESOURCE;
        std::vector<host::SubresourceData> data;
        // One entry per slice, in slice order, with the bytes per row and then per slice: a 2 x 1
        // texture has 8 and 8. Each slice must therefore hold width * height texels of four bytes.
        for (const auto& slice : slices) data.push_back({slice.data(), width * 4, width * height * 4});
        host::Texture2D* texture = nullptr;
        ASSERT_EQ(graphics().getDevice()->createTexture2D(&desc, data.data(), &texture), host::S_OK);
        host::ShaderResourceView* view = nullptr;
        ASSERT_EQ(graphics().getDevice()->createShaderResourceView(texture, nullptr, &view), host::S_OK);
        // The local references are dropped as soon as something else holds the object: the view
        // keeps the texture, and the context keeps the view. Releasing before that point would
        // free what is still needed.
        texture->release();
        graphics().setShaderResource(&view, 4);
        view->release();  // bound: the context keeps it
    }

    // Reads the whole buffer back on each call, so it belongs after the draws, and a test that
    // looks at several pixels keeps the result.
    Pixels pixels() { return readPixels(*graphics().getSwapChain()); }

    // Members are destroyed in reverse order, so the backend goes while its window still exists.
    // Swapping these two would turn that around.
    std::unique_ptr<SdlTestWindow> window_;
    host::GlBackend backend_;
};

TEST_F(GraphicsPixelTest, ClearIsOpaqueBlack)
{
    beginFrame();
    const Pixels p = pixels();
    ASSERT_EQ(p.width, kWidth);
    EXPECT_EQ(p.count(kOpaqueBlack), kWidth * kHeight);
}

TEST_F(GraphicsPixelTest, SnappedQuadCoversExactlyItsPixels)
{
    beginFrame();
    QuadBuffer<VERTEX_PC> batch(1);
    Vector3 c[4];
    makeQuad(c, unitScale, 0.0f, Vector3{10.4f, 20.5f, 0}, 32, 16);  // snaps to (10, 21)-(42, 37)
    const Color white{1, 1, 1, 1};
    addQuadPC(batch.vertices, c, white.data());
    draw(batch, kVertexPC, kBlendOpaque);
    const Pixels p = pixels();
    const uint32_t w = rgba(255, 255, 255, 255);
    // The first count shows that the 32 x 16 rectangle is filled, the second that there is no
    // white outside it: 512 pixels both times.
    EXPECT_EQ(p.count(w, 10, 21, 42, 37), 32u * 16u);
    EXPECT_EQ(p.count(w), 32u * 16u);
}

// A negative x scale reverses the winding of the corners, so the quad faces away and nothing of it
// is drawn. The quad in the test above has the same size and colour and is visible, so the sign is
// what makes the difference.
TEST_F(GraphicsPixelTest, MirroredQuadIsCulled)
{
    beginFrame();
    QuadBuffer<VERTEX_PC> batch(1);
    Vector3 c[4];
    makeQuad(c, Vector3{-1, 1, 1}, 0.0f, Vector3{100, 100, 0}, 32, 16);
    const Color white{1, 1, 1, 1};
    addQuadPC(batch.vertices, c, white.data());
    draw(batch, kVertexPC, kBlendOpaque);
    EXPECT_EQ(pixels().count(kOpaqueBlack), kWidth * kHeight);
}

TEST_F(GraphicsPixelTest, EachBlendModeOverAKnownDestination)
{
    const Color source{0.5f, 0.3f, 0.8f, 0.6f};
    beginFrame();
    // Each mode gets its own patch, 10 wide and 20 apart, with the destination laid down opaque
    // before the source goes over it. Mode 3 covers x 60 to 70 and is sampled at 65, well inside
    // the edges.
    for (uint32_t mode = 0; mode < kBlendModeCount; ++mode) {
        const float x = 20.0f * static_cast<float>(mode);
        fill(x, 0, x + 10, 10, {0.4f, 0.6f, 0.2f, 1.0f});
        fill(x, 0, x + 10, 10, source, mode);
    }
    // A patch that gets no source on top. Reading it back gives the destination as the 8-bit
    // buffer holds it, so its rounding is not counted against the blend.
    fill(0, 20, 10, 30, {0.4f, 0.6f, 0.2f, 1.0f});
    const Pixels p = pixels();
    const uint32_t dest = p.at(5, 25);  // the destination as stored
    for (uint32_t mode = 0; mode < kBlendModeCount; ++mode) {
        const uint32_t pixel = p.at(20 * mode + 5, 5);
        const float s[3] = {source.r, source.g, source.b};
        const float a = source.a;
        for (int i = 0; i < 3; ++i) {
            const float d = static_cast<float>(channel(dest, i)) / 255.0f;
            // The mode number is the index, so the rows must stay in the order of the blend
            // constants. Alpha on red gives 0.5 * 0.6 + 0.4 * 0.4 = 0.46, about 117; subtract on
            // blue gives 0.2 - 0.48, below zero, which the clamp turns into 0.
            const float results[kBlendModeCount] = {
                s[i],                              // opaque
                s[i] * a + d * (1 - a),            // alpha
                s[i] + d,                          // add
                s[i] * a + d,                      // add with alpha
                d - s[i] * a,                      // subtract with alpha
                s[i] * d,                          // multiply
                2 * s[i] * d,                      // double multiply
                s[i] * (1 - d) + d,                // screen
                s[i] * (1 - d) + d * (1 - s[i]),   // exclusion
            };
            const float expected = std::clamp(results[mode], 0.0f, 1.0f) * 255.0f;
            // The tolerance allows one step of 8-bit rounding, with a little over for the float
            // arithmetic.
            EXPECT_NEAR(static_cast<float>(channel(pixel, i)), expected, 1.01f) << "mode " << mode << " channel " << i;
        }
        // Alpha always takes the source's (ONE, ZERO).
        EXPECT_NEAR(channel(pixel, 3), 153u, 1u) << "mode " << mode;
    }
}

TEST_F(GraphicsPixelTest, DepthStatesAndTheDepthRange)
{
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // Test-only depth: the second quad at the same depth still draws.
    beginFrame();
    // A z of 10 lands at depth 0.5, which is less than the cleared 1. As nothing is written, the
    // green quad meets that same 1 and passes too.
    fill(0, 0, 20, 20, red, kBlendOpaque, 10);
    fill(10, 0, 30, 20, green, kBlendOpaque, 10);
    EXPECT_EQ(pixels().at(15, 10), rgba(0, 255, 0, 255));

    // Writing depth: it hides the second one where they overlap.
    beginFrame();
    // Now the red quad leaves 0.5 behind, and the green one at an equal 0.5 fails, so the
    // comparison is strictly less. Where green reaches past x = 20 it still meets the cleared
    // depth and shows.
    graphics().setDepthStencilState(kDepthWriteStencil);
    fill(0, 0, 20, 20, red, kBlendOpaque, 10);
    fill(10, 0, 30, 20, green, kBlendOpaque, 10);
    Pixels p = pixels();
    EXPECT_EQ(p.at(15, 10), rgba(255, 0, 0, 255));
    EXPECT_EQ(p.at(25, 10), rgba(0, 255, 0, 255));

    // z runs 0 to 20 onto depth 0 to 1: 20 meets the cleared depth and fails.
    beginFrame();
    fill(0, 0, 10, 10, red, kBlendOpaque, 20);
    // 19 maps to 0.95, just under the cleared depth, so it is drawn where 20 is not.
    fill(20, 0, 30, 10, green, kBlendOpaque, 19);
    p = pixels();
    EXPECT_EQ(p.at(5, 5), kOpaqueBlack);
    EXPECT_EQ(p.at(25, 5), rgba(0, 255, 0, 255));
}

TEST_F(GraphicsPixelTest, SamplersFilterAndAddress)
{
    const uint32_t black = rgba(0, 0, 0, 255), white = rgba(255, 255, 255, 255);
    struct Case {
        uint32_t sampler;
        float uMax;
        std::vector<uint32_t> expectedBlocks;  // four-pixel blocks along the row; empty: filtered
    };
    // With u running to 2 over 16 pixels, two texels repeated twice give four blocks of four
    // pixels. Wrap starts over, black white black white; mirror turns the second pass round, black
    // white white black.
    const Case cases[] = {
        {kSamplerPointWrap, 2.0f, {black, white, black, white}},
        {kSamplerPointMirror, 2.0f, {black, white, white, black}},
        {kSamplerLinearWrap, 1.0f, {}},
    };
    for (const Case& c : cases) {
        beginFrame();
        bindTexture(2, 1, {{black, white}});
        graphics().setSampler(c.sampler, 4);
        QuadBuffer<VERTEX_PCT> batch(1);
        Vector3 corners[4];
        makeQuad(corners, unitScale, 0.0f, Vector3{0, 0, 0}, 16, 4);
        // Three values per corner, u, v and slice, for top left, top right, bottom left and bottom
        // right. The order has to match the corners from makeQuad().
        const float tex[12] = {0, 0, 0, c.uMax, 0, 0, 0, 1, 0, c.uMax, 1, 0};
        const Color tint{1, 1, 1, 1};
        addQuadPCTTextured(batch.vertices, corners, tint.data(), tex);
        draw(batch, kVertexPCT, kBlendOpaque);
        const Pixels p = pixels();
        if (c.expectedBlocks.empty()) {
            uint32_t between = 0;
            for (uint32_t x = 0; x < 16; ++x) {
                const uint32_t r = channel(p.at(x, 1), 0);
                // The texels are black and white, so red alone tells the grey level. Values near
                // either end are left out, and what remains can come only from blending the two.
                between += r > 20 && r < 235 ? 1 : 0;
            }
            EXPECT_GE(between, 4u) << "linear filtering blends neighbouring texels";
            continue;
        }
        for (uint32_t block = 0; block < 4; ++block) {
            EXPECT_EQ(p.count(c.expectedBlocks[block], 4 * block, 0, 4 * block + 4, 4), 16u)
                << "sampler " << c.sampler << " block " << block;
        }
    }
}

// The slice travels with the vertices, so one draw with one bound texture shows three different
// images. The exact counts of 100 prove that no quad picks up its neighbour's slice.
TEST_F(GraphicsPixelTest, ArraySlicesByIndex)
{
    beginFrame();
    const uint32_t red = rgba(255, 0, 0, 255), green = rgba(0, 255, 0, 255), blue = rgba(0, 0, 255, 255);
    bindTexture(1, 1, {{red}, {green}, {blue}});
    QuadBuffer<VERTEX_PCTM> batch(3);
    for (int slice = 0; slice < 3; ++slice) {
        Vector3 corners[4];
        makeQuad(corners, unitScale, 0.0f, Vector3{10.0f * slice, 0, 0}, 10, 10);
        float tex[12];
        const float rect[4] = {0, 0, 1, 1};
        makeTextureCoordinates(tex, rect, 1, 1, static_cast<float>(slice));
        const Color tint{1, 1, 1, 1};
        addQuadPCTMTextured(batch.vertices, corners, tint.data(), tex);
    }
    draw(batch, kVertexPCTM, kBlendAlpha);
    const Pixels p = pixels();
    EXPECT_EQ(p.count(red, 0, 0, 10, 10), 100u);
    EXPECT_EQ(p.count(green, 10, 0, 20, 10), 100u);
    EXPECT_EQ(p.count(blue, 20, 0, 30, 10), 100u);
}

// On the left, red pulled halfway to white is (1, 0.5, 0.5), stored as about 255, 128, 128. On the
// right, a full flash makes the colour white but leaves the texel's alpha at 0, so alpha blending
// keeps the green destination.
TEST_F(GraphicsPixelTest, MaskPullsTowardItsColourButKeepsTheTexelsAlpha)
{
    beginFrame();
    fill(0, 0, 40, 10, {0, 1, 0, 1});  // a green destination
    bindTexture(2, 1, {{rgba(255, 0, 0, 255), rgba(0, 0, 0, 0)}});
    QuadBuffer<VERTEX_PCTM> batch(2);
    const Color tint{1, 1, 1, 1};
    const float halfFlash[4] = {1, 1, 1, 0.5f};
    const float fullFlash[4] = {1, 1, 1, 1};
    // Both rectangles are in texels of the 2 x 1 texture, left, top, right, bottom: 0 to 1 is the
    // left half and 1 to 2 the right half.
    const float redTexel[4] = {0, 0, 1, 1};          // left texel
    const float transparentTexel[4] = {1, 0, 2, 1};  // right texel
    Vector3 corners[4];
    float tex[12];
    makeQuad(corners, unitScale, 0.0f, Vector3{0, 0, 0}, 10, 10);
    makeTextureCoordinates(tex, redTexel, 2, 1, 0);
    addQuadPCTMMasked(batch.vertices, corners, tint.data(), tex, halfFlash);
    makeQuad(corners, unitScale, 0.0f, Vector3{20, 0, 0}, 10, 10);
    makeTextureCoordinates(tex, transparentTexel, 2, 1, 0);
    addQuadPCTMMasked(batch.vertices, corners, tint.data(), tex, fullFlash);
    draw(batch, kVertexPCTM, kBlendAlpha);
    const Pixels p = pixels();
    const uint32_t flashed = p.at(5, 5);
    EXPECT_NEAR(channel(flashed, 0), 255u, 1u);
    EXPECT_NEAR(channel(flashed, 1), 128u, 1u);
    EXPECT_NEAR(channel(flashed, 2), 128u, 1u);
    // The colour is left alone; alpha, as in every mode, is the source's.
    EXPECT_EQ(p.count(rgba(0, 255, 0, 0), 20, 0, 30, 10), 100u) << std::hex << p.at(25, 5);
}

// Draws without the draw() helper, which would use the whole batch and the batch's own shader. The
// position and colour shader has to find its inputs in vertices that also carry texture
// coordinates.
TEST_F(GraphicsPixelTest, PositionShaderOverTheWiderBatchFromIndexSix)
{
    beginFrame();
    QuadBuffer<VERTEX_PCT> batch(2);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Vector3 corners[4];
    makeQuad(corners, unitScale, 0.0f, Vector3{0, 0, 0}, 10, 10);
    addQuadPCT(batch.vertices, corners, red.data());
    makeQuad(corners, unitScale, 0.0f, Vector3{20, 0, 0}, 10, 10);
    addQuadPCT(batch.vertices, corners, blue.data());
    ASSERT_EQ(batch.upload(), host::S_OK);
    graphics().setShader(kVertexPC);
    graphics().setBlendState(kBlendOpaque);
    // The vertex is three floats of position, four of colour and three of texture, 10 * 4 = 40
    // bytes. The stride must be the batch's and not the narrower one that the shader's own vertex
    // would have.
    batch.bind();  // stride 40
    // Six indices make a quad, so starting at index 6 skips the red one and draws the blue one.
    // The red count of zero below confirms the skip.
    graphics().drawIndexed(6, 6, 0);
    const Pixels p = pixels();
    EXPECT_EQ(p.count(rgba(0, 0, 255, 255), 20, 0, 30, 10), 100u);
    EXPECT_EQ(p.count(rgba(255, 0, 0, 255)), 0u);
}

} // namespace
