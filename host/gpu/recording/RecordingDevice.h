// A device of the recording backend: objects keep their bytes on the CPU.
#pragma once

#include "host/gpu/Device.h"

namespace host {

class RecordingBackend;

class RecordingDevice final : public Device {
public:
    RecordingDevice(RecordingBackend& backend, FeatureLevel level, uint64_t generation);

protected:
    HResult realizeBuffer(Buffer& buffer, const SubresourceData* initialData) override;
    HResult realizeTexture(Texture2D& texture, const SubresourceData* initialData) override;
    HResult realizeSampler(SamplerState& sampler) override;
    HResult realizeVertexShader(VertexShader& shader) override;
    HResult realizePixelShader(PixelShader& shader) override;
    HResult removedReason() override;

private:
    ~RecordingDevice() override = default;

    RecordingBackend& backend_;
};

} // namespace host
