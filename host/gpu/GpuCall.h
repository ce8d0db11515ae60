// Names of the layer's calls, and the observer a backend may attach to watch
// them or make them fail. The recording backend is such an observer; the GL
// backend attaches none.
#pragma once

#include "host/gpu/GpuTypes.h"

#include <cstdint>

namespace host {

enum class GpuCall : uint8_t {
    // Display
    CreateFactory,
    MakeWindowAssociation,
    EnumAdapters,
    EnumOutputs,
    GetDisplayModeList,
    GetOutputDesc,
    CreateDeviceAndSwapChain,
    // Device
    CreateBuffer,
    CreateTexture2D,
    CreateShaderResourceView,
    CreateRenderTargetView,
    CreateDepthStencilView,
    CreateVertexShader,
    CreatePixelShader,
    CreateInputLayout,
    CreateSamplerState,
    CreateRasterizerState,
    CreateBlendState,
    CreateDepthStencilState,
    GetDeviceRemovedReason,
    // Context
    ClearState,
    ClearRenderTargetView,
    ClearDepthStencilView,
    Map,
    Unmap,
    SetInputLayout,
    SetVertexBuffers,
    SetIndexBuffer,
    SetPrimitiveTopology,
    SetVertexShader,
    SetPixelShader,
    SetConstantBuffers,
    SetShaderResources,
    SetSamplers,
    SetRasterizerState,
    SetViewports,
    SetRenderTargets,
    SetBlendState,
    SetDepthStencilState,
    DrawIndexed,
    // Swap chain
    GetBuffer,
    GetSwapChainDesc,
    Present,
    ResizeTarget,
    ResizeBuffers,
    SetFullscreenState,
    GetFullscreenState,
};

const char* gpuCallName(GpuCall call);
// True for the calls that make an object.
bool isCreation(GpuCall call);

// One observed call: its name, its result and up to three plain arguments
// (sizes, counts, slots, flags) in the order the call takes them.
struct CallInfo {
    GpuCall call;
    HResult result = S_OK;
    const void* object = nullptr;  // the object the call acts on, if any
    uint64_t a = 0;
    uint64_t b = 0;
    uint64_t c = 0;
};

class CallObserver {
public:
    virtual ~CallObserver() = default;
    // Consulted before a call that returns a result: a failure is returned
    // as the call's result and the call does nothing else.
    virtual HResult injectedFailure(GpuCall call) = 0;
    virtual void noteCall(const CallInfo& info) = 0;
};

} // namespace host
