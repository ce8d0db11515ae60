/*
 * Builds and owns the Direct3D device, its swap chain and the fixed set of shaders, states and
 * constant buffers used for drawing. create() makes the single instance, and initialize() runs
 * creation steps that use what earlier ones stored; release() lets everything go, and
 * checkDevice() uses both to rebuild after a hang or reset. In a frame, clear() comes first
 * because it also drops all bindings, then the set and bind methods and drawIndexed() feed the
 * context, and present() shows the result. The display methods share width_, height_ and the mode
 * list.
 */
#include "engine/graphics/Graphics.h"

#include "engine/graphics/TextureSlices.h"
#include "engine/io/LoadHandle.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/util/WideText.h"
#include "host/math/Matrix4x4.h"

#include <cstring>
#include <string>
#include <thread>

using host::HResult;
using host::E_FAIL;
using host::S_OK;
using host::failed;
using host::safeRelease;
using host::succeeded;

Graphics* Graphics::instance_ = nullptr;

namespace {

// A line written while no log exists is dropped, so callers need not check for one.
void logLine(const std::wstring& line)
{
    if (Log* log = Log::getInstance()) log->write(line);
}

// Releases every entry of an owned array, then frees the array.
template <typename T>
void releaseArray(std::unique_ptr<T*[]>& array, uint32_t count)
{
    if (!array) return;
    // The unique_ptr owns only the array of pointers, so the objects behind it are released one by
    // one first. The reset then leaves the member null, which lets the creation steps run again
    // after a release.
    for (uint32_t i = 0; i < count; ++i) safeRelease(array[i]);
    array.reset();
}

template <typename T>
std::unique_ptr<T*[]> zeroedArray(uint32_t count)
{
    // The trailing parentheses set every entry to null. A creation step that stops halfway
    // therefore leaves null entries, not uninitialised pointers, for releaseArray() to walk over.
    return std::unique_ptr<T*[]>(new T*[count]());
}

// Numbers up to Compute are cast as they are; a larger one selects the pixel stage instead of
// becoming an enum value outside the known stages.
host::ShaderStage stageOf(uint32_t stage)
{
    return stage <= static_cast<uint32_t>(host::ShaderStage::Compute) ? static_cast<host::ShaderStage>(stage)
                                                                       : host::ShaderStage::Pixel;
}

// The three files of one stage through the loader: all queued at once, then
// waited for on the spot, then given back.
bool readThroughLoader(const char* const* paths, std::vector<std::vector<uint8_t>>& files)
{
    files.assign(kVertexTypeCount, {});
    Loader* loader = Loader::getInstance();
    if (loader == nullptr) return false;
    LoadHandle* handles[kVertexTypeCount] = {};
    for (uint32_t i = 0; i < kVertexTypeCount; ++i) loader->requestRead(handles[i], paths[i], Loader::kBinary);
    // This blocks the calling thread until every read has ended, yielding between checks so that
    // other threads can run. A null handle is passed over here and counted as a failure below.
    for (LoadHandle* handle : handles) {
        while (handle != nullptr && !handle->isDone()) std::this_thread::yield();
    }
    bool ok = true;
    // The loop goes on after a failure so that every handle is given back. The bytes are copied
    // before the release because the caller uses them after the handles are gone.
    for (uint32_t i = 0; i < kVertexTypeCount; ++i) {
        if (handles[i] == nullptr || handles[i]->isFailed() || handles[i]->getData() == nullptr) {
            ok = false;
        } else {
            files[i].assign(handles[i]->getData(), handles[i]->getData() + handles[i]->getSize());
        }
        loader->release(handles[i]);
    }
    return ok;
}

} // namespace

Graphics::Graphics(host::GpuBackend* backend, void* window, uint32_t width, uint32_t height, bool fullscreen,
                   bool vsync, uint32_t refreshRate)
    : backend_(backend), window_(window), width_(width), height_(height), refreshRate_(refreshRate),
      fullscreen_(fullscreen), vsync_(vsync)
{
}

Graphics::~Graphics() = default;

// A later call keeps the existing object and ignores the new arguments, but still runs
// initialize(). When initialize() fails the instance stays in place, so destroy() is still needed
// to clean up.
HResult Graphics::create(host::GpuBackend* backend, void* window, uint32_t width, uint32_t height, bool fullscreen,
                         bool vsync, uint32_t refreshRate)
{
    if (instance_ == nullptr) instance_ = new Graphics(backend, window, width, height, fullscreen, vsync, refreshRate);
    return instance_->initialize();
}

Graphics* Graphics::getInstance()
{
    return instance_;
}

