/*
 * Hands out the installed button source, or one that reports nothing held.
 */
#include "engine/input/ButtonSource.h"

namespace {

class NoButtons final : public ButtonSource {
public:
    bool isButtonDown(uint32_t) const override { return false; }
    bool isButtonPressed(uint32_t) const override { return false; }
};

NoButtons noButtons;
ButtonSource* installed = nullptr;

} // namespace

ButtonSource::~ButtonSource() = default;

ButtonSource& ButtonSource::current()
{
    return installed ? *installed : noButtons;
}

// The pointer is kept without ownership, so the source must outlive its installation.
void ButtonSource::install(ButtonSource* source)
{
    installed = source;
}
