/*
 * Turns the layer's buffers, textures, samplers and shaders into OpenGL objects and frees them
 * again. The realize methods create a GL name and store it in the object with handle(), which also
 * names destroyObject() as the way to delete it. program() links shader pairs on first use and
 * keeps them until either shader goes, while bindTargets() attaches render targets to one
 * framebuffer and skips what is already attached. The GL calls act on the current context, so the
 * device's own context must be current.
 */
#include "host/gpu/gl/GlDevice.h"

#include "host/gpu/gl/GlBackend.h"
#include "host/gpu/gl/GlTranslate.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace host {

// destroyObject() is static and receives just a handle, so it reaches the device through this
// pointer. Null means that no context is left to delete from.
GlDevice* GlDevice::live_ = nullptr;

namespace {

// GL errors stay pending until they are read, so the result covers every call since the last read,
// not just the latest one. The first code read decides the result; the loop drains the rest so
// that they are not blamed on a later operation.
HResult glResult()
{
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return S_OK;
    while (glGetError() != GL_NO_ERROR) {
    }
    return error == GL_OUT_OF_MEMORY ? E_OUTOFMEMORY : E_INVALIDARG;
}

// The core profile has no single extension string, so the names are fetched by index. The
// comparison is exact: a longer name that starts with this one does not match.
bool hasExtension(const char* name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension != nullptr && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

// The compiler's or linker's message, through the matching pair of queries.
std::string infoLog(GLuint name, void (*getLength)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    GLint length = 0;
    getLength(name, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) getLog(name, length, nullptr, log.data());
    return log;
}

void applySampler(GLuint sampler, const SamplerDesc& desc, const GlCapabilities& caps)
{
    const bool point = desc.filter == Filter::MinMagMipPoint;
    // One mip level: the mip part of the filter never matters.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // The driver's support for mirrored clamping is passed along because the GL mode for it is not
    // valid everywhere.
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(glAddress(desc.addressU, caps.mirrorClampToEdge)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(glAddress(desc.addressV, caps.mirrorClampToEdge)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(glAddress(desc.addressW, caps.mirrorClampToEdge)));
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, desc.borderColor);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, desc.mipLODBias);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, desc.minLOD);
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, desc.maxLOD);
    // The request is cut to the driver's limit: 16 wanted with a limit of 8 gives 8. With no limit
    // known the parameter is not touched, since GL would reject it.
    if (desc.filter == Filter::Anisotropic && caps.maxAnisotropy > 0.0f) {
        const float wanted = static_cast<float>(desc.maxAnisotropy);
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, wanted < caps.maxAnisotropy ? wanted : caps.maxAnisotropy);
    }
}

} // namespace

// Expects glContext to be current already. The capabilities are read first because applySampler()
// needs them for the default sampler at the end.
GlDevice::GlDevice(void* window, void* glContext, FeatureLevel level, uint64_t generation)
    : Device(nullptr, level, generation), window_(window), glContext_(glContext)
{
    live_ = this;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = renderer != nullptr ? renderer : "";
    software_ = GlBackend::isSoftwareRenderer(renderer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps_.maxTextureSize);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &caps_.maxArrayLayers);
    // Without the extension this query would be an error and leave the limit unset, so it is asked
    // for only when one of the two names is present.
    if (hasExtension("GL_ARB_texture_filter_anisotropic") || hasExtension("GL_EXT_texture_filter_anisotropic")) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &caps_.maxAnisotropy);
    }
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Mirrored clamping is core since GL 4.4; older contexts need the extension.
    caps_.mirrorClampToEdge = major > 4 || (major == 4 && minor >= 4) || hasExtension("GL_ARB_texture_mirror_clamp_to_edge");
    // The reset query is looked up at run time, since a 3.3 context need not have it. The core
    // name is tried first, then the ARB name. If both fail the pointer stays null and
    // removedReason() reports no loss.
    if (hasExtension("GL_KHR_robustness") || major > 4 || (major == 4 && minor >= 5)) {
        resetStatus_ = reinterpret_cast<GLenum (*)()>(SDL_GL_GetProcAddress("glGetGraphicsResetStatus"));
    }
    if (resetStatus_ == nullptr && hasExtension("GL_ARB_robustness")) {
        resetStatus_ = reinterpret_cast<GLenum (*)()>(SDL_GL_GetProcAddress("glGetGraphicsResetStatusARB"));
    }

    // The core profile draws nothing without a vertex array; one serves all.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenFramebuffers(1, &framebuffer_);

    // A null shader resource reads (0, 0, 0, 0), as the design expects.
    const uint8_t transparent[4] = {0, 0, 0, 0};
    glGenTextures(1, &nullTexture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, nullTexture_);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, transparent);

    // A null sampler samples linearly and clamps.
    glGenSamplers(1, &defaultSampler_);
    applySampler(defaultSampler_, SamplerDesc{}, caps_);
    // Drops errors left by the set-up, so that the first realize call does not report them as its
    // own.
    glResult();
}

