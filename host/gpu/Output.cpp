/*
 * Holds one display's modes and answers queries about them. The constructor sorts and thins the
 * list once, and the queries only read it afterwards. Each query first asks the observer for an
 * injected failure, then checks its arguments, does its work, and reports the final result to the
 * observer, so failed calls are noted too.
 */
#include "host/gpu/Output.h"

#include <algorithm>
#include <tuple>

namespace host {

namespace {

auto sizeKey(const ModeDesc& mode)
{
    return std::make_tuple(mode.width, mode.height);
}

// Refresh rates compare as exact fractions: n1/d1 < n2/d2 <=> n1*d2 < n2*d1.
bool refreshLess(const ModeDesc& a, const ModeDesc& b)
{
    // A zero denominator counts as 1, so 0/0 compares as a rate of 0 and the order stays
    // consistent.
    const uint64_t da = a.refreshRate.denominator == 0 ? 1 : a.refreshRate.denominator;
    const uint64_t db = b.refreshRate.denominator == 0 ? 1 : b.refreshRate.denominator;
    // Widening to 64 bits first keeps the product from overflowing. For 60000/1001 against 60/1 it
    // compares 60000 with 60060, so the first is lower.
    return uint64_t{a.refreshRate.numerator} * db < uint64_t{b.refreshRate.numerator} * da;
}

} // namespace

Output::Output(CallObserver* observer, std::vector<ModeDesc> modes, const OutputDesc& desc)
    : GpuObject(ObjectKind::Output), observer_(observer), modes_(std::move(modes)), desc_(desc)
{
    sortModes(modes_);
}

void Output::sortModes(std::vector<ModeDesc>& modes)
{
    auto less = [](const ModeDesc& a, const ModeDesc& b) {
        if (sizeKey(a) != sizeKey(b)) return sizeKey(a) < sizeKey(b);
        return refreshLess(a, b);
    };
    std::stable_sort(modes.begin(), modes.end(), less);
    // Modes are the same when neither is less, so 60/1 and 120/2 merge. Format and scaling play no
    // part.
    auto same = [&](const ModeDesc& a, const ModeDesc& b) { return !less(a, b) && !less(b, a); };
    // std::unique drops only neighbours, so the sort has to come first; being stable, it keeps the
    // earliest of equal modes.
    modes.erase(std::unique(modes.begin(), modes.end(), same), modes.end());
}

HResult Output::getDisplayModeList(Format format, uint32_t flags, uint32_t* count, ModeDesc* modes)
{
    (void)flags;
    HResult hr = observer_ != nullptr ? observer_->injectedFailure(GpuCall::GetDisplayModeList) : S_OK;
    if (succeeded(hr) && count == nullptr) hr = E_INVALIDARG;
    if (succeeded(hr)) {
        const bool listed = format == Format::R8G8B8A8_UNORM || format == Format::B8G8R8A8_UNORM;
        const uint32_t available = listed ? static_cast<uint32_t>(modes_.size()) : 0;
        if (modes == nullptr) {
            *count = available;
        } else {
            const uint32_t copied = std::min(*count, available);
            for (uint32_t i = 0; i < copied; ++i) {
                modes[i] = modes_[i];
                // The stored format is replaced by the requested one, so one list serves both
                // formats.
                modes[i].format = format;
            }
            // With 10 modes and room for 4, the caller gets the lowest 4, this code and a count of
            // 4, not 10.
            if (copied < available) hr = DXGI_ERROR_MORE_DATA;
            *count = copied;
        }
    }
    if (observer_ != nullptr) {
        observer_->noteCall(CallInfo{GpuCall::GetDisplayModeList, hr, this, static_cast<uint64_t>(format),
                                     count != nullptr ? *count : 0, modes != nullptr ? 1u : 0u});
    }
    return hr;
}

HResult Output::getDesc(OutputDesc* desc)
{
    HResult hr = observer_ != nullptr ? observer_->injectedFailure(GpuCall::GetOutputDesc) : S_OK;
    if (succeeded(hr) && desc == nullptr) hr = E_INVALIDARG;
    if (succeeded(hr)) *desc = desc_;
    if (observer_ != nullptr) observer_->noteCall(CallInfo{GpuCall::GetOutputDesc, hr, this});
    return hr;
}

} // namespace host
