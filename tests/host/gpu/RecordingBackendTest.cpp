// The headless backend: faults on demand, bytes kept, draws recorded with the
// state they used; and the checks every device shares.
#include "host/gpu/recording/RecordingBackend.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace host;

namespace {

// Gives a test a live device, context and swap chain made by its own backend. The driver type test
// calls create() again to replace them, and the helpers below rely on device_ being set.
class RecordingBackendTest : public ::testing::Test {
protected:
    // The assertion is fatal, so when creation fails gtest skips the test body, which would
    // otherwise call through empty refs.
    void SetUp() override { ASSERT_EQ(create(DriverType::Hardware), S_OK); }

    // Can be called repeatedly: a later call replaces the objects of the earlier one. level_ is
    // passed straight to the backend, so it shows what the latest call reported.
    HResult create(DriverType type)
    {
        SwapChainDesc desc;
        // Width and height are left at their defaults, so the back buffer takes its size from the
        // client area; the resize test depends on this.
        desc.bufferDesc.format = Format::R8G8B8A8_UNORM;
        SwapChain* swapChain = nullptr;
        Device* device = nullptr;
        DeviceContext* context = nullptr;
        const HResult hr = backend_.createDeviceAndSwapChain(nullptr, type, 0, nullptr, 0, &desc, &swapChain,
                                                             &device, &level_, &context);
        // Adoption happens before the result is looked at. After a failed call the locals are
        // still null, so the members end up empty instead of keeping the previous device.
        swapChain_ = Ref<SwapChain>::adopt(swapChain);
        device_ = Ref<Device>::adopt(device);
        context_ = Ref<DeviceContext>::adopt(context);
        return hr;
    }

    // The defaults make a valid vertex buffer: dynamic usage paired with CPU writes. A caller that
    // passes other bind flags must keep the size legal for them.
    Ref<Buffer> dynamicBuffer(uint32_t bytes, uint32_t bind = BIND_VERTEX_BUFFER)
    {
        BufferDesc desc{bytes, Usage::Dynamic, bind, CPU_ACCESS_WRITE};
        Buffer* buffer = nullptr;
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns a Ref. If creation fails, the caller gets an empty Ref.
        EXPECT_EQ(device_->createBuffer(&desc, nullptr, &buffer), S_OK);
        return Ref<Buffer>::adopt(buffer);
    }

