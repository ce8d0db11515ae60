/*
 * Answers output enumeration by passing the adapter's single output, the requested index and the
 * observer to enumerateOne.
 */
#include "host/gpu/Adapter.h"

#include "host/gpu/EnumerateOne.h"

namespace host {

Adapter::Adapter(CallObserver* observer, Output* output)
    : GpuObject(ObjectKind::Adapter), observer_(observer), output_(output)
{
}

HResult Adapter::enumOutputs(uint32_t index, Output** output)
{
    return enumerateOne(observer_, GpuCall::EnumOutputs, this, index, output_.get(), output);
}

} // namespace host
