// How the layer's formats and state values read in GL terms.
#pragma once

#include "host/gpu/GpuTypes.h"
#include "host/gpu/gl/GlCalls.h"

namespace host {

struct GlTextureFormat {
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool alphaOnly = false;  // sampled as (0, 0, 0, r)
};

// False for formats the backend cannot store.
bool glTextureFormat(Format format, GlTextureFormat& out);

struct GlAttributeFormat {
    GLint components = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
};

bool glAttributeFormat(Format format, GlAttributeFormat& out);

GLenum glBlend(Blend blend);
GLenum glBlendOp(BlendOp op);
GLenum glComparison(ComparisonFunc func);
GLenum glStencilOp(StencilOp op);
GLenum glAddress(AddressMode mode, bool mirrorOnceSupported);
GLenum glTopology(PrimitiveTopology topology);  // 0 when nothing can be drawn

} // namespace host