    // Declared before the refs, so it is destroyed after them and outlives the objects it created.
    RecordingBackend backend_;
    // Starts below the 11_0 that the driver type test expects, so a create() that did not write
    // the level would show up.
    FeatureLevel level_ = FeatureLevel::Level_10_1;
    Ref<SwapChain> swapChain_;
    Ref<Device> device_;
    Ref<DeviceContext> context_;
};

TEST_F(RecordingBackendTest, FailsTheChosenOccurrenceOfACallOnly)
{
    // The number picks one occurrence, counted from 1: the first creation succeeds, the second
    // returns E_OUTOFMEMORY and the third succeeds again without the fault being cleared.
    backend_.failCall(GpuCall::CreateBlendState, 2, E_OUTOFMEMORY);
    const BlendDesc desc;
    BlendState* states[3] = {};
    EXPECT_EQ(device_->createBlendState(&desc, &states[0]), S_OK);
    EXPECT_EQ(device_->createBlendState(&desc, &states[1]), E_OUTOFMEMORY);
    EXPECT_EQ(states[1], nullptr);
    EXPECT_EQ(device_->createBlendState(&desc, &states[2]), S_OK);
    // last() describes the third call, which succeeded, while count() is 3 because the failed
    // second call is recorded as well.
    EXPECT_EQ(backend_.last(GpuCall::CreateBlendState)->result, S_OK);
    EXPECT_EQ(backend_.count(GpuCall::CreateBlendState), 3u);
    // states[1] is null after the injected failure, so this loop depends on safeRelease accepting
    // null.
    for (BlendState* s : states) safeRelease(s);

    backend_.failCall(GpuCall::Present, 0);  // every one
    EXPECT_EQ(swapChain_->present(0, 0), E_FAIL);
    EXPECT_EQ(swapChain_->present(1, 0), E_FAIL);
    // The fault set with 0 does not wear out after use; two presents have failed by now, and the
    // next one succeeds because of this call.
    backend_.clearFaults();
    EXPECT_EQ(swapChain_->present(1, 0), S_OK);
    EXPECT_EQ(backend_.last(GpuCall::Present)->a, 1u);  // the sync interval
}

TEST_F(RecordingBackendTest, NthCreationCountsEveryKindOfCreation)
{
    // The count runs across object kinds: blend state is 1, rasterizer state is 2, and the sampler
    // state is 3 and fails. The device that SetUp made is not part of it.
    backend_.failNthCreation(3);
    const BlendDesc blend;
    const RasterizerDesc rasterizer;
    const SamplerDesc sampler;
    BlendState* b = nullptr;
    RasterizerState* r = nullptr;
    SamplerState* s = nullptr;
    EXPECT_EQ(device_->createBlendState(&blend, &b), S_OK);
    EXPECT_EQ(device_->createRasterizerState(&rasterizer, &r), S_OK);
    EXPECT_EQ(device_->createSamplerState(&sampler, &s), E_FAIL);
    EXPECT_EQ(s, nullptr);
    safeRelease(b);
    safeRelease(r);

    // Calls that make nothing do not count.
    Ref<Buffer> buffer = dynamicBuffer(16);
    // Setting the fault again restarts the count, so the buffer just made is left out. Map and
    // unmap add nothing, blend state is 1 and rasterizer state is 2, which fails. Had the map
    // counted, the blend state would have failed instead.
    backend_.failNthCreation(2);
    MappedSubresource mapped;
    ASSERT_EQ(context_->map(buffer.get(), 0, MapType::WriteDiscard, 0, &mapped), S_OK);
    context_->unmap(buffer.get(), 0);
    EXPECT_EQ(device_->createBlendState(&blend, &b), S_OK);
    EXPECT_EQ(device_->createRasterizerState(&rasterizer, &r), E_FAIL);
    safeRelease(b);
}

TEST_F(RecordingBackendTest, DriverTypeFaultFailsThatTypeOnly)
{
    backend_.failDriverType(DriverType::Hardware);
    EXPECT_EQ(create(DriverType::Hardware), DXGI_ERROR_UNSUPPORTED);
    // SetUp had filled these three refs. They are empty now because create() adopts the null
    // pointers of the failed call.
    EXPECT_FALSE(device_);
    EXPECT_FALSE(context_);
    EXPECT_FALSE(swapChain_);
    // The fault on Hardware is still set here; it does not affect the other driver types.
    EXPECT_EQ(create(DriverType::Warp), S_OK);
    EXPECT_EQ(level_, FeatureLevel::Level_11_0);
    // The cap applies to devices created afterwards: the Warp device reported 11_0, and the
    // Reference device made next reports 10_1.
    backend_.setMaxFeatureLevel(FeatureLevel::Level_10_1);
    EXPECT_EQ(create(DriverType::Reference), S_OK);
    EXPECT_EQ(level_, FeatureLevel::Level_10_1);
}

TEST_F(RecordingBackendTest, MapWritesIntoTheKeptBytes)
{
    Ref<Buffer> buffer = dynamicBuffer(8);
    MappedSubresource mapped;
    ASSERT_EQ(context_->map(buffer.get(), 0, MapType::WriteDiscard, 0, &mapped), S_OK);
    // Copies eight characters without the terminating zero, which fills the buffer exactly.
    std::memcpy(mapped.data, "abcdefgh", 8);
    // A second map before the unmap is refused.
    MappedSubresource again;
    // The refused call clears its output struct, so a caller that ignores the result finds null
    // and not a second pointer into the buffer. The first mapping stays valid until its unmap.
    EXPECT_EQ(context_->map(buffer.get(), 0, MapType::WriteDiscard, 0, &again), E_INVALIDARG);
    EXPECT_EQ(again.data, nullptr);
    context_->unmap(buffer.get(), 0);
    // Reads the buffer after the unmap, which proves that the mapped pointer led to the stored
    // bytes. The string is built from the full range, so its length of 8 is compared too.
    EXPECT_EQ(std::string(buffer->contents().begin(), buffer->contents().end()), "abcdefgh");

    backend_.failCall(GpuCall::Map);
    // mapped still holds the pointer from the first map, so the null check below shows that a
    // failed map overwrites it. The buffer is not left mapped, and no unmap is due.
    EXPECT_EQ(context_->map(buffer.get(), 0, MapType::WriteDiscard, 0, &mapped), E_FAIL);
    EXPECT_EQ(mapped.data, nullptr);
    EXPECT_FALSE(buffer->isMapped());
}

TEST_F(RecordingBackendTest, DrawRecordsTheStateItDrewWith)
{
    // Room for four vertices of 40 bytes, the stride bound below. The index buffer's 24 bytes hold
    // six 32-bit indices, and the offset of 80 skips two vertices.
    Ref<Buffer> vertices = dynamicBuffer(40 * 4);
    Ref<Buffer> indices = dynamicBuffer(24, BIND_INDEX_BUFFER);
    Buffer* vb = vertices.get();
    const uint32_t stride = 40, offset = 80;
    context_->iaSetVertexBuffers(0, 1, &vb, &stride, &offset);
    context_->iaSetIndexBuffer(indices.get(), Format::R32_UINT, 0);
    context_->iaSetPrimitiveTopology(PrimitiveTopology::TriangleList);
    const BlendDesc desc;
    BlendState* blend = nullptr;
    ASSERT_EQ(device_->createBlendState(&desc, &blend), S_OK);
    context_->omSetBlendState(blend, nullptr, 0xFFFFFFFFu);
    // The base vertex is negative on purpose: it has to come back as -2, not as a large unsigned
    // number.
    context_->drawIndexed(6, 6, -2);
    // Unbinds everything between the two draws. The first record must still show the old bindings,
    // so a record has to be a snapshot taken at the draw and not a view of the live state.
    context_->clearState();
    context_->drawIndexed(3, 0, 0);

    const std::vector<DrawRecord> draws = backend_.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].indexCount, 6u);
    EXPECT_EQ(draws[0].startIndex, 6u);
    EXPECT_EQ(draws[0].baseVertex, -2);
    EXPECT_EQ(draws[0].vertexBuffer, vertices.get());
    EXPECT_EQ(draws[0].stride, 40u);
    EXPECT_EQ(draws[0].offset, 80u);
    EXPECT_EQ(draws[0].indexBuffer, indices.get());
    EXPECT_EQ(draws[0].topology, PrimitiveTopology::TriangleList);
    // Compares pointers only. The test's own reference keeps the blend state alive past
    // clearState(), so the address cannot have been reused by another object.
    EXPECT_EQ(draws[0].blendState, blend);
    EXPECT_EQ(draws[1].vertexBuffer, nullptr);
    EXPECT_EQ(draws[1].blendState, nullptr);
    blend->release();
}

