// The headless GPU: makes real objects that draw nothing, keeps buffer and
// texture bytes in memory, records every call with its result (and, for each
// draw, the state it drew with), and fails any call it is told to.
#pragma once

#include "host/gpu/GpuBackend.h"
#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace host {

class DeviceContext;

// What was bound when a draw was issued. Pointers are for comparing with the
// objects a test holds; the descriptions are copies.
struct DrawRecord {
    uint32_t indexCount = 0;
    uint32_t startIndex = 0;
    int32_t baseVertex = 0;
    const void* inputLayout = nullptr;
    const void* vertexShader = nullptr;
    const void* pixelShader = nullptr;
    const void* vertexBuffer = nullptr;  // slot 0
    uint32_t stride = 0;
    uint32_t offset = 0;
    const void* indexBuffer = nullptr;
    Format indexFormat = Format::Unknown;
    PrimitiveTopology topology = PrimitiveTopology::Undefined;
    const void* blendState = nullptr;
    const void* depthStencilState = nullptr;
    uint32_t stencilRef = 0;
    const void* rasterizerState = nullptr;
    const void* pixelSampler = nullptr;    // pixel stage, slot 0
    const void* pixelResource = nullptr;   // pixel stage, slot 0
    const void* vertexConstants[3] = {};   // vertex stage, slots 0-2
    const void* pixelConstants[3] = {};    // pixel stage, slots 0-2
    const void* renderTarget = nullptr;
    const void* depthStencilView = nullptr;
    uint32_t viewportCount = 0;
    Viewport viewport;
};

struct RecordedCall {
    GpuCall call;
    HResult result = S_OK;
    const void* object = nullptr;
    uint64_t a = 0;
    uint64_t b = 0;
    uint64_t c = 0;
    float color[4] = {};  // ClearRenderTargetView
    float depth = 0.0f;   // ClearDepthStencilView
    uint8_t stencil = 0;  // ClearDepthStencilView
    DrawRecord draw;      // DrawIndexed
};

class RecordingBackend final : public GpuBackend, public CallObserver {
public:
    RecordingBackend();
    ~RecordingBackend() override;

    HResult createFactory(Factory** factory) override;
    HResult createDeviceAndSwapChain(Adapter* adapter, DriverType driverType, uint32_t flags,
                                     const FeatureLevel* featureLevels, uint32_t featureLevelCount,
                                     const SwapChainDesc* desc, SwapChain** swapChain, Device** device,
                                     FeatureLevel* obtainedLevel, DeviceContext** context) override;

    // ---- Faults. Occurrences count calls made after the rule was set.
    // Fails the occurrence-th next call of that kind (0: every one).
    void failCall(GpuCall call, uint32_t occurrence = 1, HResult result = E_FAIL);
    // Fails the n-th next creation of any kind.
    void failNthCreation(uint32_t n, HResult result = E_FAIL);
    // Device creation with this driver type fails.
    void failDriverType(DriverType type, HResult result = DXGI_ERROR_UNSUPPORTED);
    void clearFaults();

    // ---- The machine being pretended.
    void setDisplayModes(const std::vector<ModeDesc>& modes) { modes_ = modes; }
    void setDesktop(const Rect& rect) { desktop_ = rect; }
    void setClientSize(uint32_t width, uint32_t height);
    void clientSize(uint32_t& width, uint32_t& height) const;
    // Feature level the pretend hardware reaches at most.
    void setMaxFeatureLevel(FeatureLevel level) { maxLevel_ = level; }
    void setDeviceRemovedReason(HResult reason) { removedReason_ = reason; }
    HResult deviceRemovedReason() const { return removedReason_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

    // ---- What happened.
    const std::vector<RecordedCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    uint32_t count(GpuCall call) const;
    // The latest call of that kind, or null.
    const RecordedCall* last(GpuCall call) const;
    std::vector<DrawRecord> draws() const;

    // CallObserver
    HResult injectedFailure(GpuCall call) override;
    void noteCall(const CallInfo& info) override;

    // Set by the recording context just before it notes a clear.
    void setPendingClear(const float color[4], float depth, uint8_t stencil);

private:
    struct Fault {
        GpuCall call;
        bool anyCreation;
        uint64_t at;  // fails when the counter reaches this; 0 = every call
        HResult result;
    };

    uint64_t counter(GpuCall call) const { return counters_[static_cast<size_t>(call)]; }

    std::vector<Fault> faults_;
    std::vector<std::pair<DriverType, HResult>> driverFaults_;
    static constexpr size_t kCallKinds = static_cast<size_t>(GpuCall::GetFullscreenState) + 1;
    uint64_t counters_[kCallKinds] = {};
    uint64_t creations_ = 0;

    std::vector<ModeDesc> modes_;
    Rect desktop_;
    uint32_t clientWidth_ = 800;
    uint32_t clientHeight_ = 600;
    FeatureLevel maxLevel_ = FeatureLevel::Level_11_0;
    HResult removedReason_ = S_OK;
    bool fullscreen_ = false;
    uint64_t generation_ = 0;

    std::vector<RecordedCall> calls_;
    float pendingColor_[4] = {};
    float pendingDepth_ = 0.0f;
    uint8_t pendingStencil_ = 0;
};

} // namespace host