// The GL names are deleted while the context is still current, then the context goes. Clearing
// live_ makes destroyObject() ignore objects that outlive the device.
GlDevice::~GlDevice()
{
    for (const auto& entry : programs_) glDeleteProgram(entry.second);
    glDeleteSamplers(1, &defaultSampler_);
    glDeleteTextures(1, &nullTexture_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    if (live_ == this) live_ = nullptr;
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
}

// Generation and name together identify the GL object. The tag tells renderbuffers from textures,
// and the key carries a shader's serial number.
BackendHandle GlDevice::handle(GLuint name, uint32_t tag, uint64_t key) const
{
    return BackendHandle{generation(), key, name, tag, &GlDevice::destroyObject};
}

void GlDevice::destroyObject(ObjectKind kind, const BackendHandle& handle)
{
    GlDevice* device = live_;
    // Names of an older context died with it.
    if (device == nullptr || handle.generation != device->generation() || handle.name == 0) return;
    GLuint name = handle.name;
    switch (kind) {
    case ObjectKind::Buffer:
        // GL may give a deleted name to the next buffer, which would then find the old buffer's
        // stream and index maxima here.
        device->streams_.erase(name);
        device->indexBlocks_.erase(name);
        glDeleteBuffers(1, &name);
        break;
    case ObjectKind::Texture2D:
        if (handle.tag == TEXTURE_TAG_RENDERBUFFER) {
            // The same reuse of names applies to attachments. If the old name stayed cached, a new
            // renderbuffer with that name would look attached already and bindTargets() would skip
            // it.
            if (device->attachedDepthName_ == name) device->attachedDepthName_ = UNKNOWN_ATTACHMENT;
            glDeleteRenderbuffers(1, &name);
        } else {
            if (device->attachedColorName_ == name) device->attachedColorName_ = UNKNOWN_ATTACHMENT;
            glDeleteTextures(1, &name);
        }
        break;
    case ObjectKind::SamplerState:
        glDeleteSamplers(1, &name);
        break;
    case ObjectKind::VertexShader:
    case ObjectKind::PixelShader:
        // The linked programs go first, so that the shader is no longer attached to any of them
        // when it is deleted.
        device->forgetShader(handle.key);  // the shader's serial
        glDeleteShader(name);
        break;
    default:
        break;
    }
}

// Drops every pair that has the serial on either side: without shader 7, the pairs (7, 2) and (3,
// 7) go and (3, 2) stays. Pairs that failed to link hold program 0, which glDeleteProgram ignores.
void GlDevice::forgetShader(uint64_t serial)
{
    for (auto it = programs_.begin(); it != programs_.end();) {
        if (it->first.first == serial || it->first.second == serial) {
            glDeleteProgram(it->second);
            it = programs_.erase(it);
        } else {
            ++it;
        }
    }
}

HResult GlDevice::realizeBuffer(Buffer& buffer, const SubresourceData* initialData)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    // This target is used for index buffers too, because binding one as an element array buffer
    // would change the vertex array that all draws share.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    const GLenum usage = buffer.desc().usage == Usage::Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_COPY_WRITE_BUFFER, buffer.desc().byteWidth, initialData != nullptr ? initialData->sysMem : nullptr,
                 usage);
    // The name is stored before errors are checked, so the object has charge of it even when the
    // allocation failed.
    buffer.setBackend(handle(name));
    const BufferDesc& desc = buffer.desc();
    // For index buffers with fixed first contents, the largest index of each block is recorded
    // now, so that largestIndex() need not read the data back. Dynamic buffers are left out
    // because their contents are rewritten.
    if ((desc.bindFlags & BIND_INDEX_BUFFER) != 0 && desc.usage != Usage::Dynamic && initialData != nullptr &&
        initialData->sysMem != nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(initialData->sysMem);
        IndexBlocks& blocks = indexBlocks_[name];
        for (uint64_t start = 0; start < desc.byteWidth; start += INDEX_BLOCK_BYTES) {
            const uint64_t end = std::min<uint64_t>(desc.byteWidth, start + INDEX_BLOCK_BYTES);
            uint32_t wide = 0;
            uint16_t narrow = 0;
            // The index width is not known until a draw, so both readings are kept. On a
            // little-endian machine the 16-bit indices 3 and 1 give a narrow maximum of 3, while
            // the same four bytes read as one 32-bit index give a wide maximum of 65539. A last
            // odd byte is ignored.
            for (uint64_t at = start; at + 2 <= end; at += 2) {
                uint16_t half;
                std::memcpy(&half, bytes + at, 2);
                narrow = std::max(narrow, half);
                if (at % 4 == 0 && at + 4 <= end) {
                    uint32_t whole;
                    std::memcpy(&whole, bytes + at, 4);
                    wide = std::max(wide, whole);
                }
            }
            blocks.wide.push_back(wide);
            blocks.narrow.push_back(narrow);
        }
    }
    return glResult();
}