TEST_F(RecordingBackendTest, BoundObjectsLiveUntilUnbound)
{
    const SamplerDesc desc;
    SamplerState* sampler = nullptr;
    ASSERT_EQ(device_->createSamplerState(&desc, &sampler), S_OK);
    context_->setSamplers(ShaderStage::Pixel, 0, 1, &sampler);
    // One reference belongs to the test, from creation, and one to the pixel stage's slot, from
    // the binding.
    EXPECT_EQ(sampler->refCount(), 2u);
    EXPECT_EQ(sampler->release(), 1u);  // still bound: alive
    EXPECT_EQ(context_->state().stage(ShaderStage::Pixel).samplers[0].get(), sampler);
    // Drops the last reference, so from here on sampler is a dangling pointer; the check below
    // reads the slot and leaves the object alone.
    context_->clearState();
    EXPECT_EQ(context_->state().stage(ShaderStage::Pixel).samplers[0].get(), nullptr);
}

TEST_F(RecordingBackendTest, BindingsBeyondTheSlotsAreIgnoredWhole)
{
    const SamplerDesc desc;
    SamplerState* sampler = nullptr;
    ASSERT_EQ(device_->createSamplerState(&desc, &sampler), S_OK);
    SamplerState* two[2] = {sampler, sampler};
    // Starts at the last slot with two entries, so the first would fit and the second would not.
    // The call is dropped as a whole: a partial bind would raise the count checked below to 2.
    context_->setSamplers(ShaderStage::Pixel, SAMPLER_SLOT_COUNT - 1, 2, two);
    // A stage value of 6 is ignored in the same way, without touching the slots of another stage.
    context_->setSamplers(static_cast<ShaderStage>(6), 0, 1, two);
    EXPECT_EQ(sampler->refCount(), 1u);
    // The same slot with a count of 1 is in range, which shows that the earlier refusal came from
    // the count and not from the slot.
    context_->setSamplers(ShaderStage::Pixel, SAMPLER_SLOT_COUNT - 1, 1, two);
    EXPECT_EQ(sampler->refCount(), 2u);
    // Gives back the creation reference; the binding still holds the other one.
    sampler->release();
}