// release() has to run before the delete: the device objects are held through raw pointers, which
// the defaulted destructor does not release.
void Graphics::destroy()
{
    if (instance_ == nullptr) return;
    instance_->release();
    instance_->window_ = nullptr;
    delete instance_;
    instance_ = nullptr;
}

// The table fixes both the order of the steps and the names in the log. The mode list must exist
// before the swap chain is described, and the views need the swap chain and the device. The first
// failure is logged and returned; objects made up to then are kept until release().
HResult Graphics::initialize()
{
    struct Step {
        const wchar_t* name;
        HResult (Graphics::*run)();
    };
    static const Step steps[] = {
        {L"createDXGI", &Graphics::createDXGI},
        {L"createDisplayMode", &Graphics::createDisplayMode},
        {L"createDeviceAndSwapChain", &Graphics::createDeviceAndSwapChain},
        {L"createBackBuffer", &Graphics::createBackBuffer},
        {L"createDepthBuffer", &Graphics::createDepthBuffer},
        {L"createVertexShaders", &Graphics::createVertexShaders},
        {L"createPixelShaders", &Graphics::createPixelShaders},
        {L"createSampler", &Graphics::createSampler},
        {L"createRasterizerState", &Graphics::createRasterizerState},
        {L"createBlendState", &Graphics::createBlendState},
        {L"createDepthStencilState", &Graphics::createDepthStencilState},
        {L"createConstantBuffer", &Graphics::createConstantBuffer},
    };
    for (const Step& step : steps) {
        const HResult hr = (this->*step.run)();
        if (failed(hr)) {
            logLine(std::wstring(step.name) + L"() ERROR!");
            return hr;
        }
        logLine(std::wstring(step.name) + L"()");
    }
    return S_OK;
}

// Drops the objects roughly in reverse order of creation. The backend, the window and the size
// settings are kept, because checkDevice() calls initialize() straight afterwards and that needs
// them.
void Graphics::release()
{
    // The context holds references to whatever is bound, so its state is cleared first to let the
    // releases below really free the objects.
    if (context_ != nullptr) context_->clearState();
    // DXGI requires a swap chain to be in windowed mode before it is released.
    if (swapChain_ != nullptr) swapChain_->setFullscreenState(false, nullptr);
    releaseArray(constantBuffers_, kConstantBufferCount);
    releaseArray(depthStencilStates_, kDepthStencilCount);
    releaseArray(blendStates_, kBlendModeCount);
    safeRelease(rasterizerState_);
    releaseArray(samplers_, kSamplerCount);
    releaseArray(pixelShaders_, kVertexTypeCount);
    releaseArray(vertexShaders_, kVertexTypeCount);
    releaseArray(inputLayouts_, kVertexTypeCount);
    safeRelease(depthStencilView_);
    safeRelease(renderTargetView_);
    displayModes_.reset();
    displayModeCount_ = 0;
    featureLevel_ = host::FeatureLevel::Level_10_1;
    safeRelease(swapChain_);
    safeRelease(context_);
    safeRelease(device_);
    safeRelease(output_);
    safeRelease(adapter_);
    safeRelease(factory_);
}

// ---- Creation steps --------------------------------------------------------

HResult Graphics::createDXGI()
{
    // The three objects are kept as a set. If one is missing, the others are dropped and all are
    // fetched again, and a failure on the way leaves all three null. The first adapter and its
    // first output are the ones used.
    if (factory_ != nullptr && adapter_ != nullptr && output_ != nullptr) return S_OK;
    safeRelease(output_);
    safeRelease(adapter_);
    safeRelease(factory_);
    HResult hr = backend_ != nullptr ? backend_->createFactory(&factory_) : E_FAIL;
    if (succeeded(hr)) hr = factory_->makeWindowAssociation(window_, 0);
    if (succeeded(hr)) hr = factory_->enumAdapters(0, &adapter_);
    if (succeeded(hr)) hr = adapter_->enumOutputs(0, &output_);
    if (failed(hr)) {
        safeRelease(output_);
        safeRelease(adapter_);
        safeRelease(factory_);
    }
    return hr;
}

HResult Graphics::createDisplayMode()
{
    displayModeCount_ = 0;
    displayModes_.reset();
    if (output_ == nullptr) return E_FAIL;
    uint32_t count = 0;
    // The first call passes no array and only obtains the count; the second fills an array of that
    // size. The members are set after both have succeeded, so displayModeCount_ stays 0 whenever
    // there is no list.
    HResult hr = output_->getDisplayModeList(host::Format::R8G8B8A8_UNORM, 0, &count, nullptr);
    if (failed(hr)) return hr;
    auto modes = std::make_unique<host::ModeDesc[]>(count);
    hr = output_->getDisplayModeList(host::Format::R8G8B8A8_UNORM, 0, &count, modes.get());
    if (failed(hr)) return hr;
    displayModes_ = std::move(modes);
    displayModeCount_ = count;
    return S_OK;
}

