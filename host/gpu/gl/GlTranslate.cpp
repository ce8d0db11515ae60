/*
 * Maps formats and state enums to GL constants, one switch each, holding no state and making no GL
 * calls. The two format functions return false and leave the output untouched for a format without
 * an entry, so callers must check the result. The others fall back to a fixed constant for a value
 * outside the enum. Similar names can differ in meaning between the two sides, as the stencil
 * operations show.
 */
#include "host/gpu/gl/GlTranslate.h"

namespace host {

bool glTextureFormat(Format format, GlTextureFormat& out)
{
    switch (format) {
    case Format::R8G8B8A8_UNORM: out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    // The uploaded bytes are laid out as in the plain format; the sRGB internal format makes GL
    // convert them to linear when sampled.
    case Format::R8G8B8A8_UNORM_SRGB: out = {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    // Only the upload layout says BGRA. GL reorders the channels on the way in, so a shader finds
    // red in the red channel as with RGBA.
    case Format::B8G8R8A8_UNORM: out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    case Format::B8G8R8A8_UNORM_SRGB: out = {GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    // The X byte is dropped: an RGB texture reads alpha 1.
    case Format::B8G8R8X8_UNORM: out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    case Format::B8G8R8X8_UNORM_SRGB: out = {GL_SRGB8, GL_BGRA, GL_UNSIGNED_BYTE}; return true;
    case Format::R16G16B16A16_UNORM: out = {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT}; return true;
    case Format::R16G16B16A16_FLOAT: out = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}; return true;
    case Format::R32G32B32A32_FLOAT: out = {GL_RGBA32F, GL_RGBA, GL_FLOAT}; return true;
    case Format::R32G32B32_FLOAT: out = {GL_RGB32F, GL_RGB, GL_FLOAT}; return true;
    // A REV type counts from the low bits: red takes bits 0 to 9 and alpha the top two.
    case Format::R10G10B10A2_UNORM: out = {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV}; return true;
    // Blue in the low bits, as GL's packed 5-6-5 with red first from the top.
    case Format::B5G6R5_UNORM: out = {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    // From the low bits up: blue 0 to 4, green 5 to 9, red 10 to 14, alpha in bit 15.
    case Format::B5G5R5A1_UNORM: out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV}; return true;
    case Format::R32_FLOAT: out = {GL_R32F, GL_RED, GL_FLOAT}; return true;
    case Format::R16_FLOAT: out = {GL_R16F, GL_RED, GL_HALF_FLOAT}; return true;
    case Format::R16_UNORM: out = {GL_R16, GL_RED, GL_UNSIGNED_SHORT}; return true;
    case Format::R8_UNORM: out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE}; return true;
    // Stored in the red channel exactly as R8 is; the fourth value is all that tells the two
    // apart.
    case Format::A8_UNORM: out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, true}; return true;
    default: return false;
    }
}

bool glAttributeFormat(Format format, GlAttributeFormat& out)
{
    switch (format) {
    case Format::R32_FLOAT: out = {1, GL_FLOAT, GL_FALSE}; return true;
    case Format::R32G32_FLOAT: out = {2, GL_FLOAT, GL_FALSE}; return true;
    case Format::R32G32B32_FLOAT: out = {3, GL_FLOAT, GL_FALSE}; return true;
    case Format::R32G32B32A32_FLOAT: out = {4, GL_FLOAT, GL_FALSE}; return true;
    // Normalized, so a byte of 255 reaches the shader as 1.0 and 51 as 0.2. The float entries are
    // passed through unscaled.
    case Format::R8G8B8A8_UNORM: out = {4, GL_UNSIGNED_BYTE, GL_TRUE}; return true;
    default: return false;
    }
}

GLenum glBlend(Blend blend)
{
    switch (blend) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    // The constant is the blend factor that applyBlend gives to glBlendColor.
    case Blend::BlendFactor: return GL_CONSTANT_COLOR;
    case Blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
    }
    return GL_ONE;
}

GLenum glBlendOp(BlendOp op)
{
    switch (op) {
    case BlendOp::Add: return GL_FUNC_ADD;
    // Source minus destination, and the next one the other way round: weighted values of 0.25 and
    // 0.75 give -0.5 here and 0.5 there.
    case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOp::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    // GL_MIN and GL_MAX compare the unweighted colours; the blend factors have no effect.
    case BlendOp::Min: return GL_MIN;
    case BlendOp::Max: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

// Serves the depth and the stencil test. The incoming depth, or the stencil reference, is the left
// operand, so Less passes when it is smaller than the stored value.
GLenum glComparison(ComparisonFunc func)
{
    switch (func) {
    case ComparisonFunc::Never: return GL_NEVER;
    case ComparisonFunc::Less: return GL_LESS;
    case ComparisonFunc::Equal: return GL_EQUAL;
    case ComparisonFunc::LessEqual: return GL_LEQUAL;
    case ComparisonFunc::Greater: return GL_GREATER;
    case ComparisonFunc::NotEqual: return GL_NOTEQUAL;
    case ComparisonFunc::GreaterEqual: return GL_GEQUAL;
    case ComparisonFunc::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum glStencilOp(StencilOp op)
{
    switch (op) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    // GL's plain names are the saturating ones: GL_INCR keeps 255 at 255 and GL_DECR keeps 0 at 0.
    // Incr and Decr below need the WRAP forms, which go from 255 to 0 and from 0 to 255.
    case StencilOp::IncrSat: return GL_INCR;
    case StencilOp::DecrSat: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    case StencilOp::Incr: return GL_INCR_WRAP;
    case StencilOp::Decr: return GL_DECR_WRAP;
    }
    return GL_KEEP;
}

GLenum glAddress(AddressMode mode, bool mirrorOnceSupported)
{
    switch (mode) {
    case AddressMode::Wrap: return GL_REPEAT;
    case AddressMode::Mirror: return GL_MIRRORED_REPEAT;
    case AddressMode::Clamp: return GL_CLAMP_TO_EDGE;
    case AddressMode::Border: return GL_CLAMP_TO_BORDER;
    // Between -1 and 1 both choices sample alike. Beyond that they part: at 1.25 the first holds
    // the edge texel, while the fallback mirrors back to 0.75.
    case AddressMode::MirrorOnce: return mirrorOnceSupported ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

GLenum glTopology(PrimitiveTopology topology)
{
    switch (topology) {
    case PrimitiveTopology::PointList: return GL_POINTS;
    case PrimitiveTopology::LineList: return GL_LINES;
    case PrimitiveTopology::LineStrip: return GL_LINE_STRIP;
    case PrimitiveTopology::TriangleList: return GL_TRIANGLES;
    case PrimitiveTopology::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveTopology::Undefined: return 0;
    }
    return 0;
}

} // namespace host
