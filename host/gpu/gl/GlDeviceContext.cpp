/*
 * Turns the recorded state into GL calls at each clear or draw and keeps no record of what GL
 * currently holds: a clear leaves write masks changed, and a later draw sets those it needs.
 * Dynamic vertex data takes a detour. doMap hands out the copy in memory, doUnmap only closes it,
 * and doDrawIndexed has sendVertices work out how far its indices reach, so that send uploads just
 * that range before the draw call. A draw with incomplete state returns without reporting an
 * error.
 */
#include "host/gpu/gl/GlDeviceContext.h"

#include "host/gpu/gl/GlDevice.h"
#include "host/gpu/gl/GlTranslate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {

namespace {

// With a buffer bound, GL reads the pointer arguments of attribute and draw calls as byte offsets
// into that buffer, so an offset of 48 travels as the pointer value 48.
void* byteOffset(uint64_t offset)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(offset));
}

// Lets an unbound view pass as a null texture, which bindTargets and applyViewport take as a
// missing target.
template <typename TargetView>
const Texture2D* viewTexture(const TargetView* view)
{
    return view != nullptr ? view->texture() : nullptr;
}

} // namespace

GlDeviceContext::GlDeviceContext(GlDevice* device) : DeviceContext(device), gl_(*device)
{
}

void GlDeviceContext::doClearRenderTarget(RenderTargetView& view, const float color[4])
{
    if (!gl_.owns(view.texture())) return;
    // Colour alone is attached, so the bound depth buffer plays no part in the clear. The next
    // draw attaches its own pair again.
    gl_.bindTargets(view.texture(), nullptr);
    // A clear ignores the write masks and the scissor.
    glDisable(GL_SCISSOR_TEST);
    // glClearBuffer obeys the colour mask, so one left by an earlier draw would keep channels from
    // being cleared. Nothing is restored here because applyBlend sets the mask again before a draw
    // is issued.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearBufferfv(GL_COLOR, 0, color);
}

void GlDeviceContext::doClearDepthStencil(DepthStencilView& view, uint32_t clearFlags, float depth, uint8_t stencil)
{
    if (!gl_.owns(view.texture())) return;
    gl_.bindTargets(nullptr, view.texture());
    glDisable(GL_SCISSOR_TEST);
    // Depth and stencil clears pass through their write masks too: after a draw with depth writes
    // off, the depth clear would have no effect. applyDepthStencil sets the depth mask again, and
    // the stencil mask whenever the stencil test is on.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const GLint stencilValue = stencil;
    const bool clearDepth = (clearFlags & CLEAR_DEPTH) != 0;
    const bool clearStencil = (clearFlags & CLEAR_STENCIL) != 0;
    // Both parts go in one call when both are asked for; with neither flag set nothing is cleared.
    if (clearDepth && clearStencil) {
        glClearBufferfi(GL_DEPTH_STENCIL, 0, depth, stencilValue);
    } else if (clearDepth) {
        glClearBufferfv(GL_DEPTH, 0, &depth);
    } else if (clearStencil) {
        glClearBufferiv(GL_STENCIL, 0, &stencilValue);
    }
}

// Keeps the rule that GL holds the first stream.sent bytes of the copy, so a call uploads only
// what lies between sent and reach. With 1200 bytes sent and a reach of 3000, bytes 1200 to 2999
// go; a later reach of 2000 sends nothing.
void GlDeviceContext::send(const Buffer& buffer, GlStream& stream, uint64_t reach)
{
    // A large index or offset can put the computed reach past the end of the copy, so it is capped
    // at the buffer's width.
    reach = std::min<uint64_t>(reach, buffer.desc().byteWidth);
    if (reach <= stream.sent) return;
    // GL_COPY_WRITE_BUFFER plays no part in drawing, so this bind leaves the vertex array's index
    // buffer and attributes alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.backend().name);
    if (stream.orphan) {
        // Fresh storage: a draw still reading the old contents never waits.
        // A software rasterizer has read the vertices by the time the draw
        // returns, so there it would only allocate and clear new storage.
        if (!gl_.softwareRenderer()) {
            glBufferData(GL_COPY_WRITE_BUFFER, buffer.desc().byteWidth, nullptr, GL_STREAM_DRAW);
        }
        // Once per discard: orphaning again for a later draw would lose the bytes already sent
        // from these contents.
        stream.orphan = false;
    }
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(stream.sent),
                    static_cast<GLsizeiptr>(reach - stream.sent), stream.bytes.get() + stream.sent);
    stream.sent = reach;
}