HResult Graphics::createDeviceAndSwapChain()
{
    if (device_ != nullptr) return S_OK;
    if (backend_ == nullptr) return E_FAIL;
    host::SwapChainDesc desc;
    // This also clamps width_ and height_ to the display. In full screen the clamp reads the mode
    // list, and with vsync the refresh rate comes from it, which is why createDisplayMode() has to
    // run earlier.
    makeDisplayModeDesc(&desc.bufferDesc);
    desc.sampleDesc = {1, 0};
    desc.bufferUsage = host::USAGE_RENDER_TARGET_OUTPUT | host::USAGE_SHADER_INPUT;
    desc.bufferCount = 1;
    desc.outputWindow = window_;
    desc.windowed = !fullscreen_;
    desc.swapEffect = host::SwapEffect::Discard;
    desc.flags = host::SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;

    // Listed by preference: the device takes the first level it supports, and featureLevel_
    // receives the one chosen.
    static const host::FeatureLevel levels[] = {host::FeatureLevel::Level_11_0, host::FeatureLevel::Level_10_1};
    static const struct {
        host::DriverType type;
        const wchar_t* name;
    } drivers[] = {
        {host::DriverType::Hardware, L"HARDWARE"},
        {host::DriverType::Warp, L"WARP"},
        {host::DriverType::Reference, L"REFERENCE"},
    };
    HResult hr = E_FAIL;
    const wchar_t* driverName = nullptr;
    // Driver types are tried from the hardware down to the software ones, and the first that works
    // ends the search. If all fail, hr holds the result of the last attempt.
    for (const auto& driver : drivers) {
        hr = backend_->createDeviceAndSwapChain(nullptr, driver.type, 0, levels, 2, &desc, &swapChain_, &device_,
                                                &featureLevel_, &context_);
        if (succeeded(hr)) {
            driverName = driver.name;
            break;
        }
    }
    if (device_ == nullptr || context_ == nullptr || swapChain_ == nullptr) {
        // A success that left something missing is still a failure.
        return failed(hr) ? hr : E_FAIL;
    }
    logLine(std::wstring(L"Using directX device : DriverType=") + driverName + L",FeatureLevel=" +
            (featureLevel_ == host::FeatureLevel::Level_11_0 ? L"11.0" : L"10.1"));
    return hr;
}

HResult Graphics::createBackBuffer()
{
    if (renderTargetView_ != nullptr) return S_OK;
    if (swapChain_ == nullptr || device_ == nullptr) return E_FAIL;
    host::Texture2D* backBuffer = nullptr;
    HResult hr = swapChain_->getBuffer(0, &backBuffer);
    if (failed(hr)) return hr;
    hr = device_->createRenderTargetView(backBuffer, nullptr, &renderTargetView_);
    // getBuffer() added a reference and the view holds its own. This one must go, since a leftover
    // reference to the back buffer would make a later resize of the swap chain fail.
    backBuffer->release();
    return hr;
}

HResult Graphics::createDepthBuffer()
{
    if (depthStencilView_ != nullptr) return S_OK;
    if (swapChain_ == nullptr || device_ == nullptr) return E_FAIL;
    // Size and sample settings are read from the swap chain rather than from width_ and height_,
    // because a depth buffer has to match the render target it is bound with.
    host::SwapChainDesc chain;
    HResult hr = swapChain_->getDesc(&chain);
    if (failed(hr)) return hr;
    host::Texture2DDesc desc;
    desc.width = chain.bufferDesc.width;
    desc.height = chain.bufferDesc.height;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    desc.format = host::Format::D24_UNORM_S8_UINT;
    desc.sampleDesc = chain.sampleDesc;
    desc.usage = host::Usage::Default;
    desc.bindFlags = host::BIND_DEPTH_STENCIL;
    host::Texture2D* texture = nullptr;
    hr = device_->createTexture2D(&desc, nullptr, &texture);
    if (failed(hr)) return hr;
    host::DepthStencilViewDesc view;
    view.format = host::Format::D24_UNORM_S8_UINT;
    view.viewDimension = host::DsvDimension::Texture2D;
    view.mipSlice = 0;
    hr = device_->createDepthStencilView(texture, &view, &depthStencilView_);
    texture->release();
    return hr;
}

