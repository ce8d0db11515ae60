// Result codes, enumerations and descriptions of the GPU layer. They follow the
// shape the renderer was designed against (HRESULT-style results, numbered
// formats, state descriptions filled by the caller) so engine code reads like
// its design; the values that the design fixes by number keep those numbers.
#pragma once

#include "host/HResult.h"
#include "host/os/Message.h"  // Rect: one screen rectangle type for the whole host

#include <cstdint>

namespace host {

// ---- Results (the general codes are in host/HResult.h) -----------------------

inline constexpr HResult DXGI_ERROR_INVALID_CALL = static_cast<HResult>(0x887A0001u);
// The value 0x887A0003 between this code and the next is DXGI_ERROR_MORE_DATA, which is declared
// in Output.h beside the call that returns it.
inline constexpr HResult DXGI_ERROR_NOT_FOUND = static_cast<HResult>(0x887A0002u);
inline constexpr HResult DXGI_ERROR_UNSUPPORTED = static_cast<HResult>(0x887A0004u);
inline constexpr HResult DXGI_ERROR_DEVICE_REMOVED = static_cast<HResult>(0x887A0005u);
inline constexpr HResult DXGI_ERROR_DEVICE_HUNG = static_cast<HResult>(0x887A0006u);
inline constexpr HResult DXGI_ERROR_DEVICE_RESET = static_cast<HResult>(0x887A0007u);
inline constexpr HResult DXGI_ERROR_NOT_CURRENTLY_AVAILABLE = static_cast<HResult>(0x887A0022u);

// ---- Device creation -------------------------------------------------------

enum class DriverType : uint32_t {
    Unknown = 0,
    Hardware = 1,
    Reference = 2,
    Null = 3,
    Software = 4,
    Warp = 5,
};

// The first hex digit is the major version and the second the minor, so a higher level also has a
// higher number and levels can be compared with <.
enum class FeatureLevel : uint32_t {
    Level_10_1 = 0xA100,
    Level_11_0 = 0xB000,
};

// Device creation flag asking for a debug context.
inline constexpr uint32_t CREATE_DEVICE_DEBUG = 0x2;

// ---- Formats ---------------------------------------------------------------

enum class Format : uint32_t {
    // The default of every description that has a format, so a forgotten format shows up as
    // Unknown, with size 0, and not as some real format.
    Unknown = 0,
    R32G32B32A32_FLOAT = 2,
    R32G32B32_FLOAT = 6,
    R16G16B16A16_FLOAT = 10,
    R16G16B16A16_UNORM = 11,
    R32G32_FLOAT = 16,
    R10G10B10A2_UNORM = 24,
    R8G8B8A8_UNORM = 28,
    R8G8B8A8_UNORM_SRGB = 29,
    R32_FLOAT = 41,
    R32_UINT = 42,
    // Depth and stencil share one 32-bit pixel: 24 + 8.
    D24_UNORM_S8_UINT = 45,
    R16_FLOAT = 54,
    R16_UNORM = 56,
    R16_UINT = 57,
    R8_UNORM = 61,
    A8_UNORM = 65,
    // Eight pixels share a byte, so formatByteSize answers 0 and row sizes have to be worked out
    // from bitsPerPixel.
    R1_UNORM = 66,
    BC1_UNORM = 71,
    BC1_UNORM_SRGB = 72,
    BC2_UNORM = 74,
    BC2_UNORM_SRGB = 75,
    BC3_UNORM = 77,
    BC3_UNORM_SRGB = 78,
    B5G6R5_UNORM = 85,
    B5G5R5A1_UNORM = 86,
    B8G8R8A8_UNORM = 87,
    B8G8R8X8_UNORM = 88,
    R10G10B10_XR_BIAS_A2_UNORM = 89,
    B8G8R8A8_UNORM_SRGB = 91,
    B8G8R8X8_UNORM_SRGB = 93,
    BC7_UNORM = 98,
    BC7_UNORM_SRGB = 99,
    // The numbers have gaps and are not table indices. A format added here also needs a row in
    // sizeOf, or its sizes read as 0.
    B4G4R4A4_UNORM = 115,
};

// The one size table of the formats. Bits of one pixel (for a
// block-compressed format, a pixel's share of its block); 0 for Unknown.
uint32_t bitsPerPixel(Format format);
// Bytes of one 4 x 4 block of a block-compressed format; 0 for the others.
uint32_t blockBytes(Format format);
// Bytes of one element: a pixel of whole bytes. 0 for the bit and block
// formats and for Unknown.
uint32_t formatByteSize(Format format);

// ---- Resources -------------------------------------------------------------

enum class Usage : uint32_t { Default = 0, Immutable = 1, Dynamic = 2, Staging = 3 };

// Single bits to be joined with |. The enum is unscoped so that the result converts to the plain
// uint32_t bindFlags of the descriptions.
enum BindFlag : uint32_t {
    BIND_VERTEX_BUFFER = 0x1,
    BIND_INDEX_BUFFER = 0x2,
    BIND_CONSTANT_BUFFER = 0x4,
    BIND_SHADER_RESOURCE = 0x8,
    BIND_RENDER_TARGET = 0x20,
    BIND_DEPTH_STENCIL = 0x40,
};

enum CpuAccessFlag : uint32_t {
    CPU_ACCESS_WRITE = 0x10000,
    CPU_ACCESS_READ = 0x20000,
};

// The default byteWidth of 0 describes no storage, so the creator has to set at least the size and
// the bind flags.
struct BufferDesc {
    uint32_t byteWidth = 0;
    Usage usage = Usage::Default;
    uint32_t bindFlags = 0;
    uint32_t cpuAccessFlags = 0;
    uint32_t miscFlags = 0;
    uint32_t structureByteStride = 0;
};

// Points at the caller's memory and does not own it. The pitches are byte distances, from one row
// to the next and from one slice to the next.
struct SubresourceData {
    const void* sysMem = nullptr;
    uint32_t sysMemPitch = 0;
    uint32_t sysMemSlicePitch = 0;
};

// One sample per pixel, the default, means no multisampling.
struct SampleDesc {
    uint32_t count = 1;
    uint32_t quality = 0;
};

// The defaults describe a single image with one mip level and no array; width, height and format
// have no usable default.
struct Texture2DDesc {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t mipLevels = 1;
    uint32_t arraySize = 1;
    Format format = Format::Unknown;
    SampleDesc sampleDesc;
    Usage usage = Usage::Default;
    uint32_t bindFlags = 0;
    uint32_t cpuAccessFlags = 0;
    uint32_t miscFlags = 0;
};

// Not a set of bits, although ReadWrite happens to equal Read | Write. WriteNoOverwrite is 5,
// which has the Read bit set without granting a read, so compare whole values and do not mask.
enum class MapType : uint32_t { Read = 1, Write = 2, ReadWrite = 3, WriteDiscard = 4, WriteNoOverwrite = 5 };

// Step between rows by rowPitch and not by width times pixel size, since a row may be followed by
// padding.
struct MappedSubresource {
    void* data = nullptr;
    uint32_t rowPitch = 0;
    uint32_t depthPitch = 0;
};

// ---- Views -----------------------------------------------------------------

enum class SrvDimension : uint32_t { Unknown = 0, Texture2D = 4, Texture2DArray = 5 };

struct ShaderResourceViewDesc {
    Format format = Format::Unknown;
    // Unlike the target and depth views, this one defaults to an array view; with firstArraySlice
    // 0 and arraySize 1 it covers just the first slice.
    SrvDimension viewDimension = SrvDimension::Texture2DArray;
    uint32_t mostDetailedMip = 0;
    uint32_t mipLevels = 1;
    uint32_t firstArraySlice = 0;
    uint32_t arraySize = 1;
};

enum class RtvDimension : uint32_t { Unknown = 0, Texture2D = 4, Texture2DArray = 5 };

struct RenderTargetViewDesc {
    Format format = Format::Unknown;
    RtvDimension viewDimension = RtvDimension::Texture2D;
    uint32_t mipSlice = 0;
};

// Texture2D is 3 here but 4 in SrvDimension and RtvDimension, so a dimension must not be cast from
// one view kind to another.
enum class DsvDimension : uint32_t { Unknown = 0, Texture2D = 3 };

struct DepthStencilViewDesc {
    Format format = Format::Unknown;
    DsvDimension viewDimension = DsvDimension::Texture2D;
    uint32_t flags = 0;
    uint32_t mipSlice = 0;
};

// ---- Pipeline states -------------------------------------------------------

enum class Blend : uint32_t {
    // Numbering starts at 1, so zero-filled memory holds no valid Blend. The factor named Zero is
    // not the value 0.
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColor = 9,
    InvDestColor = 10,
    SrcAlphaSat = 11,
    // Takes its factor from the constant colour bound with the blend state, kept as blendFactor in
    // PipelineState.
    BlendFactor = 14,
    InvBlendFactor = 15,
};

enum class BlendOp : uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };

