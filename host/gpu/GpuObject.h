// Reference-counted base of every object the GPU layer hands out. A creator
// receives one reference; whoever keeps a pointer (a view its texture, the
// context what is bound) holds another. The last release deletes the object.
#pragma once

#include <cstdint>
#include <utility>

namespace host {

enum class ObjectKind : uint8_t {
    Buffer,
    Texture2D,
    ShaderResourceView,
    RenderTargetView,
    DepthStencilView,
    BlendState,
    DepthStencilState,
    RasterizerState,
    SamplerState,
    VertexShader,
    PixelShader,
    InputLayout,
    Device,
    DeviceContext,
    SwapChain,
    Factory,
    Adapter,
    Output,
};

// What a backend attaches to an object it made: the device generation it
// belongs to, its own name and tag for it, and who frees that name. The
// destroy hook runs from the base destructor, so it sees only the handle.
struct BackendHandle {
    uint64_t generation = 0;
    uint64_t key = 0;  // the backend's own use
    uint32_t name = 0;
    uint32_t tag = 0;
    void (*destroy)(ObjectKind kind, const BackendHandle& handle) = nullptr;
};

class GpuObject {
public:
    GpuObject(const GpuObject&) = delete;
    GpuObject& operator=(const GpuObject&) = delete;

    uint32_t addRef() { return ++refs_; }
    // Deletes the object when the last reference goes; returns the count left.
    uint32_t release();
    uint32_t refCount() const { return refs_; }

    ObjectKind kind() const { return kind_; }
    const BackendHandle& backend() const { return backend_; }
    void setBackend(const BackendHandle& handle) { backend_ = handle; }

protected:
    explicit GpuObject(ObjectKind kind) : kind_(kind) {}
    virtual ~GpuObject();

private:
    uint32_t refs_ = 1;
    ObjectKind kind_;
    BackendHandle backend_;
};

// Releases and clears a pointer that may be null.
template <typename T>
void safeRelease(T*& object)
{
    if (object != nullptr) {
        object->release();
        object = nullptr;
    }
}

// An owning reference for the layer's own bookkeeping.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) { if (object_ != nullptr) object_->addRef(); }  // NOLINT: implicit by design
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        std::swap(object_, copy.object_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref moved(std::move(other));
        std::swap(object_, moved.object_);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static Ref adopt(T* object)
    {
        Ref ref;
        ref.object_ = object;
        return ref;
    }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(object_, nullptr); }

    void reset()
    {
        if (object_ != nullptr) std::exchange(object_, nullptr)->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace host
