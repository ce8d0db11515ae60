// A PNG decoder over memory the caller keeps alive. A PNG has one frame.
#pragma once

#include "host/imaging/BitmapFrameDecode.h"

#include <memory>

namespace host {

class BitmapDecoder {
public:
    explicit BitmapDecoder(const PngSource& source) : source_(source) {}

    ContainerFormat getContainerFormat() const { return ContainerFormat::Png; }
    uint32_t getFrameCount() const { return 1; }
    // WINCODEC_ERR_FRAMEMISSING for any index but 0.
    HResult getFrame(uint32_t index, std::unique_ptr<BitmapFrameDecode>& frame) const;

private:
    PngSource source_;
};

} // namespace host
