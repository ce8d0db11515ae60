// A vertex, index or constant buffer.
#pragma once

#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace host {

class Buffer final : public GpuObject {
public:
    explicit Buffer(const BufferDesc& desc) : GpuObject(ObjectKind::Buffer), desc_(desc) {}

    const BufferDesc& desc() const { return desc_; }

    // The bytes, for backends that keep a CPU copy (the recording one).
    std::vector<uint8_t>& contents() { return contents_; }
    const std::vector<uint8_t>& contents() const { return contents_; }

    bool isMapped() const { return mapped_; }
    void setMapped(bool mapped) { mapped_ = mapped; }

private:
    ~Buffer() override = default;

    BufferDesc desc_;
    std::vector<uint8_t> contents_;
    bool mapped_ = false;
};

} // namespace host
