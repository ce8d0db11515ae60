// Pixel tests of the GL backend on a hidden window: what the state tracking
// and the lazy application at draw time put into the back buffer.
#include "host/gpu/GpuBackend.h"
#include "host/gpu/gl/GlBackend.h"
#include "host/gpu/gl/GlDevice.h"
#include "host/gpu/gl/GlDeviceContext.h"
#include "host/math/Matrix4x4.h"

#include "support/SdlTestWindow.h"
#include "support/SourceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>

using namespace host;

namespace {

// The target is deliberately small and not square: 64 x 48 makes 3072 pixels, and swapped sides
// show up in the counts. The large-draw test paints three layers, 9216 quads, and asserts that
// this lies between two and three draw parts, so a new size must keep that true.
constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 48;

// 28 bytes without padding: the position at byte 0 and the colour at byte 12. The field order must
// match kLayoutPC, and sizeof of this struct is the stride given to the draws.
struct VertexPC {
    float x, y, z;
    float r, g, b, a;
};

// 40 bytes, of which the first 28 are laid out like VertexPC. The wider-buffer test depends on
// that shared start, so new fields belong at the end.
struct VertexPCT {
    float x, y, z;
    float r, g, b, a;
    float u, v, slice;
};

struct Color {
    float r, g, b, a;
};

// Corners top-left, top-right, bottom-left, bottom-right: clockwise on screen.
std::array<VertexPC, 4> quadPC(float x0, float y0, float x1, float y1, Color c, float z = 0.0f)
{
    return {{{x0, y0, z, c.r, c.g, c.b, c.a},
             {x1, y0, z, c.r, c.g, c.b, c.a},
             {x0, y1, z, c.r, c.g, c.b, c.a},
             {x1, y1, z, c.r, c.g, c.b, c.a}}};
}

// Same corner order as quadPC, with v = 0 at the top edge. All four corners carry the same slice,
// so interpolation across the quad cannot drift into a neighbouring slice.
std::array<VertexPCT, 4> quadPCT(float x0, float y0, float x1, float y1, Color c, float slice)
{
    return {{{x0, y0, 0, c.r, c.g, c.b, c.a, 0, 0, slice},
             {x1, y0, 0, c.r, c.g, c.b, c.a, 1, 0, slice},
             {x0, y1, 0, c.r, c.g, c.b, c.a, 0, 1, slice},
             {x1, y1, 0, c.r, c.g, c.b, c.a, 1, 1, slice}}};
}

// APPEND_ALIGNED_ELEMENT places an element right after the one before it, so the colour lands at
// byte 12 here, and the texture coordinate of the second table at byte 28.
const InputElementDesc kLayoutPC[] = {
    {"POSITION", 0, Format::R32G32B32_FLOAT, 0, 0},
    {"COLOR", 0, Format::R32G32B32A32_FLOAT, 0, APPEND_ALIGNED_ELEMENT},
};
const InputElementDesc kLayoutPCT[] = {
    {"POSITION", 0, Format::R32G32B32_FLOAT, 0, 0},
    {"COLOR", 0, Format::R32G32B32A32_FLOAT, 0, APPEND_ALIGNED_ELEMENT},
    {"TEXCOORD", 0, Format::R32G32B32_FLOAT, 0, APPEND_ALIGNED_ELEMENT},
};

class GlBackendTest : public ::testing::Test {
protected:
    // The order matters: the swap chain needs the window's handle, and the pipeline needs the
    // device. A skip or a failed assertion leaves SetUp early; the test body is then not run, but
    // TearDown still is, so releaseDevice has to cope with members that were never filled.
    void SetUp() override
    {
        window_ = std::make_unique<SdlTestWindow>(kWidth, kHeight);
        if (!window_->ok()) GTEST_SKIP() << window_->why();
        ASSERT_EQ(createDevice(DriverType::Warp), S_OK) << backend_.lastError();
        ASSERT_EQ(buildPipeline(), S_OK);
    }

    void TearDown() override { releaseDevice(); }

    SwapChainDesc swapChainDesc() const
    {
        SwapChainDesc desc;
        desc.bufferDesc.width = kWidth;
        desc.bufferDesc.height = kHeight;
        desc.bufferDesc.format = Format::R8G8B8A8_UNORM;
        desc.bufferUsage = USAGE_RENDER_TARGET_OUTPUT | USAGE_SHADER_INPUT;
        desc.outputWindow = window_->nativeHandle();
        return desc;
    }

    // The outputs start as null and are adopted before the result is looked at. A call that fails
    // without filling them therefore leaves the three members empty, which
    // DriverTypesOnThisRenderer checks. Earlier objects held by the members are replaced in any
    // case.
    HResult createDevice(DriverType type)
    {
        const SwapChainDesc desc = swapChainDesc();
        SwapChain* swapChain = nullptr;
        Device* device = nullptr;
        DeviceContext* context = nullptr;
        const HResult hr = backend_.createDeviceAndSwapChain(nullptr, type, 0, nullptr, 0, &desc, &swapChain,
                                                             &device, &level_, &context);
        swapChain_ = Ref<SwapChain>::adopt(swapChain);
        device_ = Ref<Device>::adopt(device);
        context_ = Ref<DeviceContext>::adopt(context);
        return hr;
    }

    // clearState comes first so that the context lets go of what is bound before the fixture drops
    // its own references, and the device goes last. It may run twice, since TearDown follows tests
    // that call it themselves. Buffers a test holds in its own Ref are not touched and outlive the
    // device.
    void releaseDevice()
    {
        if (context_) context_->clearState();
        for (auto& b : constants_) b.reset();
        vsPC_.reset(), vsPCT_.reset(), psPC_.reset(), psPCT_.reset(), layoutPC_.reset(), layoutPCT_.reset();
        rtv_.reset(), dsv_.reset(), swapChain_.reset(), context_.reset(), device_.reset();
    }

    // Takes over the reference a create call hands out, without adding one, and lets T be deduced.
    // The pointer may be null, because some callers adopt before they check the result.
    template <typename T>
    static Ref<T> adopt(T* object)
    {
        return Ref<T>::adopt(object);
    }

