/*
 * Hands out the single frame of a PNG, giving it a copy of the source description; pixels are not
 * decoded here.
 */
#include "host/imaging/BitmapDecoder.h"

#include <new>

namespace host {

HResult BitmapDecoder::getFrame(uint32_t index, std::unique_ptr<BitmapFrameDecode>& frame) const
{
    frame.reset();
    if (index != 0) {
        return hr::WINCODEC_ERR_FRAMEMISSING;
    }
    frame.reset(new (std::nothrow) BitmapFrameDecode(source_));
    return frame ? hr::S_OK : hr::E_OUTOFMEMORY;
}

} // namespace host
