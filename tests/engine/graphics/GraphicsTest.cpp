// Graphics on the recording backend: the creation steps and their log, the
// driver fall-back, display sizes, the binders, the matrices, the device
// check and resizing.
#include "engine/graphics/Graphics.h"

#include "support/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using host::GpuCall;
using host::HResult;

namespace {

// The log of a successful windowed 800 x 600 start without vsync, in order. Other tests use
// positions in this list: StepFault::stepsBefore counts its lines, and the driver test reads index
// 3. The two "Using" lines are log lines but not steps, so adding or moving a line shifts the
// numbers in the fault table.
const std::vector<std::wstring> kAllSteps = {
    L"createDXGI()",
    L"createDisplayMode()",
    L"Using display : Width=800,Height=600,Vsync=False,RefreshRate=60/1",
    L"Using directX device : DriverType=HARDWARE,FeatureLevel=11.0",
    L"createDeviceAndSwapChain()",
    L"createBackBuffer()",
    L"createDepthBuffer()",
    L"createVertexShaders()",
    L"createPixelShaders()",
    L"createSampler()",
    L"createRasterizerState()",
    L"createBlendState()",
    L"createDepthStencilState()",
    L"createConstantBuffer()",
};

class GraphicsTest : public ::testing::Test, protected RecordingGraphics {
protected:
    // The default rate of 60/1 serves the tests that care about the size alone.
    host::ModeDesc mode(uint32_t width, uint32_t height, uint32_t numerator = 60, uint32_t denominator = 1)
    {
        host::ModeDesc m;
        m.width = width;
        m.height = height;
        m.refreshRate = {numerator, denominator};
        return m;
    }
};

TEST_F(GraphicsTest, InitializeLogsEveryStepInOrder)
{
    ASSERT_EQ(create(backend), host::S_OK);
    EXPECT_EQ(logLines(), kAllSteps);
    EXPECT_NE(graphics().getDevice(), nullptr);
    EXPECT_NE(graphics().getContext(), nullptr);
    // Initializing again only fills what is missing: nothing is created twice.
    const uint32_t blendStates = backend.count(GpuCall::CreateBlendState);
    // The second call meets a live instance, so it has to succeed while the counts taken from the
    // first call stay the same.
    ASSERT_EQ(create(backend), host::S_OK);
    EXPECT_EQ(backend.count(GpuCall::CreateBlendState), blendStates);
    EXPECT_EQ(backend.count(GpuCall::CreateDeviceAndSwapChain), 1u);
}

// One row of the fault table: the call that breaks, when it breaks, and the log that must result.
struct StepFault {
    const char* what;
    GpuCall call;
    // Counted from the moment the fault is planted: 1 is the next such call. With 0 the fault hits
    // all of them, which is how the "every driver type" row defeats the whole fall-back.
    uint32_t occurrence;
    size_t stepsBefore;  // lines of kAllSteps logged before the error line
    const wchar_t* errorLine;
};

// Adds the table row as a parameter to the usual fixture, so each fault starts with a fresh
// backend and log.
class GraphicsStepFaultTest : public GraphicsTest, public ::testing::WithParamInterface<StepFault> {};

TEST_P(GraphicsStepFaultTest, FailureIsLoggedAndStopsInitialization)
{
    const StepFault& fault = GetParam();
    // The fault has to be planted before create(), since the earliest rows break the very first
    // step.
    backend.failCall(fault.call, fault.occurrence, host::E_OUTOFMEMORY);
    EXPECT_EQ(create(backend), host::E_OUTOFMEMORY);
    // The expected log is a prefix of the full one plus the error line. For "back buffer",
    // stepsBefore is 5: the lines up to createDeviceAndSwapChain() and then createBackBuffer()
    // ERROR!, with no plain line for the failed step.
    std::vector<std::wstring> expected(kAllSteps.begin(), kAllSteps.begin() + static_cast<long>(fault.stepsBefore));
    expected.push_back(fault.errorLine);
    EXPECT_EQ(logLines(), expected);
    // No later step ran: the constant buffers are made by the last one.
    EXPECT_EQ(backend.count(GpuCall::CreateBuffer), fault.call == GpuCall::CreateBuffer ? fault.occurrence : 0u);
}

// GoogleTest finds this overload by its name and prints the row's label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StepFault& fault, std::ostream* os)
{
    *os << fault.what;
}

// A row's stepsBefore is the index of its step in kAllSteps, except for the device step. There it
// is 3 and not 4, because the "Using directX device" line at index 3 is missing when no driver
// type succeeds. The occurrence picks one object out of a step that makes several, such as the
// ninth blend state.
INSTANTIATE_TEST_SUITE_P(
    EachStep, GraphicsStepFaultTest,
    ::testing::Values(
        StepFault{"factory", GpuCall::CreateFactory, 1, 0, L"createDXGI() ERROR!"},
        StepFault{"outputs", GpuCall::EnumOutputs, 1, 0, L"createDXGI() ERROR!"},
        StepFault{"mode count", GpuCall::GetDisplayModeList, 1, 1, L"createDisplayMode() ERROR!"},
        StepFault{"mode list", GpuCall::GetDisplayModeList, 2, 1, L"createDisplayMode() ERROR!"},
        StepFault{"every driver type", GpuCall::CreateDeviceAndSwapChain, 0, 3,
                  L"createDeviceAndSwapChain() ERROR!"},
        StepFault{"back buffer", GpuCall::GetBuffer, 1, 5, L"createBackBuffer() ERROR!"},
        StepFault{"render target view", GpuCall::CreateRenderTargetView, 1, 5, L"createBackBuffer() ERROR!"},
        StepFault{"depth texture", GpuCall::CreateTexture2D, 1, 6, L"createDepthBuffer() ERROR!"},
        StepFault{"depth view", GpuCall::CreateDepthStencilView, 1, 6, L"createDepthBuffer() ERROR!"},
        StepFault{"third vertex shader", GpuCall::CreateVertexShader, 3, 7, L"createVertexShaders() ERROR!"},
        StepFault{"input layout", GpuCall::CreateInputLayout, 2, 7, L"createVertexShaders() ERROR!"},
        StepFault{"pixel shader", GpuCall::CreatePixelShader, 1, 8, L"createPixelShaders() ERROR!"},
        StepFault{"fourth sampler", GpuCall::CreateSamplerState, 4, 9, L"createSampler() ERROR!"},
        StepFault{"rasterizer", GpuCall::CreateRasterizerState, 1, 10, L"createRasterizerState() ERROR!"},
        StepFault{"ninth blend state", GpuCall::CreateBlendState, 9, 11, L"createBlendState() ERROR!"},
        // The test-only state is made first; its failure counts too.
        StepFault{"test-only depth state", GpuCall::CreateDepthStencilState, 1, 12,
                  L"createDepthStencilState() ERROR!"},
        StepFault{"writing depth state", GpuCall::CreateDepthStencilState, 2, 12,
                  L"createDepthStencilState() ERROR!"},
        StepFault{"second constant buffer", GpuCall::CreateBuffer, 2, 13, L"createConstantBuffer() ERROR!"}),
    [](const ::testing::TestParamInfo<StepFault>& param) {
        // GoogleTest allows only letters, digits and underscores in test names, so "test-only
        // depth state" becomes "test_only_depth_state". The labels must stay different after this
        // change, or two tests would share a name.
        std::string name = param.param.what;
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        return name;
    });

TEST_F(GraphicsTest, MissingShaderFileFailsItsStep)
{
    // One absent file is enough to fail the whole step, and the count below shows that no pixel
    // shader is created at all.
    leaveOutShaders({kPixelShaderFiles[kVertexPCT]});  // one pixel shader is missing
    EXPECT_EQ(create(backend), host::E_FAIL);
    EXPECT_EQ(logLines().back(), L"createPixelShaders() ERROR!");
    EXPECT_EQ(backend.count(GpuCall::CreatePixelShader), 0u);
}

TEST_F(GraphicsTest, DriverTypesFallBackInOrder)
{
    // Driver faults stay in force across the two runs. The second run therefore starts with
    // hardware already refused, adds WARP, and is left with the reference driver.
    backend.failDriverType(host::DriverType::Hardware);
    ASSERT_EQ(create(backend), host::S_OK);
    EXPECT_EQ(logLines()[3], L"Using directX device : DriverType=WARP,FeatureLevel=11.0");
    // The device has to go before the second create(), which would otherwise keep the one it
    // finds.
    Graphics::destroy();
    Log::getInstance()->write(L"--");

    backend.failDriverType(host::DriverType::Warp);
    backend.setMaxFeatureLevel(host::FeatureLevel::Level_10_1);
    ASSERT_EQ(create(backend), host::S_OK);
    // The log runs on over both starts. The first fills indices 0 to 13, the "--" marker takes 14,
    // and the second starts at 15, so its device line is at 15 + 3 = 18, which is kAllSteps.size()
    // + 4.
    EXPECT_EQ(logLines()[kAllSteps.size() + 4], L"Using directX device : DriverType=REFERENCE,FeatureLevel=10.1");
    EXPECT_EQ(graphics().getFeatureLevel(), host::FeatureLevel::Level_10_1);
}

struct ClampCase {
    const char* what;
    bool fullscreen;
    // Left, top, right and bottom in desktop coordinates. The usable size is the difference of the
    // edges: {1920, 0, 3200, 1024} is a 1280 x 1024 monitor, not one 3200 wide.
    host::Rect desktop;
    std::vector<host::ModeDesc> modes;
    uint32_t width, height;
    uint32_t expectedWidth, expectedHeight;
};

TEST_F(GraphicsTest, ClampResolutionFitsTheDisplayThenTheLimits)
{
    auto m = [this](uint32_t w, uint32_t h) { return mode(w, h); };
    // The size is first cut to the display and then brought into 800 x 600 to 1920 x 1200, so the
    // limits have the last word: 1024 x 768 on a 640 x 480 desktop shrinks to 640 x 480 and is
    // raised to 800 x 600. In full screen the mode list replaces the desktop: 1280 x 1200 has 1
    // 536 000 pixels against 1 440 000 for 1600 x 900, so it wins although it is narrower.
    const ClampCase cases[] = {
        {"desktop smaller than asked", false, {0, 0, 1280, 720}, {}, 1920, 1200, 1280, 720},
        {"lower limits win over the desktop", false, {0, 0, 640, 480}, {}, 1024, 768, 800, 600},
        {"upper limits", false, {0, 0, 2560, 1600}, {}, 2560, 1600, 1920, 1200},
        {"fits as asked", false, {0, 0, 1920, 1080}, {}, 1024, 768, 1024, 768},
        {"second monitor's desktop", false, {1920, 0, 3200, 1024}, {}, 1920, 1200, 1280, 1024},
        {"full screen: the largest area", true, {0, 0, 640, 480}, {m(1600, 900), m(1280, 1200), m(800, 600)}, 1920,
         1200, 1280, 1200},
        {"full screen without modes", true, {0, 0, 1920, 1080}, {}, 1920, 1200, 800, 600},
    };
    for (const ClampCase& c : cases) {
        backend.setDesktop(c.desktop);
        backend.setDisplayModes(c.modes);
        // A live instance would be kept by create(), so it is destroyed to let every case start
        // with its own full-screen flag.
        Graphics::destroy();
        ASSERT_EQ(create(backend, nullptr, 800, 600, c.fullscreen), host::S_OK) << c.what;
        uint32_t width = c.width, height = c.height;
        graphics().clampResolution(&width, &height);
        EXPECT_EQ(width, c.expectedWidth) << c.what;
        EXPECT_EQ(height, c.expectedHeight) << c.what;
    }
    graphics().clampResolution(nullptr, nullptr);  // ignored
}

TEST_F(GraphicsTest, FailedDesktopQueryGivesTheLowerLimits)
{
    ASSERT_EQ(create(backend), host::S_OK);
    // Planted after create() so that start-up is undisturbed. The value 0 makes every later query
    // fail, however many clampResolution() sends.
    backend.failCall(GpuCall::GetOutputDesc, 0);
    uint32_t width = 1920, height = 1200;
    graphics().clampResolution(&width, &height);
    // A failed query does not leave the request as it was: 1920 x 1200 drops to the lower limits,
    // just as full screen does with an empty mode list.
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
}

TEST_F(GraphicsTest, DisplayModeUsesTheFirstModesRateOnlyWithVsync)
{
    backend.setDesktop({0, 0, 1920, 1200});
    backend.setDisplayModes({mode(1280, 720, 59940, 1000), mode(1920, 1200, 75, 1)});
    ASSERT_EQ(create(backend, nullptr, 1280, 720, false, true), host::S_OK);
    // With vsync on, the rate is copied from the first mode as the fraction it came in,
    // 59940/1000, neither reduced nor rounded.
    EXPECT_EQ(logLines()[2], L"Using display : Width=1280,Height=720,Vsync=True,RefreshRate=59940/1000");
    graphics().setVsync(false);
    // Width and height are clamped separately, without keeping the aspect ratio: 3000 is cut to
    // the desktop's 1920, while 500 is raised to the lower limit of 600.
    graphics().setResolution(3000, 500);
    host::ModeDesc desc;
    // This call both fills the description and logs the "Using display" line, so the log and the
    // description are checked against the same result.
    graphics().makeDisplayModeDesc(&desc);
    EXPECT_EQ(logLines().back(), L"Using display : Width=1920,Height=600,Vsync=False,RefreshRate=60/1");
    EXPECT_EQ(desc.width, 1920u);
    EXPECT_EQ(desc.refreshRate.numerator, 60u);
    EXPECT_EQ(desc.refreshRate.denominator, 1u);
    EXPECT_EQ(desc.format, host::Format::R8G8B8A8_UNORM);
    EXPECT_EQ(desc.scaling, host::Scaling::Stretched);
    EXPECT_EQ(graphics().getWidth(), 1920u);  // the stored size is clamped too
}

TEST_F(GraphicsTest, LargestDisplayModeTakesTheFirstOfEqualAreas)
{
    backend.setDisplayModes({mode(1600, 900), mode(1200, 1200), mode(1440, 1000)});
    ASSERT_EQ(create(backend), host::S_OK);
    // The rectangle starts with values that cannot be the answer, so the zero in left shows that
    // it was written.
    host::Rect rect{1, 2, 3, 4};
    ASSERT_EQ(graphics().getLargestDisplayMode(&rect), host::S_OK);
    // All three cover 1 440 000 pixels; sorted by width, 1200 x 1200 is first.
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 1200);
    EXPECT_EQ(rect.bottom, 1200);
    uint32_t count = 0;
    host::ModeDesc* modes = nullptr;
    // The result reads the other way round from a usual success flag: false means the modes were
    // delivered, true that the call was refused, here for want of a count.
    EXPECT_FALSE(graphics().getDisplayModes(&count, &modes));
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(graphics().getDisplayModes(nullptr, &modes));
}