inline constexpr uint8_t COLOR_WRITE_ENABLE_RED = 1;
inline constexpr uint8_t COLOR_WRITE_ENABLE_GREEN = 2;
inline constexpr uint8_t COLOR_WRITE_ENABLE_BLUE = 4;
inline constexpr uint8_t COLOR_WRITE_ENABLE_ALPHA = 8;
// The four channel bits joined: 1 + 2 + 4 + 8 = 15.
inline constexpr uint8_t COLOR_WRITE_ENABLE_ALL = 15;

// With these factors the result is source * 1 + destination * 0, so turning on blendEnable alone
// still overwrites the target. A visible blend needs other factors too.
struct RenderTargetBlendDesc {
    bool blendEnable = false;
    Blend srcBlend = Blend::One;
    Blend destBlend = Blend::Zero;
    BlendOp blendOp = BlendOp::Add;
    Blend srcBlendAlpha = Blend::One;
    Blend destBlendAlpha = Blend::Zero;
    BlendOp blendOpAlpha = BlendOp::Add;
    uint8_t renderTargetWriteMask = COLOR_WRITE_ENABLE_ALL;
};

// Sizes both the array in BlendDesc and the bound targets in PipelineState, so the two stay in
// step.
inline constexpr uint32_t SIMULTANEOUS_RENDER_TARGETS = 8;