HResult Graphics::createVertexShaders()
{
    if (inputLayouts_) return S_OK;
    if (device_ == nullptr) return E_FAIL;
    inputLayouts_ = zeroedArray<host::InputLayout>(kVertexTypeCount);
    vertexShaders_ = zeroedArray<host::VertexShader>(kVertexTypeCount);
    std::vector<std::vector<uint8_t>> files;
    if (!readThroughLoader(kVertexShaderFiles, files)) return E_FAIL;
    HResult hr = S_OK;
    for (uint32_t i = 0; i < kVertexTypeCount && succeeded(hr); ++i) {
        const std::vector<uint8_t>& bytes = files[i];
        hr = device_->createVertexShader(bytes.data(), bytes.size(), &vertexShaders_[i]);
        if (succeeded(hr)) {
            // The layout is checked against the input signature in the shader's bytecode, so the
            // same bytes are passed again. All layouts share one element table, and each takes
            // only its first kInputLayoutElementCounts[i] entries.
            hr = device_->createInputLayout(kInputLayoutPCTM, kInputLayoutElementCounts[i], bytes.data(),
                                            bytes.size(), &inputLayouts_[i]);
        }
    }
    return hr;
}

HResult Graphics::createPixelShaders()
{
    if (pixelShaders_) return S_OK;
    if (device_ == nullptr) return E_FAIL;
    pixelShaders_ = zeroedArray<host::PixelShader>(kVertexTypeCount);
    std::vector<std::vector<uint8_t>> files;
    if (!readThroughLoader(kPixelShaderFiles, files)) return E_FAIL;
    HResult hr = S_OK;
    for (uint32_t i = 0; i < kVertexTypeCount && succeeded(hr); ++i) {
        hr = device_->createPixelShader(files[i].data(), files[i].size(), &pixelShaders_[i]);
    }
    return hr;
}

HResult Graphics::createSampler()
{
    if (samplers_) return S_OK;
    if (device_ == nullptr) return E_FAIL;
    samplers_ = zeroedArray<host::SamplerState>(kSamplerCount);
    HResult hr = S_OK;
    for (uint32_t i = 0; i < kSamplerCount && succeeded(hr); ++i) {
        // The array index is also the number given to samplerDesc(), so the id passed to
        // setSampler() picks the sampler built from that description. The blend states follow the
        // same scheme.
        const host::SamplerDesc desc = samplerDesc(i);
        hr = device_->createSamplerState(&desc, &samplers_[i]);
    }
    return hr;
}

HResult Graphics::createRasterizerState()
{
    if (rasterizerState_ != nullptr) return S_OK;
    if (device_ == nullptr) return E_FAIL;
    const host::RasterizerDesc desc = rasterizerDesc();
    return device_->createRasterizerState(&desc, &rasterizerState_);
}

HResult Graphics::createBlendState()
{
    if (blendStates_) return S_OK;
    if (device_ == nullptr) return E_FAIL;
    blendStates_ = zeroedArray<host::BlendState>(kBlendModeCount);
    HResult hr = S_OK;
    for (uint32_t i = 0; i < kBlendModeCount && succeeded(hr); ++i) {
        const host::BlendDesc desc = blendDesc(i);
        hr = device_->createBlendState(&desc, &blendStates_[i]);
    }
    return hr;
}

HResult Graphics::createDepthStencilState()
{
    if (depthStencilStates_) return S_OK;
    if (device_ == nullptr) return E_FAIL;
    depthStencilStates_ = zeroedArray<host::DepthStencilState>(kDepthStencilCount);
    // The test-only state comes first; every draw binds it, so its failure
    // fails the step too.
    const host::DepthStencilDesc testOnly = depthStencilDesc(kDepthTestOnly);
    HResult hr = device_->createDepthStencilState(&testOnly, &depthStencilStates_[kDepthTestOnly]);
    if (failed(hr)) return hr;
    const host::DepthStencilDesc write = depthStencilDesc(kDepthWriteStencil);
    return device_->createDepthStencilState(&write, &depthStencilStates_[kDepthWriteStencil]);
}

HResult Graphics::createConstantBuffer()
{
    if (device_ == nullptr) return E_FAIL;
    if (constantBuffers_) return S_OK;
    constantBuffers_ = zeroedArray<host::Buffer>(kConstantBufferCount);
    // 64 bytes hold one 4x4 matrix of 4-byte floats. Dynamic usage with CPU write access is what
    // allows writeMatrix() to map the buffer with WriteDiscard.
    const host::BufferDesc desc{64, host::Usage::Dynamic, host::BIND_CONSTANT_BUFFER, host::CPU_ACCESS_WRITE};
    HResult hr = S_OK;
    for (uint32_t i = 0; i < kConstantBufferCount && succeeded(hr); ++i) {
        hr = device_->createBuffer(&desc, nullptr, &constantBuffers_[i]);
    }
    return hr;
}

