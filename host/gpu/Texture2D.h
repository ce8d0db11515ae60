// A two-dimensional texture or texture array: images, back buffers and depth
// buffers alike.
#pragma once

#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace host {

class Texture2D final : public GpuObject {
public:
    explicit Texture2D(const Texture2DDesc& desc) : GpuObject(ObjectKind::Texture2D), desc_(desc) {}

    const Texture2DDesc& desc() const { return desc_; }

    // The slices' texels packed row after row, for backends that keep a CPU
    // copy (the recording one).
    std::vector<uint8_t>& contents() { return contents_; }
    const std::vector<uint8_t>& contents() const { return contents_; }

private:
    ~Texture2D() override = default;

    Texture2DDesc desc_;
    std::vector<uint8_t> contents_;
};

} // namespace host
