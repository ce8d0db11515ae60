// The device: makes buffers, textures, views, states, shaders and input
// layouts. The checks every backend shares live here; a backend adds only its
// own work for the objects that need any.
#pragma once

#include "host/gpu/Buffer.h"
#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"
#include "host/gpu/InputLayout.h"
#include "host/gpu/Shader.h"
#include "host/gpu/StateObject.h"
#include "host/gpu/Texture2D.h"
#include "host/gpu/View.h"

#include <cstddef>
#include <cstdint>

namespace host {

// Largest texture side and array size a device accepts.
inline constexpr uint32_t MAX_TEXTURE_DIMENSION = 16384;
inline constexpr uint32_t MAX_TEXTURE_ARRAY_SIZE = 2048;

class Device : public GpuObject {
public:
    // Every creation clears *out first and leaves it null on failure.
    HResult createBuffer(const BufferDesc* desc, const SubresourceData* initialData, Buffer** buffer);
    // initialData, when given, holds one entry per array slice.
    HResult createTexture2D(const Texture2DDesc* desc, const SubresourceData* initialData, Texture2D** texture);
    // A null description views the whole texture in its own format.
    HResult createShaderResourceView(Texture2D* texture, const ShaderResourceViewDesc* desc,
                                     ShaderResourceView** view);
    HResult createRenderTargetView(Texture2D* texture, const RenderTargetViewDesc* desc, RenderTargetView** view);
    HResult createDepthStencilView(Texture2D* texture, const DepthStencilViewDesc* desc, DepthStencilView** view);
    HResult createVertexShader(const void* bytes, size_t size, VertexShader** shader);
    HResult createPixelShader(const void* bytes, size_t size, PixelShader** shader);
    HResult createInputLayout(const InputElementDesc* elements, uint32_t count, const void* shaderBytes,
                              size_t shaderSize, InputLayout** layout);
    HResult createBlendState(const BlendDesc* desc, BlendState** state);
    HResult createDepthStencilState(const DepthStencilDesc* desc, DepthStencilState** state);
    HResult createRasterizerState(const RasterizerDesc* desc, RasterizerState** state);
    HResult createSamplerState(const SamplerDesc* desc, SamplerState** state);

    // S_OK while the device works, else why it stopped.
    HResult getDeviceRemovedReason();
    FeatureLevel getFeatureLevel() const { return featureLevel_; }

    // A swap chain's back buffer: made without counting as a call.
    HResult createBackBuffer(uint32_t width, uint32_t height, Format format, Texture2D** texture);

    // Objects made by a device carry its generation; a rebuilt device has a
    // new one, so backends can tell stale objects apart.
    uint64_t generation() const { return generation_; }
    CallObserver* observer() const { return observer_; }

protected:
    Device(CallObserver* observer, FeatureLevel featureLevel, uint64_t generation);
    ~Device() override;

    // Backend work for an object that passed the checks; a failure discards it.
    virtual HResult realizeBuffer(Buffer& buffer, const SubresourceData* initialData) = 0;
    virtual HResult realizeTexture(Texture2D& texture, const SubresourceData* initialData) = 0;
    virtual HResult realizeSampler(SamplerState& sampler) = 0;
    virtual HResult realizeVertexShader(VertexShader& shader) = 0;
    virtual HResult realizePixelShader(PixelShader& shader) = 0;
    virtual HResult removedReason() = 0;

private:
    friend class DeviceContext;

    template <typename T>
    HResult finish(GpuCall call, T* object, HResult hr, T** out, uint64_t a = 0);
    template <typename T>
    HResult createShader(GpuCall call, const void* bytes, size_t size, T** shader, HResult (Device::*realize)(T&));
    // A state made from a description that passes check; realize, if given,
    // is the backend's work for it.
    template <typename State, typename Desc>
    HResult createState(GpuCall call, const Desc* desc, HResult (*check)(const Desc&), State** state,
                        HResult (Device::*realize)(State&) = nullptr);
    HResult injected(GpuCall call) const;

    CallObserver* observer_;
    FeatureLevel featureLevel_;
    uint64_t generation_;
};

} // namespace host