// ---- Per frame -------------------------------------------------------------

void Graphics::clear()
{
    if (context_ == nullptr) return;
    static const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (renderTargetView_ != nullptr) context_->clearRenderTargetView(renderTargetView_, black);
    // Only the depth part is cleared, to the far value 1.0; the stencil keeps its contents, and
    // the 0 has no effect without the stencil flag.
    if (depthStencilView_ != nullptr) context_->clearDepthStencilView(depthStencilView_, host::CLEAR_DEPTH, 1.0f, 0);
    // This unbinds everything, render targets and viewport included, so they have to be bound
    // again before anything is drawn. The clears above act on the views directly and need no
    // binding.
    context_->clearState();
}

// The index must be below kConstantBufferCount. WriteDiscard hands out memory with undefined
// contents, so the whole matrix is written each time. The matrix is copied as given: callers pass
// it already in the shaders' column-major order.
HResult Graphics::writeMatrix(uint32_t buffer, const float (&matrix)[4][4])
{
    if (context_ == nullptr || !constantBuffers_ || constantBuffers_[buffer] == nullptr) return E_FAIL;
    host::MappedSubresource mapped;
    const HResult hr = context_->map(constantBuffers_[buffer], 0, host::MapType::WriteDiscard, 0, &mapped);
    if (failed(hr)) return hr;
    std::memcpy(mapped.data, matrix, sizeof(matrix));
    context_->unmap(constantBuffers_[buffer], 0);
    return hr;
}

HResult Graphics::resetWorldMatrix()
{
    // An identity matrix equals its transpose, so it can be written without the transposition the
    // other matrices need.
    return writeMatrix(kWorldBuffer, host::matrixIdentity().m);
}

HResult Graphics::resetViewMatrix()
{
    return writeMatrix(kViewBuffer, host::matrixIdentity().m);
}

HResult Graphics::setProjection(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    const host::Matrix4x4 projection = host::matrixOrthographicOffCenterLH(left, right, bottom, top, nearZ, farZ);
    // The shaders read column-major: the row-vector matrix goes transposed.
    return writeMatrix(kProjectionBuffer, host::matrixTranspose(projection).m);
}

// Reads three floats from position. In the row-vector form the offset sits in the fourth row, so
// (5, 7, 0) gives 5, 7, 0, 1 there; the transposition moves it to the fourth column, where the
// shaders expect it.
HResult Graphics::setWorldTranslation(const float* position)
{
    if (position == nullptr) return E_FAIL;
    const host::Matrix4x4 world = host::matrixTranslation(position[0], position[1], position[2]);
    return writeMatrix(kWorldBuffer, host::matrixTranspose(world).m);
}

void Graphics::bindRasterizerState()
{
    if (context_ != nullptr) context_->rsSetState(rasterizerState_);
}

// Needed after clear() and after resizeBuffers(), as both leave the context without render
// targets.
void Graphics::bindRenderTargets()
{
    if (context_ != nullptr) context_->omSetRenderTargets(1, &renderTargetView_, depthStencilView_);
}

void Graphics::bindConstantBuffers()
{
    if (context_ == nullptr || !constantBuffers_) return;
    // Binding starts at slot 0, so a buffer's index in the array is also its slot in the shaders.
    // Both stages see the same matrices.
    context_->setConstantBuffers(host::ShaderStage::Vertex, 0, kConstantBufferCount, constantBuffers_.get());
    context_->setConstantBuffers(host::ShaderStage::Pixel, 0, kConstantBufferCount, constantBuffers_.get());
}

void Graphics::setViewport(const host::Viewport* viewport)
{
    if (context_ != nullptr && viewport != nullptr) context_->rsSetViewports(1, viewport);
}

void Graphics::setPrimitiveTopology(uint32_t topology)
{
    if (context_ != nullptr) context_->iaSetPrimitiveTopology(static_cast<host::PrimitiveTopology>(topology));
}