TEST_F(RecordingBackendTest, ResizeWaitsForTheBackBufferToBeLetGo)
{
    Texture2D* backBuffer = nullptr;
    ASSERT_EQ(swapChain_->getBuffer(0, &backBuffer), S_OK);
    EXPECT_EQ(backBuffer->desc().width, 800u);  // the client size when the desc gives none
    RenderTargetView* view = nullptr;
    ASSERT_EQ(device_->createRenderTargetView(backBuffer, nullptr, &view), S_OK);
    // The view keeps the texture alive after this release, so the resize below is still refused.
    // It goes through once the view is released too: direct and indirect references to the back
    // buffer both block it.
    backBuffer->release();
    EXPECT_EQ(swapChain_->resizeBuffers(1, 640, 480, Format::R8G8B8A8_UNORM, 2), DXGI_ERROR_INVALID_CALL);
    view->release();
    ASSERT_EQ(swapChain_->resizeBuffers(1, 640, 480, Format::R8G8B8A8_UNORM, 2), S_OK);
    SwapChainDesc desc;
    ASSERT_EQ(swapChain_->getDesc(&desc), S_OK);
    EXPECT_EQ(desc.bufferDesc.width, 640u);
    EXPECT_EQ(desc.bufferDesc.height, 480u);
}

TEST_F(RecordingBackendTest, FullscreenStateFollowsTheSwitch)
{
    // Starts as true so that the false expected below must have been written by the call.
    bool fullscreen = true;
    ASSERT_EQ(swapChain_->getFullscreenState(&fullscreen, nullptr), S_OK);
    EXPECT_FALSE(fullscreen);
    ASSERT_EQ(swapChain_->setFullscreenState(true, nullptr), S_OK);
    ASSERT_EQ(swapChain_->getFullscreenState(&fullscreen, nullptr), S_OK);
    EXPECT_TRUE(fullscreen);
    ModeDesc mode;
    mode.width = 1024;
    mode.height = 768;
    // The call reports success although the window is full screen, but the client width stays at
    // 800. The same mode takes effect when it is sent again after the switch back to windowed.
    ASSERT_EQ(swapChain_->resizeTarget(&mode), S_OK);
    uint32_t w = 0, h = 0;
    backend_.clientSize(w, h);
    EXPECT_EQ(w, 800u);  // full screen keeps the desktop
    ASSERT_EQ(swapChain_->setFullscreenState(false, nullptr), S_OK);
    ASSERT_EQ(swapChain_->resizeTarget(&mode), S_OK);
    backend_.clientSize(w, h);
    EXPECT_EQ(w, 1024u);
    EXPECT_EQ(h, 768u);
}

// ---- Checks shared by every device -----------------------------------------

TEST_F(RecordingBackendTest, InvalidBuffersAreRefusedWithNull)
{
    const uint8_t bytes[64] = {};
    // Used by the "no binding" row alone, so that row is refused for its empty bind flags and not
    // for lack of data.
    const SubresourceData data{bytes};
    // The rows pair usage, bind flags, CPU access and data in ways a device must refuse. For
    // example 40 bytes is 2 * 16 + 8, so it fails as a constant buffer, though the same size would
    // do for vertices.
    const struct {
        const char* what;
        BufferDesc desc;
        const SubresourceData* data;
    } cases[] = {
        {"zero bytes", {0, Usage::Dynamic, BIND_VERTEX_BUFFER, CPU_ACCESS_WRITE}, nullptr},
        {"dynamic without CPU writes", {16, Usage::Dynamic, BIND_VERTEX_BUFFER, 0}, nullptr},
        {"default with CPU writes", {16, Usage::Default, BIND_INDEX_BUFFER, CPU_ACCESS_WRITE}, nullptr},
        {"immutable without data", {16, Usage::Immutable, BIND_INDEX_BUFFER, 0}, nullptr},
        {"constant not a multiple of 16", {40, Usage::Dynamic, BIND_CONSTANT_BUFFER, CPU_ACCESS_WRITE}, nullptr},
        {"constant and vertex", {64, Usage::Dynamic, BIND_CONSTANT_BUFFER | BIND_VERTEX_BUFFER, CPU_ACCESS_WRITE},
         nullptr},
        {"no binding", {16, Usage::Default, 0, 0}, &data},
        {"staging", {16, Usage::Staging, BIND_VERTEX_BUFFER, CPU_ACCESS_WRITE}, nullptr},
    };
    for (const auto& c : cases) {
        // The cast address is never dereferenced; it just has to be something other than null.
        Buffer* buffer = reinterpret_cast<Buffer*>(&backend_);  // must be cleared
        EXPECT_EQ(device_->createBuffer(&c.desc, c.data, &buffer), E_INVALIDARG) << c.what;
        EXPECT_EQ(buffer, nullptr) << c.what;
    }
    Buffer* buffer = nullptr;
    // A missing description is refused with the same code instead of being read.
    EXPECT_EQ(device_->createBuffer(nullptr, nullptr, &buffer), E_INVALIDARG);
}

