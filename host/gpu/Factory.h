// Where display enumeration starts: the factory's one adapter.
#pragma once

#include "host/gpu/Adapter.h"
#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuObject.h"

#include <cstdint>

namespace host {

class Factory final : public GpuObject {
public:
    Factory(CallObserver* observer, Adapter* adapter);

    // The window's keys are ours to handle; nothing to associate.
    HResult makeWindowAssociation(void* window, uint32_t flags);
    // Adapter 0 only; DXGI_ERROR_NOT_FOUND beyond it.
    HResult enumAdapters(uint32_t index, Adapter** adapter);

private:
    ~Factory() override = default;

    CallObserver* observer_;
    Ref<Adapter> adapter_;
};

} // namespace host
