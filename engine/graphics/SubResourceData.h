// A fixed-capacity CPU array of vertices or indices, zeroed at construction
// and filled from the start each frame. Never resized.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

template <typename T>
class SubResourceData {
public:
    // A failed allocation leaves an array of capacity 0, which takes nothing.
    explicit SubResourceData(uint32_t capacity)
        : data_(capacity != 0 ? new (std::nothrow) T[capacity]() : nullptr), capacity_(data_ != nullptr ? capacity : 0)
    {
    }
    virtual ~SubResourceData() { delete[] data_; }
    SubResourceData(const SubResourceData&) = delete;
    SubResourceData& operator=(const SubResourceData&) = delete;

    // Zeroes the whole array; nothing is used afterwards. Only the used part
    // is ever written, so everything past it is still zero: clearing a large,
    // mostly empty batch each frame costs what the frame put in it.
    void clear()
    {
        if (data_ != nullptr) std::memset(static_cast<void*>(data_), 0, sizeof(T) * used_);
        used_ = 0;
    }

    const T* data() const { return data_; }
    uint32_t used() const { return used_; }
    uint32_t capacity() const { return capacity_; }

protected:
    T* data_;
    uint32_t used_ = 0;
    uint32_t capacity_;
};