void Graphics::setShader(uint32_t vertexType)
{
    // A value equal to the count stands for the default type, while anything larger is ignored and
    // leaves the current shaders bound. The layout and both shaders come from the same index,
    // because a layout only fits the vertex shader it was created with.
    if (vertexType == kVertexTypeCount) vertexType = kVertexPC;
    if (context_ == nullptr || vertexType >= kVertexTypeCount) return;
    if (!inputLayouts_ || !vertexShaders_ || !pixelShaders_) return;
    context_->iaSetInputLayout(inputLayouts_[vertexType]);
    context_->vsSetShader(vertexShaders_[vertexType]);
    context_->psSetShader(pixelShaders_[vertexType]);
}

void Graphics::setBlendState(uint32_t mode)
{
    if (mode == kBlendModeCount) mode = kBlendOpaque;
    if (context_ == nullptr || mode >= kBlendModeCount || !blendStates_) return;
    // The null blend factor means 1 for each channel, and the full mask lets every sample be
    // written.
    context_->omSetBlendState(blendStates_[mode], nullptr, 0xFFFFFFFFu);
}

void Graphics::setDepthStencilState(uint32_t id)
{
    // As in the other setters, the count itself selects a default and larger values change
    // nothing. The 0 passed below is the stencil reference value.
    if (id == kDepthStencilCount) id = kDepthWriteStencil;
    if (context_ == nullptr || id >= kDepthStencilCount || !depthStencilStates_) return;
    context_->omSetDepthStencilState(depthStencilStates_[id], 0);
}

void Graphics::setSampler(uint32_t id, uint32_t stage)
{
    if (id == kSamplerCount) id = kSamplerPointWrap;
    if (context_ == nullptr || id >= kSamplerCount || !samplers_) return;
    context_->setSamplers(stageOf(stage), 0, 1, &samplers_[id]);
}

void Graphics::setShaderResource(host::ShaderResourceView* const* view, uint32_t stage)
{
    // The test covers the pointer to the view, not the view itself; passing the address of a null
    // view empties slot 0 of the stage.
    if (context_ == nullptr || view == nullptr) return;
    context_->setShaderResources(stageOf(stage), 0, 1, view);
}

// The buffer must be dynamic and writable by the CPU. Its old contents are discarded, so after a
// shorter write the bytes beyond size are undefined and must not be drawn from. Data that would
// not fit is refused before the map, leaving the buffer as it was.
HResult Graphics::updateBuffer(const void* data, uint32_t size, host::Buffer* buffer)
{
    if (context_ == nullptr || buffer == nullptr) return E_FAIL;
    if (size > buffer->desc().byteWidth || (data == nullptr && size != 0)) return host::E_INVALIDARG;
    host::MappedSubresource mapped;
    const HResult hr = context_->map(buffer, 0, host::MapType::WriteDiscard, 0, &mapped);
    if (failed(hr)) return hr;
    if (size != 0) std::memcpy(mapped.data, data, size);
    context_->unmap(buffer, 0);
    return hr;
}

void Graphics::drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex)
{
    if (indexCount == 0 || context_ == nullptr) return;
    context_->drawIndexed(indexCount, startIndex, baseVertex);
}

HResult Graphics::present()
{
    if (swapChain_ == nullptr) return E_FAIL;
    // An interval of 1 waits for the next vertical blank; 0 presents at once.
    return swapChain_->present(vsync_ ? 1 : 0, 0);
}

HResult Graphics::checkDevice()
{
    if (device_ == nullptr) return E_FAIL;
    const HResult reason = device_->getDeviceRemovedReason();
    // Only a hang or a reset starts a rebuild, and its result is then returned. Any other reason,
    // including success, goes back unchanged. release() must come first: the creation steps skip
    // objects that still exist and would keep those of the dead device.
    if (reason == host::DXGI_ERROR_DEVICE_HUNG || reason == host::DXGI_ERROR_DEVICE_RESET) {
        release();
        return initialize();
    }
    return reason;
}

// The caller owns the new buffer and has to release it, since it is not recorded here. The output
// is nulled first, so a missing device leaves no stale pointer. Without initial data a null
// descriptor is passed, not one that points to null.
HResult Graphics::createBuffer(const host::BufferDesc& desc, const void* initialData, host::Buffer** buffer)
{
    if (buffer != nullptr) *buffer = nullptr;
    if (device_ == nullptr) return E_FAIL;
    const host::SubresourceData data{initialData, 0, 0};
    return device_->createBuffer(&desc, initialData != nullptr ? &data : nullptr, buffer);
}

bool makeSubresourceData(const SliceData& slice, host::SubresourceData& data)
{
    // Direct3D takes 32-bit pitches while a slice stores wider ones, so a larger value is refused
    // rather than cut off.
    if (slice.rowPitch > UINT32_MAX || slice.slicePitch > UINT32_MAX) return false;
    data = {slice.pixels, static_cast<uint32_t>(slice.rowPitch), static_cast<uint32_t>(slice.slicePitch)};
    return true;
}