    // Makes what all the tests share: the views of the back buffer and the depth buffer, the
    // constant buffers and the shaders. It needs a fresh device and swap chain, and runs again
    // after a test has replaced them. The first failing result is returned at once; a failed
    // shader or layout becomes E_FAIL.
    HResult buildPipeline()
    {
        Texture2D* backBuffer = nullptr;
        HResult hr = swapChain_->getBuffer(0, &backBuffer);
        if (failed(hr)) return hr;
        RenderTargetView* rtv = nullptr;
        hr = device_->createRenderTargetView(backBuffer, nullptr, &rtv);
        // Drops only the reference from getBuffer. The view still holds the back buffer, which is
        // why the resize test must reset rtv_ before a resize is accepted.
        backBuffer->release();
        rtv_ = adopt(rtv);
        if (failed(hr)) return hr;

        Texture2DDesc depth;
        depth.width = kWidth;
        depth.height = kHeight;
        depth.format = Format::D24_UNORM_S8_UINT;
        depth.bindFlags = BIND_DEPTH_STENCIL;
        Texture2D* depthTexture = nullptr;
        hr = device_->createTexture2D(&depth, nullptr, &depthTexture);
        if (failed(hr)) return hr;
        DepthStencilView* dsv = nullptr;
        hr = device_->createDepthStencilView(depthTexture, nullptr, &dsv);
        depthTexture->release();
        dsv_ = adopt(dsv);
        if (failed(hr)) return hr;

        // The projection maps x 0..64 to -1..1 and y 0..48 to 1..-1, so the tests give vertices in
        // pixels with y running down. A z of 0 becomes depth 0, in front of the 1.0 that
        // beginFrame clears to. The identity matrices are their own transposes.
        const Matrix4x4 matrices[3] = {
            matrixTranspose(matrixOrthographicOffCenterLH(0, kWidth, kHeight, 0, 0, 20.0f)),
            matrixIdentity(),
            matrixIdentity(),
        };
        for (int i = 0; i < 3; ++i) {
            // 64 bytes hold one matrix of sixteen 4-byte floats. The contents come from the
            // initial data and are not written again by these tests.
            BufferDesc desc{64, Usage::Dynamic, BIND_CONSTANT_BUFFER, CPU_ACCESS_WRITE};
            SubresourceData data{&matrices[i]};
            Buffer* buffer = nullptr;
            hr = device_->createBuffer(&desc, &data, &buffer);
            constants_[i] = adopt(buffer);
            if (failed(hr)) return hr;
        }

        vsPC_ = vertexShader("vsMainPC.cso", layoutPC_, kLayoutPC, 2);
        vsPCT_ = vertexShader("vsMainPCT.cso", layoutPCT_, kLayoutPCT, 3);
        psPC_ = pixelShader("psMainPC.cso");
        psPCT_ = pixelShader("psMainPCT.cso");
        return vsPC_ && vsPCT_ && psPC_ && psPCT_ && layoutPC_ && layoutPCT_ ? S_OK : E_FAIL;
    }

    // The layout is created from the same bytes as the shader, since they carry the input
    // signature that the elements are matched against. Failures are reported with EXPECT because
    // ASSERT cannot be used in a function that returns a value; buildPipeline then finds the empty
    // Ref.
    Ref<VertexShader> vertexShader(const char* file, Ref<InputLayout>& layout, const InputElementDesc* elements,
                                   uint32_t count)
    {
        const std::vector<uint8_t> bytes = readSourceFile(std::string("data/game/shader/") + file);
        VertexShader* shader = nullptr;
        EXPECT_EQ(device_->createVertexShader(bytes.data(), bytes.size(), &shader), S_OK)
            << file << ": " << static_cast<GlDevice*>(device_.get())->lastShaderLog();
        InputLayout* created = nullptr;
        EXPECT_EQ(device_->createInputLayout(elements, count, bytes.data(), bytes.size(), &created), S_OK);
        layout = adopt(created);
        return adopt(shader);
    }

    Ref<PixelShader> pixelShader(const char* file)
    {
        const std::vector<uint8_t> bytes = readSourceFile(std::string("data/game/shader/") + file);
        PixelShader* shader = nullptr;
        EXPECT_EQ(device_->createPixelShader(bytes.data(), bytes.size(), &shader), S_OK)
            << file << ": " << static_cast<GlDevice*>(device_.get())->lastShaderLog();
        return adopt(shader);
    }

    // Creates the buffer without data and fills it through a discarding map, so the vertices take
    // the dynamic path, where the upload happens at the draw. A test that needs the data in GL
    // beforehand must create a buffer with Usage::Default instead.
    Ref<Buffer> vertexBuffer(const void* data, size_t bytes)
    {
        BufferDesc desc{static_cast<uint32_t>(bytes), Usage::Dynamic, BIND_VERTEX_BUFFER, CPU_ACCESS_WRITE};
        Buffer* buffer = nullptr;
        EXPECT_EQ(device_->createBuffer(&desc, nullptr, &buffer), S_OK);
        MappedSubresource mapped;
        EXPECT_EQ(context_->map(buffer, 0, MapType::WriteDiscard, 0, &mapped), S_OK);
        std::memcpy(mapped.data, data, bytes);
        context_->unmap(buffer, 0);
        return adopt(buffer);
    }

    // Splits each quad into top-left, top-right, bottom-left and top-right, bottom-right,
    // bottom-left, both clockwise in the corner order of quadPC. Quad 1 gets 4, 5, 6, 5, 7, 6. The
    // indices are 32-bit and not dynamic; AnyIndexBufferReachesTheVerticesItNames covers the other
    // kinds.
    Ref<Buffer> quadIndices(uint32_t quads)
    {
        std::vector<uint32_t> indices;
        for (uint32_t k = 0; k < quads; ++k) {
            for (uint32_t i : {0u, 1u, 2u, 1u, 3u, 2u}) indices.push_back(4 * k + i);
        }
        BufferDesc desc{static_cast<uint32_t>(indices.size() * 4), Usage::Default, BIND_INDEX_BUFFER};
        SubresourceData data{indices.data()};
        Buffer* buffer = nullptr;
        EXPECT_EQ(device_->createBuffer(&desc, &data, &buffer), S_OK);
        return adopt(buffer);
    }

