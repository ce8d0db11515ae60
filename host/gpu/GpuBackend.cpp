/*
 * Chooses the process-wide backend and holds the driver type and feature level rules that backends
 * share.
 */
#include "host/gpu/GpuBackend.h"

#include "host/gpu/gl/GlBackend.h"

#include <algorithm>

namespace host {

namespace {

GpuBackend* installed = nullptr;

} // namespace

GpuBackend& GpuBackend::current()
{
    if (installed != nullptr) {
        return *installed;
    }
    // Built on the first call that finds nothing installed, then kept.
    static GlBackend gl;
    return gl;
}

void GpuBackend::install(GpuBackend* backend)
{
    // Only the pointer is kept, so the caller must keep the backend alive while it is installed.
    installed = backend;
}

bool GpuBackend::offersDriverType(DriverType type)
{
    return type == DriverType::Hardware || type == DriverType::Warp || type == DriverType::Reference;
}

bool GpuBackend::pickFeatureLevel(const FeatureLevel* levels, uint32_t count, FeatureLevel reached,
                                  FeatureLevel& picked)
{
    static const FeatureLevel defaultLevels[] = {FeatureLevel::Level_11_0, FeatureLevel::Level_10_1};
    if (levels == nullptr) {
        levels = defaultLevels;
        count = 2;
    }
    const FeatureLevel* end = levels + count;
    // List order decides, not the highest level: with 10.1 reached, the default list skips 11.0
    // and picks 10.1.
    const FeatureLevel* found = std::find_if(levels, end, [reached](FeatureLevel level) {
        return static_cast<uint32_t>(level) <= static_cast<uint32_t>(reached);
    });
    if (found == end) return false;
    picked = *found;
    return true;
}

} // namespace host
