// The shipped character table as the player's states read it: every state
// animated, each weapon's scripts naming its own magazine, capacity and cost
// as the weapon table does, and no blow that leaves its target unstunned.
#include "characters/mysterya/Weapons.h"
#include "characters/script/Attack.h"
#include "characters/script/DecrementBullet.h"
#include "characters/script/ReloadBullet.h"
#include "characters/script/ShotBullet.h"
#include "characters/script/ShotBulletDir.h"
#include "characters/script/ShotGrenadeBullet.h"
#include "characters/script/ShotMissile.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PlayerTableTest = PlayerWorld;

// Lists the commands of one action in the order the table holds them. An action without a script,
// or with a script but no commands, gives an empty list, so loops over it check nothing and
// callers that need a command must count. The cast relies on every task in a command list being a
// script command. The pointers still belong to the table.
std::vector<const Script::Script*> commandsOf(const CharacterRow& row, ActionId id)
{
    std::vector<const Script::Script*> found;
    const ScriptEntry* script = row.getScript(id);
    if (!script || !script->commands) {
        return found;
    }
    for (const Task* t = script->commands->getFirst(); t; t = t->getNext()) {
        found.push_back(static_cast<const Script::Script*>(t));
    }
    return found;
}

// Names the commands that send something out of the barrel; a plain Attack is not one of them. The
// switch in the last test lists the same four, so a new kind of shot has to be added in both
// places.
bool isShot(ScriptCommandId id)
{
    return id == ScriptCommandId::ShotBullet || id == ScriptCommandId::ShotBulletDir ||
           id == ScriptCommandId::ShotGrenadeBullet || id == ScriptCommandId::ShotMissile;
}

TEST_F(PlayerTableTest, EveryStateOfThePlayerIsAnimated)
{
    ASSERT_NE(row().animations, nullptr);
    // Up to Weapon7; its empty and reload are not the player's.
    const uint32_t last = static_cast<uint32_t>(ActionId::Weapon7);
    // The animations are indexed directly by action id, and the bound is inclusive so that Weapon7
    // itself is checked.
    for (uint32_t id = 0; id <= last; ++id) {
        EXPECT_GE(row().animations[id].seqLen, 1u) << "action " << id;
    }
}

