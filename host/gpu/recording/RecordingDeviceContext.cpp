/*
 * Carries out context operations without drawing: clears park their values in the backend for the
 * record that follows, and maps expose the buffer's own bytes.
 */
#include "host/gpu/recording/RecordingDeviceContext.h"

#include "host/gpu/recording/RecordingBackend.h"

namespace host {

RecordingDeviceContext::RecordingDeviceContext(RecordingBackend& backend, Device* device)
    : DeviceContext(device), backend_(backend)
{
}

void RecordingDeviceContext::doClearRenderTarget(RenderTargetView&, const float color[4])
{
    backend_.setPendingClear(color, 0.0f, 0);
}

void RecordingDeviceContext::doClearDepthStencil(DepthStencilView&, uint32_t, float depth, uint8_t stencil)
{
    const float none[4] = {};
    backend_.setPendingClear(none, depth, stencil);
}

// Writes through the pointer change the contents directly, which is why doUnmap has nothing to
// copy. The map type is ignored, so the old bytes remain visible whichever type is asked for.
HResult RecordingDeviceContext::doMap(Buffer& buffer, MapType, MappedSubresource& mapped)
{
    mapped.data = buffer.contents().data();
    return S_OK;
}

void RecordingDeviceContext::doUnmap(Buffer&)
{
}

void RecordingDeviceContext::doDrawIndexed(uint32_t, uint32_t, int32_t)
{
    // The backend takes the state when the draw is noted.
}

} // namespace host
