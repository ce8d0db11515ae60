// One display: its modes (sorted ascending by width, height and refresh rate)
// and its desktop rectangle. Filled by the backend that enumerates it.
#pragma once

#include "host/gpu/GpuCall.h"
#include "host/gpu/GpuObject.h"
#include "host/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace host {

inline constexpr HResult DXGI_ERROR_MORE_DATA = static_cast<HResult>(0x887A0003u);

class Output final : public GpuObject {
public:
    Output(CallObserver* observer, std::vector<ModeDesc> modes, const OutputDesc& desc);

    // With modes null, writes the count. Otherwise copies at most *count modes
    // and answers DXGI_ERROR_MORE_DATA when there were more. Only the
    // 8-bit RGBA and BGRA formats list modes.
    HResult getDisplayModeList(Format format, uint32_t flags, uint32_t* count, ModeDesc* modes);
    HResult getDesc(OutputDesc* desc);

    // Sorts ascending by width, height, then refresh rate, and drops repeats.
    static void sortModes(std::vector<ModeDesc>& modes);

private:
    ~Output() override = default;

    CallObserver* observer_;
    std::vector<ModeDesc> modes_;
    OutputDesc desc_;
};

} // namespace host