TEST_F(PlayerTableTest, EachWeaponsScriptsShootThenSpendAndReloadAsItsTableSays)
{
    for (const MysteryA::Weapon& w : MysteryA::kWeapons) {
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<uint32_t>(w.code));
        // A weapon's six states follow each other from its fire id: 0 and 1 fire, 2 and 3 empty, 4
        // and 5 reload, the odd one of each pair in the air. The whole test depends on the action
        // ids keeping this order.
        const auto state = [&](uint32_t n) { return static_cast<ActionId>(static_cast<uint32_t>(w.fire) + n); };
        // Fire and aerial fire: every round spent after a shot, each of its
        // own magazine.
        for (const uint32_t n : {0u, 1u}) {
            SCOPED_TRACE(n == 0 ? "fire" : "aerial fire");
            // Raised by a shot and lowered by a spend. Two shots and then one spend pass as one
            // round, while a spend that comes first, a second spend in a row or a shot left over
            // at the end each fail.
            bool shotSinceSpend = false;
            uint32_t spends = 0;
            for (const Script::Script* c : commandsOf(row(), state(n))) {
                if (isShot(c->command)) {
                    shotSinceSpend = true;
                }
                if (c->command == ScriptCommandId::DecrementBullet) {
                    EXPECT_TRUE(shotSinceSpend) << "a round spent without a shot";
                    EXPECT_EQ(static_cast<const Script::DecrementBullet*>(c)->byte, w.magazineByte);
                    shotSinceSpend = false;
                    ++spends;
                }
                EXPECT_NE(c->command, ScriptCommandId::ReloadBullet);
            }
            // Without this count a fire state with an empty script would pass, since the loop
            // would have nothing to check.
            EXPECT_GE(spends, 1u);
            EXPECT_FALSE(shotSinceSpend) << "a shot without its round";
        }
        // Empty: nothing leaves the barrel.
        for (const uint32_t n : {2u, 3u}) {
            for (const Script::Script* c : commandsOf(row(), state(n))) {
                EXPECT_FALSE(isShot(c->command) || c->command == ScriptCommandId::DecrementBullet ||
                             c->command == ScriptCommandId::ReloadBullet)
                    << "empty state " << n;
            }
        }
        // Reload and aerial reload.
        for (const uint32_t n : {4u, 5u}) {
            // Exactly one is asked for: none would leave the checks on byte, capacity and cost
            // unused, and two would reload twice in one action.
            uint32_t reloads = 0;
            for (const Script::Script* c : commandsOf(row(), state(n))) {
                EXPECT_FALSE(isShot(c->command) || c->command == ScriptCommandId::DecrementBullet);
                if (c->command == ScriptCommandId::ReloadBullet) {
                    const auto& r = *static_cast<const Script::ReloadBullet*>(c);
                    EXPECT_EQ(r.byte, w.magazineByte);
                    EXPECT_EQ(r.capacity, w.capacity);
                    EXPECT_EQ(r.cost, static_cast<int32_t>(w.reloadCost));
                    ++reloads;
                }
            }
            EXPECT_EQ(reloads, 1u) << "reload state " << n;
        }
    }
    // No other state touches a magazine.
    for (uint32_t id = 0; id < static_cast<uint32_t>(MysteryA::kWeapons[0].fire); ++id) {
        for (const Script::Script* c : commandsOf(row(), static_cast<ActionId>(id))) {
            EXPECT_NE(c->command, ScriptCommandId::DecrementBullet) << "action " << id;
            EXPECT_NE(c->command, ScriptCommandId::ReloadBullet) << "action " << id;
        }
    }
}

TEST_F(PlayerTableTest, EveryBlowOfEveryKindStunsForAFrameOrMore)
{
    uint32_t blows = 0;
    for (uint32_t kind = 1; kind <= 5; ++kind) {
        const CharacterRow* r = world().dataTables->getCharacterRow(kind);
        ASSERT_NE(r, nullptr) << "kind " << kind;
        for (uint32_t id = 0; id < kActionCount; ++id) {
            for (const Script::Script* c : commandsOf(*r, static_cast<ActionId>(id))) {
                uint32_t stun = 1;
                // Each command keeps its stun in its own place: blows and bullets in the attack
                // they carry, grenades and missiles in their blast. Other commands reach the
                // default, whose continue moves the loop on to the next command, so they are
                // neither counted nor checked.
                switch (c->command) {
                case ScriptCommandId::Attack: stun = static_cast<const Script::Attack*>(c)->attack.hitStun; break;
                case ScriptCommandId::ShotBullet:
                    stun = static_cast<const Script::ShotBullet*>(c)->attack.hitStun;
                    break;
                case ScriptCommandId::ShotBulletDir:
                    stun = static_cast<const Script::ShotBulletDir*>(c)->attack.hitStun;
                    break;
                case ScriptCommandId::ShotGrenadeBullet:
                    stun = static_cast<const Script::ShotGrenadeBullet*>(c)->blast.hitStun;
                    break;
                case ScriptCommandId::ShotMissile:
                    stun = static_cast<const Script::ShotMissile*>(c)->blast.hitStun;
                    break;
                default: continue;
                }
                ++blows;
                EXPECT_GE(stun, 1u) << r->name << " action " << id;
            }
        }
    }
    // Six weapons with a fire and an aerial fire state each make 12. The bound keeps the test from
    // passing on a table whose scripts came out empty.
    EXPECT_GE(blows, 12u) << "the six weapons' fire states alone shoot";
}

}  // namespace
