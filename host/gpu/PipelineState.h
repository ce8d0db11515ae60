// Everything a context has bound. The context keeps a reference to each bound
// object, so releasing an object that is still bound is safe.
#pragma once

#include "host/gpu/Buffer.h"
#include "host/gpu/GpuTypes.h"
#include "host/gpu/InputLayout.h"
#include "host/gpu/Shader.h"
#include "host/gpu/StateObject.h"
#include "host/gpu/View.h"

#include <cstdint>

namespace host {

// One stage's own slots: the same slot number in two stages refers to two separate bindings.
struct StageBindings {
    Ref<Buffer> constantBuffers[CONSTANT_BUFFER_SLOT_COUNT];
    Ref<ShaderResourceView> shaderResources[SHADER_RESOURCE_SLOT_COUNT];
    Ref<SamplerState> samplers[SAMPLER_SLOT_COUNT];
};

// A fresh state has nothing bound. Copying it takes another reference to each bound object, and
// destroying or overwriting it gives them back, which may delete objects that nobody else holds.
struct PipelineState {
    Ref<InputLayout> inputLayout;
    Ref<Buffer> vertexBuffers[INPUT_SLOT_COUNT];
    // Strides and offsets run parallel to vertexBuffers, so the same index must be updated in all
    // three.
    uint32_t strides[INPUT_SLOT_COUNT] = {};
    uint32_t offsets[INPUT_SLOT_COUNT] = {};
    Ref<Buffer> indexBuffer;
    Format indexFormat = Format::Unknown;
    uint32_t indexOffset = 0;
    PrimitiveTopology topology = PrimitiveTopology::Undefined;

    Ref<VertexShader> vertexShader;
    Ref<PixelShader> pixelShader;
    StageBindings stages[SHADER_STAGE_COUNT];

    Ref<RasterizerState> rasterizer;
    Viewport viewports[VIEWPORT_SLOT_COUNT];
    uint32_t viewportCount = 0;

    Ref<RenderTargetView> renderTargets[SIMULTANEOUS_RENDER_TARGETS];
    Ref<DepthStencilView> depthStencil;
    Ref<BlendState> blend;
    float blendFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // All bits set lets every sample be written.
    uint32_t sampleMask = 0xFFFFFFFFu;
    Ref<DepthStencilState> depthStencilState;
    uint32_t stencilRef = 0;

    // The stage's number is the array index, so the argument must be a real ShaderStage value.
    const StageBindings& stage(ShaderStage which) const { return stages[static_cast<uint32_t>(which)]; }
};

} // namespace host