// ---- Binders ---------------------------------------------------------------

class GraphicsBinderTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the binder tests can use
        // the context without checking it.
        ASSERT_EQ(create(backend), host::S_OK);
        context = graphics().getContext();
    }
    const host::PipelineState& state() const { return context->state(); }
    // Fetched once in SetUp. A test that has the device rebuilt must fetch it again before it uses
    // state().
    host::DeviceContext* context = nullptr;
};

TEST_F(GraphicsBinderTest, BlendIndexNineIsOpaqueAndBeyondBindsNothing)
{
    // Nine blend states are created, at indices 0 to 8. Index 9 is accepted as another name for
    // state 0, which the pointer comparison below proves, and larger values leave the bound state
    // alone.
    graphics().setBlendState(3);
    const host::BlendState* addAlpha = state().blend.get();
    ASSERT_NE(addAlpha, nullptr);
    EXPECT_EQ(addAlpha->desc().renderTarget[0].srcBlend, host::Blend::SrcAlpha);
    EXPECT_EQ(addAlpha->desc().renderTarget[0].destBlend, host::Blend::One);
    graphics().setBlendState(9);
    const host::BlendState* opaque = state().blend.get();
    EXPECT_FALSE(opaque->desc().renderTarget[0].blendEnable);
    graphics().setBlendState(0);
    EXPECT_EQ(state().blend.get(), opaque);
    graphics().setBlendState(10);
    // The largest 32-bit value covers a caller that passes -1 as unsigned.
    graphics().setBlendState(0xFFFFFFFFu);
    EXPECT_EQ(state().blend.get(), opaque);  // unchanged
}

