// Enumeration of the single adapter or output: a reference to index 0, and
// DXGI_ERROR_NOT_FOUND past it.
#pragma once

#include "host/gpu/GpuCall.h"

#include <cstdint>

namespace host {

template <typename T>
HResult enumerateOne(CallObserver* observer, GpuCall call, const void* self, uint32_t index, T* child, T** out)
{
    if (out != nullptr) *out = nullptr;
    HResult hr = observer != nullptr ? observer->injectedFailure(call) : S_OK;
    if (succeeded(hr) && out == nullptr) hr = E_INVALIDARG;
    if (succeeded(hr) && (index != 0 || child == nullptr)) hr = DXGI_ERROR_NOT_FOUND;
    if (succeeded(hr)) {
        child->addRef();
        *out = child;
    }
    if (observer != nullptr) observer->noteCall(CallInfo{call, hr, self, index});
    return hr;
}

} // namespace host
