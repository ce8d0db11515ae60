// The index buffer of a batch: two clockwise triangles for every quad it can
// hold (corners top-left, top-right, bottom-left, bottom-right), built once.
#pragma once

#include "engine/graphics/SubResourceData.h"
#include "host/gpu/Buffer.h"

#include <cstdint>

class IndexData final : public SubResourceData<uint32_t> {
public:
    explicit IndexData(uint32_t count);
    ~IndexData() override;

    host::Buffer* buffer() const { return buffer_; }

private:
    host::Buffer* buffer_ = nullptr;
};