TEST_F(GraphicsBinderTest, DepthStencilIndexTwoIsStateZeroAndBeyondBindsNothing)
{
    // Index 1 tests depth without writing it. It is created before state 0, so the order of
    // creation is not the order of the indices.
    graphics().setDepthStencilState(1);
    const host::DepthStencilState* testOnly = state().depthStencilState.get();
    ASSERT_NE(testOnly, nullptr);
    EXPECT_EQ(testOnly->desc().depthWriteMask, host::DepthWriteMask::Zero);
    graphics().setDepthStencilState(2);
    ASSERT_NE(state().depthStencilState.get(), testOnly);
    // Stencil is what tells state 0 apart here, so index 3 counts as ignored if it is still
    // enabled afterwards.
    EXPECT_TRUE(state().depthStencilState->desc().stencilEnable);
    graphics().setDepthStencilState(3);
    EXPECT_TRUE(state().depthStencilState->desc().stencilEnable);  // unchanged
}

TEST_F(GraphicsBinderTest, SamplerIndexAndStage)
{
    // The first argument is the sampler and the second the stage, where 4 is the pixel stage. Each
    // sampler is looked up in slot 0 of its stage.
    graphics().setSampler(3, 4);
    const host::SamplerState* mirror = state().stage(host::ShaderStage::Pixel).samplers[0].get();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->desc().addressU, host::AddressMode::Mirror);
    graphics().setSampler(4, 0);  // 4 is sampler 0, stage 0 the vertex stage
    const host::SamplerState* point = state().stage(host::ShaderStage::Vertex).samplers[0].get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->desc().filter, host::Filter::MinMagMipPoint);
    EXPECT_EQ(point->desc().addressU, host::AddressMode::Wrap);
    graphics().setSampler(1, 77);  // an unknown stage is the pixel stage
    EXPECT_EQ(state().stage(host::ShaderStage::Pixel).samplers[0]->desc().filter, host::Filter::MinMagMipLinear);
    // Index 5 is past the alias at 4, so the linear sampler bound just before has to stay.
    graphics().setSampler(5, 4);
    EXPECT_EQ(state().stage(host::ShaderStage::Pixel).samplers[0]->desc().filter, host::Filter::MinMagMipLinear);
}

