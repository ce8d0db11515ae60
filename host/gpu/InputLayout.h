// How the vertex buffers feed the vertex shader: one element per attribute,
// with its format, input slot and byte offset resolved. Semantics map to the
// attribute locations our shaders declare.
#pragma once

#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace host {

// Attribute locations shared by the input layouts and the shader sources.
inline constexpr uint32_t ATTRIBUTE_POSITION = 0;
inline constexpr uint32_t ATTRIBUTE_COLOR = 1;
inline constexpr uint32_t ATTRIBUTE_TEXCOORD = 2;
inline constexpr uint32_t ATTRIBUTE_MASK = 3;
inline constexpr uint32_t ATTRIBUTE_COUNT = 4;

struct LayoutElement {
    uint32_t location = 0;
    Format format = Format::Unknown;
    uint32_t inputSlot = 0;
    uint32_t byteOffset = 0;
};

class InputLayout final : public GpuObject {
public:
    explicit InputLayout(std::vector<LayoutElement> elements)
        : GpuObject(ObjectKind::InputLayout), elements_(std::move(elements))
    {
    }

    const std::vector<LayoutElement>& elements() const { return elements_; }

    // Checks the descriptions and resolves appended offsets; E_INVALIDARG for
    // an unknown semantic, an unsized format, a bad slot or a repeated
    // attribute.
    static HResult resolve(const InputElementDesc* descs, uint32_t count, std::vector<LayoutElement>& elements);

private:
    ~InputLayout() override = default;

    std::vector<LayoutElement> elements_;
};

} // namespace host
