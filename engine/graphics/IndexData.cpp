/*
 * Fills the whole index array at construction and copies it once into a GPU buffer, which the
 * destructor releases.
 */
#include "engine/graphics/IndexData.h"

#include "engine/graphics/Graphics.h"

IndexData::IndexData(uint32_t count) : SubResourceData<uint32_t>(count)
{
    static const uint32_t pattern[6] = {0, 1, 2, 1, 3, 2};
    // Quad 1 yields 4, 5, 6, 5, 7, 6. The inner test on used_ cuts the last quad short when the
    // count is not a multiple of six.
    for (uint32_t quad = 0; used_ < capacity_; ++quad) {
        for (uint32_t i = 0; i < 6 && used_ < capacity_; ++i) data_[used_++] = 4 * quad + pattern[i];
    }
    Graphics* graphics = Graphics::getInstance();
    if (graphics == nullptr || capacity_ == 0 || capacity_ > UINT32_MAX / 4) return;
    const host::BufferDesc desc{capacity_ * 4, host::Usage::Default, host::BIND_INDEX_BUFFER, 0, 0, 0};
    graphics->createBuffer(desc, data_, &buffer_);  // a failure leaves it null
}

IndexData::~IndexData()
{
    host::safeRelease(buffer_);
}