TEST_F(GraphicsBinderTest, ShaderSetByVertexType)
{
    // One index switches the input layout, the vertex shader and the pixel shader together. The
    // element count identifies the layout: 2 for PC, 3 for PCT and 4 for PCTM.
    graphics().setShader(2);
    const host::InputLayout* pctm = state().inputLayout.get();
    ASSERT_NE(pctm, nullptr);
    EXPECT_EQ(pctm->elements().size(), 4u);
    // The recording backend keeps the text a shader was made from, so a name that belongs to one
    // variant shows which shader is bound.
    EXPECT_NE(state().vertexShader->source().find("inMask"), std::string::npos);
    graphics().setShader(3);  // 3 is the PC set
    EXPECT_EQ(state().inputLayout->elements().size(), 2u);
    EXPECT_NE(state().pixelShader->source().find("outColor = vColor"), std::string::npos);
    graphics().setShader(4);
    EXPECT_EQ(state().inputLayout->elements().size(), 2u);  // unchanged
    graphics().setShader(1);
    EXPECT_EQ(state().inputLayout->elements().size(), 3u);
}

TEST_F(GraphicsBinderTest, ShaderResourceNeedsAView)
{
    // A null address is dropped without a call. The address of a null view is a real one-entry
    // array, so that call is issued and clears the slot.
    graphics().setShaderResource(nullptr, 4);
    EXPECT_EQ(backend.count(GpuCall::SetShaderResources), 0u);
    host::ShaderResourceView* none = nullptr;
    graphics().setShaderResource(&none, 4);
    EXPECT_EQ(backend.last(GpuCall::SetShaderResources)->a, static_cast<uint64_t>(host::ShaderStage::Pixel));
}

