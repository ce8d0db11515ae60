// InputStream over bytes in memory, not owned: tests and fuzz targets feed
// archives through it.
#pragma once

#include "engine/io/InputStream.h"

class MemoryInputStream final : public InputStream {
public:
    MemoryInputStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint64_t size() const override { return size_; }
    bool seek(uint64_t position) override;
    size_t read(void* destination, size_t n) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
