/*
 * Gives each GpuCall a printable name and separates the calls that make an object from the rest.
 * Both functions are plain switches over the enum: they share no state, allocate nothing and can
 * run in any order. The name switch lists each enumerator and has no default, while the creation
 * switch lists only the calls it accepts, so a new enumerator counts as not a creation until it is
 * added there.
 */
#include "host/gpu/GpuCall.h"

namespace host {

// Returns a string literal: it lives as long as the program, so a caller may store the pointer and
// must not free it.
const char* gpuCallName(GpuCall call)
{
    // Leaving out a default lets a compiler that checks enum switches point at an enumerator
    // without a name. Adding one would silence that check.
    switch (call) {
    case GpuCall::CreateFactory: return "CreateFactory";
    case GpuCall::MakeWindowAssociation: return "MakeWindowAssociation";
    case GpuCall::EnumAdapters: return "EnumAdapters";
    case GpuCall::EnumOutputs: return "EnumOutputs";
    case GpuCall::GetDisplayModeList: return "GetDisplayModeList";
    case GpuCall::GetOutputDesc: return "GetOutputDesc";
    case GpuCall::CreateDeviceAndSwapChain: return "CreateDeviceAndSwapChain";
    case GpuCall::CreateBuffer: return "CreateBuffer";
    case GpuCall::CreateTexture2D: return "CreateTexture2D";
    case GpuCall::CreateShaderResourceView: return "CreateShaderResourceView";
    case GpuCall::CreateRenderTargetView: return "CreateRenderTargetView";
    case GpuCall::CreateDepthStencilView: return "CreateDepthStencilView";
    case GpuCall::CreateVertexShader: return "CreateVertexShader";
    case GpuCall::CreatePixelShader: return "CreatePixelShader";
    case GpuCall::CreateInputLayout: return "CreateInputLayout";
    case GpuCall::CreateSamplerState: return "CreateSamplerState";
    case GpuCall::CreateRasterizerState: return "CreateRasterizerState";
    case GpuCall::CreateBlendState: return "CreateBlendState";
    case GpuCall::CreateDepthStencilState: return "CreateDepthStencilState";
    case GpuCall::GetDeviceRemovedReason: return "GetDeviceRemovedReason";
    case GpuCall::ClearState: return "ClearState";
    case GpuCall::ClearRenderTargetView: return "ClearRenderTargetView";
    case GpuCall::ClearDepthStencilView: return "ClearDepthStencilView";
    case GpuCall::Map: return "Map";
    case GpuCall::Unmap: return "Unmap";
    case GpuCall::SetInputLayout: return "SetInputLayout";
    case GpuCall::SetVertexBuffers: return "SetVertexBuffers";
    case GpuCall::SetIndexBuffer: return "SetIndexBuffer";
    case GpuCall::SetPrimitiveTopology: return "SetPrimitiveTopology";
    case GpuCall::SetVertexShader: return "SetVertexShader";
    case GpuCall::SetPixelShader: return "SetPixelShader";
    case GpuCall::SetConstantBuffers: return "SetConstantBuffers";
    case GpuCall::SetShaderResources: return "SetShaderResources";
    case GpuCall::SetSamplers: return "SetSamplers";
    case GpuCall::SetRasterizerState: return "SetRasterizerState";
    case GpuCall::SetViewports: return "SetViewports";
    case GpuCall::SetRenderTargets: return "SetRenderTargets";
    case GpuCall::SetBlendState: return "SetBlendState";
    case GpuCall::SetDepthStencilState: return "SetDepthStencilState";
    case GpuCall::DrawIndexed: return "DrawIndexed";
    case GpuCall::GetBuffer: return "GetBuffer";
    case GpuCall::GetSwapChainDesc: return "GetSwapChainDesc";
    case GpuCall::Present: return "Present";
    case GpuCall::ResizeTarget: return "ResizeTarget";
    case GpuCall::ResizeBuffers: return "ResizeBuffers";
    case GpuCall::SetFullscreenState: return "SetFullscreenState";
    case GpuCall::GetFullscreenState: return "GetFullscreenState";
    }
    // Reached only by a value that matches no enumerator, such as an integer cast to GpuCall. The
    // result is therefore never null and can go straight to a print or a string compare.
    return "?";
}

bool isCreation(GpuCall call)
{
    // The accepted cases fall through to one return, so a new object-making call needs only its
    // own case line above it.
    switch (call) {
    case GpuCall::CreateFactory:
    case GpuCall::CreateDeviceAndSwapChain:
    case GpuCall::CreateBuffer:
    case GpuCall::CreateTexture2D:
    case GpuCall::CreateShaderResourceView:
    case GpuCall::CreateRenderTargetView:
    case GpuCall::CreateDepthStencilView:
    case GpuCall::CreateVertexShader:
    case GpuCall::CreatePixelShader:
    case GpuCall::CreateInputLayout:
    case GpuCall::CreateSamplerState:
    case GpuCall::CreateRasterizerState:
    case GpuCall::CreateBlendState:
    case GpuCall::CreateDepthStencilState:
        return true;
    // Calls that pass out objects under other names, such as EnumAdapters, EnumOutputs and
    // GetBuffer, end here with the state setters and draws.
    default:
        return false;
    }
}

} // namespace host