// Finds the highest vertex the indices can name and has each stream sent up to it. The base vertex
// is added in 64 bits, so neither a negative base nor a large index wraps.
void GlDeviceContext::sendVertices(const Buffer& indices, uint64_t first, uint64_t end, bool wide, int32_t baseVertex)
{
    uint32_t largest = 0;
    const bool known = gl_.largestIndex(indices, first, end, wide, largest);
    const int64_t lastVertex = int64_t{baseVertex} + largest;
    for (const LayoutElement& element : state_.inputLayout->elements()) {
        const Buffer* buffer = state_.vertexBuffers[element.inputSlot].get();
        if (!gl_.owns(buffer)) continue;
        GlStream* stream = gl_.stream(*buffer, false);
        // Buffers without a copy, or whose contents GL already holds in full, need no work.
        if (stream == nullptr || stream->sent >= buffer->desc().byteWidth) continue;
        uint64_t reach = buffer->desc().byteWidth;
        // With the largest index unknown, the full width is the only sure bound. Otherwise the
        // reach ends with this element of the last vertex: offset 0, stride 32, vertex 99 and an
        // 8-byte element at byte 24 give 99 * 32 + 24 + 8 = 3200. Elements sharing a buffer each
        // call send, and the furthest one decides.
        if (known) {
            reach = lastVertex < 0 ? 0
                                   : uint64_t{state_.offsets[element.inputSlot]} +
                                         static_cast<uint64_t>(lastVertex) * state_.strides[element.inputSlot] +
                                         element.byteOffset + formatByteSize(element.format);
        }
        send(*buffer, *stream, reach);
    }
}

// Hands out one of two memories: discarding a buffer that has a stream returns the copy, and other
// maps return the GL buffer's own storage.
HResult GlDeviceContext::doMap(Buffer& buffer, MapType type, MappedSubresource& mapped)
{
    if (!gl_.owns(&buffer)) return DXGI_ERROR_DEVICE_REMOVED;
    const bool discard = type == MapType::WriteDiscard;
    if (GlStream* stream = gl_.stream(buffer, discard)) {
        if (discard) {
            // The old contents are void from here. With sent at zero the next draw uploads from
            // the start, and orphan marks that upload as the first of the new contents.
            stream->orphan = true;
            stream->sent = 0;
            stream->mapped = true;
            mapped.data = stream->bytes.get();
            return S_OK;
        }
        // Writing without overwriting keeps the rest: GL must hold all of it.
        send(buffer, *stream, buffer.desc().byteWidth);
    }
    // From here the GL storage is written directly. For a stream, the send above has brought sent
    // to the full width, so draws leave the buffer alone and cannot cover the caller's bytes with
    // the older copy. The next discard goes back to the copy.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.backend().name);
    // Discarding orphans the old storage, so a draw still reading it never
    // waits for the new bytes.
    const GLbitfield access =
        GL_MAP_WRITE_BIT | (type == MapType::WriteDiscard ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_UNSYNCHRONIZED_BIT);
    void* data = glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, buffer.desc().byteWidth, access);
    if (data == nullptr) return E_OUTOFMEMORY;
    mapped.data = data;
    return S_OK;
}

void GlDeviceContext::doUnmap(Buffer& buffer)
{
    if (!gl_.owns(&buffer)) return;
    // The mapped flag tells which memory doMap gave out. A stream can exist while the GL buffer
    // itself is mapped, after a map that does not discard, and then glUnmapBuffer is still due.
    if (GlStream* stream = gl_.stream(buffer, false); stream != nullptr && stream->mapped) {
        stream->mapped = false;  // sent by the draws that read it
        return;
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer.backend().name);
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
}

// Returns false, which drops the draw, without a viewport or a target or when the area is empty.
// The height comes from the colour target, or from the depth-stencil target when there is no
// colour.
bool GlDeviceContext::applyViewport()
{
    const Texture2D* target = viewTexture(state_.renderTargets[0].get());
    if (target == nullptr) target = viewTexture(state_.depthStencil.get());
    if (state_.viewportCount == 0 || target == nullptr) return false;
    const Viewport& v = state_.viewports[0];
    // Rows are stored bottom-up: the top of the target is its last row.
    const auto targetHeight = static_cast<float>(target->desc().height);
    // GL measures y from the bottom edge: on a target 600 high, a viewport with top 100 and height
    // 200 starts at 600 - 100 - 200 = 300.
    glViewport(static_cast<GLint>(std::lround(v.topLeftX)),
               static_cast<GLint>(std::lround(targetHeight - v.topLeftY - v.height)),
               static_cast<GLsizei>(std::lround(v.width)), static_cast<GLsizei>(std::lround(v.height)));
    glDepthRange(v.minDepth, v.maxDepth);
    return v.width > 0.0f && v.height > 0.0f;
}