    // An immutable texture array; its view is returned with one reference.
    Ref<ShaderResourceView> textureView(Format format, uint32_t width, uint32_t height,
                                        const std::vector<SubresourceData>& slices)
    {
        Texture2DDesc desc;
        desc.width = width;
        desc.height = height;
        // The array size follows from the slices passed in, so the initial data has one entry for
        // each slice, each with its own row pitch.
        desc.arraySize = static_cast<uint32_t>(slices.size());
        desc.format = format;
        desc.usage = Usage::Immutable;
        desc.bindFlags = BIND_SHADER_RESOURCE;
        Texture2D* texture = nullptr;
        EXPECT_EQ(device_->createTexture2D(&desc, slices.data(), &texture), S_OK);
        ShaderResourceView* view = nullptr;
        EXPECT_EQ(device_->createShaderResourceView(texture, nullptr, &view), S_OK);
        safeRelease(texture);
        return adopt(view);
    }

    // Back buffer cleared, targets, viewport and matrices bound, default states.
    void beginFrame(Color clear = {0, 0, 0, 1})
    {
        const float color[4] = {clear.r, clear.g, clear.b, clear.a};
        context_->clearRenderTargetView(rtv_.get(), color);
        context_->clearDepthStencilView(dsv_.get(), CLEAR_DEPTH | CLEAR_STENCIL, 1.0f, 0);
        // The clears above name their views directly and need nothing bound. This call drops all
        // bindings and states of the frame before, which is why the targets are bound after it,
        // and why callers set shaders, textures and states only after beginFrame.
        context_->clearState();
        RenderTargetView* targets[] = {rtv_.get()};
        context_->omSetRenderTargets(1, targets, dsv_.get());
        const Viewport viewport{0, 0, kWidth, kHeight, 0, 1};
        context_->rsSetViewports(1, &viewport);
        context_->iaSetPrimitiveTopology(PrimitiveTopology::TriangleList);
        Buffer* constants[] = {constants_[0].get(), constants_[1].get(), constants_[2].get()};
        context_->setConstantBuffers(ShaderStage::Vertex, 0, 3, constants);
    }

    // Layout and shaders are switched together, because the layout was created against this vertex
    // shader. It must follow beginFrame, which unbinds all three.
    void usePC()
    {
        context_->iaSetInputLayout(layoutPC_.get());
        context_->vsSetShader(vsPC_.get());
        context_->psSetShader(psPC_.get());
    }

    void usePCT()
    {
        context_->iaSetInputLayout(layoutPCT_.get());
        context_->vsSetShader(vsPCT_.get());
        context_->psSetShader(psPCT_.get());
    }

    // Binds the buffers and draws every quad in them.
    void draw(Buffer* vertices, uint32_t stride, uint32_t quads, uint32_t offset = 0)
    {
        // The index buffer is made for this one call and its Ref ends with it, so code that draws
        // by hand afterwards has to bind indices of its own.
        Ref<Buffer> indices = quadIndices(quads);
        context_->iaSetVertexBuffers(0, 1, &vertices, &stride, &offset);
        context_->iaSetIndexBuffer(indices.get(), Format::R32_UINT, 0);
        context_->drawIndexed(quads * 6, 0, 0);
    }

    void drawPC(const std::array<VertexPC, 4>& quad)
    {
        Ref<Buffer> vertices = vertexBuffer(quad.data(), sizeof(quad));
        draw(vertices.get(), sizeof(VertexPC), 1);
    }

    // Reads the back buffer as it stands and does not end the frame: several tests read, draw more
    // on top and read again without a new beginFrame.
    Pixels pixels() { return readPixels(*swapChain_.get()); }

    // Members are destroyed in reverse order, so the window, declared first, goes after the
    // backend and everything created on it.
    std::unique_ptr<SdlTestWindow> window_;
    GlBackend backend_;
    // Starts at a level other than the expected one, so that the 11.0 seen in
    // DriverTypesOnThisRenderer can only have come from createDevice.
    FeatureLevel level_ = FeatureLevel::Level_10_1;
    Ref<SwapChain> swapChain_;
    Ref<Device> device_;
    Ref<DeviceContext> context_;
    Ref<RenderTargetView> rtv_;
    Ref<DepthStencilView> dsv_;
    Ref<Buffer> constants_[3];
    Ref<VertexShader> vsPC_, vsPCT_;
    Ref<PixelShader> psPC_, psPCT_;
    Ref<InputLayout> layoutPC_, layoutPCT_;
};

constexpr uint32_t kRed = rgba(255, 0, 0, 255);
constexpr uint32_t kGreen = rgba(0, 255, 0, 255);
constexpr uint32_t kBlue = rgba(0, 0, 255, 255);

// The green band covers rows 0 to 7 of a red target. An image read bottom-up would have it in rows
// 40 to 47, and both corner checks in the top rows would fail.
TEST_F(GlBackendTest, ClearFillsTheTargetAndReadBackRunsTopDown)
{
    beginFrame({1, 0, 0, 1});
    usePC();
    drawPC(quadPC(0, 0, kWidth, 8, {0, 1, 0, 1}));  // the top eight rows
    const Pixels p = pixels();
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);
    EXPECT_EQ(p.at(0, 0), kGreen);
    EXPECT_EQ(p.at(kWidth - 1, 7), kGreen);
    EXPECT_EQ(p.at(0, 8), kRed);
    EXPECT_EQ(p.at(kWidth - 1, kHeight - 1), kRed);
}

// Pixels are covered by their centres: edges at x = 10 and x = 30 take in 10.5 to 29.5, which is
// 20 columns, and likewise 15 rows. The first count shows that the rectangle is full, the second
// that nothing spilled outside it.
TEST_F(GlBackendTest, QuadOnWholePixelsCoversExactlyItsRectangle)
{
    beginFrame();
    usePC();
    drawPC(quadPC(10, 5, 30, 20, {0, 0, 1, 1}));
    const Pixels p = pixels();
    EXPECT_EQ(p.count(kBlue, 10, 5, 30, 20), 20u * 15u);
    EXPECT_EQ(p.count(kBlue), 20u * 15u);
}

