// Waits for a frame of the action: the only command that stops the pass.
#pragma once

#include "characters/script/Script.h"
#include "world/tables/TableText.h"

#include <cstdint>

namespace Script {

class Frame final : public Script {
public:
    Frame(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    uint32_t frame = 0;
};

} // namespace Script
