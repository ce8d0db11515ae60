// The vertices of one batch and the dynamic vertex buffer they are uploaded
// into once per frame.
#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/graphics/SubResourceData.h"
#include "engine/graphics/VertexFormats.h"

#include <cstdint>

template <typename Vertex>
class VertexData final : public SubResourceData<Vertex> {
public:
    // The buffer comes from the Graphics device; without one it stays null.
    explicit VertexData(uint32_t capacity) : SubResourceData<Vertex>(capacity)
    {
        Graphics* graphics = Graphics::getInstance();
        const uint64_t bytes = uint64_t{this->capacity_} * sizeof(Vertex);
        if (graphics == nullptr || bytes == 0 || bytes > UINT32_MAX) return;
        const host::BufferDesc desc{static_cast<uint32_t>(bytes), host::Usage::Dynamic, host::BIND_VERTEX_BUFFER,
                                    host::CPU_ACCESS_WRITE, 0, 0};
        graphics->createBuffer(desc, nullptr, &buffer_);  // a failure leaves it null
    }
    ~VertexData() override { host::safeRelease(buffer_); }

    // Appends the four corners of a quad; a full batch or a null pointer takes
    // nothing.
    void addQuad(const Vertex* quad)
    {
        if (quad == nullptr) return;
        for (int i = 0; i < 4 && this->used_ < this->capacity_; ++i) this->data_[this->used_++] = quad[i];
    }

    // The used vertices only.
    host::HResult upload()
    {
        Graphics* graphics = Graphics::getInstance();
        if (graphics == nullptr) return host::E_FAIL;
        return graphics->updateBuffer(this->data_, this->used_ * static_cast<uint32_t>(sizeof(Vertex)), buffer_);
    }

    host::Buffer* buffer() const { return buffer_; }

private:
    host::Buffer* buffer_ = nullptr;
};
