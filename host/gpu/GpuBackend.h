// Where the GPU layer starts: a backend makes the display factory and the
// device with its context and swap chain. GlBackend draws with OpenGL 3.3 core
// into an SDL window; RecordingBackend draws nothing and records every call.
#pragma once

#include "host/gpu/Device.h"
#include "host/gpu/DeviceContext.h"
#include "host/gpu/Factory.h"
#include "host/gpu/GpuTypes.h"
#include "host/gpu/SwapChain.h"

#include <cstdint>

namespace host {

class GpuBackend {
public:
    virtual ~GpuBackend() = default;

    virtual HResult createFactory(Factory** factory) = 0;

    // Tries one driver type. featureLevels may be null for (11.0, 10.1). On
    // success every out pointer given receives a reference; on failure all
    // are null.
    virtual HResult createDeviceAndSwapChain(Adapter* adapter, DriverType driverType, uint32_t flags,
                                             const FeatureLevel* featureLevels, uint32_t featureLevelCount,
                                             const SwapChainDesc* desc, SwapChain** swapChain, Device** device,
                                             FeatureLevel* obtainedLevel, DeviceContext** context) = 0;

    // The process-wide backend; the GL one unless a test installed another.
    static GpuBackend& current();
    static void install(GpuBackend* backend);  // null restores the GL one

protected:
    // Hardware, WARP and reference: the driver types every backend offers.
    static bool offersDriverType(DriverType type);
    // The first requested level (null: 11.0, then 10.1) no higher than what
    // the hardware reaches; false, with picked untouched, when there is none.
    static bool pickFeatureLevel(const FeatureLevel* levels, uint32_t count, FeatureLevel reached,
                                 FeatureLevel& picked);
};

} // namespace host
