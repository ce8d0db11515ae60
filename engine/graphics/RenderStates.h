// The fixed pipeline states the drawing code picks by index: nine blend
// modes, two depth-stencil states, four samplers and the one rasterizer.
#pragma once

#include "host/gpu/GpuTypes.h"

#include <cstdint>

enum BlendMode : uint32_t {
    kBlendOpaque = 0,
    kBlendAlpha = 1,
    kBlendAdd = 2,
    kBlendAddAlpha = 3,
    kBlendSubtractAlpha = 4,
    kBlendMultiply = 5,
    kBlendDoubleMultiply = 6,
    kBlendScreen = 7,
    kBlendExclusion = 8,
    kBlendModeCount = 9,
};

enum DepthStencilId : uint32_t {
    kDepthWriteStencil = 0,  // depth tested and written, stencil on
    kDepthTestOnly = 1,      // depth tested, never written: every draw of the game
    kDepthStencilCount = 2,
};

enum SamplerId : uint32_t {
    kSamplerPointWrap = 0,
    kSamplerLinearWrap = 1,
    kSamplerAnisotropicWrap = 2,
    kSamplerPointMirror = 3,
    kSamplerCount = 4,
};

// The descriptions by index; an index out of range gives index 0's.
host::BlendDesc blendDesc(uint32_t mode);
host::DepthStencilDesc depthStencilDesc(uint32_t id);
host::SamplerDesc samplerDesc(uint32_t id);
host::RasterizerDesc rasterizerDesc();
