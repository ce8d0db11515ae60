// The GPU layer on OpenGL 3.3 core, drawing into an SDL window made with
// SDL_WINDOW_OPENGL. SDL's video subsystem must be up. Driver types: hardware
// is a context on a renderer that is not a software rasterizer; WARP takes any
// renderer (llvmpipe under Xvfb); reference is WARP with a debug context.
// Feature level 11.0 when the context is GL 4 or newer, else 10.1.
#pragma once

#include "host/gpu/GpuBackend.h"

#include <string>

namespace host {

class GlBackend final : public GpuBackend {
public:
    HResult createFactory(Factory** factory) override;
    HResult createDeviceAndSwapChain(Adapter* adapter, DriverType driverType, uint32_t flags,
                                     const FeatureLevel* featureLevels, uint32_t featureLevelCount,
                                     const SwapChainDesc* desc, SwapChain** swapChain, Device** device,
                                     FeatureLevel* obtainedLevel, DeviceContext** context) override;

    // Why the last device creation failed, for diagnostics.
    const std::string& lastError() const { return lastError_; }

    // True for renderer names of software rasterizers.
    static bool isSoftwareRenderer(const char* renderer);

private:
    std::string lastError_;
    uint64_t generation_ = 0;
};

} // namespace host
