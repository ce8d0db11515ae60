/*
 * Runs each public swap chain call through the same steps: ask the device's observer for an
 * injected failure, check the arguments, let the backend's virtual hook or the shared back buffer
 * code do the work, then report the final result to the observer. A failure at one step skips the
 * later ones except the report, so failed calls are noted too. The back buffer and desc_ change
 * together in makeBackBuffer(), which the first creation and later resizes share.
 */
#include "host/gpu/SwapChain.h"

namespace host {

SwapChain::SwapChain(Device* device, const SwapChainDesc& desc)
    : GpuObject(ObjectKind::SwapChain), desc_(desc), device_(device)
{
}

SwapChain::~SwapChain() = default;

// Without an observer the answer is S_OK, so the call goes on to its own checks.
HResult SwapChain::injected(GpuCall call) const
{
    CallObserver* observer = device_->observer();
    return observer != nullptr ? observer->injectedFailure(call) : S_OK;
}

void SwapChain::note(GpuCall call, HResult hr, uint64_t a, uint64_t b, uint64_t c) const
{
    if (CallObserver* observer = device_->observer()) observer->noteCall(CallInfo{call, hr, this, a, b, c});
}

// This calls the virtual clientSize(), so it cannot run from the base constructor, where the
// backend's part does not exist yet.
HResult SwapChain::createInitialBuffer()
{
    uint32_t width = desc_.bufferDesc.width;
    uint32_t height = desc_.bufferDesc.height;
    if (width == 0 || height == 0) clientSize(width, height);
    return makeBackBuffer(width, height, desc_.bufferDesc.format);
}

HResult SwapChain::makeBackBuffer(uint32_t width, uint32_t height, Format format)
{
    Texture2D* texture = nullptr;
    const HResult hr = device_->createBackBuffer(width, height, format, &texture);
    // Leaving here keeps the old back buffer and its description, so a failed resize changes
    // neither.
    if (failed(hr)) return hr;
    backBuffer_ = Ref<Texture2D>::adopt(texture);
    desc_.bufferDesc.width = width;
    desc_.bufferDesc.height = height;
    desc_.bufferDesc.format = format;
    return S_OK;
}

HResult SwapChain::getBuffer(uint32_t index, Texture2D** texture)
{
    if (texture != nullptr) *texture = nullptr;
    HResult hr = injected(GpuCall::GetBuffer);
    // The null check on texture must come before the write below; a null pointer ends as
    // E_INVALIDARG.
    if (succeeded(hr) && (index != 0 || texture == nullptr || !backBuffer_)) hr = E_INVALIDARG;
    if (succeeded(hr)) {
        *texture = backBuffer_.get();
        // This reference belongs to the caller, and resizeBuffers() fails until it is released.
        backBuffer_->addRef();
    }
    note(GpuCall::GetBuffer, hr, index);
    return hr;
}

HResult SwapChain::getDesc(SwapChainDesc* desc)
{
    HResult hr = injected(GpuCall::GetSwapChainDesc);
    if (succeeded(hr) && desc == nullptr) hr = E_INVALIDARG;
    if (succeeded(hr)) {
        *desc = desc_;
        // The window may have switched mode since creation, so this field comes from the backend,
        // not from desc_.
        desc->windowed = !isFullscreen();
    }
    note(GpuCall::GetSwapChainDesc, hr);
    return hr;
}

HResult SwapChain::present(uint32_t syncInterval, uint32_t flags)
{
    HResult hr = injected(GpuCall::Present);
    if (succeeded(hr) && syncInterval > 4) hr = DXGI_ERROR_INVALID_CALL;
    if (succeeded(hr)) hr = doPresent(syncInterval);
    note(GpuCall::Present, hr, syncInterval, flags);
    return hr;
}

HResult SwapChain::resizeTarget(const ModeDesc* mode)
{
    HResult hr = injected(GpuCall::ResizeTarget);
    if (succeeded(hr) && mode == nullptr) hr = DXGI_ERROR_INVALID_CALL;
    if (succeeded(hr)) hr = doResizeTarget(*mode);
    note(GpuCall::ResizeTarget, hr, mode != nullptr ? mode->width : 0, mode != nullptr ? mode->height : 0);
    return hr;
}

HResult SwapChain::resizeBuffers(uint32_t bufferCount, uint32_t width, uint32_t height, Format format,
                                 uint32_t flags)
{
    HResult hr = injected(GpuCall::ResizeBuffers);
    // A count of 1 is our own backBuffer_; at 2 somebody else still holds the texture.
    if (succeeded(hr) && backBuffer_ && backBuffer_->refCount() > 1) hr = DXGI_ERROR_INVALID_CALL;
    if (succeeded(hr)) {
        // One zero is enough to ask for the client size. The variables are overwritten, so the
        // note below carries the sizes used, not the zeros passed in.
        if (width == 0 || height == 0) clientSize(width, height);
        hr = makeBackBuffer(width, height, format == Format::Unknown ? desc_.bufferDesc.format : format);
    }
    if (succeeded(hr)) {
        if (bufferCount != 0) desc_.bufferCount = bufferCount;
        desc_.flags = flags;
    }
    note(GpuCall::ResizeBuffers, hr, width, height, bufferCount);
    return hr;
}

HResult SwapChain::setFullscreenState(bool fullscreen, Output* target)
{
    (void)target;  // one output: the window's display
    HResult hr = injected(GpuCall::SetFullscreenState);
    if (succeeded(hr)) hr = doSetFullscreen(fullscreen);
    note(GpuCall::SetFullscreenState, hr, fullscreen ? 1 : 0);
    return hr;
}

HResult SwapChain::getFullscreenState(bool* fullscreen, Output** target)
{
    // Cleared even when the call fails; either pointer may be null.
    if (target != nullptr) *target = nullptr;
    HResult hr = injected(GpuCall::GetFullscreenState);
    if (succeeded(hr) && fullscreen != nullptr) *fullscreen = isFullscreen();
    note(GpuCall::GetFullscreenState, hr);
    return hr;
}

} // namespace host
