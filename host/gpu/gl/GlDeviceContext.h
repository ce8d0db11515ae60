// The context of the GL backend. Binding calls only record state; each clear
// and draw applies what it needs: framebuffer attachments, viewport, the
// rasterizer, blend and depth-stencil states, the program of the bound shader
// pair, vertex attributes from the input layout with the bound stride and
// offset, constant buffers, the pixel stage's texture and sampler.
#pragma once

#include "host/gpu/DeviceContext.h"

namespace host {

class GlDevice;
struct GlStream;

class GlDeviceContext final : public DeviceContext {
public:
    // Indices of one part of a large list draw: whole quads, triangles, lines
    // and points alike.
    static constexpr uint32_t DRAW_PART_INDICES = 6 * 4096;

    explicit GlDeviceContext(GlDevice* device);

protected:
    void doClearRenderTarget(RenderTargetView& view, const float color[4]) override;
    void doClearDepthStencil(DepthStencilView& view, uint32_t clearFlags, float depth, uint8_t stencil) override;
    HResult doMap(Buffer& buffer, MapType type, MappedSubresource& mapped) override;
    void doUnmap(Buffer& buffer) override;
    void doDrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) override;

private:
    ~GlDeviceContext() override = default;

    bool applyVertexInput();
    void applyRasterizer();
    void applyBlend();
    void applyDepthStencil();
    void applyResources();
    bool applyViewport();
    // Sends what GL lacks of a buffer written through its copy, up to `reach` bytes.
    void send(const Buffer& buffer, GlStream& stream, uint64_t reach);
    // Sends the bytes of the bound vertex buffers that the indices in bytes
    // [first, end) of `indices` can reach.
    void sendVertices(const Buffer& indices, uint64_t first, uint64_t end, bool wide, int32_t baseVertex);

    GlDevice& gl_;
};

} // namespace host
