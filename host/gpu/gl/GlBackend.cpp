/*
 * Creates the factory from SDL's first display, and the device, context and swap chain from an SDL
 * window. Device creation checks the request, makes an OpenGL context, asks that context what it
 * really is, and refuses it if the version, renderer or feature level does not fit. Until a
 * GlDevice exists the context must be deleted by hand; from then on the device owns it. Refusals
 * leave their reason in lastError_, which each new attempt clears first.
 */
#include "host/gpu/gl/GlBackend.h"

#include "host/gpu/gl/GlCalls.h"
#include "host/gpu/gl/GlDevice.h"
#include "host/gpu/gl/GlDeviceContext.h"
#include "host/gpu/gl/GlSwapChain.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace host {

namespace {

// Refresh rate for displays that do not report one.
constexpr uint32_t FALLBACK_REFRESH_RATE = 60;

// SDL keeps these attributes for later contexts, so each one is set on every call, including those
// the non-robust case turns off. On success SDL also makes the new context current, which the GL
// queries after it rely on. Returns null on failure.
void* createContext(SDL_Window* window, bool debug, bool robust)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    int flags = debug ? SDL_GL_CONTEXT_DEBUG_FLAG : 0;
    // Robust access keeps a draw that reads past a buffer from crashing, and
    // lets a reset be reported as a lost device.
    if (robust) flags |= SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, flags);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION,
                        robust ? SDL_GL_CONTEXT_RESET_LOSE_CONTEXT : SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
    return SDL_GL_CreateContext(window);
}

// A software rasterizer allocates and frees tens of megabytes every frame.
// glibc's default is to hand such blocks back to the kernel (by mmap and
// trimming) and fault them in again the next frame; on a busy machine that
// alone can triple the frame time. Keeping freed memory in the process
// costs only the high-water mark of the heap. Set once, before the driver
// allocates anything.
void keepFreedMemory()
{
#if defined(__GLIBC__)
    // A local static runs its initializer once, so later device creations skip it. The values are
    // 32 MiB for the mmap threshold and 1 GiB for trimming.
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);   // the largest glibc takes
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)done;
#endif
}

} // namespace

// Matches a lower-case copy against parts of names, so version text around the name does not
// matter: "llvmpipe (LLVM 15)" counts as software.
bool GlBackend::isSoftwareRenderer(const char* renderer)
{
    // An unknown renderer counts as software, so a hardware request refuses it.
    if (renderer == nullptr) return true;
    std::string lower(renderer);
    // The unsigned char parameter matters: tolower() is undefined for negative values, which a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

HResult GlBackend::createFactory(Factory** factory)
{
    if (factory == nullptr) return E_INVALIDARG;
    *factory = nullptr;
    // The display queries below need the video subsystem.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return DXGI_ERROR_NOT_CURRENTLY_AVAILABLE;
    std::vector<ModeDesc> modes;
    // A negative count, SDL's error result, skips the loop and leaves the mode list empty.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode sdl{};
        if (SDL_GetDisplayMode(0, i, &sdl) != 0 || sdl.w <= 0 || sdl.h <= 0) continue;
        ModeDesc mode;
        mode.width = static_cast<uint32_t>(sdl.w);
        mode.height = static_cast<uint32_t>(sdl.h);
        // The rate is a fraction over 1: 75 Hz becomes 75/1, and an unreported 0 becomes 60/1.
        mode.refreshRate = {sdl.refresh_rate > 0 ? static_cast<uint32_t>(sdl.refresh_rate) : FALLBACK_REFRESH_RATE, 1};
        mode.format = Format::R8G8B8A8_UNORM;
        modes.push_back(mode);
    }
    OutputDesc desc;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        // SDL gives a corner and a size, Rect takes two corners: x 1920 with width 1280 gives a
        // right edge of 3200.
        desc.desktopCoordinates = Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        desc.attachedToDesktop = true;
    }
    auto output = Ref<Output>::adopt(new Output(nullptr, std::move(modes), desc));
    auto adapter = Ref<Adapter>::adopt(new Adapter(nullptr, output.get()));
    *factory = new Factory(nullptr, adapter.get());
    return S_OK;
}

