/*
 * Checks creation requests against the narrow set of descriptions it accepts, then builds the
 * objects. A public create method clears the caller's pointer, asks for an injected failure,
 * checks the arguments and constructs the object; buffers, textures, shaders and samplers are then
 * completed by a realize method. The outcome travels as one hr, and later steps depend on its
 * success, so the first failure decides the result. Finally finish cleans up, stores the pointer
 * and reports the call. createBackBuffer shares the texture checks and realization but bypasses
 * the observer.
 */
#include "host/gpu/Device.h"

#include <vector>

namespace host {

namespace {

// Formats with a known byte size, less the depth format and the two plain integer ones. A size of
// 0 marks a format that cannot be used here.
bool isColorFormat(Format format)
{
    return format != Format::D24_UNORM_S8_UINT && format != Format::R32_UINT && format != Format::R16_UINT &&
           formatByteSize(format) != 0;
}

// Follows the Direct3D 11 numbering, which leaves 12 and 13 unassigned; the dual-source factors
// from 16 up are refused too.
bool validBlend(Blend blend)
{
    const uint32_t v = static_cast<uint32_t>(blend);
    return (v >= 1 && v <= 11) || v == 14 || v == 15;
}

bool validBlendOp(BlendOp op)
{
    const uint32_t v = static_cast<uint32_t>(op);
    return v >= 1 && v <= 5;
}

bool validComparison(ComparisonFunc func)
{
    const uint32_t v = static_cast<uint32_t>(func);
    return v >= 1 && v <= 8;
}

bool validStencilOp(StencilOp op)
{
    const uint32_t v = static_cast<uint32_t>(op);
    return v >= 1 && v <= 8;
}

bool validAddress(AddressMode mode)
{
    const uint32_t v = static_cast<uint32_t>(mode);
    return v >= 1 && v <= 5;
}

bool validFaceOps(const DepthStencilOpDesc& face)
{
    return validStencilOp(face.stencilFailOp) && validStencilOp(face.stencilDepthFailOp) &&
           validStencilOp(face.stencilPassOp) && validComparison(face.stencilFunc);
}

HResult checkBuffer(const BufferDesc& desc, const SubresourceData* initialData)
{
    constexpr uint32_t knownBinds = BIND_VERTEX_BUFFER | BIND_INDEX_BUFFER | BIND_CONSTANT_BUFFER;
    if (desc.byteWidth == 0 || desc.bindFlags == 0 || (desc.bindFlags & ~knownBinds) != 0) return E_INVALIDARG;
    // A constant buffer can have no other binding, and its size must be a multiple of 16: 32 bytes
    // pass, 20 do not.
    if ((desc.bindFlags & BIND_CONSTANT_BUFFER) != 0 &&
        (desc.bindFlags != BIND_CONSTANT_BUFFER || desc.byteWidth % 16 != 0)) {
        return E_INVALIDARG;
    }
    if (initialData != nullptr && initialData->sysMem == nullptr) return E_INVALIDARG;
    switch (desc.usage) {
    case Usage::Dynamic:
        return desc.cpuAccessFlags == CPU_ACCESS_WRITE ? S_OK : E_INVALIDARG;
    // Immutable contents can never be written later, so they must come with the call; after that
    // the rule is the same as for Default, no CPU access.
    case Usage::Immutable:
        if (initialData == nullptr) return E_INVALIDARG;
        [[fallthrough]];
    case Usage::Default:
        return desc.cpuAccessFlags == 0 ? S_OK : E_INVALIDARG;
    // Staging buffers, and usage values outside the enum, end in the refusal below.
    case Usage::Staging:
        break;
    }
    return E_INVALIDARG;
}

HResult checkTexture(const Texture2DDesc& desc, const SubresourceData* initialData)
{
    if (desc.width == 0 || desc.height == 0 || desc.width > MAX_TEXTURE_DIMENSION ||
        desc.height > MAX_TEXTURE_DIMENSION || desc.arraySize == 0 || desc.arraySize > MAX_TEXTURE_ARRAY_SIZE) {
        return E_INVALIDARG;
    }
    // One mip level and one sample: all the renderer ever asks for.
    if (desc.mipLevels != 1 || desc.sampleDesc.count != 1 || desc.sampleDesc.quality != 0) return E_INVALIDARG;
    // With no CPU access and no Dynamic usage, a texture cannot be mapped by the CPU.
    if (desc.cpuAccessFlags != 0 || (desc.usage != Usage::Default && desc.usage != Usage::Immutable)) {
        return E_INVALIDARG;
    }
    constexpr uint32_t knownBinds = BIND_SHADER_RESOURCE | BIND_RENDER_TARGET | BIND_DEPTH_STENCIL;
    if (desc.bindFlags == 0 || (desc.bindFlags & ~knownBinds) != 0) return E_INVALIDARG;
    // A depth texture is a single slice bound as depth-stencil and nothing else, and it starts
    // without data. The else branch keeps the depth binding off colour formats, so format and
    // binding always agree.
    if (desc.format == Format::D24_UNORM_S8_UINT) {
        if (desc.bindFlags != BIND_DEPTH_STENCIL || desc.arraySize != 1 || initialData != nullptr) {
            return E_INVALIDARG;
        }
    } else if (!isColorFormat(desc.format) || (desc.bindFlags & BIND_DEPTH_STENCIL) != 0) {
        return E_INVALIDARG;
    }
    if (desc.usage == Usage::Immutable && initialData == nullptr) return E_INVALIDARG;
    // initialData is an array with one entry per slice, so the caller must supply arraySize of
    // them. The pitch may exceed the row but not fall short: 256 pixels of 4 bytes need at least
    // 1024.
    if (initialData != nullptr) {
        const uint64_t rowBytes = uint64_t{desc.width} * formatByteSize(desc.format);
        for (uint32_t i = 0; i < desc.arraySize; ++i) {
            if (initialData[i].sysMem == nullptr || initialData[i].sysMemPitch < rowBytes) return E_INVALIDARG;
        }
    }
    return S_OK;
}

HResult checkBlend(const BlendDesc& desc)
{
    // Without independent blending, target 0 speaks for all of them and the other entries are not
    // looked at, so they may hold anything.
    const uint32_t count = desc.independentBlendEnable ? SIMULTANEOUS_RENDER_TARGETS : 1;
    for (uint32_t i = 0; i < count; ++i) {
        const RenderTargetBlendDesc& rt = desc.renderTarget[i];
        // A target that does not blend never uses its factors, so they may stay unset.
        if (!rt.blendEnable) continue;
        if (!validBlend(rt.srcBlend) || !validBlend(rt.destBlend) || !validBlend(rt.srcBlendAlpha) ||
            !validBlend(rt.destBlendAlpha) || !validBlendOp(rt.blendOp) || !validBlendOp(rt.blendOpAlpha)) {
            return E_INVALIDARG;
        }
    }
    return S_OK;
}

HResult checkDepthStencil(const DepthStencilDesc& desc)
{
    // No enable flag is consulted here: the depth comparison and both faces' stencil operations
    // must be valid values even when the tests are off. A zeroed description therefore fails, as 0
    // is not a valid comparison.
    if (static_cast<uint32_t>(desc.depthWriteMask) > 1 || !validComparison(desc.depthFunc)) return E_INVALIDARG;
    return validFaceOps(desc.frontFace) && validFaceOps(desc.backFace) ? S_OK : E_INVALIDARG;
}

HResult checkRasterizer(const RasterizerDesc& desc)
{
    const uint32_t fill = static_cast<uint32_t>(desc.fillMode);
    const uint32_t cull = static_cast<uint32_t>(desc.cullMode);
    // Fill modes start at 2 and cull modes at 1 in the Direct3D numbering, so zeroed fields are
    // refused.
    return fill >= 2 && fill <= 3 && cull >= 1 && cull <= 3 ? S_OK : E_INVALIDARG;
}

HResult checkSampler(const SamplerDesc& desc)
{
    const bool knownFilter = desc.filter == Filter::MinMagMipPoint || desc.filter == Filter::MinMagMipLinear ||
                             desc.filter == Filter::Anisotropic;
    if (!knownFilter || !validAddress(desc.addressU) || !validAddress(desc.addressV) ||
        !validAddress(desc.addressW) || !validComparison(desc.comparisonFunc)) {
        return E_INVALIDARG;
    }
    // The limit of 16 holds for all filters, but a maxAnisotropy of 0 is refused only when the
    // filter uses it.
    if (desc.maxAnisotropy > 16 || (desc.filter == Filter::Anisotropic && desc.maxAnisotropy == 0)) {
        return E_INVALIDARG;
    }
    return desc.minLOD <= desc.maxLOD ? S_OK : E_INVALIDARG;
}

} // namespace

Device::Device(CallObserver* observer, FeatureLevel featureLevel, uint64_t generation)
    : GpuObject(ObjectKind::Device), observer_(observer), featureLevel_(featureLevel), generation_(generation)
{
}

Device::~Device() = default;

// Lets the observer make a call fail on purpose. Create methods ask before they check arguments,
// so an injected failure wins over E_INVALIDARG; without an observer the answer is S_OK.
HResult Device::injected(GpuCall call) const
{
    return observer_ != nullptr ? observer_->injectedFailure(call) : S_OK;
}

// The common end of the public create methods. On failure it releases an object that was built but
// could not be realized, so the caller gets null and nothing leaks. The observer hears of failed
// calls as well as successful ones, after the caller's pointer is set. The value a is a number
// worth recording for the call, such as a byte size or an element count.
template <typename T>
HResult Device::finish(GpuCall call, T* object, HResult hr, T** out, uint64_t a)
{
    if (failed(hr) && object != nullptr) {
        object->release();
        object = nullptr;
    }
    if (out != nullptr) *out = object;
    if (observer_ != nullptr) observer_->noteCall(CallInfo{call, hr, object, a, 0, 0});
    return hr;
}

HResult Device::createBuffer(const BufferDesc* desc, const SubresourceData* initialData, Buffer** buffer)
{
    if (buffer != nullptr) *buffer = nullptr;
    // Read before any check, so that a failed call is still recorded with the size it asked for; a
    // null description counts as 0.
    const uint64_t size = desc != nullptr ? desc->byteWidth : 0;
    HResult hr = injected(GpuCall::CreateBuffer);
    // This must precede checkBuffer, which takes the description by reference and so needs it to
    // be non-null.
    if (succeeded(hr) && (desc == nullptr || buffer == nullptr)) hr = E_INVALIDARG;
    if (succeeded(hr)) hr = checkBuffer(*desc, initialData);
    Buffer* object = nullptr;
    if (succeeded(hr)) {
        object = new Buffer(*desc);
        hr = realizeBuffer(*object, initialData);
    }
    return finish(GpuCall::CreateBuffer, object, hr, buffer, size);
}

HResult Device::createTexture2D(const Texture2DDesc* desc, const SubresourceData* initialData, Texture2D** texture)
{
    if (texture != nullptr) *texture = nullptr;
    HResult hr = injected(GpuCall::CreateTexture2D);
    if (succeeded(hr) && (desc == nullptr || texture == nullptr)) hr = E_INVALIDARG;
    if (succeeded(hr)) hr = checkTexture(*desc, initialData);
    Texture2D* object = nullptr;
    if (succeeded(hr)) {
        object = new Texture2D(*desc);
        hr = realizeTexture(*object, initialData);
    }
    return finish(GpuCall::CreateTexture2D, object, hr, texture, desc != nullptr ? desc->arraySize : 0);
}

// Makes a texture that can be both drawn to and sampled. Neither injected nor finish is involved,
// so the observer sees no CreateTexture2D call from here and cannot fail it; cleanup after a
// failed realization is therefore done by hand. Fields not set below keep the description's
// defaults, which must pass checkTexture like any others.
HResult Device::createBackBuffer(uint32_t width, uint32_t height, Format format, Texture2D** texture)
{
    if (texture == nullptr) return E_INVALIDARG;
    *texture = nullptr;
    Texture2DDesc desc;
    desc.width = width;
    desc.height = height;
    desc.format = format;
    desc.bindFlags = BIND_RENDER_TARGET | BIND_SHADER_RESOURCE;
    HResult hr = checkTexture(desc, nullptr);
    if (failed(hr)) return hr;
    auto* object = new Texture2D(desc);
    hr = realizeTexture(*object, nullptr);
    if (failed(hr)) {
        object->release();
        return hr;
    }
    *texture = object;
    return S_OK;
}

HResult Device::createShaderResourceView(Texture2D* texture, const ShaderResourceViewDesc* desc,
                                         ShaderResourceView** view)
{
    if (view != nullptr) *view = nullptr;
    HResult hr = injected(GpuCall::CreateShaderResourceView);
    if (succeeded(hr) && (texture == nullptr || view == nullptr)) hr = E_INVALIDARG;
    // Describes the view of the entire texture, which is also what a null desc asks for. The view
    // is built from this, not from the caller's desc, so it carries a concrete format even when
    // desc says Unknown.
    ShaderResourceViewDesc whole;
    if (succeeded(hr)) {
        const Texture2DDesc& t = texture->desc();
        whole.format = t.format;
        whole.viewDimension = t.arraySize == 1 ? SrvDimension::Texture2D : SrvDimension::Texture2DArray;
        whole.arraySize = t.arraySize;
        if ((t.bindFlags & BIND_SHADER_RESOURCE) == 0) hr = E_INVALIDARG;
        if (succeeded(hr) && desc != nullptr) {
            // Views of the whole texture only: slices are chosen by the shader.
            const bool allMips = desc->mipLevels == 1 || desc->mipLevels == 0xFFFFFFFFu;
            // A one-slice texture may be viewed either as plain 2D or as an array, and the choice
            // is kept below. A texture of 4 slices fits just the array form, with arraySize 4.
            const bool dimensionFits = desc->viewDimension == SrvDimension::Texture2DArray ||
                                       (desc->viewDimension == SrvDimension::Texture2D && t.arraySize == 1);
            if ((desc->format != t.format && desc->format != Format::Unknown) || !dimensionFits ||
                desc->mostDetailedMip != 0 || !allMips || desc->firstArraySlice != 0 ||
                (desc->viewDimension == SrvDimension::Texture2DArray && desc->arraySize != t.arraySize)) {
                hr = E_INVALIDARG;
            } else {
                whole.viewDimension = desc->viewDimension;
            }
        }
    }
    ShaderResourceView* object = succeeded(hr) ? new ShaderResourceView(texture, whole) : nullptr;
    return finish(GpuCall::CreateShaderResourceView, object, hr, view);
}

HResult Device::createRenderTargetView(Texture2D* texture, const RenderTargetViewDesc* desc, RenderTargetView** view)
{
    if (view != nullptr) *view = nullptr;
    HResult hr = injected(GpuCall::CreateRenderTargetView);
    if (succeeded(hr) && (texture == nullptr || view == nullptr)) hr = E_INVALIDARG;
    RenderTargetViewDesc whole;
    if (succeeded(hr)) {
        whole.format = texture->desc().format;
        if ((texture->desc().bindFlags & BIND_RENDER_TARGET) == 0) hr = E_INVALIDARG;
        // Unknown stands for the texture's own format; a different format is refused, as is any
        // mip but 0, since textures have one level.
        if (desc != nullptr && ((desc->format != whole.format && desc->format != Format::Unknown) ||
                                desc->mipSlice != 0)) {
            hr = E_INVALIDARG;
        }
    }
    RenderTargetView* object = succeeded(hr) ? new RenderTargetView(texture, whole) : nullptr;
    return finish(GpuCall::CreateRenderTargetView, object, hr, view);
}

HResult Device::createDepthStencilView(Texture2D* texture, const DepthStencilViewDesc* desc, DepthStencilView** view)
{
    if (view != nullptr) *view = nullptr;
    HResult hr = injected(GpuCall::CreateDepthStencilView);
    if (succeeded(hr) && (texture == nullptr || view == nullptr)) hr = E_INVALIDARG;
    DepthStencilViewDesc whole;
    if (succeeded(hr)) {
        whole.format = texture->desc().format;
        if ((texture->desc().bindFlags & BIND_DEPTH_STENCIL) == 0) hr = E_INVALIDARG;
        // The plain 2D dimension is enough, as checkTexture limits depth textures to one slice.
        if (desc != nullptr && ((desc->format != whole.format && desc->format != Format::Unknown) ||
                                desc->viewDimension != DsvDimension::Texture2D || desc->mipSlice != 0)) {
            hr = E_INVALIDARG;
        }
    }
    DepthStencilView* object = succeeded(hr) ? new DepthStencilView(texture, whole) : nullptr;
    return finish(GpuCall::CreateDepthStencilView, object, hr, view);
}

// Shared by both shader kinds: T is the object type, and realize the member function that
// completes it. Missing or empty bytecode is refused before the object is built; beyond that, a
// bad shader shows up as a failure of realize, and finish then releases the object.
template <typename T>
HResult Device::createShader(GpuCall call, const void* bytes, size_t size, T** shader,
                             HResult (Device::*realize)(T&))
{
    if (shader != nullptr) *shader = nullptr;
    HResult hr = injected(call);
    if (succeeded(hr) && (bytes == nullptr || size == 0 || shader == nullptr)) hr = E_INVALIDARG;
    T* object = nullptr;
    if (succeeded(hr)) {
        object = new T(bytes, size);
        hr = (this->*realize)(*object);
    }
    return finish(call, object, hr, shader, size);
}

HResult Device::createVertexShader(const void* bytes, size_t size, VertexShader** shader)
{
    return createShader(GpuCall::CreateVertexShader, bytes, size, shader, &Device::realizeVertexShader);
}

HResult Device::createPixelShader(const void* bytes, size_t size, PixelShader** shader)
{
    return createShader(GpuCall::CreatePixelShader, bytes, size, shader, &Device::realizePixelShader);
}

HResult Device::createInputLayout(const InputElementDesc* elements, uint32_t count, const void* shaderBytes,
                                  size_t shaderSize, InputLayout** layout)
{
    if (layout != nullptr) *layout = nullptr;
    HResult hr = injected(GpuCall::CreateInputLayout);
    // The shader bytes must be present but are not compared with the elements; whether the
    // elements are acceptable is decided by InputLayout::resolve.
    if (succeeded(hr) && (shaderBytes == nullptr || shaderSize == 0 || layout == nullptr)) hr = E_INVALIDARG;
    std::vector<LayoutElement> resolved;
    if (succeeded(hr)) hr = InputLayout::resolve(elements, count, resolved);
    InputLayout* object = succeeded(hr) ? new InputLayout(std::move(resolved)) : nullptr;
    return finish(GpuCall::CreateInputLayout, object, hr, layout, count);
}

// Shared by the four state kinds, with check as the rule for the description. realize may be null,
// in which case the state is complete once constructed; only samplers pass one. Equal descriptions
// are not merged: a successful call always makes a new object.
template <typename State, typename Desc>
HResult Device::createState(GpuCall call, const Desc* desc, HResult (*check)(const Desc&), State** state,
                            HResult (Device::*realize)(State&))
{
    if (state != nullptr) *state = nullptr;
    HResult hr = injected(call);
    if (succeeded(hr) && (desc == nullptr || state == nullptr)) hr = E_INVALIDARG;
    if (succeeded(hr)) hr = check(*desc);
    State* object = nullptr;
    if (succeeded(hr)) {
        object = new State(*desc);
        if (realize != nullptr) hr = (this->*realize)(*object);
    }
    return finish(call, object, hr, state);
}

HResult Device::createBlendState(const BlendDesc* desc, BlendState** state)
{
    return createState(GpuCall::CreateBlendState, desc, checkBlend, state);
}

HResult Device::createDepthStencilState(const DepthStencilDesc* desc, DepthStencilState** state)
{
    return createState(GpuCall::CreateDepthStencilState, desc, checkDepthStencil, state);
}

HResult Device::createRasterizerState(const RasterizerDesc* desc, RasterizerState** state)
{
    return createState(GpuCall::CreateRasterizerState, desc, checkRasterizer, state);
}

HResult Device::createSamplerState(const SamplerDesc* desc, SamplerState** state)
{
    return createState(GpuCall::CreateSamplerState, desc, checkSampler, state, &Device::realizeSampler);
}

HResult Device::getDeviceRemovedReason()
{
    // An injected failure stands in for the device's own reason, which lets a lost device be
    // simulated. With none injected, removedReason decides, and the observer is told the final
    // answer either way.
    HResult hr = injected(GpuCall::GetDeviceRemovedReason);
    if (succeeded(hr)) hr = removedReason();
    if (observer_ != nullptr) observer_->noteCall(CallInfo{GpuCall::GetDeviceRemovedReason, hr, this});
    return hr;
}

} // namespace host
