// The renderer's three vertex formats, their input layouts and shader files.
// Records are plain 32-bit floats with no gaps, copied whole into the vertex
// buffers.
#pragma once

#include "host/gpu/GpuTypes.h"

#include <cstdint>

// Position and colour.
struct VERTEX_PC {
    float x, y, z;
    float r, g, b, a;
};

// Position, colour and texture coordinate (u, v and the array slice).
struct VERTEX_PCT {
    float x, y, z;
    float r, g, b, a;
    float u, v, slice;
};

// Position, colour, texture coordinate and mask: a colour (m0, m1, m2) the
// pixel is pulled toward by the amount m3; zero for ordinary sprites.
struct VERTEX_PCTM {
    float x, y, z;
    float r, g, b, a;
    float u, v, slice;
    float m0, m1, m2, m3;
};

static_assert(sizeof(VERTEX_PC) == 28);
static_assert(sizeof(VERTEX_PCT) == 40);
static_assert(sizeof(VERTEX_PCTM) == 56);

// The shader set of Graphics::setShader; also the index of its arrays.
enum VertexType : uint32_t {
    kVertexPC = 0,
    kVertexPCT = 1,
    kVertexPCTM = 2,
    kVertexTypeCount = 3,
};

inline constexpr const char* kVertexShaderFiles[kVertexTypeCount] = {
    "data/game/shader/vsMainPC.cso",
    "data/game/shader/vsMainPCT.cso",
    "data/game/shader/vsMainPCTM.cso",
};
inline constexpr const char* kPixelShaderFiles[kVertexTypeCount] = {
    "data/game/shader/psMainPC.cso",
    "data/game/shader/psMainPCT.cso",
    "data/game/shader/psMainPCTM.cso",
};

inline constexpr host::InputElementDesc kInputLayoutPCTM[] = {
    {"POSITION", 0, host::Format::R32G32B32_FLOAT, 0, 0},
    {"COLOR", 0, host::Format::R32G32B32A32_FLOAT, 0, host::APPEND_ALIGNED_ELEMENT},
    {"TEXCOORD", 0, host::Format::R32G32B32_FLOAT, 0, host::APPEND_ALIGNED_ELEMENT},
    {"MASK", 0, host::Format::R32G32B32A32_FLOAT, 0, host::APPEND_ALIGNED_ELEMENT},
};
// Each format's layout is the first elements of the largest one.
inline constexpr uint32_t kInputLayoutElementCounts[kVertexTypeCount] = {2, 3, 4};
