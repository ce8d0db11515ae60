// The context of the recording backend: maps write into the buffer's own
// bytes, clears and draws only leave their record.
#pragma once

#include "host/gpu/DeviceContext.h"

namespace host {

class RecordingBackend;

class RecordingDeviceContext final : public DeviceContext {
public:
    RecordingDeviceContext(RecordingBackend& backend, Device* device);

protected:
    void doClearRenderTarget(RenderTargetView& view, const float color[4]) override;
    void doClearDepthStencil(DepthStencilView& view, uint32_t clearFlags, float depth, uint8_t stencil) override;
    HResult doMap(Buffer& buffer, MapType type, MappedSubresource& mapped) override;
    void doUnmap(Buffer& buffer) override;
    void doDrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) override;

private:
    ~RecordingDeviceContext() override = default;

    RecordingBackend& backend_;
};

} // namespace host
