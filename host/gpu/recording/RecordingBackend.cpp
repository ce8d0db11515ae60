/*
 * Stands in for a GPU by building device, context and swap chain objects over plain memory and
 * keeping a journal of calls. The two creation calls here first ask injectedFailure, which
 * advances the counters and may pick a failure, then check their arguments, and end in noteCall,
 * which appends the outcome whether it succeeded or failed. Fault rules are stored as absolute
 * counter positions, so the counters and the rule list must be read together. Clear values arrive
 * by a side path: setPendingClear parks them and the next matching noteCall picks them up.
 */
#include "host/gpu/recording/RecordingBackend.h"

#include "host/gpu/DeviceContext.h"
#include "host/gpu/recording/RecordingDevice.h"
#include "host/gpu/recording/RecordingDeviceContext.h"
#include "host/gpu/recording/RecordingSwapChain.h"

#include <algorithm>

namespace host {

namespace {

ModeDesc mode(uint32_t width, uint32_t height)
{
    ModeDesc m;
    m.width = width;
    m.height = height;
    m.refreshRate = Rational{60, 1};
    m.format = Format::R8G8B8A8_UNORM;
    return m;
}

// Reads the state at the moment the draw is noted, so the record stays as it was when later calls
// rebind things. The object pointers are raw and hold no reference.
DrawRecord snapshot(const DeviceContext& context, const CallInfo& info)
{
    const PipelineState& s = context.state();
    DrawRecord d;
    d.indexCount = static_cast<uint32_t>(info.a);
    d.startIndex = static_cast<uint32_t>(info.b);
    // Goes through a signed 64-bit value so that a negative base vertex survives: -4 carried as 64
    // unsigned bits comes back as -4.
    d.baseVertex = static_cast<int32_t>(static_cast<int64_t>(info.c));
    d.inputLayout = s.inputLayout.get();
    d.vertexShader = s.vertexShader.get();
    d.pixelShader = s.pixelShader.get();
    d.vertexBuffer = s.vertexBuffers[0].get();
    d.stride = s.strides[0];
    d.offset = s.offsets[0];
    d.indexBuffer = s.indexBuffer.get();
    d.indexFormat = s.indexFormat;
    d.topology = s.topology;
    d.blendState = s.blend.get();
    d.depthStencilState = s.depthStencilState.get();
    d.stencilRef = s.stencilRef;
    d.rasterizerState = s.rasterizer.get();
    const StageBindings& pixel = s.stage(ShaderStage::Pixel);
    const StageBindings& vertex = s.stage(ShaderStage::Vertex);
    d.pixelSampler = pixel.samplers[0].get();
    d.pixelResource = pixel.shaderResources[0].get();
    for (int i = 0; i < 3; ++i) {
        d.vertexConstants[i] = vertex.constantBuffers[i].get();
        d.pixelConstants[i] = pixel.constantBuffers[i].get();
    }
    d.renderTarget = s.renderTargets[0].get();
    d.depthStencilView = s.depthStencil.get();
    d.viewportCount = s.viewportCount;
    // With no viewport bound the record keeps a default Viewport, so check viewportCount before
    // reading it.
    if (s.viewportCount > 0) d.viewport = s.viewports[0];
    return d;
}

} // namespace

RecordingBackend::RecordingBackend()
    : modes_{mode(640, 480), mode(800, 600), mode(1024, 768), mode(1280, 720), mode(1920, 1080)},
      desktop_{0, 0, 1920, 1080}
{
}

RecordingBackend::~RecordingBackend() = default;

void RecordingBackend::setClientSize(uint32_t width, uint32_t height)
{
    clientWidth_ = width;
    clientHeight_ = height;
}

void RecordingBackend::clientSize(uint32_t& width, uint32_t& height) const
{
    width = clientWidth_;
    height = clientHeight_;
}

// Turns a relative occurrence into an absolute position. If the kind has been counted 5 times,
// occurrence 2 is stored as 7 and hits the second call from now; 0 is stored as is and matches
// every call.
void RecordingBackend::failCall(GpuCall call, uint32_t occurrence, HResult result)
{
    faults_.push_back(Fault{call, false, occurrence == 0 ? 0 : counter(call) + occurrence, result});
}

void RecordingBackend::failNthCreation(uint32_t n, HResult result)
{
    // The call kind here is only a filler: with anyCreation set, injectedFailure compares against
    // creations_ and never looks at it.
    faults_.push_back(Fault{GpuCall::CreateFactory, true, n == 0 ? 0 : creations_ + n, result});
}

void RecordingBackend::failDriverType(DriverType type, HResult result)
{
    driverFaults_.emplace_back(type, result);
}

// Drops the rules but leaves the counters running; later rules are still right because they are
// set relative to the current counts.
void RecordingBackend::clearFaults()
{
    faults_.clear();
    driverFaults_.clear();
}

// Counts the call before looking at the rules, so the first call has position 1 and 0 stays free
// to mean every call. Rules are tried in the order they were added and the first match decides the
// result.
HResult RecordingBackend::injectedFailure(GpuCall call)
{
    const uint64_t n = ++counters_[static_cast<size_t>(call)];
    const bool creation = isCreation(call);
    if (creation) ++creations_;
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        const bool kindMatches = it->anyCreation ? creation : it->call == call;
        const uint64_t position = it->anyCreation ? creations_ : n;
        if (!kindMatches || (it->at != 0 && it->at != position)) continue;
        // Copied out first because erase invalidates the iterator. A rule with a position is spent
        // once it fires, while one with position 0 stays until clearFaults.
        const HResult result = it->result;
        if (it->at != 0) faults_.erase(it);
        return result;
    }
    return S_OK;
}