TEST_F(RecordingBackendTest, InvalidTexturesAreRefused)
{
    const uint8_t texel[16] = {};
    // A row of one R8G8B8A8 texel is 4 bytes, so a pitch of 4 just fits and a pitch of 3 falls one
    // byte short.
    const SubresourceData one{texel, 4};
    const SubresourceData shortPitch{texel, 3};
    // Sets the fields that the cases vary and leaves mip levels, array size and usage at their
    // defaults; the two descriptions below change one of those each.
    auto desc = [](uint32_t w, uint32_t h, Format format, uint32_t bind) {
        Texture2DDesc d;
        d.width = w;
        d.height = h;
        d.format = format;
        d.bindFlags = bind;
        return d;
    };
    Texture2DDesc twoMips = desc(1, 1, Format::R8G8B8A8_UNORM, BIND_SHADER_RESOURCE);
    twoMips.mipLevels = 2;
    Texture2DDesc immutableEmpty = desc(1, 1, Format::R8G8B8A8_UNORM, BIND_SHADER_RESOURCE);
    immutableEmpty.usage = Usage::Immutable;
    const struct {
        const char* what;
        Texture2DDesc desc;
        const SubresourceData* data;
    } cases[] = {
        {"zero width", desc(0, 1, Format::R8G8B8A8_UNORM, BIND_SHADER_RESOURCE), nullptr},
        {"too wide", desc(MAX_TEXTURE_DIMENSION + 1, 1, Format::R8G8B8A8_UNORM, BIND_SHADER_RESOURCE), nullptr},
        {"mip chain", twoMips, nullptr},
        {"immutable without data", immutableEmpty, nullptr},
        {"unknown format", desc(1, 1, Format::Unknown, BIND_SHADER_RESOURCE), nullptr},
        {"depth read by shaders", desc(1, 1, Format::D24_UNORM_S8_UINT, BIND_DEPTH_STENCIL | BIND_SHADER_RESOURCE),
         nullptr},
        {"colour as depth", desc(1, 1, Format::R8G8B8A8_UNORM, BIND_DEPTH_STENCIL), nullptr},
        {"pitch shorter than a row", desc(1, 1, Format::R8G8B8A8_UNORM, BIND_SHADER_RESOURCE), &shortPitch},
    };
    for (const auto& c : cases) {
        Texture2D* texture = nullptr;
        EXPECT_EQ(device_->createTexture2D(&c.desc, c.data, &texture), E_INVALIDARG) << c.what;
        EXPECT_EQ(texture, nullptr) << c.what;
    }
    // Has the same description as the short pitch case but a pitch of 4. Its success shows that
    // the pitch alone caused that refusal.
    Texture2DDesc good = desc(1, 1, Format::R8G8B8A8_UNORM, BIND_SHADER_RESOURCE);
    Texture2D* texture = nullptr;
    ASSERT_EQ(device_->createTexture2D(&good, &one, &texture), S_OK);
    // Views must fit what the texture was made for.
    RenderTargetView* target = nullptr;
    // The texture was bound for shader reading only, so it cannot become a render target.
    EXPECT_EQ(device_->createRenderTargetView(texture, nullptr, &target), E_INVALIDARG);
    ShaderResourceViewDesc part;
    part.format = Format::R8G8B8A8_UNORM;
    // Asks for two slices of a texture whose array size was left at its default. With no
    // description at all, the view below is accepted.
    part.arraySize = 2;
    ShaderResourceView* view = nullptr;
    EXPECT_EQ(device_->createShaderResourceView(texture, &part, &view), E_INVALIDARG);
    EXPECT_EQ(device_->createShaderResourceView(texture, nullptr, &view), S_OK);
    EXPECT_EQ(view->texture(), texture);
    view->release();
    texture->release();
}