TEST_F(GlBackendTest, MirroredQuadIsCulledUnlessCullingIsOff)
{
    auto mirrored = quadPC(10, 10, 20, 20, {0, 1, 0, 1});
    std::swap(mirrored[0], mirrored[1]);  // corners now run counter-clockwise
    std::swap(mirrored[2], mirrored[3]);

    beginFrame();
    usePC();
    drawPC(mirrored);
    EXPECT_EQ(pixels().count(kGreen), 0u);

    RasterizerDesc desc;
    desc.cullMode = CullMode::None;
    RasterizerState* noCull = nullptr;
    ASSERT_EQ(device_->createRasterizerState(&desc, &noCull), S_OK);
    context_->rsSetState(noCull);
    noCull->release();  // the context keeps it while bound
    // No new beginFrame is needed: the culled quad left neither colour nor depth behind, so the
    // same quad at the same depth can now pass. It covers 10 x 10 pixels.
    drawPC(mirrored);
    EXPECT_EQ(pixels().count(kGreen), 100u);
}

TEST_F(GlBackendTest, PositionShaderReadsAWiderBufferWithTheBoundStride)
{
    // Two quads of 40-byte records; the 28-byte layout reads each record's
    // start and skips the texture coordinates.
    std::array<VertexPCT, 8> records{};
    const auto first = quadPCT(0, 0, 8, 8, {1, 0, 0, 1}, 0);
    const auto second = quadPCT(16, 16, 24, 24, {0, 0, 1, 1}, 0);
    std::copy(first.begin(), first.end(), records.begin());
    std::copy(second.begin(), second.end(), records.begin() + 4);
    Ref<Buffer> vertices = vertexBuffer(records.data(), sizeof(records));
    Ref<Buffer> indices = quadIndices(2);

    beginFrame();
    usePC();
    Buffer* buffer = vertices.get();
    const uint32_t stride = sizeof(VertexPCT), offset = 0;
    context_->iaSetVertexBuffers(0, 1, &buffer, &stride, &offset);
    context_->iaSetIndexBuffer(indices.get(), Format::R32_UINT, 0);
    // Starting at index 6 reads 4, 5, 6, 5, 7, 6, the second group of four records. With a stride
    // of 28 instead of 40, these vertices would be fetched from the middle of other records and
    // the blue square would be missing.
    context_->drawIndexed(6, 6, 0);  // the second quad only
    const Pixels p = pixels();
    EXPECT_EQ(p.count(kBlue, 16, 16, 24, 24), 64u);
    EXPECT_EQ(p.count(kRed), 0u);

    // A byte offset of one record shifts every vertex by one.
    beginFrame();
    usePC();
    const uint32_t oneRecord = sizeof(VertexPCT);
    context_->iaSetVertexBuffers(0, 1, &buffer, &stride, &oneRecord);
    context_->iaSetIndexBuffer(indices.get(), Format::R32_UINT, 0);
    context_->drawIndexed(6, 0, 3);  // base vertex 3 plus one record: vertices 4-7
    EXPECT_EQ(pixels().count(kBlue, 16, 16, 24, 24), 64u);
}

TEST_F(GlBackendTest, NullShaderResourceSamplesTransparentBlack)
{
    // beginFrame has left the texture slots unbound, and this test binds none. The green
    // background differs from both transparent and opaque black, so an undrawn quad cannot pass as
    // a sampled one.
    beginFrame({0, 1, 0, 1});
    usePCT();
    const auto quad = quadPCT(0, 0, 16, 16, {1, 1, 1, 1}, 0);
    Ref<Buffer> vertices = vertexBuffer(quad.data(), sizeof(quad));
    draw(vertices.get(), sizeof(VertexPCT), 1);
    // Opaque blending writes the sample itself: (0, 0, 0, 0), not opaque black.
    EXPECT_EQ(pixels().at(4, 4), rgba(0, 0, 0, 0));
    EXPECT_EQ(pixels().at(20, 20), kGreen);
}

// One texel as its bytes lie in memory, and the red, green, blue and alpha values from 0 to 255
// that the back buffer should then hold. Colour channels a format lacks are expected as 0, a
// missing alpha as 255.
struct FormatCase {
    const char* name;
    Format format;
    std::vector<uint8_t> texel;
    std::array<uint32_t, 4> expected;
};

// The test library finds this overload through the struct's namespace and uses it in its messages;
// without it, the case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class GlTextureFormatTest : public GlBackendTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(GlTextureFormatTest, OneTexelSamplesAsStored)
{
    const FormatCase& c = GetParam();
    Ref<ShaderResourceView> view =
        textureView(c.format, 1, 1, {{c.texel.data(), static_cast<uint32_t>(c.texel.size())}});
    ASSERT_TRUE(view);
    beginFrame();
    usePCT();
    ShaderResourceView* views[] = {view.get()};
    context_->setShaderResources(ShaderStage::Pixel, 0, 1, views);
    // The vertex colour is white, so multiplying it with the sample leaves the sample unchanged.
    const auto quad = quadPCT(0, 0, 4, 4, {1, 1, 1, 1}, 0);
    Ref<Buffer> vertices = vertexBuffer(quad.data(), sizeof(quad));
    draw(vertices.get(), sizeof(VertexPCT), 1);
    const uint32_t pixel = pixels().at(1, 1);
    for (int i = 0; i < 4; ++i) {
        // One step of tolerance is needed because some values fall between two: 0.5 x 255 is
        // 127.5, which may be stored as 127 or 128.
        EXPECT_NEAR(channel(pixel, i), c.expected[static_cast<size_t>(i)], 1u) << c.name << " channel " << i;
    }
}

