/*
 * Backs buffers and textures with byte vectors owned by the resource objects, filled at creation
 * from the caller's data or with zeros. Samplers and shaders need no backing, so realizing them
 * just succeeds. The removal reason is whatever the backend has been told to report.
 */
#include "host/gpu/recording/RecordingDevice.h"

#include "host/gpu/recording/RecordingBackend.h"

#include <cstring>

namespace host {

RecordingDevice::RecordingDevice(RecordingBackend& backend, FeatureLevel level, uint64_t generation)
    : Device(&backend, level, generation), backend_(backend)
{
}

// Sizes the contents to byteWidth exactly; initial data, when given, must have at least that many
// readable bytes.
HResult RecordingDevice::realizeBuffer(Buffer& buffer, const SubresourceData* initialData)
{
    std::vector<uint8_t>& bytes = buffer.contents();
    bytes.assign(buffer.desc().byteWidth, 0);
    if (initialData != nullptr) std::memcpy(bytes.data(), initialData->sysMem, bytes.size());
    return S_OK;
}

// Stores the slices one after another with no padding between rows. A 4x2 texture at 4 bytes per
// pixel has 16-byte rows and 32-byte slices, so slice 1, row 1 starts at byte 48. Initial data
// needs one entry per array slice.
HResult RecordingDevice::realizeTexture(Texture2D& texture, const SubresourceData* initialData)
{
    const Texture2DDesc& desc = texture.desc();
    const size_t rowBytes = size_t{desc.width} * formatByteSize(desc.format);
    const size_t sliceBytes = rowBytes * desc.height;
    std::vector<uint8_t>& bytes = texture.contents();
    bytes.assign(sliceBytes * desc.arraySize, 0);
    if (initialData == nullptr) return S_OK;
    for (uint32_t slice = 0; slice < desc.arraySize; ++slice) {
        const auto* source = static_cast<const uint8_t*>(initialData[slice].sysMem);
        for (uint32_t row = 0; row < desc.height; ++row) {
            // Copied row by row because the source pitch may be wider than the packed row; the
            // extra bytes are left behind.
            std::memcpy(bytes.data() + slice * sliceBytes + row * rowBytes,
                        source + size_t{row} * initialData[slice].sysMemPitch, rowBytes);
        }
    }
    return S_OK;
}

HResult RecordingDevice::realizeSampler(SamplerState&)
{
    return S_OK;
}

HResult RecordingDevice::realizeVertexShader(VertexShader&)
{
    return S_OK;
}

HResult RecordingDevice::realizePixelShader(PixelShader&)
{
    return S_OK;
}

HResult RecordingDevice::removedReason()
{
    return backend_.deviceRemovedReason();
}

} // namespace host
