// Arbitrary bytes as character.txt: the reader fails and leaves nothing, or
// every action's frame can be looked up in every direction, and every
// script holds as many commands as it announced.
#include "tests/fuzz/TableFuzzing.h"

#include "characters/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tablefuzz;
    setUp();
    DataTables tables;
    if (tables.loadCharacters(data, size)) {
        check(tables.getCharacterCount() == 0);
        return 0;
    }
    for (uint32_t i = 0; i < tables.getCharacterCount(); ++i) {
        const CharacterRow& row = *tables.getCharacterRow(i);
        check(row.index == i && row.resourceType < ResourceType::None);
        for (uint32_t action = 0; action <= kActionCount; ++action) {
            for (uint32_t direction = 0; direction <= 8; ++direction) {
                for (uint32_t step = 0;; ++step) {
                    const float* rect = nullptr;
                    const float* offset = nullptr;
                    float slot = -1;
                    if (row.getFrame(action, direction, step, &rect, &offset, &slot)) {
                        break;
                    }
                    check(action < kActionCount && direction < 8);
                    const AnimationEntry& entry = row.animations[action];
                    check(rect >= entry.rects[0] && rect <= entry.rects[entry.frameCount - 1]);
                    check(offset >= entry.offsets[0] && offset <= entry.offsets[entry.frameCount - 1]);
                }
            }
            const ScriptEntry* script = row.getScript(static_cast<ActionId>(action));
            if (script != nullptr) {
                const TaskList& list = *script->commands;
                check(list.getActiveCount() == list.getCount() && list.getCount() >= 1);
                for (const Task* task = list.getFirst(); task != nullptr; task = task->getNext()) {
                    const auto* command = dynamic_cast<const Script::Script*>(task);
                    check(command != nullptr && command->action == static_cast<ActionId>(action));
                }
            }
        }
    }
    check(!tables.loadCharacters(data, size));
    return 0;
}
