// Plays a sound effect; SoundEffectId::None plays nothing.
#pragma once

#include "characters/script/Script.h"
#include "characters/script/ScriptOperands.h"

namespace Script {

class Sound final : public Script {
public:
    Sound(TableText& text, ActionId owner);
    bool run(ActionContext& context) override;

    SoundEffectId sound = SoundEffectId::None;
};

} // namespace Script
