/*
 * Serves window association and adapter enumeration, letting the observer inject a failure first
 * and then reporting the outcome to it.
 */
#include "host/gpu/Factory.h"

#include "host/gpu/EnumerateOne.h"

namespace host {

// The observer may be null but is not owned, so it must outlive the factory.
Factory::Factory(CallObserver* observer, Adapter* adapter)
    : GpuObject(ObjectKind::Factory), observer_(observer), adapter_(adapter)
{
}

HResult Factory::makeWindowAssociation(void* window, uint32_t flags)
{
    (void)window;
    HResult hr = observer_ != nullptr ? observer_->injectedFailure(GpuCall::MakeWindowAssociation) : S_OK;
    if (observer_ != nullptr) observer_->noteCall(CallInfo{GpuCall::MakeWindowAssociation, hr, this, flags});
    return hr;
}

HResult Factory::enumAdapters(uint32_t index, Adapter** adapter)
{
    return enumerateOne(observer_, GpuCall::EnumAdapters, this, index, adapter_.get(), adapter);
}

} // namespace host
