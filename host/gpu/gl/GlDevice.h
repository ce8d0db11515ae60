// A device of the GL backend: owns the SDL GL context and the few GL objects
// every draw relies on (vertex array, framebuffer, fallback texture and
// sampler, the linked programs). One GL device is live at a time; objects of
// an older device are stale and skipped, never deleted through the new one.
#pragma once

#include "host/gpu/Device.h"
#include "host/gpu/gl/GlCalls.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

// A dynamic vertex buffer is written into a copy in memory and sent to GL
// by the draws that read it: orphaned, then only the bytes a draw can reach.
// A map does not say how much of the buffer it will fill; a draw's indices do.
struct GlStream {
    std::unique_ptr<uint8_t[]> bytes;  // the buffer's width; pages untouched until written
    uint64_t sent = 0;                 // leading bytes of the current contents GL holds
    bool orphan = false;               // the next send first gives GL fresh storage
    bool mapped = false;               // the open map writes the copy
};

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
    bool softwareRenderer() const { return software_; }
    // The compiler's or linker's message of the last failure.
    const std::string& lastShaderLog() const { return shaderLog_; }

    // The copy of a buffer written through one, made with `create` for a
    // dynamic vertex buffer; null otherwise or when no memory could be had.
    GlStream* stream(const Buffer& buffer, bool create);
    // An upper bound of the indices in bytes [first, end) of an index buffer
    // made with its data, read as 32-bit (wide) or 16-bit indices. False
    // when it is not known: a dynamic buffer, or indices not aligned.
    bool largestIndex(const Buffer& buffer, uint64_t first, uint64_t end, bool wide, uint32_t& largest) const;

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
    std::unordered_map<GLuint, GlStream> streams_;
    // Per 256 bytes of an index buffer's data, its largest index read both ways.
    struct IndexBlocks {
        std::vector<uint32_t> wide;
        std::vector<uint16_t> narrow;
    };
    static constexpr uint64_t INDEX_BLOCK_BYTES = 256;
    std::unordered_map<GLuint, IndexBlocks> indexBlocks_;
    GLenum (*resetStatus_)() = nullptr;
    std::string shaderLog_;
    std::string renderer_;
    bool software_ = false;
};

// Uniform blocks a program binds by name (cbProjection, cbView, cbWorld):
// the only uniform-buffer bindings a draw can read.
inline constexpr GLuint UNIFORM_BLOCK_COUNT = 3;

// Tags of Texture2D handles: which kind of GL object the name is.
inline constexpr uint32_t TEXTURE_TAG_ARRAY = 1;
inline constexpr uint32_t TEXTURE_TAG_RENDERBUFFER = 2;

} // namespace host