// Copies the bit patterns in the machine's byte order, which is how a float texture is given its
// data.
std::vector<uint8_t> floats(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// Multi-byte texels are written low byte first. For "b5g6r5 red" the bytes 0x00, 0xF8 make 0xF800,
// with only the five high bits set, where this format keeps red. The "bgrx8" case stores 0 in its
// unused byte and still expects alpha 255.
INSTANTIATE_TEST_SUITE_P(
    Formats, GlTextureFormatTest,
    ::testing::Values(
        FormatCase{"rgba8", Format::R8G8B8A8_UNORM, {10, 20, 30, 40}, {10, 20, 30, 40}},
        FormatCase{"bgra8", Format::B8G8R8A8_UNORM, {30, 20, 10, 40}, {10, 20, 30, 40}},
        FormatCase{"bgrx8", Format::B8G8R8X8_UNORM, {30, 20, 10, 0}, {10, 20, 30, 255}},
        // sRGB 128 is linear 0.2159.
        FormatCase{"rgba8 srgb", Format::R8G8B8A8_UNORM_SRGB, {128, 128, 128, 128}, {55, 55, 55, 128}},
        FormatCase{"bgra8 srgb", Format::B8G8R8A8_UNORM_SRGB, {255, 128, 0, 255}, {0, 55, 255, 255}},
        FormatCase{"rgba16", Format::R16G16B16A16_UNORM, {0xFF, 0xFF, 0x80, 0x80, 0, 0, 0xFF, 0xFF},
                   {255, 128, 0, 255}},
        FormatCase{"r8", Format::R8_UNORM, {200}, {200, 0, 0, 255}},
        FormatCase{"a8", Format::A8_UNORM, {200}, {0, 0, 0, 200}},
        FormatCase{"r16", Format::R16_UNORM, {0xFF, 0xFF}, {255, 0, 0, 255}},
        FormatCase{"b5g6r5 red", Format::B5G6R5_UNORM, {0x00, 0xF8}, {255, 0, 0, 255}},
        FormatCase{"b5g5r5a1 blue", Format::B5G5R5A1_UNORM, {0x1F, 0x80}, {0, 0, 255, 255}},
        FormatCase{"rgba32f", Format::R32G32B32A32_FLOAT, floats({0.5f, 1.0f, 0.0f, 1.0f}), {128, 255, 0, 255}}),
    [](const ::testing::TestParamInfo<FormatCase>& param) {
        // Test names may hold only letters, digits and underscores, so "b5g6r5 red" becomes
        // "b5g6r5_red". Names must stay distinct after this change. The cast is needed because
        // isalnum is undefined for negative char values.
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(GlBackendTest, ArraySliceIsChosenByTheThirdCoordinate)
{
    // Three 2x2 slices of one colour each; the second has a row pitch with
    // padding bytes that must be skipped.
    const uint8_t red[16] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    // Each row is two texels of 4 bytes plus two bytes of padding, hence the pitch of 10 below. If
    // rows were read 8 bytes apart, the second would begin with the two 9s and the square would
    // not be pure green.
    const uint8_t green[20] = {0, 255, 0, 255, 0, 255, 0, 255, 9, 9, 0, 255, 0, 255, 0, 255, 0, 255, 9, 9};
    const uint8_t blue[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Ref<ShaderResourceView> view = textureView(Format::R8G8B8A8_UNORM, 2, 2, {{red, 8}, {green, 10}, {blue, 8}});
    ASSERT_TRUE(view);
    beginFrame();
    usePCT();
    ShaderResourceView* views[] = {view.get()};
    context_->setShaderResources(ShaderStage::Pixel, 0, 1, views);
    std::array<VertexPCT, 12> quads{};
    for (int s = 0; s < 3; ++s) {
        // Slice s is drawn at x = 8s to 8s + 8, so the squares lie side by side and a wrong slice
        // shows as a wrong colour in a known place.
        const auto q = quadPCT(8.0f * s, 0, 8.0f * s + 8, 8, {1, 1, 1, 1}, static_cast<float>(s));
        std::copy(q.begin(), q.end(), quads.begin() + 4 * s);
    }
    Ref<Buffer> vertices = vertexBuffer(quads.data(), sizeof(quads));
    draw(vertices.get(), sizeof(VertexPCT), 3);
    const Pixels p = pixels();
    EXPECT_EQ(p.count(kRed, 0, 0, 8, 8), 64u);
    EXPECT_EQ(p.count(kGreen, 8, 0, 16, 8), 64u);
    EXPECT_EQ(p.count(kBlue, 16, 0, 24, 8), 64u);
}

TEST_F(GlBackendTest, DrawingAfterPresentStillReachesTheBackBuffer)
{
    beginFrame();
    ASSERT_EQ(swapChain_->present(0, 0), S_OK);
    // The targets, viewport and matrices were bound before present and are not set again, so the
    // draw shows that present leaves the tracked state in force for what follows.
    usePC();
    drawPC(quadPC(0, 0, 4, 4, {1, 0, 0, 1}));
    EXPECT_EQ(pixels().count(kRed), 16u);
}

TEST_F(GlBackendTest, ResizeNeedsTheOldViewsReleasedAndGivesTheNewSize)
{
    // rtv_ still refers to the back buffer at this point, so the resize is refused. The same call
    // succeeds once the view is gone.
    EXPECT_EQ(swapChain_->resizeBuffers(1, 32, 16, Format::R8G8B8A8_UNORM, 0), DXGI_ERROR_INVALID_CALL);
    rtv_.reset();
    ASSERT_EQ(swapChain_->resizeBuffers(1, 32, 16, Format::R8G8B8A8_UNORM, 0), S_OK);
    Texture2D* backBuffer = nullptr;
    ASSERT_EQ(swapChain_->getBuffer(0, &backBuffer), S_OK);
    EXPECT_EQ(backBuffer->desc().width, 32u);
    RenderTargetView* rtv = nullptr;
    ASSERT_EQ(device_->createRenderTargetView(backBuffer, nullptr, &rtv), S_OK);
    backBuffer->release();
    rtv_ = adopt(rtv);
    const float red[4] = {1, 0, 0, 1};
    // A clear is enough to fill the new buffer and depends on neither the viewport, the matrices
    // nor the depth buffer, all of which still have the old size.
    context_->clearRenderTargetView(rtv_.get(), red);
    const Pixels p = pixels();
    EXPECT_EQ(p.width, 32u);
    EXPECT_EQ(p.height, 16u);
    EXPECT_EQ(p.count(kRed), 32u * 16u);
}

TEST_F(GlBackendTest, FullScreenCoversTheDesktopAndPresentStretchesOntoIt)
{
    ASSERT_EQ(swapChain_->setFullscreenState(true, nullptr), S_OK);
    bool fullscreen = false;
    ASSERT_EQ(swapChain_->getFullscreenState(&fullscreen, nullptr), S_OK);
    EXPECT_TRUE(fullscreen);
    beginFrame({0, 0, 1, 1});
    EXPECT_EQ(swapChain_->present(1, 0), S_OK);
    // The back buffer keeps its own size; only the blit is scaled.
    const Pixels p = pixels();
    EXPECT_EQ(p.width, kWidth);
    EXPECT_EQ(p.count(kBlue), kWidth * kHeight);
    ASSERT_EQ(swapChain_->setFullscreenState(false, nullptr), S_OK);
    ASSERT_EQ(swapChain_->getFullscreenState(&fullscreen, nullptr), S_OK);
    EXPECT_FALSE(fullscreen);
}

TEST_F(GlBackendTest, ObjectsOfAReleasedDeviceAreSkippedNotDeletedThroughTheNewOne)
{
    const auto quad = quadPC(0, 0, 8, 8, {1, 0, 0, 1});
    // Held in a local Ref, so releaseDevice does not free it and it outlives the device it was
    // made on.
    Ref<Buffer> stale = vertexBuffer(quad.data(), sizeof(quad));
    releaseDevice();
    ASSERT_EQ(createDevice(DriverType::Warp), S_OK);
    ASSERT_EQ(buildPipeline(), S_OK);

    // The new device may hand out the stale buffer's GL name again.
    const auto other = quadPC(8, 8, 16, 16, {0, 1, 0, 1});
    Ref<Buffer> fresh = vertexBuffer(other.data(), sizeof(other));
    MappedSubresource mapped;
    // The map is refused because the buffer's own device is gone, and the null pointer shows that
    // no memory was handed out for it.
    EXPECT_EQ(context_->map(stale.get(), 0, MapType::WriteDiscard, 0, &mapped), DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(mapped.data, nullptr);

    beginFrame();
    usePC();
    draw(stale.get(), sizeof(VertexPC), 1);
    EXPECT_EQ(pixels().count(rgba(0, 0, 0, 255)), kWidth * kHeight);  // nothing drawn

    stale.reset();  // must not delete the fresh buffer's name
    // Drawn after the stale buffer has been freed: had that deleted the GL name the two may share,
    // the 8 x 8 green square would be missing.
    draw(fresh.get(), sizeof(VertexPC), 1);
    EXPECT_EQ(pixels().count(kGreen), 64u);
}

TEST_F(GlBackendTest, DriverTypesOnThisRenderer)
{
    const std::string renderer = static_cast<GlDevice*>(device_.get())->renderer();
    EXPECT_EQ(level_, FeatureLevel::Level_11_0) << renderer;  // llvmpipe offers GL 4.5
    releaseDevice();
    // Hardware must be refused on a software renderer, and the three outputs must stay empty. On a
    // real graphics card this block is skipped, since the result there is a different one.
    if (GlBackend::isSoftwareRenderer(renderer.c_str())) {
        EXPECT_EQ(createDevice(DriverType::Hardware), DXGI_ERROR_UNSUPPORTED);
        EXPECT_FALSE(device_);
        EXPECT_FALSE(swapChain_);
        EXPECT_FALSE(context_);
    }
    ASSERT_EQ(createDevice(DriverType::Reference), S_OK) << backend_.lastError();
    EXPECT_EQ(createDevice(DriverType::Software), E_INVALIDARG);
}

// One quad of one pixel per pixel of the target, then more layers over the
// same pixels, translucent and in changing colours (blue for the layer), so
// a part of a split draw drawn twice, skipped or out of order changes the
// image.
std::vector<VertexPC> pixelQuads(uint32_t count)
{
    std::vector<VertexPC> vertices;
    // For k = 3137, x is 3137 % 64 = 1, y is (3137 / 64) % 48 = 1 and the layer is 3137 / 3072 =
    // 1, giving blue 0.5. Red repeats every 7 quads and green every 11, so the pattern returns
    // only after 77, and a shifted part does not line up with its neighbours.
    for (uint32_t k = 0; k < count; ++k) {
        const auto x = static_cast<float>(k % kWidth);
        const auto y = static_cast<float>((k / kWidth) % kHeight);
        const Color c{static_cast<float>(k % 7) / 6.0f, static_cast<float>(k % 11) / 10.0f,
                      static_cast<float>(k / (kWidth * kHeight)) / 2.0f, 0.5f};
        const auto q = quadPC(x, y, x + 1, y + 1, c);
        vertices.insert(vertices.end(), q.begin(), q.end());
    }
    return vertices;
}

TEST_F(GlBackendTest, ALargeDrawGivesTheSameImageAsOneUnsplitDraw)
{
    // Three layers over every pixel: two whole parts and a short one.
    const uint32_t quads = 3 * kWidth * kHeight;
    // The bounds are strict on both sides, so that the split has at least two inner borders and a
    // last part that is not full. If the part size or the target size changes, these assertions
    // fail instead of the test quietly covering less.
    ASSERT_GT(quads, 2 * GlDeviceContext::DRAW_PART_INDICES / 6);
    ASSERT_LT(quads, 3 * GlDeviceContext::DRAW_PART_INDICES / 6);
    const std::vector<VertexPC> vertices = pixelQuads(quads);
    const auto bytes = static_cast<uint32_t>(vertices.size() * sizeof(VertexPC));
    // The game's quads come from a dynamic buffer, which reaches GL at the
    // draw; GL's own one-call draw needs all of them there beforehand.
    Ref<Buffer> dynamic = vertexBuffer(vertices.data(), bytes);
    BufferDesc fixedDesc{bytes, Usage::Default, BIND_VERTEX_BUFFER};
    SubresourceData fixedData{vertices.data()};
    Buffer* created = nullptr;
    ASSERT_EQ(device_->createBuffer(&fixedDesc, &fixedData, &created), S_OK);
    Ref<Buffer> fixed = adopt(created);
    Ref<Buffer> indices = quadIndices(quads);
    BlendDesc blend;
    // Each quad has alpha 0.5, so a pixel becomes half the new colour plus half the old one. That
    // makes the result depend on the order of the layers and on how often each was drawn.
    blend.renderTarget[0].blendEnable = true;
    blend.renderTarget[0].srcBlend = Blend::SrcAlpha;
    blend.renderTarget[0].destBlend = Blend::InvSrcAlpha;
    BlendState* alpha = nullptr;
    ASSERT_EQ(device_->createBlendState(&blend, &alpha), S_OK);
    Ref<BlendState> alphaState = adopt(alpha);
    // Every layer of quads is painted, as the game's layers are.
    DepthStencilDesc depth;
    // All quads lie at z = 0, so a depth test that lets only nearer pixels through would keep just
    // the first layer.
    depth.depthEnable = false;
    DepthStencilState* noDepth = nullptr;
    ASSERT_EQ(device_->createDepthStencilState(&depth, &noDepth), S_OK);
    Ref<DepthStencilState> noDepthState = adopt(noDepth);

    // quadsPerDraw 0: the backend draws the first quad, which leaves its
    // state bound, and GL draws all the rest in one call.
    const auto frame = [&](Buffer* b, uint32_t quadsPerDraw) {
        // Sets up everything afresh, since beginFrame clears all state, so that frames differ only
        // in the buffer and the way the draw is divided. With quadsPerDraw = 1000 the 9216 quads
        // take ten draws, the last of 216.
        beginFrame();
        usePC();
        context_->omSetBlendState(alphaState.get(), nullptr, 0xFFFFFFFF);
        context_->omSetDepthStencilState(noDepthState.get(), 0);
        const uint32_t stride = sizeof(VertexPC), offset = 0;
        context_->iaSetVertexBuffers(0, 1, &b, &stride, &offset);
        context_->iaSetIndexBuffer(indices.get(), Format::R32_UINT, 0);
        if (quadsPerDraw == 0) {
            // State is applied only at a draw, so this small one is what puts the program, buffers
            // and blending into GL for the direct call after it. That call skips the six indices
            // already used, 24 bytes, and draws the other 9215 quads.
            context_->drawIndexed(6, 0, 0);
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(6 * (quads - 1)), GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(uintptr_t{6 * sizeof(uint32_t)}), 0);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        // The check for 0 keeps the reference frame out of this loop, which would never advance
        // with a step of 0. The min shortens the last draw when the count does not divide evenly.
        for (uint32_t first = 0; quadsPerDraw > 0 && first < quads; first += quadsPerDraw) {
            context_->drawIndexed(6 * std::min(quadsPerDraw, quads - first), 6 * first, 0);
        }
        return pixels();
    };
    const Pixels unsplit = frame(fixed.get(), 0);
    // The last layer, of full blue, reached every pixel: blended at one half
    // over the layers before, blue ends near 0.625, and at 0.25 without it.
    uint32_t lastLayerMissing = 0;
    // Blue over the three layers goes 0, then 0.25, then 0.5 + 0.125 = 0.625. The limit 0x80,
    // about one half, therefore separates pixels with the last layer from those without it.
    for (const uint32_t pixel : unsplit.data) {
        lastLayerMissing += channel(pixel, 2) < 0x80 ? 1 : 0;
    }
    // The reference is checked before anything is compared with it; otherwise images that all lack
    // the same quads would count as equal.
    ASSERT_EQ(lastLayerMissing, 0u) << "the reference drew every quad";

    // The first two cases are cut up by the backend, one from each kind of buffer. The asserted
    // bounds put a part above 3072 quads, so draws of 1000 stay below the splitting size and test
    // division by the caller instead.
    const struct {
        const char* what;
        Buffer* buffer;
        uint32_t quadsPerDraw;
    } cases[] = {
        {"one large draw from a dynamic buffer, split by the backend", dynamic.get(), quads},
        {"one large draw from a fixed buffer, split by the backend", fixed.get(), quads},
        {"draws of 1000 quads", dynamic.get(), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Pixels image = frame(c.buffer, c.quadsPerDraw);
        ASSERT_EQ(image.data.size(), unsplit.data.size());
        uint32_t differing = 0;
        for (size_t i = 0; i < image.data.size(); ++i) {
            differing += image.data[i] != unsplit.data[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u);
    }
}

// Dynamic vertex buffers reach GL at the draws that read them. Each case is
// a sequence of writes and draws on one buffer of 64 quad slots, of which
// slots 0, 20, 40 and 60 hold quads on screen (places 0-3) and the rest
// empty quads; each case paints its places in its own colours, so nothing
// left over from an earlier case can pass for what it wrote.
TEST_F(GlBackendTest, EveryDrawSeesTheLatestWriteOfWhatItReads)
{
    constexpr uint32_t kSlots = 64;
    const Color palette[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    const uint32_t colours[4] = {kRed, kGreen, kBlue, rgba(255, 255, 255, 255)};
    struct Step {
        // Discard and NoOverwrite write the slots from first up to first + count, and Draw draws
        // the same range. Clear ignores the numbers. baseVertex counts vertices, not slots, so
        // slot 40 is 4 * 40.
        enum Kind { Discard, NoOverwrite, Draw, Clear } kind;
        uint32_t first = 0;  // first slot written or drawn
        uint32_t count = 0;
        int32_t baseVertex = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // For each place, whether its quad is on the target once all the steps have run.
        std::array<bool, 4> shown;
    };
    // Counts are chosen around the visible slots: 21 slots reach just past slot 20, and 41 just
    // past slot 40. In the base vertex case, indices 0 to 3 plus 160 read vertices 160 to 163,
    // which is slot 40, so only place 2 appears.
    const Case cases[] = {
        {"one write, one draw", {{Step::Discard, 0, 64}, {Step::Draw, 0, 64}}, {true, true, true, true}},
        {"a later draw reads further than the first",
         {{Step::Discard, 0, 64}, {Step::Draw, 0, 1}, {Step::Draw, 0, 64}}, {true, true, true, true}},
        {"a draw of the last quad alone", {{Step::Discard, 0, 64}, {Step::Draw, 60, 1}}, {false, false, false, true}},
        {"a base vertex far past the indices", {{Step::Discard, 0, 64}, {Step::Draw, 0, 1, 4 * 40}},
         {false, false, true, false}},
        {"a second, shorter write replaces the first",
         {{Step::Discard, 0, 64}, {Step::Draw, 0, 64}, {Step::Clear}, {Step::Discard, 0, 1}, {Step::Draw, 0, 1}},
         {true, false, false, false}},
        {"a second, longer write after a short one",
         {{Step::Discard, 0, 1}, {Step::Draw, 0, 1}, {Step::Discard, 0, 41}, {Step::Draw, 0, 41}},
         {true, true, true, false}},
        {"a write without overwriting keeps what the discard wrote",
         {{Step::Discard, 0, 21}, {Step::NoOverwrite, 21, 43}, {Step::Draw, 0, 64}}, {true, true, true, true}},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.what);
        // Vertices left at zero all meet in one point, so the empty slots form triangles without
        // area and paint nothing.
        std::vector<VertexPC> slots(kSlots * 4, VertexPC{});
        for (uint32_t place = 0; place < 4; ++place) {
            const auto x = static_cast<float>(8 * place);
            // The colour moves on by one with each case: place 0 is red in case 0 and green in
            // case 1. The check below looks for the same shifted colour.
            const auto q = quadPC(x, 0, x + 8, 8, palette[(place + n) % 4]);
            std::copy(q.begin(), q.end(), slots.begin() + 4 * 20 * place);
        }
        BufferDesc desc{static_cast<uint32_t>(slots.size() * sizeof(VertexPC)), Usage::Dynamic, BIND_VERTEX_BUFFER,
                        CPU_ACCESS_WRITE};
        Buffer* created = nullptr;
        ASSERT_EQ(device_->createBuffer(&desc, nullptr, &created), S_OK);
        Ref<Buffer> buffer = adopt(created);
        Ref<Buffer> indices = quadIndices(kSlots);
        beginFrame();
        usePC();
        Buffer* b = buffer.get();
        const uint32_t stride = sizeof(VertexPC), offset = 0;
        context_->iaSetVertexBuffers(0, 1, &b, &stride, &offset);
        context_->iaSetIndexBuffer(indices.get(), Format::R32_UINT, 0);
        for (const Step& step : c.steps) {
            if (step.kind == Step::Draw) {
                context_->drawIndexed(6 * step.count, 6 * step.first, step.baseVertex);
            } else if (step.kind == Step::Clear) {
                const float black[4] = {0, 0, 0, 1};
                context_->clearRenderTargetView(rtv_.get(), black);
                // Depth is cleared along with the colour, because a quad drawn earlier at the same
                // z could otherwise keep its successor out and make a correct write look lost.
                context_->clearDepthStencilView(dsv_.get(), CLEAR_DEPTH | CLEAR_STENCIL, 1.0f, 0);
            } else {
                MappedSubresource mapped;
                const MapType type = step.kind == Step::Discard ? MapType::WriteDiscard : MapType::WriteNoOverwrite;
                ASSERT_EQ(context_->map(b, 0, type, 0, &mapped), S_OK);
                const size_t bytes = 4 * sizeof(VertexPC);
                // Slot i of the buffer is filled only from slot i of the array, at 112 bytes a
                // slot. A NoOverwrite step must name slots that no earlier draw has read, as its
                // promise to the backend is that data in use stays unchanged.
                std::memcpy(static_cast<uint8_t*>(mapped.data) + step.first * bytes, &slots[4 * step.first],
                            step.count * bytes);
                context_->unmap(b, 0);
            }
        }
        const Pixels p = pixels();
        for (uint32_t place = 0; place < 4; ++place) {
            // A place that should be shown must fill its whole 8 x 8 square, and a place that
            // should not must have no pixel of its colour.
            EXPECT_EQ(p.count(colours[(place + n) % 4], 8 * place, 0, 8 * place + 8, 8), c.shown[place] ? 64u : 0u)
                << "place " << place;
        }
    }
}

// Without a known largest index (16-bit or dynamic indices) the draw still
// gets what it reads.
TEST_F(GlBackendTest, AnyIndexBufferReachesTheVerticesItNames)
{
    const auto quad = quadPC(8, 8, 16, 16, {0, 1, 0, 1});
    std::array<VertexPC, 12> vertices{};
    // The first eight vertices are zero, and the indices start at 8 with no base vertex to hint at
    // it. An upload that went by the index count, 6, would stop short of the quad and leave the
    // square black.
    std::copy(quad.begin(), quad.end(), vertices.begin() + 8);  // the third quad place
    const uint16_t narrow[6] = {8, 9, 10, 9, 11, 10};
    const uint32_t wide[6] = {8, 9, 10, 9, 11, 10};
    struct Case {
        const char* what;
        const void* indices;
        uint32_t bytes;
        Format format;
        Usage usage;
    };
    const Case cases[] = {
        {"16-bit indices", narrow, sizeof(narrow), Format::R16_UINT, Usage::Default},
        {"dynamic indices", wide, sizeof(wide), Format::R32_UINT, Usage::Dynamic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Buffer> buffer = vertexBuffer(vertices.data(), sizeof(vertices));
        // CPU write access goes only with the dynamic buffer. Both kinds still get their indices
        // as initial data, so neither has to be mapped here.
        BufferDesc desc{c.bytes, c.usage, BIND_INDEX_BUFFER, c.usage == Usage::Dynamic ? CPU_ACCESS_WRITE : 0u};
        SubresourceData data{c.indices};
        Buffer* indices = nullptr;
        ASSERT_EQ(device_->createBuffer(&desc, &data, &indices), S_OK);
        Ref<Buffer> indexBuffer = adopt(indices);
        beginFrame();
        usePC();
        Buffer* b = buffer.get();
        const uint32_t stride = sizeof(VertexPC), offset = 0;
        context_->iaSetVertexBuffers(0, 1, &b, &stride, &offset);
        context_->iaSetIndexBuffer(indexBuffer.get(), c.format, 0);
        context_->drawIndexed(6, 0, 0);
        EXPECT_EQ(pixels().count(kGreen, 8, 8, 16, 16), 64u);
    }
}

TEST(GlBackend, SoftwareRenderersAreRecognisedByName)
{
    // One hardware name also contains "LLVM", so that word alone must not decide the answer. A
    // null name, as when no renderer string is available, counts as software.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
        {nullptr, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlBackend::isSoftwareRenderer(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
    }
}

} // namespace
