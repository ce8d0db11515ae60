#include "host/gpu/GpuObject.h"

#include "host/gpu/Shader.h"

namespace host {

uint32_t GpuObject::release()
{
    const uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
}

GpuObject::~GpuObject()
{
    if (backend_.destroy != nullptr) backend_.destroy(kind_, backend_);
}

uint64_t nextShaderSerial()
{
    static uint64_t serial = 0;  // main thread only, like every GPU call
    return ++serial;
}

} // namespace host
