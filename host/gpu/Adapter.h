// The one adapter of a factory and its one output.
#pragma once

#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuObject.h"
#include "host/gpu/Output.h"

#include <cstdint>

namespace host {

class Adapter final : public GpuObject {
public:
    Adapter(CallObserver* observer, Output* output);

    // Output 0 only; DXGI_ERROR_NOT_FOUND beyond it.
    HResult enumOutputs(uint32_t index, Output** output);

private:
    ~Adapter() override = default;

    CallObserver* observer_;
    Ref<Output> output_;
};

} // namespace host