HResult GlBackend::createDeviceAndSwapChain(Adapter*, DriverType driverType, uint32_t flags,
                                            const FeatureLevel* featureLevels, uint32_t featureLevelCount,
                                            const SwapChainDesc* desc, SwapChain** swapChain, Device** device,
                                            FeatureLevel* obtainedLevel, DeviceContext** context)
{
    // Cleared before any check, so a caller sees null after every failure. obtainedLevel is
    // written on success alone.
    if (swapChain != nullptr) *swapChain = nullptr;
    if (device != nullptr) *device = nullptr;
    if (context != nullptr) *context = nullptr;
    lastError_.clear();

    if (!offersDriverType(driverType)) {
        lastError_ = "unsupported driver type";
        return E_INVALIDARG;
    }
    if (desc == nullptr || desc->outputWindow == nullptr || desc->bufferCount == 0 ||
        desc->bufferDesc.format != Format::R8G8B8A8_UNORM) {
        lastError_ = "a window and an 8-bit RGBA back buffer are needed";
        return DXGI_ERROR_INVALID_CALL;
    }
    // GlDevice finds itself through one static pointer, so a second live device would take over
    // the first one's clean-up.
    if (GlDevice::live() != nullptr) {
        lastError_ = "another GL device is live";
        return DXGI_ERROR_UNSUPPORTED;
    }

    keepFreedMemory();
    auto* window = static_cast<SDL_Window*>(desc->outputWindow);
    const bool debug = driverType == DriverType::Reference || (flags & CREATE_DEVICE_DEBUG) != 0;
    // A driver may refuse a robust context, so a plain one is tried before giving up.
    void* glContext = createContext(window, debug, true);
    if (glContext == nullptr) glContext = createContext(window, debug, false);
    if (glContext == nullptr) {
        lastError_ = SDL_GetError();
        return DXGI_ERROR_UNSUPPORTED;
    }

    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const FeatureLevel reached = major >= 4 ? FeatureLevel::Level_11_0 : FeatureLevel::Level_10_1;
    FeatureLevel level = reached;
    // The result is kept until the version and renderer checks have passed, so their more basic
    // reasons are reported first.
    const bool levelFound = pickFeatureLevel(featureLevels, featureLevelCount, reached, level);
    HResult hr = S_OK;
    if (major < 3 || (major == 3 && minor < 3)) {
        lastError_ = "OpenGL 3.3 is needed";
        hr = DXGI_ERROR_UNSUPPORTED;
    } else if (driverType == DriverType::Hardware && isSoftwareRenderer(renderer)) {
        lastError_ = std::string("software renderer: ") + (renderer != nullptr ? renderer : "?");
        hr = DXGI_ERROR_UNSUPPORTED;
    } else if (!levelFound) {
        lastError_ = "no requested feature level is reached";
        hr = E_FAIL;
    }
    if (failed(hr)) {
        // No GlDevice owns the context yet. It is released from the thread before it is deleted.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(glContext);
        return hr;
    }

    // The first device gets generation 1, the next 2, which lets destroyObject() recognise handles
    // from an earlier context.
    auto* glDevice = new GlDevice(window, glContext, level, ++generation_);
    auto newDevice = Ref<Device>::adopt(glDevice);
    auto newContext = Ref<DeviceContext>::adopt(new GlDeviceContext(glDevice));
    auto* glSwapChain = new GlSwapChain(glDevice, *desc);
    auto newSwapChain = Ref<SwapChain>::adopt(glSwapChain);
    hr = glSwapChain->initialize();
    // On this return the local references go in reverse order: swap chain, context, then device,
    // whose destructor deletes the GL context.
    if (failed(hr)) {
        lastError_ = "the back buffer could not be made";
        return hr;
    }
    // detach() hands the reference to the caller. An object whose out pointer is null stays in its
    // local reference and is released at the end.
    if (swapChain != nullptr) *swapChain = newSwapChain.detach();
    if (device != nullptr) *device = newDevice.detach();
    if (context != nullptr) *context = newContext.detach();
    if (obtainedLevel != nullptr) *obtainedLevel = level;
    return S_OK;
}

} // namespace host
