// A device of the GL backend: owns the SDL GL context and the few GL objects
// every draw relies on (vertex array, framebuffer, fallback texture and
// sampler, the linked programs). One GL device is live at a time; objects of
// an older device are stale and skipped, never deleted through the new one.
#pragma once

#include "host/gpu/Device.h"
#include "host/gpu/gl/GlCalls.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace host {

struct GlCapabilities {
    GLint maxTextureSize = 0;
    GLint maxArrayLayers = 0;
    float maxAnisotropy = 0.0f;  // 0 without the extension
    bool mirrorClampToEdge = false;
};

class GlDevice final : public Device {
public:
    // Takes over a current context made on the window.
    GlDevice(void* window, void* glContext, FeatureLevel level, uint64_t generation);

    static GlDevice* live() { return live_; }

    // True when the object belongs to this device and has a GL name.
    bool owns(const GpuObject* object) const
    {
        return object != nullptr && object->backend().generation == generation() && object->backend().name != 0;
    }

    // The program of a shader pair, linked at first use; 0 when linking failed.
    GLuint program(const VertexShader& vertex, const PixelShader& pixel);
    // Attaches a colour target and a depth-stencil target (either may be
    // null) to the draw framebuffer and binds it.
    void bindTargets(const Texture2D* color, const Texture2D* depthStencil);
    // Something else bound another framebuffer; bind ours again next time.
    void forgetFramebufferBinding() { framebufferBound_ = false; }
    GLuint nullTexture() const { return nullTexture_; }
    GLuint defaultSampler() const { return defaultSampler_; }
    void* window() const { return window_; }
    const std::string& renderer() const { return renderer_; }
    // The compiler's or linker's message of the last failure.
    const std::string& lastShaderLog() const { return shaderLog_; }

protected:
    HResult realizeBuffer(Buffer& buffer, const SubresourceData* initialData) override;
    HResult realizeTexture(Texture2D& texture, const SubresourceData* initialData) override;
    HResult realizeSampler(SamplerState& sampler) override;
    HResult realizeVertexShader(VertexShader& shader) override;
    HResult realizePixelShader(PixelShader& shader) override;
    HResult removedReason() override;

private:
    ~GlDevice() override;

    static void destroyObject(ObjectKind kind, const BackendHandle& handle);
    void forgetShader(uint64_t serial);
    HResult compile(GpuObject& shader, GLenum stage, const std::string& source, uint64_t serial);
    BackendHandle handle(GLuint name, uint32_t tag = 0, uint64_t key = 0) const;

    static GlDevice* live_;

    void* window_;
    void* glContext_;
    GlCapabilities caps_;
    GLuint vertexArray_ = 0;
    GLuint framebuffer_ = 0;
    GLuint nullTexture_ = 0;
    GLuint defaultSampler_ = 0;
    // What the draw framebuffer holds. A deleted texture stays attached to a
    // framebuffer that is not bound, so deletion makes the entry unknown.
    static constexpr GLuint UNKNOWN_ATTACHMENT = 0xFFFFFFFFu;
    GLuint attachedColorName_ = UNKNOWN_ATTACHMENT;
    GLuint attachedDepthName_ = UNKNOWN_ATTACHMENT;
    bool framebufferBound_ = false;
    std::map<std::pair<uint64_t, uint64_t>, GLuint> programs_;
    GLenum (*resetStatus_)() = nullptr;
    std::string shaderLog_;
    std::string renderer_;
};

// Uniform blocks a program binds by name (cbProjection, cbView, cbWorld):
// the only uniform-buffer bindings a draw can read.
inline constexpr GLuint UNIFORM_BLOCK_COUNT = 3;

// Tags of Texture2D handles: which kind of GL object the name is.
inline constexpr uint32_t TEXTURE_TAG_ARRAY = 1;
inline constexpr uint32_t TEXTURE_TAG_RENDERBUFFER = 2;

} // namespace host