// Must run before the clear is noted, since noteCall takes the colour, depth and stencil from
// these fields and not from the call info.
void RecordingBackend::setPendingClear(const float color[4], float depth, uint8_t stencil)
{
    std::copy(color, color + 4, pendingColor_);
    pendingDepth_ = depth;
    pendingStencil_ = stencil;
}

void RecordingBackend::noteCall(const CallInfo& info)
{
    RecordedCall record;
    record.call = info.call;
    record.result = info.result;
    record.object = info.object;
    record.a = info.a;
    record.b = info.b;
    record.c = info.c;
    if (info.call == GpuCall::DrawIndexed) {
        // The cast is unchecked, so whoever notes a DrawIndexed must pass the device context
        // itself as the object.
        record.draw = snapshot(*static_cast<const DeviceContext*>(info.object), info);
    } else if (info.call == GpuCall::ClearRenderTargetView) {
        std::copy(pendingColor_, pendingColor_ + 4, record.color);
    } else if (info.call == GpuCall::ClearDepthStencilView) {
        record.depth = pendingDepth_;
        record.stencil = pendingStencil_;
    }
    calls_.push_back(record);
}

uint32_t RecordingBackend::count(GpuCall call) const
{
    return static_cast<uint32_t>(
        std::count_if(calls_.begin(), calls_.end(), [call](const RecordedCall& c) { return c.call == call; }));
}

// Searches from the newest entry back. The pointer aims into calls_, so it is good only until the
// next call is noted or the list is cleared.
const RecordedCall* RecordingBackend::last(GpuCall call) const
{
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->call == call) return &*it;
    }
    return nullptr;
}

std::vector<DrawRecord> RecordingBackend::draws() const
{
    std::vector<DrawRecord> result;
    for (const RecordedCall& c : calls_) {
        if (c.call == GpuCall::DrawIndexed) result.push_back(c.draw);
    }
    return result;
}

