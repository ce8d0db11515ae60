/*
 * Records pipeline bindings in state_ and hands clears, buffer maps and draws to the backend's
 * do... hooks, which work from what was recorded. A setter therefore touches no backend, and its
 * arguments take effect at a later clear or draw. Bad ranges, null targets and empty draws are
 * dropped without an error; map alone returns a result. Each public call ends in note, so the
 * observer sees dropped calls as well as those that took effect.
 */
#include "host/gpu/DeviceContext.h"

namespace host {

namespace {

// Subtracts instead of adding so a huge count cannot wrap. With start 4, count 0xFFFFFFFF and 16
// slots, the 32-bit sum would be 3 and pass, while 16 - 4 = 12 refuses it. The first test keeps
// the subtraction from going below zero.
bool rangeFits(uint32_t start, uint32_t count, uint32_t slots)
{
    return start <= slots && count <= slots - start;
}

// The stage indexes state_.stages, so a value cast from outside the enum must be stopped before
// that.
bool validStage(ShaderStage stage)
{
    return static_cast<uint32_t>(stage) < SHADER_STAGE_COUNT;
}

// Copies a range of per-stage bindings into their slots; a range that does
// not fit, or no array, binds nothing.
template <typename T, uint32_t N>
void bindRange(Ref<T> (&slots)[N], uint32_t startSlot, uint32_t count, T* const* objects)
{
    if (!rangeFits(startSlot, count, N) || objects == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // A null entry empties its slot; slots outside the range keep their bindings.
        slots[startSlot + i] = objects[i];
    }
}

// Picks the object a call reports to the observer. A count of 0 must not read the array, which may
// then have no elements.
template <typename T>
T* firstOf(uint32_t count, T* const* objects)
{
    return objects != nullptr && count > 0 ? objects[0] : nullptr;
}

} // namespace

// The device must not be null: note and map reach through it unchecked.
DeviceContext::DeviceContext(Device* device) : GpuObject(ObjectKind::DeviceContext), device_(device)
{
}

DeviceContext::~DeviceContext() = default;

// Asks the device for its observer on each call; with none, nothing is reported.
void DeviceContext::note(GpuCall call, const void* object, uint64_t a, uint64_t b, uint64_t c, HResult result)
{
    if (CallObserver* observer = device_->observer()) observer->noteCall(CallInfo{call, result, object, a, b, c});
}

void DeviceContext::clearState()
{
    // Assigning a fresh state also releases the references held by the old bindings.
    state_ = PipelineState{};
    note(GpuCall::ClearState, this);
}

void DeviceContext::clearRenderTargetView(RenderTargetView* view, const float color[4])
{
    if (view != nullptr && color != nullptr) doClearRenderTarget(*view, color);
    note(GpuCall::ClearRenderTargetView, view);
}

void DeviceContext::clearDepthStencilView(DepthStencilView* view, uint32_t clearFlags, float depth, uint8_t stencil)
{
    if (view != nullptr) doClearDepthStencil(*view, clearFlags, depth, stencil);
    note(GpuCall::ClearDepthStencilView, view, clearFlags);
}

// Runs in stages, each skipped once hr has failed: injected failure, argument checks, backend map,
// then bookkeeping. The mapped flag is set only after the backend succeeds, so a failed map needs
// no unmap.
HResult DeviceContext::map(Buffer* buffer, uint32_t subresource, MapType type, uint32_t flags,
                           MappedSubresource* mapped)
{
    (void)flags;
    if (mapped != nullptr) *mapped = MappedSubresource{};
    HResult hr = device_->injected(GpuCall::Map);
    if (succeeded(hr)) {
        const bool writable = buffer != nullptr && buffer->desc().usage == Usage::Dynamic &&
                              (buffer->desc().cpuAccessFlags & CPU_ACCESS_WRITE) != 0;
        const bool knownType = type == MapType::WriteDiscard || type == MapType::WriteNoOverwrite;
        // A null buffer makes writable false, so the chain stops before isMapped and doMap is
        // never given a null reference. A buffer already mapped is refused until unmap clears its
        // flag.
        if (!writable || !knownType || subresource != 0 || mapped == nullptr || buffer->isMapped()) {
            hr = E_INVALIDARG;
        }
    }
    if (succeeded(hr)) hr = doMap(*buffer, type, *mapped);
    if (succeeded(hr)) {
        // A buffer counts as a single row, so one of 256 bytes reports 256 for both pitches.
        mapped->rowPitch = buffer->desc().byteWidth;
        mapped->depthPitch = buffer->desc().byteWidth;
        buffer->setMapped(true);
    } else if (mapped != nullptr) {
        *mapped = MappedSubresource{};
    }
    note(GpuCall::Map, buffer, static_cast<uint64_t>(type), 0, 0, hr);
    return hr;
}

void DeviceContext::unmap(Buffer* buffer, uint32_t subresource)
{
    // The flag lets doUnmap run just once per successful map; a repeated unmap is only noted.
    if (buffer != nullptr && subresource == 0 && buffer->isMapped()) {
        doUnmap(*buffer);
        buffer->setMapped(false);
    }
    note(GpuCall::Unmap, buffer);
}

void DeviceContext::iaSetInputLayout(InputLayout* layout)
{
    state_.inputLayout = layout;
    note(GpuCall::SetInputLayout, layout);
}

void DeviceContext::iaSetVertexBuffers(uint32_t startSlot, uint32_t count, Buffer* const* buffers,
                                       const uint32_t* strides, const uint32_t* offsets)
{
    // All three arrays are needed, since buffer, stride and offset of a slot must change together;
    // otherwise no slot changes.
    if (rangeFits(startSlot, count, INPUT_SLOT_COUNT) && buffers != nullptr && strides != nullptr &&
        offsets != nullptr) {
        for (uint32_t i = 0; i < count; ++i) {
            state_.vertexBuffers[startSlot + i] = buffers[i];
            state_.strides[startSlot + i] = strides[i];
            state_.offsets[startSlot + i] = offsets[i];
        }
    }
    note(GpuCall::SetVertexBuffers, firstOf(count, buffers), startSlot, count,
         strides != nullptr && count > 0 ? strides[0] : 0);
}

void DeviceContext::iaSetIndexBuffer(Buffer* buffer, Format format, uint32_t offset)
{
    state_.indexBuffer = buffer;
    state_.indexFormat = format;
    state_.indexOffset = offset;
    note(GpuCall::SetIndexBuffer, buffer, static_cast<uint64_t>(format), offset);
}

void DeviceContext::iaSetPrimitiveTopology(PrimitiveTopology topology)
{
    state_.topology = topology;
    note(GpuCall::SetPrimitiveTopology, nullptr, static_cast<uint64_t>(topology));
}

void DeviceContext::vsSetShader(VertexShader* shader)
{
    state_.vertexShader = shader;
    note(GpuCall::SetVertexShader, shader);
}

void DeviceContext::psSetShader(PixelShader* shader)
{
    state_.pixelShader = shader;
    note(GpuCall::SetPixelShader, shader);
}

void DeviceContext::setConstantBuffers(ShaderStage stage, uint32_t startSlot, uint32_t count,
                                       Buffer* const* buffers)
{
    if (validStage(stage)) {
        bindRange(state_.stages[static_cast<uint32_t>(stage)].constantBuffers, startSlot, count, buffers);
    }
    note(GpuCall::SetConstantBuffers, firstOf(count, buffers), static_cast<uint64_t>(stage), startSlot, count);
}

void DeviceContext::setShaderResources(ShaderStage stage, uint32_t startSlot, uint32_t count,
                                       ShaderResourceView* const* views)
{
    if (validStage(stage)) {
        bindRange(state_.stages[static_cast<uint32_t>(stage)].shaderResources, startSlot, count, views);
    }
    note(GpuCall::SetShaderResources, firstOf(count, views), static_cast<uint64_t>(stage), startSlot, count);
}

void DeviceContext::setSamplers(ShaderStage stage, uint32_t startSlot, uint32_t count,
                                SamplerState* const* samplers)
{
    if (validStage(stage)) {
        bindRange(state_.stages[static_cast<uint32_t>(stage)].samplers, startSlot, count, samplers);
    }
    note(GpuCall::SetSamplers, firstOf(count, samplers), static_cast<uint64_t>(stage), startSlot, count);
}

void DeviceContext::rsSetState(RasterizerState* state)
{
    state_.rasterizer = state;
    note(GpuCall::SetRasterizerState, state);
}

void DeviceContext::rsSetViewports(uint32_t count, const Viewport* viewports)
{
    // A count of 0 needs no array and leaves no viewport active. Entries at or past the count keep
    // old values, so readers must stop at viewportCount.
    if (count <= VIEWPORT_SLOT_COUNT && (viewports != nullptr || count == 0)) {
        for (uint32_t i = 0; i < count; ++i) state_.viewports[i] = viewports[i];
        state_.viewportCount = count;
    }
    note(GpuCall::SetViewports, viewports, count);
}

void DeviceContext::omSetRenderTargets(uint32_t count, RenderTargetView* const* views,
                                       DepthStencilView* depthStencil)
{
    if (count <= SIMULTANEOUS_RENDER_TARGETS && (views != nullptr || count == 0)) {
        // Walks all the slots, not just count, so earlier targets do not linger: a count of 1 sets
        // slot 0 and empties the rest. A refused call keeps both the old targets and the old depth
        // view.
        for (uint32_t i = 0; i < SIMULTANEOUS_RENDER_TARGETS; ++i) {
            state_.renderTargets[i] = i < count ? views[i] : nullptr;
        }
        state_.depthStencil = depthStencil;
    }
    note(GpuCall::SetRenderTargets, firstOf(count, views), count);
}

void DeviceContext::omSetBlendState(BlendState* state, const float blendFactor[4], uint32_t sampleMask)
{
    state_.blend = state;
    // The factor is copied, so the caller's array need not outlive the call.
    for (int i = 0; i < 4; ++i) state_.blendFactor[i] = blendFactor != nullptr ? blendFactor[i] : 1.0f;
    state_.sampleMask = sampleMask;
    note(GpuCall::SetBlendState, state, sampleMask);
}

void DeviceContext::omSetDepthStencilState(DepthStencilState* state, uint32_t stencilRef)
{
    state_.depthStencilState = state;
    state_.stencilRef = stencilRef;
    note(GpuCall::SetDepthStencilState, state, stencilRef);
}

void DeviceContext::drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex)
{
    if (indexCount != 0) doDrawIndexed(indexCount, startIndex, baseVertex);
    // A negative base vertex is sign-extended: -1 is noted as 64 one bits and reads back as -1
    // when cast to int64_t.
    note(GpuCall::DrawIndexed, this, indexCount, startIndex, static_cast<uint64_t>(static_cast<int64_t>(baseVertex)));
}

} // namespace host
