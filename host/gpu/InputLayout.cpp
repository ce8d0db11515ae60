/*
 * Turns the caller's vertex element descriptions into checked elements with a shader location and
 * a fixed byte offset. Each description passes through the semantic lookup and the format check
 * before it is appended, and the first bad one ends the run. Order matters, because an appended
 * offset depends on the earlier elements of its slot.
 */
#include "host/gpu/InputLayout.h"

#include <cstring>

namespace host {

namespace {

bool attributeLocation(const char* semantic, uint32_t index, uint32_t& location)
{
    // The position in this array is the location, so the order must match the ATTRIBUTE_
    // constants. Matching is case-sensitive.
    static const char* const names[ATTRIBUTE_COUNT] = {"POSITION", "COLOR", "TEXCOORD", "MASK"};
    if (semantic == nullptr || index != 0) return false;
    for (uint32_t i = 0; i < ATTRIBUTE_COUNT; ++i) {
        if (std::strcmp(semantic, names[i]) == 0) {
            location = i;
            return true;
        }
    }
    return false;
}

bool isAttributeFormat(Format format)
{
    switch (format) {
    case Format::R32_FLOAT:
    case Format::R32G32_FLOAT:
    case Format::R32G32B32_FLOAT:
    case Format::R32G32B32A32_FLOAT:
    case Format::R8G8B8A8_UNORM:
        return true;
    default:
        return false;
    }
}

} // namespace

HResult InputLayout::resolve(const InputElementDesc* descs, uint32_t count, std::vector<LayoutElement>& elements)
{
    // Cleared before any check, so old contents never survive; a later failure can still leave the
    // elements accepted so far.
    elements.clear();
    if (descs == nullptr || count == 0 || count > INPUT_SLOT_COUNT) return E_INVALIDARG;
    uint32_t nextOffset[INPUT_SLOT_COUNT] = {};
    bool seen[ATTRIBUTE_COUNT] = {};
    for (uint32_t i = 0; i < count; ++i) {
        const InputElementDesc& desc = descs[i];
        LayoutElement element;
        if (!attributeLocation(desc.semanticName, desc.semanticIndex, element.location)) return E_INVALIDARG;
        if (seen[element.location] || !isAttributeFormat(desc.format)) return E_INVALIDARG;
        if (desc.inputSlot >= INPUT_SLOT_COUNT || desc.inputSlotClass != InputClassification::PerVertexData) {
            return E_INVALIDARG;
        }
        seen[element.location] = true;
        element.format = desc.format;
        element.inputSlot = desc.inputSlot;
        element.byteOffset =
            desc.alignedByteOffset == APPEND_ALIGNED_ELEMENT ? nextOffset[desc.inputSlot] : desc.alignedByteOffset;
        // Each slot counts on its own. A three-float POSITION at 0 moves it to 12, an appended
        // R8G8B8A8 COLOR lands at 12 and moves it to 16.
        nextOffset[desc.inputSlot] = element.byteOffset + formatByteSize(desc.format);
        elements.push_back(element);
    }
    return S_OK;
}

} // namespace host