HResult Graphics::createTextureArray(LoadHandle* const* handles, uint32_t count, host::ShaderResourceView** view,
                                     ImageMetadata* metadata)
{
    if (handles == nullptr || count == 0 || view == nullptr || metadata == nullptr) return E_FAIL;
    *view = nullptr;
    if (device_ == nullptr) return E_FAIL;
    // The entries only borrow the handles' data, so the handles must stay loaded until the texture
    // is created. Each handle becomes one array slice, in the order given.
    std::vector<ImageFile> files(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (handles[i] == nullptr) return E_FAIL;
        files[i] = ImageFile{handles[i]->getData(), handles[i]->getSize(), handles[i]->getName()};
    }
    TextureSlices slices;
    HResult hr = slices.build(files);
    if (failed(hr)) return hr;

    const ImageMetadata& array = slices.metadata();
    // These entries hold pointers to the pixels, not copies, so slices has to outlive the
    // createTexture2D() call below.
    std::vector<host::SubresourceData> data(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!makeSubresourceData(slices.slices()[i], data[i])) {
            logLine(L"Texture array ERROR! : " + widen(files[i].name) + L" is too large");
            return host::E_INVALIDARG;
        }
    }
    host::Texture2DDesc desc;
    desc.width = array.width;
    desc.height = array.height;
    desc.mipLevels = array.mipLevels;
    desc.arraySize = count;
    desc.format = array.format;
    // An immutable texture can only receive its pixels at creation, which is why all slices are
    // prepared first.
    desc.usage = host::Usage::Immutable;
    desc.bindFlags = host::BIND_SHADER_RESOURCE;
    host::Texture2D* texture = nullptr;
    hr = device_->createTexture2D(&desc, data.data(), &texture);
    if (failed(hr)) return hr;

    host::ShaderResourceViewDesc viewDesc;
    viewDesc.format = desc.format;
    // The view is an array view even for a single image, so shaders can sample it the same way for
    // any count.
    viewDesc.viewDimension = host::SrvDimension::Texture2DArray;
    viewDesc.mostDetailedMip = 0;
    viewDesc.mipLevels = array.mipLevels;
    viewDesc.firstArraySlice = 0;
    viewDesc.arraySize = count;
    hr = device_->createShaderResourceView(texture, &viewDesc, view);
    texture->release();  // the view keeps it
    // The metadata is written only on success; after a failure the caller's copy is unchanged.
    if (succeeded(hr)) *metadata = array;
    return hr;
}

// ---- Display size and modes ------------------------------------------------

void Graphics::setResolution(uint32_t width, uint32_t height)
{
    // Only stores the wish. The swap chain changes when applyDisplayMode() runs, and the size is
    // clamped there.
    width_ = width;
    height_ = height;
}

void Graphics::clampResolution(uint32_t* width, uint32_t* height)
{
    if (width == nullptr || height == nullptr) return;
    host::Rect available;
    if (fullscreen_) getLargestDisplayMode(&available);
    else getDesktopRect(&available);
    // A failed query leaves an empty rectangle: the size ends at the minimum.
    const auto availableWidth = static_cast<uint32_t>(available.right - available.left);
    const auto availableHeight = static_cast<uint32_t>(available.bottom - available.top);
    // The minimum is applied last and therefore wins: on a display smaller than it, the result is
    // the minimum and not the display's size.
    if (availableWidth < *width) *width = availableWidth;
    if (*width > kMaxWidth) *width = kMaxWidth;
    if (*width < kMinWidth) *width = kMinWidth;
    if (availableHeight < *height) *height = availableHeight;
    if (*height > kMaxHeight) *height = kMaxHeight;
    if (*height < kMinHeight) *height = kMinHeight;
}

HResult Graphics::getLargestDisplayMode(host::Rect* rect)
{
    if (rect == nullptr) return E_FAIL;
    *rect = host::Rect{};
    if (output_ == nullptr || displayModeCount_ == 0 || !displayModes_) return E_FAIL;
    uint32_t best = 0;
    // Areas are compared in 64 bits so that large sides cannot overflow. 1920x1080 (2,073,600
    // pixels) beats 1680x1050 (1,764,000). On a tie the earlier mode stays, so modes that differ
    // only in refresh rate do not affect the result.
    for (uint32_t i = 1; i < displayModeCount_; ++i) {
        const uint64_t area = uint64_t{displayModes_[i].width} * displayModes_[i].height;
        if (area > uint64_t{displayModes_[best].width} * displayModes_[best].height) best = i;
    }
    rect->right = static_cast<int32_t>(displayModes_[best].width);
    rect->bottom = static_cast<int32_t>(displayModes_[best].height);
    return S_OK;
}