TEST_F(RecordingBackendTest, TextureKeepsItsSlicesPackedWithoutPitchPadding)
{
    const uint8_t slice0[] = {1, 2, 3, 4, 99, 99, 5, 6, 7, 8, 99, 99};  // pitch 6: two padding bytes a row
    const uint8_t slice1[] = {9, 10, 11, 12, 13, 14, 15, 16};
    // One entry per slice, each with its own pitch. Slice 0 has padded rows and slice 1 has tight
    // ones, so a copy that used one pitch for both would mix up the bytes.
    const SubresourceData data[] = {{slice0, 6}, {slice1, 4}};
    Texture2DDesc desc;
    desc.width = 2;
    desc.height = 2;
    desc.arraySize = 2;
    desc.format = Format::R16_UNORM;
    desc.usage = Usage::Immutable;
    desc.bindFlags = BIND_SHADER_RESOURCE;
    Texture2D* texture = nullptr;
    ASSERT_EQ(device_->createTexture2D(&desc, data, &texture), S_OK);
    // Two slices of two rows of two 16-bit texels make 2 * 2 * 4 = 16 bytes. The 99s must be gone,
    // and slice 1 follows slice 0 directly.
    const std::vector<uint8_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(texture->contents(), expected);
    texture->release();
}

TEST_F(RecordingBackendTest, InputLayoutsResolveAppendedOffsetsAndRefuseUnknownSemantics)
{
    const char bytes[] = "shader";
    // An appended element starts where the one before it ends: 0 + 12 bytes for three floats gives
    // 12, plus 16 gives 28, plus 12 gives 40.
    const InputElementDesc pctm[] = {
        {"POSITION", 0, Format::R32G32B32_FLOAT, 0, 0},
        {"COLOR", 0, Format::R32G32B32A32_FLOAT, 0, APPEND_ALIGNED_ELEMENT},
        {"TEXCOORD", 0, Format::R32G32B32_FLOAT, 0, APPEND_ALIGNED_ELEMENT},
        {"MASK", 0, Format::R32G32B32A32_FLOAT, 0, APPEND_ALIGNED_ELEMENT},
    };
    InputLayout* layout = nullptr;
    ASSERT_EQ(device_->createInputLayout(pctm, 4, bytes, sizeof(bytes), &layout), S_OK);
    const auto& e = layout->elements();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[1].byteOffset, 12u);
    EXPECT_EQ(e[2].byteOffset, 28u);
    EXPECT_EQ(e[3].byteOffset, 40u);
    EXPECT_EQ(e[3].location, ATTRIBUTE_MASK);
    layout->release();

    // Three ways to be refused: a semantic name that is not known, the same semantic twice even at
    // separate offsets, and a semantic index other than 0.
    const InputElementDesc unknown[] = {{"NORMAL", 0, Format::R32G32B32_FLOAT, 0, 0}};
    const InputElementDesc twice[] = {{"COLOR", 0, Format::R32G32B32A32_FLOAT, 0, 0},
                                      {"COLOR", 0, Format::R32G32B32A32_FLOAT, 0, 16}};
    const InputElementDesc secondIndex[] = {{"TEXCOORD", 1, Format::R32G32_FLOAT, 0, 0}};
    for (const InputElementDesc* bad : {unknown, twice, secondIndex}) {
        // The arrays have decayed to pointers in the list, so their lengths are lost and the count
        // is worked out from which array this is.
        const uint32_t count = bad == twice ? 2 : 1;
        EXPECT_EQ(device_->createInputLayout(bad, count, bytes, sizeof(bytes), &layout), E_INVALIDARG);
        // On the first pass layout still holds the address released above, so this check also
        // proves that a refused call overwrites the pointer.
        EXPECT_EQ(layout, nullptr);
    }
}