// ---- Matrices --------------------------------------------------------------

TEST_F(GraphicsBinderTest, MatricesAreWrittenTransposed)
{
    // The buffers have to be bound first, because the test reaches them through the pipeline
    // state. Slot 0 holds the projection and slot 2 the world matrix.
    graphics().bindConstantBuffers();
    const host::Buffer* projection = state().stage(host::ShaderStage::Vertex).constantBuffers[0].get();
    const host::Buffer* world = state().stage(host::ShaderStage::Pixel).constantBuffers[2].get();
    ASSERT_NE(projection, nullptr);
    ASSERT_NE(world, nullptr);
    // A 4 x 4 float matrix is 16 x 4 = 64 bytes, copied out because the buffer holds plain bytes.
    auto floats = [](const host::Buffer* buffer) {
        std::vector<float> values(16);
        std::memcpy(values.data(), buffer->contents().data(), 64);
        return values;
    };

    // The arguments are left, right, bottom, top, near and far. Giving 600 as bottom and 0 as top
    // turns y downwards: the point (400, 300, 10) lands on (0, 0, 0.5), and (800, 600, 20) on (1,
    // -1, 1).
    ASSERT_EQ(graphics().setProjection(0, 800, 600, 0, 0, 20.0f), host::S_OK);
    // x' = x/400 - 1, y' = 1 - y/300, z' = z/20: each row is an output.
    const float expected[16] = {1 / 400.0f, 0, 0, -1, 0, -1 / 300.0f, 0, 1, 0, 0, 1 / 20.0f, 0, 0, 0, 0, 1};
    const std::vector<float> p = floats(projection);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(p[static_cast<size_t>(i)], expected[i]) << i;

    const float position[3] = {5, 6, 7};
    ASSERT_EQ(graphics().setWorldTranslation(position), host::S_OK);
    // The offsets end up at indices 3, 7 and 11. A matrix for row vectors has them at 12 to 14 and
    // HLSL reads constant buffers by columns by default, so leaving out the transpose would break
    // every shader.
    EXPECT_EQ(floats(world), (std::vector<float>{1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}));
    ASSERT_EQ(graphics().resetWorldMatrix(), host::S_OK);
    EXPECT_EQ(floats(world), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(graphics().setWorldTranslation(nullptr), host::E_FAIL);

    // The buffer was mapped several times above, yet occurrence 1 hits the next call, since
    // counting starts when the fault is planted. The error must come back unchanged so that the
    // caller can recognise a lost device.
    backend.failCall(GpuCall::Map, 1, host::DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(graphics().resetViewMatrix(), host::DXGI_ERROR_DEVICE_REMOVED);
}

// ---- Frames ----------------------------------------------------------------

TEST_F(GraphicsBinderTest, ClearIsOpaqueBlackAndDepthOneThenUnbindsAll)
{
    graphics().bindRenderTargets();
    // Something has to be bound, or the null checks at the end would hold even without ClearState.
    graphics().setBlendState(1);
    // Drops the calls made so far, so that the exact count of three below belongs to clear()
    // alone.
    backend.clearCalls();
    graphics().clear();
    const auto& calls = backend.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, GpuCall::ClearRenderTargetView);
    EXPECT_EQ(std::vector<float>(calls[0].color, calls[0].color + 4), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(calls[1].call, GpuCall::ClearDepthStencilView);
    EXPECT_EQ(calls[1].a, host::CLEAR_DEPTH);
    EXPECT_EQ(calls[1].depth, 1.0f);
    EXPECT_EQ(calls[2].call, GpuCall::ClearState);
    // After clear() nothing is bound, not even the targets, so a frame has to bind its whole state
    // again before it draws.
    EXPECT_EQ(state().blend.get(), nullptr);
    EXPECT_EQ(state().renderTargets[0].get(), nullptr);
}

TEST_F(GraphicsBinderTest, PresentSyncsOnlyWithVsync)
{
    ASSERT_EQ(graphics().present(), host::S_OK);
    // The recorded value is the sync interval: 0 presents at once, 1 waits for the next vertical
    // blank.
    EXPECT_EQ(backend.last(GpuCall::Present)->a, 0u);
    graphics().setVsync(true);
    ASSERT_EQ(graphics().present(), host::S_OK);
    EXPECT_EQ(backend.last(GpuCall::Present)->a, 1u);
    backend.failCall(GpuCall::Present, 1, host::DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(graphics().present(), host::DXGI_ERROR_DEVICE_REMOVED);
}

TEST_F(GraphicsBinderTest, UpdateBufferCopiesOrRefusesWithoutMapping)
{
    host::Buffer* buffer = nullptr;
    // Eight bytes, dynamic and writable by the CPU, which Direct3D requires of a buffer that is
    // mapped to be overwritten.
    const host::BufferDesc desc{8, host::Usage::Dynamic, host::BIND_VERTEX_BUFFER, host::CPU_ACCESS_WRITE};
    ASSERT_EQ(graphics().createBuffer(desc, nullptr, &buffer), host::S_OK);
    ASSERT_EQ(graphics().updateBuffer("abcdefgh", 8, buffer), host::S_OK);
    backend.clearCalls();
    // Both refusals have to come before Map: a null buffer gives E_FAIL, and 9 bytes for a buffer
    // of 8 give E_INVALIDARG instead of writing past its end.
    EXPECT_EQ(graphics().updateBuffer("x", 1, nullptr), host::E_FAIL);
    EXPECT_EQ(graphics().updateBuffer("123456789", 9, buffer), host::E_INVALIDARG);
    EXPECT_EQ(backend.count(GpuCall::Map), 0u);
    backend.failCall(GpuCall::Map);
    EXPECT_EQ(graphics().updateBuffer("12345678", 8, buffer), host::E_FAIL);
    // A failed Map must leave the earlier contents whole.
    EXPECT_EQ(std::string(buffer->contents().begin(), buffer->contents().end()), "abcdefgh");
    // createBuffer() hands its reference to the caller, so the test gives it back.
    buffer->release();
}

TEST_F(GraphicsBinderTest, DrawOfNoIndicesIsNotIssued)
{
    graphics().drawIndexed(0, 0, 0);
    EXPECT_EQ(backend.count(GpuCall::DrawIndexed), 0u);
    graphics().drawIndexed(6, 0, 0);
    EXPECT_EQ(backend.count(GpuCall::DrawIndexed), 1u);
}

// ---- Device check ----------------------------------------------------------

TEST_F(GraphicsBinderTest, HungDeviceIsRebuiltRemovedOneIsReported)
{
    // A healthy device is only asked for its state; the count of 1 is the creation from SetUp.
    ASSERT_EQ(graphics().checkDevice(), host::S_OK);
    EXPECT_EQ(backend.count(GpuCall::CreateDeviceAndSwapChain), 1u);

    backend.setDeviceRemovedReason(host::DXGI_ERROR_DEVICE_REMOVED);
    const host::Device* device = graphics().getDevice();
    backend.clearCalls();
    // A removed device is reported and kept as it is: same pointer, no new creation. What to do
    // next is up to the caller.
    EXPECT_EQ(graphics().checkDevice(), host::DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(graphics().getDevice(), device);
    EXPECT_EQ(backend.calls().size(), 1u);  // only the question

    for (HResult reason : {host::DXGI_ERROR_DEVICE_HUNG, host::DXGI_ERROR_DEVICE_RESET}) {
        backend.setDeviceRemovedReason(reason);
        // The count is read before each check, so the comparison holds for the second pass through
        // the loop as well.
        const uint32_t made = backend.count(GpuCall::CreateDeviceAndSwapChain);
        EXPECT_EQ(graphics().checkDevice(), host::S_OK);
        EXPECT_EQ(backend.count(GpuCall::CreateDeviceAndSwapChain), made + 1);
        // The last line of the creation log shows that the rebuild ran through to its final step
        // and did not stop at the device.
        EXPECT_EQ(logLines().back(), L"createConstantBuffer()");
        backend.setDeviceRemovedReason(host::S_OK);
    }

    backend.setDeviceRemovedReason(host::DXGI_ERROR_DEVICE_HUNG);
    backend.failCall(GpuCall::CreateDeviceAndSwapChain, 0, host::DXGI_ERROR_UNSUPPORTED);
    // The old device is given up before the new one is made. If creation fails, its error is
    // returned and getDevice() is null, so callers have to test the pointer after a failed check.
    EXPECT_EQ(graphics().checkDevice(), host::DXGI_ERROR_UNSUPPORTED);
    EXPECT_EQ(graphics().getDevice(), nullptr);
    EXPECT_EQ(graphics().checkDevice(), host::E_FAIL);  // nothing left to ask
}

// ---- Resizing and full screen ----------------------------------------------

TEST_F(GraphicsBinderTest, ApplyDisplayModeResizesTargetThenBuffers)
{
    // This stores the size; the swap chain changes only with applyDisplayMode().
    graphics().setResolution(1024, 768);
    ASSERT_EQ(graphics().applyDisplayMode(), host::S_OK);
    const host::RecordedCall* target = backend.last(GpuCall::ResizeTarget);
    const host::RecordedCall* buffers = backend.last(GpuCall::ResizeBuffers);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(buffers, nullptr);
    EXPECT_EQ(target->a, 1024u);
    EXPECT_EQ(buffers->a, 1024u);
    EXPECT_EQ(buffers->b, 768u);
    // Comparing addresses stands for the order of issue, which holds as long as both records lie
    // in one contiguous array.
    EXPECT_LT(target, buffers);
    host::SwapChainDesc desc;
    ASSERT_EQ(graphics().getSwapChain()->getDesc(&desc), host::S_OK);
    EXPECT_EQ(desc.bufferDesc.width, 1024u);

    backend.failCall(GpuCall::ResizeTarget, 1, host::DXGI_ERROR_NOT_CURRENTLY_AVAILABLE);
    // The specific error is replaced by E_FAIL here, while resizeBuffers() passes the code of a
    // failed ResizeBuffers call on.
    EXPECT_EQ(graphics().applyDisplayMode(), host::E_FAIL);
}

TEST_F(GraphicsBinderTest, FailedResizeStillLeavesViewsToClear)
{
    backend.failCall(GpuCall::ResizeBuffers, 1, host::E_OUTOFMEMORY);
    // The views are released before the buffers can be resized, so they have to be made again even
    // when the resize fails. The error is still returned, but the next clear() has targets.
    EXPECT_EQ(graphics().resizeBuffers(), host::E_OUTOFMEMORY);
    backend.clearCalls();
    graphics().clear();
    ASSERT_EQ(backend.count(GpuCall::ClearRenderTargetView), 1u);
    EXPECT_NE(backend.last(GpuCall::ClearRenderTargetView)->object, nullptr);
    EXPECT_NE(backend.last(GpuCall::ClearDepthStencilView)->object, nullptr);

    // With the views gone for good, clearing skips them.
    backend.failCall(GpuCall::CreateRenderTargetView, 1);
    EXPECT_EQ(graphics().resizeBuffers(), host::E_FAIL);
    backend.clearCalls();
    graphics().clear();
    EXPECT_EQ(backend.count(GpuCall::ClearRenderTargetView), 0u);
}

TEST_F(GraphicsBinderTest, FullscreenStateComesFromTheSwapChain)
{
    // Starts as true so that the false below can only come from the call.
    bool fullscreen = true;
    ASSERT_EQ(graphics().isFullscreen(&fullscreen), host::S_OK);
    EXPECT_FALSE(fullscreen);
    ASSERT_EQ(graphics().setFullscreenState(true), host::S_OK);
    ASSERT_EQ(graphics().isFullscreen(&fullscreen), host::S_OK);
    EXPECT_TRUE(fullscreen);
    EXPECT_FALSE(graphics().getFullscreenFlag());  // the flag is the caller's to store
    EXPECT_EQ(graphics().isFullscreen(nullptr), host::E_FAIL);
    backend.failCall(GpuCall::GetFullscreenState);
    // A query that fails is reported as an error, so the caller must not read the flag as an
    // answer.
    EXPECT_EQ(graphics().isFullscreen(&fullscreen), host::E_FAIL);

    // Release leaves full screen.
    Graphics::destroy();
    // DXGI does not allow a swap chain to be released while it is full screen, so destroy() has to
    // switch back to a window first.
    EXPECT_FALSE(backend.fullscreen());
}

} // namespace
