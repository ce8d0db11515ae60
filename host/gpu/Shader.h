// A vertex or pixel shader, made from the bytes of its shader file (our files
// hold GLSL source). Each shader has a serial number that is never reused, so
// a backend can key linked programs by it.
#pragma once

#include "host/gpu/GpuObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

uint64_t nextShaderSerial();

template <ObjectKind Kind>
class Shader final : public GpuObject {
public:
    Shader(const void* bytes, size_t size)
        : GpuObject(Kind), source_(static_cast<const char*>(bytes), size), serial_(nextShaderSerial())
    {
        // Files read whole carry a terminating zero; the source ends before it.
        while (!source_.empty() && source_.back() == '\0') source_.pop_back();
    }

    const std::string& source() const { return source_; }
    uint64_t serial() const { return serial_; }

private:
    ~Shader() override = default;

    std::string source_;
    uint64_t serial_;
};

using VertexShader = Shader<ObjectKind::VertexShader>;
using PixelShader = Shader<ObjectKind::PixelShader>;

} // namespace host