HResult Graphics::getDesktopRect(host::Rect* rect)
{
    if (rect == nullptr) return E_FAIL;
    *rect = host::Rect{};
    if (output_ == nullptr) return E_FAIL;
    host::OutputDesc desc;
    const HResult hr = output_->getDesc(&desc);
    if (failed(hr)) return hr;
    *rect = desc.desktopCoordinates;
    return S_OK;
}

// True means failure here. The list is lent, not copied: the pointer is valid only until
// createDisplayMode() or release() drops the array.
bool Graphics::getDisplayModes(uint32_t* count, host::ModeDesc** modes)
{
    if (count == nullptr || modes == nullptr) return true;
    *count = displayModeCount_;
    *modes = displayModes_.get();
    return false;
}

void Graphics::makeDisplayModeDesc(host::ModeDesc* desc)
{
    if (desc == nullptr) return;
    // The clamped size is written back to the members, so resizeBuffers() later uses the same size
    // as this description.
    clampResolution(&width_, &height_);
    *desc = host::ModeDesc{};
    desc->width = width_;
    desc->height = height_;
    if (vsync_ && displayModes_ && displayModeCount_ > 0) {
        // With vsync the first listed mode supplies the rate as an exact fraction, such as
        // 60000/1001; otherwise a refreshRate_ of 60 becomes 60/1.
        desc->refreshRate = displayModes_[0].refreshRate;
    } else {
        desc->refreshRate = host::Rational{refreshRate_, 1};
    }
    desc->format = host::Format::R8G8B8A8_UNORM;
    desc->scanlineOrdering = host::ScanlineOrder::Unspecified;
    desc->scaling = host::Scaling::Stretched;
    logLine(L"Using display : Width=" + std::to_wstring(desc->width) + L",Height=" + std::to_wstring(desc->height) +
            L",Vsync=" + (vsync_ ? L"True" : L"False") + L",RefreshRate=" +
            std::to_wstring(desc->refreshRate.numerator) + L"/" + std::to_wstring(desc->refreshRate.denominator));
}

HResult Graphics::applyDisplayMode()
{
    if (swapChain_ == nullptr) return E_FAIL;
    host::ModeDesc desc;
    makeDisplayModeDesc(&desc);
    // The target is resized before the buffers, and makeDisplayModeDesc() has to precede both
    // because it settles the size they share. A failure here leaves the buffers and views
    // untouched.
    if (failed(swapChain_->resizeTarget(&desc))) return E_FAIL;
    return resizeBuffers();
}

HResult Graphics::resizeBuffers()
{
    if (swapChain_ == nullptr || context_ == nullptr) return E_FAIL;
    // DXGI refuses to resize while anything still refers to the back buffer, so it is unbound
    // first and its view released next. The depth view goes too, because its size has to follow.
    context_->omSetRenderTargets(0, nullptr, nullptr);
    safeRelease(renderTargetView_);
    safeRelease(depthStencilView_);
    // The buffer count, format and flags repeat those the swap chain was created with; only the
    // size changes.
    HResult hr = swapChain_->resizeBuffers(1, width_, height_, host::Format::R8G8B8A8_UNORM,
                                           host::SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH);
    if (failed(hr)) {
        // The old buffers are still there: view them again, so the next frame
        // clears and draws into them instead of through null views.
        createBackBuffer();
        createDepthBuffer();
        return hr;
    }
    // The views were nulled above, so these steps build new ones instead of returning early, and
    // the depth buffer reads the new size from the swap chain.
    hr = createBackBuffer();
    if (failed(hr)) return hr;
    return createDepthBuffer();
}

// Asks the swap chain itself, not fullscreen_, since the two can differ. The caller's variable is
// written only on success.
HResult Graphics::isFullscreen(bool* fullscreen)
{
    if (fullscreen == nullptr || swapChain_ == nullptr) return E_FAIL;
    bool state = false;
    const HResult hr = swapChain_->getFullscreenState(&state, nullptr);
    if (failed(hr)) return hr;
    *fullscreen = state;
    return S_OK;
}

HResult Graphics::setFullscreenState(bool fullscreen)
{
    if (swapChain_ == nullptr) return E_FAIL;
    // Passing no output leaves the choice of monitor to DXGI. fullscreen_ is not changed here.
    return swapChain_->setFullscreenState(fullscreen, nullptr);
}