// Finds the CPU-side stream of a buffer, or makes one if create is set and the buffer is a dynamic
// vertex buffer. Null means there is none, also when memory runs out, because the allocation does
// not throw. Callers must be ready for that.
GlStream* GlDevice::stream(const Buffer& buffer, bool create)
{
    const GLuint name = buffer.backend().name;
    if (auto it = streams_.find(name); it != streams_.end()) return &it->second;
    const BufferDesc& desc = buffer.desc();
    if (!create || desc.usage != Usage::Dynamic || (desc.bindFlags & BIND_VERTEX_BUFFER) == 0) return nullptr;
    GlStream stream;
    stream.bytes.reset(new (std::nothrow) uint8_t[desc.byteWidth]);
    if (!stream.bytes) return nullptr;
    stream.sent = desc.byteWidth;
    return &streams_.emplace(name, std::move(stream)).first->second;
}

// Works on byte offsets, with end exclusive. The answer is an upper bound: whole blocks are
// consulted, so an index just outside the range can raise it. False means nothing is known and
// largest is 0; an empty range is true with 0.
bool GlDevice::largestIndex(const Buffer& buffer, uint64_t first, uint64_t end, bool wide, uint32_t& largest) const
{
    largest = 0;
    const auto it = indexBlocks_.find(buffer.backend().name);
    // The maxima were taken at aligned offsets, so they say nothing about indices that start
    // between them.
    if (it == indexBlocks_.end() || first % (wide ? 4 : 2) != 0) return false;
    if (end <= first) return true;
    const IndexBlocks& blocks = it->second;
    // Using end - 1 keeps a range that stops on a block border out of the next block: with blocks
    // of 1024 bytes, bytes 1024 up to 2048 touch block 1 alone. A range past the buffer stops at
    // its last block.
    const uint64_t last = std::min<uint64_t>((end - 1) / INDEX_BLOCK_BYTES, blocks.wide.size() - 1);
    for (uint64_t b = first / INDEX_BLOCK_BYTES; b <= last; ++b) {
        largest = std::max<uint32_t>(largest, wide ? blocks.wide[b] : blocks.narrow[b]);
    }
    return true;
}

