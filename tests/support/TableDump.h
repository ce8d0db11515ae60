// Every value the readers put into DataTables, as text: two loads read
// alike exactly when their dumps are equal.
#pragma once

#include "world/tables/DataTables.h"

#include <sstream>
#include <string>

namespace tabledump {

// Writes one animation entry in brackets: the frame count, direction flag and image slot, then the
// frames, then the sequence. One frame in slot 5 may read " [1 0 5 : 0,0,32,48/-16,-48 : 0 0]",
// with the rectangle before the slash and the offset after it.
inline void dumpEntry(std::ostringstream& out, const AnimationEntry& e)
{
    out << " [" << e.frameCount << " " << e.directional << " " << e.imageSlot << " :";
    // Missing rects print as no frames. The same test covers offsets, so an entry with rects must
    // have offsets for each frame too.
    for (uint32_t i = 0; e.rects && i < e.frameCount; ++i) {
        out << " " << e.rects[i][0] << "," << e.rects[i][1] << "," << e.rects[i][2] << "," << e.rects[i][3] << "/"
            << e.offsets[i][0] << "," << e.offsets[i][1];
    }
    out << " :";
    // The sequence has its own length, which may differ from the frame count.
    for (uint32_t i = 0; e.sequence && i < e.seqLen; ++i) {
        out << " " << e.sequence[i];
    }
    out << "]";
}

// Shared by blocks and items, whose rows can both be passed as an AnimatedRow.
inline void dumpEntries(std::ostringstream& out, const AnimatedRow& row)
{
    for (uint32_t i = 0; i < row.entryCount; ++i) {
        dumpEntry(out, row.entries[i]);
    }
}

// Takes the array by reference so that N comes from the field's type, and a box that changes size
// needs no edit here.
template <size_t N>
void dumpFloats(std::ostringstream& out, const float (&values)[N])
{
    for (float v : values) {
        out << " " << v;
    }
}

// Goes through the tables in a fixed order, blocks, items, drops, then characters, with rows by
// index, so a row that moved shows up as a difference. A column added to a row type has to be
// streamed here as well, or two loads that differ in it alone would give the same text.
inline std::string dump(const DataTables& tables)
{
    std::ostringstream out;
    for (uint32_t i = 0; i < tables.getBlockCount(); ++i) {
        // The getters' results are used without a null test: each index below the count must have
        // a row.
        const BlockRow& r = *tables.getBlockRow(i);
        out << "block " << r.index << " " << r.name << " " << r.solid << " " << r.spriteScale << " "
            << r.shadowOffset;
        dumpFloats(out, r.hitBox);
        dumpFloats(out, r.pushBox);
        // The cast prints the item id as a number.
        out << " " << r.hitPoints << " " << r.extra << " " << static_cast<uint32_t>(r.dropItem);
        dumpEntries(out, r);
        out << "\n";
    }
    for (uint32_t i = 0; i < tables.getItemCount(); ++i) {
        const ItemRow& r = *tables.getItemRow(i);
        out << "item " << r.index << " " << r.name << " " << r.spriteScale << " " << r.shadowOffset;
        dumpFloats(out, r.hitBox);
        out << " " << r.separationRadius << " " << r.pushFactor << " " << r.useOnPickUp << " " << r.usable << " "
            << r.hpRecovery << " " << r.mpRecovery << " " << r.expGain << " " << r.stackable << " " << r.stackLimit;
        dumpEntries(out, r);
        out << "\n";
    }
    for (uint32_t i = 0; i < tables.getDropCount(); ++i) {
        const DropTable& t = *tables.getDropTable(i);
        out << "drop " << t.index;
        for (uint32_t p = 0; p < t.pairCount; ++p) {
            // Item 3 with a count of 2 prints as "3x2".
            out << " " << static_cast<uint32_t>(t.pairs[p].item) << "x" << t.pairs[p].count;
        }
        out << "\n";
    }
    for (uint32_t i = 0; i < tables.getCharacterCount(); ++i) {
        const CharacterRow& r = *tables.getCharacterRow(i);
        out << "character " << r.index << " " << r.name << " " << r.spriteScale << " " << r.shadowOffset << " "
            << static_cast<uint32_t>(r.resourceType) << " " << r.initialHp << " " << r.fourDirection << " "
            << r.walkSpeed << " " << r.runSpeed << " " << r.sneakSpeed << " " << r.stopFriction << " "
            << r.doubleTapWindow << " " << r.runFrames << " " << r.jumpStartFrames << " " << r.jumpSpeed << " "
            << r.jumpUpEndSpeed << " " << r.gravity << " " << r.fallSpeedCap << " " << r.airAcceleration << " "
            << r.airSpeedCap << " " << r.airFriction << " " << r.landingFrames << " " << r.landingCancelFrames
            << " " << r.guardDeployFrames << " " << r.guardCancelFrames << " " << r.pushRadius << " "
            << r.pushFactor << "\n";
        // A character may have no animation array at all. Empty slots are skipped, and the printed
        // slot number still tells which action an animation belongs to.
        for (uint32_t a = 0; r.animations && a < kActionCount; ++a) {
            if (!r.animations[a].isEmpty()) {
                out << "  animation " << a;
                dumpEntry(out, r.animations[a]);
                out << "\n";
            }
        }
        // Scripts are asked for by action, and those without one return null and print nothing. A
        // line gives the script's attack box count and its active command count.
        for (uint32_t a = 0; a < kActionCount; ++a) {
            const ScriptEntry* script = r.getScript(static_cast<ActionId>(a));
            if (script != nullptr) {
                out << "  script " << a << " boxes " << script->attackBoxCount << " commands "
                    << script->commands->getActiveCount() << "\n";
            }
        }
    }
    return out.str();
}

} // namespace tabledump
