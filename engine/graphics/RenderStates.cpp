/*
 * Translates small ids into descriptors for the blend, depth-stencil, sampler and rasterizer
 * states. Each function fills a fresh descriptor and returns it by value, so nothing is created on
 * the device or remembered here. Unknown ids do not fail: they get blending off, full depth and
 * stencil, or point sampling with wrapping.
 */
#include "engine/graphics/RenderStates.h"

#include <cfloat>

using host::Blend;
using host::BlendOp;

host::BlendDesc blendDesc(uint32_t mode)
{
    struct ColorBlend {
        bool enable;
        Blend source;
        Blend dest;
        BlendOp op;
    };
    // The mode is the row number, so the order of the rows is fixed. The colour result is source x
    // first factor combined with target x second factor: in row 1 a source alpha of 0.25 mixes a
    // quarter of the new colour with three quarters of the old. RevSubtract in row 4 takes the
    // source away from the target. Row 6 adds up to 2 x source x target, so a source of 0.5 leaves
    // the target unchanged.
    static const ColorBlend table[kBlendModeCount] = {
        {false, Blend::One, Blend::Zero, BlendOp::Add},
        {true, Blend::SrcAlpha, Blend::InvSrcAlpha, BlendOp::Add},
        {true, Blend::One, Blend::One, BlendOp::Add},
        {true, Blend::SrcAlpha, Blend::One, BlendOp::Add},
        {true, Blend::SrcAlpha, Blend::One, BlendOp::RevSubtract},
        {true, Blend::Zero, Blend::SrcColor, BlendOp::Add},
        {true, Blend::DestColor, Blend::SrcColor, BlendOp::Add},
        {true, Blend::InvDestColor, Blend::One, BlendOp::Add},
        {true, Blend::InvDestColor, Blend::InvSrcColor, BlendOp::Add},
    };
    const ColorBlend& row = table[mode < kBlendModeCount ? mode : 0];
    host::BlendDesc desc;
    desc.alphaToCoverageEnable = false;
    desc.independentBlendEnable = false;
    host::RenderTargetBlendDesc& rt = desc.renderTarget[0];
    rt.blendEnable = row.enable;
    rt.srcBlend = row.source;
    rt.destBlend = row.dest;
    rt.blendOp = row.op;
    // Alpha is not blended in any mode: One and Zero store the source alpha as it is.
    rt.srcBlendAlpha = Blend::One;
    rt.destBlendAlpha = Blend::Zero;
    rt.blendOpAlpha = BlendOp::Add;
    rt.renderTargetWriteMask = host::COLOR_WRITE_ENABLE_ALL;
    return desc;
}

host::DepthStencilDesc depthStencilDesc(uint32_t id)
{
    host::DepthStencilDesc desc;
    desc.depthEnable = true;
    // Strictly less means that a surface at exactly the depth already stored is rejected.
    desc.depthFunc = host::ComparisonFunc::Less;
    if (id == kDepthTestOnly) {
        // Such draws are still hidden by nearer depth but leave none behind, so they cannot hide
        // what is drawn after them.
        desc.depthWriteMask = host::DepthWriteMask::Zero;
        desc.stencilEnable = false;
        return desc;
    }
    desc.depthWriteMask = host::DepthWriteMask::All;
    desc.stencilEnable = true;
    desc.stencilReadMask = 0xFF;
    desc.stencilWriteMask = 0xFF;
    // The stencil test passes every pixel and keeps the stored value, so stencil is enabled
    // without affecting the picture.
    const host::DepthStencilOpDesc keep{host::StencilOp::Keep, host::StencilOp::Keep, host::StencilOp::Keep,
                                        host::ComparisonFunc::Always};
    desc.frontFace = keep;
    desc.backFace = keep;
    return desc;
}

host::SamplerDesc samplerDesc(uint32_t id)
{
    host::SamplerDesc desc;
    host::AddressMode address = host::AddressMode::Wrap;
    switch (id) {
    case kSamplerLinearWrap: desc.filter = host::Filter::MinMagMipLinear; break;
    case kSamplerAnisotropicWrap: desc.filter = host::Filter::Anisotropic; break;
    case kSamplerPointMirror:
        desc.filter = host::Filter::MinMagMipPoint;
        address = host::AddressMode::Mirror;
        break;
    default: desc.filter = host::Filter::MinMagMipPoint; break;
    }
    desc.addressU = address;
    desc.addressV = address;
    desc.addressW = address;
    desc.mipLODBias = 0.0f;
    // This limit matters only to the anisotropic filter; the linear and point filters ignore it.
    desc.maxAnisotropy = 2;
    desc.comparisonFunc = host::ComparisonFunc::Never;
    for (float& c : desc.borderColor) c = 0.0f;
    desc.minLOD = -FLT_MAX;
    desc.maxLOD = FLT_MAX;
    return desc;
}

host::RasterizerDesc rasterizerDesc()
{
    host::RasterizerDesc desc;
    desc.fillMode = host::FillMode::Solid;
    desc.cullMode = host::CullMode::Back;
    // Clockwise triangles face front, matching the winding of the quad indices. A negative scale
    // on just one of x and y reverses that winding, and back-face culling would then drop the
    // quad.
    desc.frontCounterClockwise = false;
    desc.depthBias = 0;
    desc.depthBiasClamp = 0.0f;
    desc.slopeScaledDepthBias = 0.0f;
    desc.depthClipEnable = true;
    desc.scissorEnable = false;
    desc.multisampleEnable = false;
    desc.antialiasedLineEnable = false;
    return desc;
}