HResult GlDevice::realizeTexture(Texture2D& texture, const SubresourceData* initialData)
{
    const Texture2DDesc& desc = texture.desc();
    const auto width = static_cast<GLsizei>(desc.width);
    const auto height = static_cast<GLsizei>(desc.height);
    // Checked before any GL name is made, so a refusal leaves nothing to free.
    if (width > caps_.maxTextureSize || height > caps_.maxTextureSize ||
        static_cast<GLint>(desc.arraySize) > caps_.maxArrayLayers) {
        return E_INVALIDARG;
    }
    // Depth buffers become renderbuffers, which shaders cannot sample. Initial data is not used
    // for them. The tag makes destroyObject() choose the matching delete call.
    if (desc.format == Format::D24_UNORM_S8_UINT) {
        GLuint name = 0;
        glGenRenderbuffers(1, &name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        texture.setBackend(handle(name, TEXTURE_TAG_RENDERBUFFER));
        return glResult();
    }
    GlTextureFormat format;
    if (!glTextureFormat(desc.format, format)) return E_INVALIDARG;
    // Of the upload layouts, only the four-channel ones are accepted as colour targets.
    if ((desc.bindFlags & BIND_RENDER_TARGET) != 0 && format.format != GL_RGBA && format.format != GL_BGRA) {
        return E_INVALIDARG;
    }

    GLuint name = 0;
    glGenTextures(1, &name);
    texture.setBackend(handle(name, TEXTURE_TAG_ARRAY));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, name);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    // GL expects a full mip chain by default and treats a texture without one as incomplete.
    // Limiting it to level 0 makes the single level enough.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    if (format.alphaOnly) {
        // The one channel is stored as red. The swizzle makes shaders read it as (0, 0, 0, alpha).
        const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    // Storage for all slices is allocated empty here; the loop below fills it one slice at a time.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, static_cast<GLint>(format.internalFormat), width, height,
                 static_cast<GLsizei>(desc.arraySize), 0, format.format, format.type, nullptr);
    HResult hr = glResult();
    if (failed(hr) || initialData == nullptr) return hr;

    const uint32_t texelBytes = formatByteSize(desc.format);
    const size_t rowBytes = size_t{desc.width} * texelBytes;
    std::vector<uint8_t> packed;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (uint32_t slice = 0; slice < desc.arraySize; ++slice) {
        const SubresourceData& data = initialData[slice];
        const void* pixels = data.sysMem;
        // GL counts the row length in texels, not bytes. At width 3 and 4 bytes a texel, a pitch
        // of 16 gives a row length of 4. A pitch of 14 does not divide, so each row's 12 bytes are
        // copied next to each other instead.
        if (data.sysMemPitch % texelBytes == 0) {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(data.sysMemPitch / texelBytes));
        } else {
            // A pitch GL cannot express: pack the rows first.
            packed.resize(rowBytes * desc.height);
            for (uint32_t row = 0; row < desc.height; ++row) {
                std::memcpy(packed.data() + row * rowBytes,
                            static_cast<const uint8_t*>(data.sysMem) + size_t{row} * data.sysMemPitch, rowBytes);
            }
            pixels = packed.data();
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(slice), width, height, 1, format.format,
                        format.type, pixels);
    }
    // The row length is context state and would skew the next upload from tightly packed memory.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return glResult();
}

HResult GlDevice::realizeSampler(SamplerState& sampler)
{
    GLuint name = 0;
    glGenSamplers(1, &name);
    applySampler(name, sampler.desc(), caps_);
    sampler.setBackend(handle(name));
    return glResult();
}

// The length is passed explicitly, so GL does not look for a terminating zero. On failure the log
// goes to shaderLog_ and the name is deleted here, because the object has no handle yet.
HResult GlDevice::compile(GpuObject& shader, GLenum stage, const std::string& source, uint64_t serial)
{
    const GLuint name = glCreateShader(stage);
    const char* text = source.c_str();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(name, 1, &text, &length);
    glCompileShader(name);
    GLint ok = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        shaderLog_ = infoLog(name, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(name);
        return E_INVALIDARG;
    }
    shader.setBackend(handle(name, 0, serial));
    return S_OK;
}

