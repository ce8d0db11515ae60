#include "host/gpu/GpuBackend.h"

#include "host/gpu/gl/GlBackend.h"

namespace host {

namespace {

GpuBackend* installed = nullptr;

} // namespace

GpuBackend& GpuBackend::current()
{
    if (installed != nullptr) {
        return *installed;
    }
    static GlBackend gl;
    return gl;
}

void GpuBackend::install(GpuBackend* backend)
{
    installed = backend;
}

} // namespace host