void GlDeviceContext::applyRasterizer()
{
    // With no state bound the defaults of the description apply, not what the last draw left in
    // GL. Blend and depth-stencil below follow the same rule.
    const RasterizerDesc desc = state_.rasterizer ? state_.rasterizer->desc() : RasterizerDesc{};
    if (desc.cullMode == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(desc.cullMode == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    // The image is not flipped, so clockwise on screen stays clockwise.
    glFrontFace(desc.frontCounterClockwise ? GL_CCW : GL_CW);
    glPolygonMode(GL_FRONT_AND_BACK, desc.fillMode == FillMode::Wireframe ? GL_LINE : GL_FILL);
    // The two settings are opposites: GL's depth clamp turns off clipping at the near and far
    // planes and clamps the depth instead.
    if (desc.depthClipEnable) glDisable(GL_DEPTH_CLAMP);
    else glEnable(GL_DEPTH_CLAMP);
    if (desc.depthBias != 0 || desc.slopeScaledDepthBias != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The slope bias is GL's factor and the constant bias its units, in that argument order.
        glPolygonOffset(desc.slopeScaledDepthBias, static_cast<float>(desc.depthBias));
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // No scissor rectangles are ever set, so the scissor stays off.
    glDisable(GL_SCISSOR_TEST);
}

void GlDeviceContext::applyBlend()
{
    const BlendDesc desc = state_.blend ? state_.blend->desc() : BlendDesc{};
    // Only entry 0 counts, since bindTargets attaches a single colour texture.
    const RenderTargetBlendDesc& rt = desc.renderTarget[0];
    if (rt.blendEnable) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(glBlend(rt.srcBlend), glBlend(rt.destBlend), glBlend(rt.srcBlendAlpha),
                            glBlend(rt.destBlendAlpha));
        glBlendEquationSeparate(glBlendOp(rt.blendOp), glBlendOp(rt.blendOpAlpha));
        const float* f = state_.blendFactor;
        glBlendColor(f[0], f[1], f[2], f[3]);
    } else {
        glDisable(GL_BLEND);
    }
    // The write mask holds with blending off as well, so it is set outside the branch.
    const uint8_t mask = rt.renderTargetWriteMask;
    glColorMask((mask & COLOR_WRITE_ENABLE_RED) != 0, (mask & COLOR_WRITE_ENABLE_GREEN) != 0,
                (mask & COLOR_WRITE_ENABLE_BLUE) != 0, (mask & COLOR_WRITE_ENABLE_ALPHA) != 0);
}

void GlDeviceContext::applyDepthStencil()
{
    const DepthStencilDesc desc = state_.depthStencilState ? state_.depthStencilState->desc() : DepthStencilDesc{};
    if (desc.depthEnable) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glComparison(desc.depthFunc));
        glDepthMask(desc.depthWriteMask == DepthWriteMask::All ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    // The stencil write mask can stay as it is here, because nothing a draw does writes stencil
    // while the test is off.
    if (!desc.stencilEnable) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Both faces share one reference, cut to 8 bits: 0x1FF becomes 0xFF.
    const auto ref = static_cast<GLint>(state_.stencilRef & 0xFF);
    const struct {
        GLenum face;
        const DepthStencilOpDesc& ops;
    } faces[] = {{GL_FRONT, desc.frontFace}, {GL_BACK, desc.backFace}};
    for (const auto& f : faces) {
        glStencilFuncSeparate(f.face, glComparison(f.ops.stencilFunc), ref, desc.stencilReadMask);
        glStencilOpSeparate(f.face, glStencilOp(f.ops.stencilFailOp), glStencilOp(f.ops.stencilDepthFailOp),
                            glStencilOp(f.ops.stencilPassOp));
    }
    glStencilMask(desc.stencilWriteMask);
}

// Points each attribute of the layout at its vertex buffer. An element with a missing or stale
// buffer, or a format glAttributeFormat rejects, is passed over; if that leaves no position, the
// result is false and the draw is dropped.
bool GlDeviceContext::applyVertexInput()
{
    const std::vector<LayoutElement>& elements = state_.inputLayout->elements();
    bool enabled[ATTRIBUTE_COUNT] = {};
    for (const LayoutElement& element : elements) {
        const Buffer* buffer = state_.vertexBuffers[element.inputSlot].get();
        GlAttributeFormat format;
        if (!gl_.owns(buffer) || !glAttributeFormat(element.format, format)) continue;
        // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the moment of the
        // call, so the bind has to come first for each element.
        glBindBuffer(GL_ARRAY_BUFFER, buffer->backend().name);
        const uint64_t offset = uint64_t{state_.offsets[element.inputSlot]} + element.byteOffset;
        glVertexAttribPointer(element.location, format.components, format.type, format.normalized,
                              static_cast<GLsizei>(state_.strides[element.inputSlot]), byteOffset(offset));
        glEnableVertexAttribArray(element.location);
        enabled[element.location] = true;
    }
    // The vertex array keeps attributes enabled between draws; one left on from an earlier layout
    // would go on fetching from its old buffer.
    for (uint32_t location = 0; location < ATTRIBUTE_COUNT; ++location) {
        if (!enabled[location]) glDisableVertexAttribArray(location);
    }
    // Nothing to place without positions.
    return enabled[ATTRIBUTE_POSITION];
}

void GlDeviceContext::applyResources()
{
    const StageBindings& vertex = state_.stage(ShaderStage::Vertex);
    const StageBindings& pixel = state_.stage(ShaderStage::Pixel);
    // GL has one set of uniform-buffer bindings; both stages bind the same.
    for (GLuint slot = 0; slot < UNIFORM_BLOCK_COUNT; ++slot) {
        // The pixel stage's buffer is used only when the vertex stage has none in that slot.
        const Buffer* buffer = vertex.constantBuffers[slot] ? vertex.constantBuffers[slot].get()
                                                            : pixel.constantBuffers[slot].get();
        glBindBufferBase(GL_UNIFORM_BUFFER, slot, gl_.owns(buffer) ? buffer->backend().name : 0);
    }
    const ShaderResourceView* view = pixel.shaderResources[0].get();
    const Texture2D* texture = view != nullptr ? view->texture() : nullptr;
    glActiveTexture(GL_TEXTURE0);
    // Falling back to the device's own texture, and sampler below, keeps unit 0 from showing what
    // an earlier draw bound.
    glBindTexture(GL_TEXTURE_2D_ARRAY, gl_.owns(texture) ? texture->backend().name : gl_.nullTexture());
    const SamplerState* sampler = pixel.samplers[0].get();
    glBindSampler(0, gl_.owns(sampler) ? sampler->backend().name : gl_.defaultSampler());
}

// Checks the bound objects and the index range first, then applies state, sends vertex bytes and
// draws. The upload waits until program and viewport have passed, so a draw dropped by them sends
// nothing.
void GlDeviceContext::doDrawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex)
{
    const VertexShader* vertexShader = state_.vertexShader.get();
    const PixelShader* pixelShader = state_.pixelShader.get();
    const Buffer* indices = state_.indexBuffer.get();
    const GLenum mode = glTopology(state_.topology);
    if (!gl_.owns(vertexShader) || !gl_.owns(pixelShader) || !state_.inputLayout || !gl_.owns(indices) || mode == 0) {
        return;
    }
    const bool wide = state_.indexFormat == Format::R32_UINT;
    if (!wide && state_.indexFormat != Format::R16_UINT) return;
    // Indices past the end of the buffer read nothing.
    const uint64_t indexBytes = wide ? 4 : 2;
    const uint64_t first = uint64_t{state_.indexOffset} + uint64_t{startIndex} * indexBytes;
    // 16-bit indices at offset 0 with start 6 and count 36 span bytes 12 to 84. The sums are
    // 64-bit, so large counts cannot wrap past this check, and one index too many drops the whole
    // draw.
    if (first + uint64_t{indexCount} * indexBytes > indices->desc().byteWidth) return;

    const GLuint program = gl_.program(*vertexShader, *pixelShader);
    if (program == 0) return;
    gl_.bindTargets(viewTexture(state_.renderTargets[0].get()), viewTexture(state_.depthStencil.get()));
    if (!applyViewport()) return;
    applyRasterizer();
    applyBlend();
    applyDepthStencil();
    glUseProgram(program);
    sendVertices(*indices, first, first + uint64_t{indexCount} * indexBytes, wide, baseVertex);
    if (!applyVertexInput()) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->backend().name);
    applyResources();
    const GLenum type = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // A software rasterizer shades and bins a draw on this thread and starts
    // rasterising only at a flush: a large draw goes in parts with a flush
    // after each, so its threads fill one part while the next is set up.
    // Whole triangles of a list in order, so the image is the same.
    const bool list = mode == GL_TRIANGLES || mode == GL_LINES || mode == GL_POINTS;
    // A part is 24576 indices, a multiple of 6, so 60000 list indices go as 24576, 24576 and 10848
    // without splitting a triangle or line. Cutting a strip would lose the primitives across the
    // cut, so its part is the full count and the loop runs once.
    const uint32_t part = list ? DRAW_PART_INDICES : indexCount;
    for (uint32_t done = 0; done < indexCount; done += part) {
        if (done > 0) glFlush();
        const uint32_t count = std::min(part, indexCount - done);
        glDrawElementsBaseVertex(mode, static_cast<GLsizei>(count), type,
                                 byteOffset(first + uint64_t{done} * indexBytes), baseVertex);
    }
}

} // namespace host