HResult GlDevice::realizeVertexShader(VertexShader& shader)
{
    return compile(shader, GL_VERTEX_SHADER, shader.source(), shader.serial());
}

HResult GlDevice::realizePixelShader(PixelShader& shader)
{
    return compile(shader, GL_FRAGMENT_SHADER, shader.source(), shader.serial());
}

// Returns the linked program for the pair, or 0 if it does not link; the caller has to check for
// 0. Serials serve as keys because, unlike GL names, they are not reused.
GLuint GlDevice::program(const VertexShader& vertex, const PixelShader& pixel)
{
    const auto key = std::make_pair(vertex.serial(), pixel.serial());
    if (auto it = programs_.find(key); it != programs_.end()) return it->second;

    GLuint name = glCreateProgram();
    glAttachShader(name, vertex.backend().name);
    glAttachShader(name, pixel.backend().name);
    glLinkProgram(name);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        shaderLog_ = infoLog(name, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(name);
        name = 0;  // remembered, so a bad pair is not relinked every draw
    } else {
        // GLSL 330 cannot state block bindings or sampler units itself.
        static const char* const blocks[UNIFORM_BLOCK_COUNT] = {"cbProjection", "cbView", "cbWorld"};
        // A block's place in the array is its binding point, so cbView is bound to 1. The linker
        // may drop an unused block, which then has no index and is skipped.
        for (GLuint binding = 0; binding < UNIFORM_BLOCK_COUNT; ++binding) {
            const GLuint index = glGetUniformBlockIndex(name, blocks[binding]);
            if (index != GL_INVALID_INDEX) glUniformBlockBinding(name, index, binding);
        }
        const GLint sampler = glGetUniformLocation(name, "tex0");
        if (sampler >= 0) {
            // glUniform1i acts on the current program, so this one is made current and stays so.
            // That happens on the first link of a pair, not on cached lookups.
            glUseProgram(name);
            glUniform1i(sampler, 0);
        }
    }
    programs_.emplace(key, name);
    return name;
}

void GlDevice::bindTargets(const Texture2D* color, const Texture2D* depthStencil)
{
    // A null texture, or one that fails owns(), counts as no attachment and is detached below.
    const GLuint colorName = owns(color) ? color->backend().name : 0;
    const GLuint depthName = owns(depthStencil) ? depthStencil->backend().name : 0;
    // The flag spares a repeated bind, so code that binds another framebuffer must clear it.
    if (!framebufferBound_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        framebufferBound_ = true;
    }
    if (colorName != attachedColorName_) {
        if (colorName != 0) {
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, colorName, 0, 0);
            glDrawBuffer(GL_COLOR_ATTACHMENT0);
        } else {
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
            // In GL 3.3 a draw buffer that names an empty attachment makes the framebuffer
            // incomplete, so depth-only drawing needs GL_NONE.
            glDrawBuffer(GL_NONE);
        }
        attachedColorName_ = colorName;
    }
    if (depthName != attachedDepthName_) {
        // Depth and stencil share one renderbuffer and are attached together; name 0 detaches
        // both.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthName);
        attachedDepthName_ = depthName;
    }
}

// Asks the driver whether the context was reset. A reset this context caused is reported as hung,
// one caused elsewhere or of unknown origin as reset, and any other status as removed.
HResult GlDevice::removedReason()
{
    if (resetStatus_ == nullptr) return S_OK;
    switch (resetStatus_()) {
    case GL_NO_ERROR: return S_OK;
    case GL_GUILTY_CONTEXT_RESET: return DXGI_ERROR_DEVICE_HUNG;
    case GL_INNOCENT_CONTEXT_RESET:
    case GL_UNKNOWN_CONTEXT_RESET: return DXGI_ERROR_DEVICE_RESET;
    default: return DXGI_ERROR_DEVICE_REMOVED;
    }
}

} // namespace host
