// The world for tests of the player itself: the built character table and
// the player's own states, a player standing on open ground, still
// stand-ins of the slime kind that own blows and take shots, blows armed
// by them, and steps until something happens. Speeds, frame counts and
// lengths are read from the player's row, so the tests follow the data.
//
//     class JumpTest : public PlayerWorld {};
//     TEST_F(JumpTest, ...)
//     {
//         standing();
//         stepUntil([&] { return action() == ActionId::JumpDown; }, 100, kInputJump);
//     }
#pragma once

#include "characters/MyCharacter.h"
#include "characters/collision/AttackCollision.h"
#include "support/TestWorld.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

class PlayerWorld : public TestWorld {
protected:
    // Open ground far from the map's edges.
    static constexpr Vector3 kGround{1000.0f, 0.0f, 1000.0f};

    // One blow of an attack box.
    struct Blow {
        uint32_t damage = 10;
        uint32_t stun = 12;
        Vector3 knockBack{3.0f, 0.0f, 0.0f};
        bool unblockable = false;
        float halfSize = 24.0f;
    };

    void SetUp() override
    {
        TestWorld::SetUp();
        // The slimes' stand-ins stand still whatever befalls them.
        TestActionList& still = useActions(CharacterKind::Slime);
        still.add(ActionId::Init, still.goTo(ActionId::Neutral));
        still.add(ActionId::Neutral);
    }

    // A game with the player at the place, one step on (from Init on the
    // ground into Neutral).
    MyCharacter& standing(const Vector3& at = kGround)
    {
        begin({.player = at});
        EXPECT_TRUE(step());
        return player();
    }

    const CharacterRow& row() const
    {
        const CharacterRow* found = world().dataTables->getCharacterRow(1);
        EXPECT_NE(found, nullptr) << "the built table has no player row";
        static const CharacterRow kNone{};
        return found ? *found : kNone;
    }
    uint32_t seqLen(ActionId id) const { return row().animations[static_cast<uint32_t>(id)].seqLen; }
    ActionId action() const { return player().currentActionId(); }

    // Steps holding the mask until done holds after a step, at most limit
    // steps; the steps taken, or limit + 1 when it never held.
    uint32_t stepUntil(const std::function<bool()>& done, uint32_t limit, uint32_t mask = 0)
    {
        for (uint32_t n = 1; n <= limit; ++n) {
            if (!step(mask)) {
                ADD_FAILURE() << "the game closed";
                return limit + 1;
            }
            if (done()) {
                return n;
            }
        }
        return limit + 1;
    }
    uint32_t stepUntilIn(ActionId id, uint32_t limit, uint32_t mask = 0)
    {
        return stepUntil([&] { return action() == id; }, limit, mask);
    }

    // A still stand-in of the slime kind with the HP.
    TestCharacter& dummy(const Vector3& at, uint32_t hp = 20)
    {
        TestCharacter& made = addCharacter(CharacterKind::Slime, at);
        made.status.hp = hp;
        made.status.hpMax = hp;
        return made;
    }

    // An active attack box of the owner's at the offset from it: an enemy's
    // strikes the player.
    AttackCollision& arm(Object& owner, const Vector3& offset, const Blow& blow)
    {
        auto* box = place<AttackCollision>(ObjectCategory::Collisions, &owner);
        EXPECT_NE(box, nullptr) << "no room for the box";
        box->setAttack(0, 0, blow.unblockable, HitScope::Both, blow.damage, 0, blow.halfSize, offset,
                       blow.knockBack, blow.stun, AttackAttribute::Normal, StatusEffect::Normal,
                       SoundEffectId::Jab00);
        box->active = true;
        return *box;
    }
};
