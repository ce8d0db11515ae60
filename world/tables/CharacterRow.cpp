/*
 * Finds what a character shows and does in an action: getFrame shifts a sequence number into the
 * facing direction's group of frames, and getScript returns the action's commands.
 */
#include "world/tables/CharacterRow.h"

namespace {

constexpr uint32_t kDirections = 8;

} // namespace

bool CharacterRow::getFrame(uint32_t action, uint32_t direction, uint32_t step, const float** rect,
                            const float** offset, float* slot) const
{
    if (rect == nullptr || offset == nullptr || slot == nullptr) {
        return true;
    }
    if (action >= kActionCount || direction >= kDirections || !animations) {
        return true;
    }
    const AnimationEntry& entry = animations[action];
    if (entry.isEmpty() || step >= entry.seqLen) {
        return true;
    }
    uint32_t frame = entry.sequence[step];
    if (entry.directional) {
        // With 4 groups the directions pair up, 0 and 1 in group 0, up to 6 and 7 in group 3.
        // Twelve frames, direction 5 and sequence number 1 give 12 / 4 * 2 + 1 = 7.
        const uint32_t groups = fourDirection ? 4 : 8;
        const uint32_t group = fourDirection ? direction / 2 : direction;
        // The reader keeps every sequence number below frameCount / groups.
        frame += entry.frameCount / groups * group;
    }
    entry.giveFrame(frame, rect, offset, slot);
    return false;
}

const ScriptEntry* CharacterRow::getScript(ActionId action) const
{
    const auto i = static_cast<uint32_t>(action);
    if (!scripts || i >= kActionCount || !scripts[i].commands) {
        return nullptr;
    }
    return &scripts[i];
}
