// The immediate context: binds state and draws. The binding calls only record
// what is bound (keeping a reference to each object); a backend applies the
// recorded state when it clears or draws.
#pragma once

#include "host/gpu/Buffer.h"
#include "host/gpu/Device.h"
#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuObject.h"
#include "host/gpu/PipelineState.h"

#include <cstdint>

namespace host {

class DeviceContext : public GpuObject {
public:
    // Unbinds everything and restores the default state.
    void clearState();
    void clearRenderTargetView(RenderTargetView* view, const float color[4]);
    void clearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil);

    // Dynamic buffers only, subresource 0, WriteDiscard or WriteNoOverwrite.
    HResult map(Buffer* buffer, uint32_t subresource, MapType type, uint32_t flags, MappedSubresource* mapped);
    void unmap(Buffer* buffer, uint32_t subresource);

    void iaSetInputLayout(InputLayout* layout);
    void iaSetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers, const uint32_t* strides,
                            const uint32_t* offsets);
    void iaSetIndexBuffer(Buffer* buffer, Format format, uint32_t offset);
    void iaSetPrimitiveTopology(PrimitiveTopology topology);
    void vsSetShader(VertexShader* shader);
    void psSetShader(PixelShader* shader);
    // Slots of one stage; a range beyond the stage's slots is ignored whole.
    void setConstantBuffers(ShaderStage stage, uint32_t startSlot, uint32_t count, Buffer* const* buffers);
    void setShaderResources(ShaderStage stage, uint32_t startSlot, uint32_t count,
                            ShaderResourceView* const* views);
    void setSamplers(ShaderStage stage, uint32_t startSlot, uint32_t count, SamplerState* const* samplers);
    void rsSetState(RasterizerState* state);
    void rsSetViewports(uint32_t count, const Viewport* viewports);
    void omSetRenderTargets(uint32_t count, RenderTargetView* const* views, DepthStencilView* depthStencil);
    // A null factor means all ones.
    void omSetBlendState(BlendState* state, const float blendFactor[4], uint32_t sampleMask);
    void omSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef);

    void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex);

    const PipelineState& state() const { return state_; }
    Device* device() const { return device_.get(); }

protected:
    explicit DeviceContext(Device* device);
    ~DeviceContext() override;

    virtual void doClearRenderTarget(RenderTargetView& view, const float color[4]) = 0;
    virtual void doClearDepthStencil(DepthStencilView& view, uint32_t clearFlags, float depth, uint8_t stencil) = 0;
    // Sets mapped.data; the pitches are the buffer's size.
    virtual HResult doMap(Buffer& buffer, MapType type, MappedSubresource& mapped) = 0;
    virtual void doUnmap(Buffer& buffer) = 0;
    virtual void doDrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) = 0;

    void note(GpuCall call, const void* object = nullptr, uint64_t a = 0, uint64_t b = 0, uint64_t c = 0,
              HResult result = S_OK);

private:
    // Declared first so it goes last: bound objects are released while the
    // device still lives.
    Ref<Device> device_;

protected:
    PipelineState state_;
};

} // namespace host
