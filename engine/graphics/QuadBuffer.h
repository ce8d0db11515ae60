// A batch of quads: the vertex array with its dynamic buffer and the index
// buffer covering every quad the batch can take. One frame: clear, add quads,
// upload, bind, draw.
#pragma once

#include "engine/graphics/Graphics.h"
#include "engine/graphics/IndexData.h"
#include "engine/graphics/VertexData.h"

#include <cstdint>
#include <new>

template <typename Vertex>
class QuadBuffer {
public:
    // Capacity in quads. A member that cannot be allocated stays null.
    explicit QuadBuffer(uint32_t quads)
    {
        // Six indices a quad must still count in 32 bits.
        if (quads > UINT32_MAX / 6) return;
        vertices = new (std::nothrow) VertexData<Vertex>(quads * 4);
        indices = new (std::nothrow) IndexData(quads * 6);
    }
    ~QuadBuffer()
    {
        delete indices;
        delete vertices;
    }
    QuadBuffer(const QuadBuffer&) = delete;
    QuadBuffer& operator=(const QuadBuffer&) = delete;

    void clear()
    {
        if (vertices != nullptr) vertices->clear();
    }
    host::HResult upload() { return vertices != nullptr ? vertices->upload() : host::E_FAIL; }

    // Binds the vertex buffer (slot 0, the vertex's own stride) and the index
    // buffer on the context.
    void bind() const
    {
        Graphics* graphics = Graphics::getInstance();
        host::DeviceContext* context = graphics != nullptr ? graphics->getContext() : nullptr;
        if (context == nullptr || vertices == nullptr || indices == nullptr) return;
        host::Buffer* buffer = vertices->buffer();
        const uint32_t stride = sizeof(Vertex);
        const uint32_t offset = 0;
        context->iaSetVertexBuffers(0, 1, &buffer, &stride, &offset);
        context->iaSetIndexBuffer(indices->buffer(), host::Format::R32_UINT, 0);
    }

    // One indexed draw of the quads added since the last clear; none when
    // the batch is empty.
    void draw() const
    {
        Graphics* graphics = Graphics::getInstance();
        if (graphics == nullptr || vertices == nullptr) return;
        graphics->drawIndexed(vertices->used() / 4 * 6, 0, 0);
    }

    VertexData<Vertex>* vertices = nullptr;
    IndexData* indices = nullptr;
};