HResult RecordingBackend::createFactory(Factory** factory)
{
    if (factory != nullptr) *factory = nullptr;
    // Asked before the null check, so a call with a null argument still counts, and an injected
    // result takes precedence over E_INVALIDARG.
    HResult hr = injectedFailure(GpuCall::CreateFactory);
    if (succeeded(hr) && factory == nullptr) hr = E_INVALIDARG;
    if (succeeded(hr)) {
        OutputDesc desc;
        desc.desktopCoordinates = desktop_;
        desc.attachedToDesktop = true;
        auto output = Ref<Output>::adopt(new Output(this, modes_, desc));
        auto adapter = Ref<Adapter>::adopt(new Adapter(this, output.get()));
        *factory = new Factory(this, adapter.get());
    }
    noteCall(CallInfo{GpuCall::CreateFactory, hr, factory != nullptr ? *factory : nullptr});
    return hr;
}

// Each check runs only while hr is still a success, so the first failure is the one returned:
// injected fault, driver type rule, driver type offered, feature level, then swap chain
// description. The adapter and the flags play no part.
HResult RecordingBackend::createDeviceAndSwapChain(Adapter*, DriverType driverType, uint32_t,
                                                   const FeatureLevel* featureLevels, uint32_t featureLevelCount,
                                                   const SwapChainDesc* desc, SwapChain** swapChain,
                                                   Device** device, FeatureLevel* obtainedLevel,
                                                   DeviceContext** context)
{
    if (swapChain != nullptr) *swapChain = nullptr;
    if (device != nullptr) *device = nullptr;
    if (context != nullptr) *context = nullptr;

    HResult hr = injectedFailure(GpuCall::CreateDeviceAndSwapChain);
    for (const auto& [type, result] : driverFaults_) {
        if (succeeded(hr) && type == driverType) hr = result;
    }
    if (succeeded(hr) && !offersDriverType(driverType)) hr = E_INVALIDARG;
    // Also the level that gets noted when an earlier check fails and pickFeatureLevel is not
    // reached.
    FeatureLevel level = FeatureLevel::Level_10_1;
    if (succeeded(hr) && !pickFeatureLevel(featureLevels, featureLevelCount, maxLevel_, level)) hr = E_FAIL;
    // The description matters only when a swap chain is asked for; a caller wanting just a device
    // may pass null.
    if (succeeded(hr) && swapChain != nullptr &&
        (desc == nullptr || desc->bufferCount == 0 ||
         (desc->bufferDesc.format != Format::R8G8B8A8_UNORM && desc->bufferDesc.format != Format::B8G8R8A8_UNORM))) {
        hr = DXGI_ERROR_INVALID_CALL;
    }

    if (succeeded(hr)) {
        // The generation goes up for each device built, even if the swap chain then fails to
        // initialize, so no two devices of this backend share a number.
        auto newDevice = Ref<Device>::adopt(new RecordingDevice(*this, level, ++generation_));
        auto newContext = Ref<DeviceContext>::adopt(new RecordingDeviceContext(*this, newDevice.get()));
        Ref<SwapChain> newSwapChain;
        if (swapChain != nullptr) {
            auto* recording = new RecordingSwapChain(*this, newDevice.get(), *desc);
            newSwapChain = Ref<SwapChain>::adopt(recording);
            hr = recording->initialize();
        }
        // Outputs are handed over only once everything has worked. On failure the Ref locals let
        // go of the new objects, the object pointers stay null and obtainedLevel is not written.
        if (succeeded(hr)) {
            if (swapChain != nullptr) *swapChain = newSwapChain.detach();
            if (device != nullptr) *device = newDevice.detach();
            if (context != nullptr) *context = newContext.detach();
            if (obtainedLevel != nullptr) *obtainedLevel = level;
        }
    }
    // For this call, a holds the driver type and b the feature level; there is no object.
    noteCall(CallInfo{GpuCall::CreateDeviceAndSwapChain, hr, nullptr, static_cast<uint64_t>(driverType),
                      static_cast<uint64_t>(level)});
    return hr;
}

} // namespace host