struct BlendDesc {
    bool alphaToCoverageEnable = false;
    // In Direct3D terms, false means that renderTarget[0] governs all targets and the other
    // entries are ignored.
    bool independentBlendEnable = false;
    RenderTargetBlendDesc renderTarget[SIMULTANEOUS_RENDER_TARGETS];
};

// Numbered from 1, so a zero-filled field is not a valid function. A table indexed by it needs
// either an unused first entry or a subtraction of 1.
enum class ComparisonFunc : uint32_t {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class DepthWriteMask : uint32_t { Zero = 0, All = 1 };

// The Sat forms stop at the ends of the range and the plain forms wrap: from 255 in an 8-bit
// stencil, IncrSat stays at 255 and Incr goes to 0.
enum class StencilOp : uint32_t {
    Keep = 1,
    Zero = 2,
    Replace = 3,
    IncrSat = 4,
    DecrSat = 5,
    Invert = 6,
    Incr = 7,
    Decr = 8,
};

// These defaults pass every pixel and keep the stored value, so enabling the stencil test without
// setting them changes nothing.
struct DepthStencilOpDesc {
    StencilOp stencilFailOp = StencilOp::Keep;
    StencilOp stencilDepthFailOp = StencilOp::Keep;
    StencilOp stencilPassOp = StencilOp::Keep;
    ComparisonFunc stencilFunc = ComparisonFunc::Always;
};

// By default the nearer pixel wins and writes its depth. Less is strict, so a second pass over the
// same geometry at equal depth fails unless depthFunc is LessEqual or Equal.
struct DepthStencilDesc {
    bool depthEnable = true;
    DepthWriteMask depthWriteMask = DepthWriteMask::All;
    ComparisonFunc depthFunc = ComparisonFunc::Less;
    bool stencilEnable = false;
    // Both masks cover all eight bits of the stencil part of D24_UNORM_S8_UINT.
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    DepthStencilOpDesc frontFace;
    DepthStencilOpDesc backFace;
};

enum class FillMode : uint32_t { Wireframe = 2, Solid = 3 };
enum class CullMode : uint32_t { None = 1, Front = 2, Back = 3 };

struct RasterizerDesc {
    FillMode fillMode = FillMode::Solid;
    CullMode cullMode = CullMode::Back;
    // False makes clockwise triangles the front faces, the opposite of OpenGL's initial setting,
    // so a GL backend cannot rely on that setting.
    bool frontCounterClockwise = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0.0f;
    float slopeScaledDepthBias = 0.0f;
    bool depthClipEnable = true;
    bool scissorEnable = false;
    bool multisampleEnable = false;
    bool antialiasedLineEnable = false;
};

enum class Filter : uint32_t {
    MinMagMipPoint = 0x00,
    MinMagMipLinear = 0x15,
    Anisotropic = 0x55,
};

enum class AddressMode : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4, MirrorOnce = 5 };

struct SamplerDesc {
    Filter filter = Filter::MinMagMipLinear;
    AddressMode addressU = AddressMode::Clamp;
    AddressMode addressV = AddressMode::Clamp;
    AddressMode addressW = AddressMode::Clamp;
    float mipLODBias = 0.0f;
    uint32_t maxAnisotropy = 1;
    ComparisonFunc comparisonFunc = ComparisonFunc::Never;
    float borderColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The lowest and highest finite floats, which leave the mip level unclamped.
    float minLOD = -3.402823466e+38f;
    float maxLOD = 3.402823466e+38f;
};