TEST_F(RecordingBackendTest, ShaderSourceEndsBeforeATrailingZero)
{
    const char bytes[] = "#version 330 core\n";  // sizeof counts the zero
    VertexShader* shader = nullptr;
    ASSERT_EQ(device_->createVertexShader(bytes, sizeof(bytes), &shader), S_OK);
    // sizeof(bytes) is 19 and the source has 18 characters: the terminating zero is dropped and
    // the newline before it is kept.
    EXPECT_EQ(shader->source(), "#version 330 core\n");
    PixelShader* other = nullptr;
    ASSERT_EQ(device_->createPixelShader(bytes, sizeof(bytes), &other), S_OK);
    // Identical source does not mean a shared serial: the vertex and the pixel shader get
    // different ones.
    EXPECT_NE(shader->serial(), other->serial());
    other->release();
    // An empty shader is refused. other still holds the address of the released shader, so the
    // null below must come from this call.
    EXPECT_EQ(device_->createPixelShader(bytes, 0, &other), E_INVALIDARG);
    EXPECT_EQ(other, nullptr);
    shader->release();
}

// ---- Display enumeration ---------------------------------------------------

TEST(Output, ModesAreSortedByWidthHeightAndRefreshWithoutRepeats)
{
    auto mode = [](uint32_t w, uint32_t h, uint32_t n, uint32_t d) {
        ModeDesc m;
        m.width = w;
        m.height = h;
        m.refreshRate = {n, d};
        return m;
    };
    // Deliberately out of order, with seven entries of which two describe the same mode: 120/2 and
    // 60/1 are both 60 Hz.
    std::vector<ModeDesc> modes = {mode(1920, 1080, 60, 1),    mode(800, 600, 75, 1),
                                   mode(1920, 1080, 60000, 1001), mode(800, 600, 60, 1),
                                   mode(1280, 1024, 60, 1),    mode(1280, 720, 60, 1),
                                   mode(800, 600, 120, 2)};  // 60/1 again
    Output::sortModes(modes);
    // Rates are ordered by value, not by numerator: 60000/1001 is about 59.94 Hz and comes before
    // 60/1.
    const uint32_t expected[][3] = {{800, 600, 60},   {800, 600, 75},       {1280, 720, 60},
                                    {1280, 1024, 60}, {1920, 1080, 60000}, {1920, 1080, 60}};
    // Fatal, because the loop indexes expected with the size of modes.
    ASSERT_EQ(modes.size(), std::size(expected));
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(modes[i].width, expected[i][0]) << i;
        EXPECT_EQ(modes[i].height, expected[i][1]) << i;
        // For the repeated 800x600 mode this also fixes which entry survives: the one written
        // 60/1, not 120/2.
        EXPECT_EQ(modes[i].refreshRate.numerator, expected[i][2]) << i;
    }
}

TEST(Output, ModeListGivesTheCountThenTheModes)
{
    RecordingBackend backend;
    Factory* factory = nullptr;
    ASSERT_EQ(backend.createFactory(&factory), S_OK);
    Adapter* adapter = nullptr;
    ASSERT_EQ(factory->enumAdapters(0, &adapter), S_OK);
    Adapter* none = nullptr;
    // The backend offers a single adapter; NOT_FOUND is what ends a caller's enumeration loop.
    EXPECT_EQ(factory->enumAdapters(1, &none), DXGI_ERROR_NOT_FOUND);
    Output* output = nullptr;
    ASSERT_EQ(adapter->enumOutputs(0, &output), S_OK);

    uint32_t count = 0;
    // A null array asks for the number of modes, which is then used to size the vector.
    ASSERT_EQ(output->getDisplayModeList(Format::R8G8B8A8_UNORM, 0, &count, nullptr), S_OK);
    EXPECT_EQ(count, 5u);
    std::vector<ModeDesc> modes(count);
    // With room for two of the five modes, the call reports MORE_DATA and leaves the count at 2,
    // so the caller cannot learn the needed size from this failure.
    uint32_t fewer = 2;
    EXPECT_EQ(output->getDisplayModeList(Format::R8G8B8A8_UNORM, 0, &fewer, modes.data()), DXGI_ERROR_MORE_DATA);
    EXPECT_EQ(fewer, 2u);
    // count is still 5 from the first query, which matches the vector's size.
    ASSERT_EQ(output->getDisplayModeList(Format::R8G8B8A8_UNORM, 0, &count, modes.data()), S_OK);
    EXPECT_EQ(modes.front().width, 640u);
    EXPECT_EQ(modes.back().width, 1920u);
    OutputDesc desc;
    ASSERT_EQ(output->getDesc(&desc), S_OK);
    EXPECT_EQ(desc.desktopCoordinates.right, 1920);

    output->release();
    adapter->release();
    factory->release();
}

} // namespace