// ---- Input assembly --------------------------------------------------------

enum class InputClassification : uint32_t { PerVertexData = 0, PerInstanceData = 1 };

// A marker and not an offset: InputLayout::resolve replaces it with the end of the previous
// element in the same slot.
inline constexpr uint32_t APPEND_ALIGNED_ELEMENT = 0xFFFFFFFFu;

// semanticName is a borrowed, null-terminated string. InputLayout::resolve reads it and keeps only
// the attribute location, so the name need not outlive that call.
struct InputElementDesc {
    const char* semanticName = nullptr;
    uint32_t semanticIndex = 0;
    Format format = Format::Unknown;
    uint32_t inputSlot = 0;
    // The default is byte 0 and not the append marker, so elements that leave it unset overlap at
    // the start of their slot.
    uint32_t alignedByteOffset = 0;
    InputClassification inputSlotClass = InputClassification::PerVertexData;
    uint32_t instanceDataStepRate = 0;
};

enum class PrimitiveTopology : uint32_t {
    Undefined = 0,
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
};

// The default covers no pixels, as width and height are 0, but already spans the full depth range
// from 0 to 1.
struct Viewport {
    float topLeftX = 0.0f;
    float topLeftY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
};

// The programmable stages, numbered as the renderer's stage codes.
enum class ShaderStage : uint32_t { Vertex = 0, Hull = 1, Domain = 2, Geometry = 3, Pixel = 4, Compute = 5 };
// Has to stay one above the highest ShaderStage: PipelineState sizes its stage array by it and
// indexes without a check.
inline constexpr uint32_t SHADER_STAGE_COUNT = 6;

// Also caps the number of elements in an input layout, and sizes the vertex buffer, stride and
// offset arrays.
inline constexpr uint32_t INPUT_SLOT_COUNT = 16;
// This and the next two size the arrays of each stage's StageBindings, so valid slots run from 0
// to the count minus 1.
inline constexpr uint32_t CONSTANT_BUFFER_SLOT_COUNT = 14;
inline constexpr uint32_t SHADER_RESOURCE_SLOT_COUNT = 16;
inline constexpr uint32_t SAMPLER_SLOT_COUNT = 16;
inline constexpr uint32_t VIEWPORT_SLOT_COUNT = 16;

// Bits to join with |; 0x3 selects depth and stencil together.
enum ClearFlag : uint32_t { CLEAR_DEPTH = 0x1, CLEAR_STENCIL = 0x2 };

// ---- Display and swap chain ------------------------------------------------

struct Rational {
    // Kept as a fraction so that rates such as 60000/1001 stay exact. The default 0/0 is not a
    // rate, and code that divides has to handle the zero denominator first.
    uint32_t numerator = 0;
    uint32_t denominator = 0;
};

enum class ScanlineOrder : uint32_t { Unspecified = 0, Progressive = 1 };
enum class Scaling : uint32_t { Unspecified = 0, Centered = 1, Stretched = 2 };

struct ModeDesc {
    uint32_t width = 0;
    uint32_t height = 0;
    Rational refreshRate;
    Format format = Format::Unknown;
    ScanlineOrder scanlineOrdering = ScanlineOrder::Unspecified;
    Scaling scaling = Scaling::Unspecified;
};

struct OutputDesc {
    Rect desktopCoordinates;
    bool attachedToDesktop = false;
};

// Numbered apart from BindFlag: render target is 0x20 in both, but shader input is 0x10 here and
// 0x8 there, so the two sets must not be mixed.
enum UsageFlag : uint32_t {
    USAGE_SHADER_INPUT = 0x10,
    USAGE_RENDER_TARGET_OUTPUT = 0x20,
};

enum class SwapEffect : uint32_t { Discard = 0, Sequential = 1 };

// Swap-chain flag that allows switching display modes.
inline constexpr uint32_t SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH = 2;

// outputWindow is an untyped handle that this struct does not own; copying the description copies
// only the handle.
struct SwapChainDesc {
    ModeDesc bufferDesc;
    SampleDesc sampleDesc;
    uint32_t bufferUsage = 0;
    uint32_t bufferCount = 1;
    void* outputWindow = nullptr;  // the window's native handle
    bool windowed = true;
    SwapEffect swapEffect = SwapEffect::Discard;
    uint32_t flags = 0;
};

} // namespace host
