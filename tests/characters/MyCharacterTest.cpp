// The player object: made by a game's start, its contact pass (pushed apart
// by standing neighbours, pushed out of blocks, kept on the map), and its
// steps through what it cannot rely on: actions without animation, no row
// for its kind, full pools.
#include "characters/MyCharacter.h"

#include "characters/action/ActionListSet.h"
#include "characters/action/InputBits.h"
#include "characters/bullet/Bullet.h"
#include "characters/bullet/GunBullet.h"
#include "characters/effect/HitEffectNormal.h"
#include "characters/numbers/DamageNumbers.h"
#include "support/PlayerWorld.h"
#include "support/TinyCharacters.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class MyCharacterTest : public PlayerWorld {
protected:
    // Every state of every list bound again to the rows there are, one by
    // one, so none keeps a row of a table that has gone.
    void bindEveryState()
    {
        // A slot in the lists may be empty, and a list need not have a state for every id, so both
        // pointers are tested before initialize() is called.
        for (const auto& list : world().actionLists->lists) {
            for (uint32_t id = 0; list && id < kActionCount; ++id) {
                if (Action* state = list->getAction(static_cast<ActionId>(id))) {
                    state->initialize();
                }
            }
        }
    }
};

TEST_F(MyCharacterTest, AGameBeginsWithThePlayerFallingAtItsStartWithTheRowsHp)
{
    // beginPlay() makes the player by itself, and no step follows. What is read below is therefore
    // the state at creation, before falling or contact has changed anything.
    world().beginPlay();
    MyCharacter* p = world().getPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getOwner(), world().getPool(ObjectCategory::Players));
    EXPECT_EQ(p->kind, CharacterKind::Player);
    EXPECT_EQ(p->position.x, WorldContext::kPlayerStart.x);
    EXPECT_EQ(p->position.y, WorldContext::kPlayerStart.y);
    EXPECT_EQ(p->position.z, WorldContext::kPlayerStart.z);
    EXPECT_EQ(p->facing, Direction8::Up);
    EXPECT_EQ(p->status.hp, row().initialHp);
    EXPECT_EQ(p->status.hpMax, row().initialHp);
    EXPECT_EQ(p->status.mp, 0u);
    EXPECT_EQ(p->currentActionId(), ActionId::Init);
    EXPECT_FALSE(p->boxNode.isValid()) << "registered by its first update pass";
}

TEST_F(MyCharacterTest, StandingNeighboursPushThePlayerApartAtMost3AFrame)
{
    const CharacterRow& slime = *world().dataTables->getCharacterRow(2);
    // Two characters touch when the distance between them is at most the sum of their radii. At
    // exactly that sum the push still applies; one unit further out there is none.
    const float reach = row().pushRadius + slime.pushRadius;
    // The neighbours are placed at reach - 10, which has to be positive for them to stand on the
    // side that the expected sign assumes.
    ASSERT_GT(reach, 10.0f);
    const struct {
        const char* what;
        std::vector<Vector3> slimes;  // from the player
        float playerHeight = 0;
        bool otherPlayer = false;
        // Negative is to the left, so a neighbour on the right gives a negative push. Its size is
        // the neighbour's pushFactor, not the player's own. Pushes from both sides cancel out, and
        // the sum for ten neighbours is held at 3.
        float push;  // along x
    } cases[] = {
        {"one close on the right", {{reach - 10, 0, 0}}, 0, false, -slime.pushFactor},
        {"one on the left", {{-(reach - 10), 0, 0}}, 0, false, slime.pushFactor},
        {"one just out of reach", {{reach + 1, 0, 0}}, 0, false, 0},
        {"one at the reach", {{reach, 0, 0}}, 0, false, -slime.pushFactor},
        {"one on both sides", {{reach - 10, 0, 0}, {-(reach - 10), 0, 0}}, 0, false, 0},
        {"one on the very spot", {{0, 0, 0}}, 0, false, 0},
        {"one in the air", {{reach - 10, 10, 0}}, 0, false, 0},
        {"the player in the air", {{reach - 10, 0, 0}}, 30, false, 0},
        {"ten at once, no more than 3",
         std::vector<Vector3>(10, Vector3{reach - 10, 0, 0}), 0, false, -3.0f},
        {"another player", {}, 0, true, -row().pushFactor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MyCharacter& p = standing();
        for (const Vector3& at : c.slimes) {
            TestCharacter& s = dummy({p.position.x + at.x, at.y, p.position.z + at.z});
            // The height is written once more after dummy() has placed the neighbour, so the step
            // sees the height that the case names.
            s.position.y = at.y;
        }
        if (c.otherPlayer) {
            // The second player stands on the right like the first slime, so the push is again to
            // the left, but with the factor from the player's row.
            ASSERT_NE(place<MyCharacter>(ObjectCategory::Players, Vector3{p.position.x + reach - 10, 0, p.position.z}),
                      nullptr);
        }
        // The player is lifted only after the neighbours have been placed around its x and z, and
        // before the step whose contact pass reads its height.
        p.position.y = c.playerHeight;
        ASSERT_TRUE(step());
        // The contact pass leaves its push in extraMotion and does not move the player in that
        // step. This is why the position is compared over a second step further down.
        EXPECT_NEAR(player().extraMotion.x, c.push, 1e-5f);
        EXPECT_EQ(player().extraMotion.y, 0.0f);
        EXPECT_NEAR(player().extraMotion.z, 0.0f, 1e-5f);
        if (c.playerHeight == 0) {
            // The next move carries the push.
            const float x = player().position.x;
            ASSERT_TRUE(step());
            EXPECT_NEAR(player().position.x - x, c.push, 1e-3f);
        }
        end();
    }
}

TEST_F(MyCharacterTest, BlocksPushThePlayerOutAndTheMapKeepsItInside)
{
    const uint32_t column = 40;
    const uint32_t rowOfCell = 40;
    begin({.map = {"S"}, .column = column, .row = rowOfCell, .legend = {{'S', block(BlockType::Stone)}}});
    // The player starts level with the middle of the stone and 60 to its left, so walking right
    // meets the block head on.
    const Vector3 centre = cell(column, rowOfCell).centre;
    addPlayer({centre.x - 60, 0, centre.z});
    ASSERT_TRUE(steps(60, kInputRight));
    // The left face of the stone is 16 from its centre. The right side of the terrain box may come
    // up to that face but not past it, apart from a small rounding allowance.
    EXPECT_LE(player().position.x + Character::kTerrainBox.maxX, centre.x - 16 + 1e-3f) << "stopped at the stone";
    // Without this check a player who had not moved at all would also satisfy the one above.
    EXPECT_GT(player().position.x, centre.x - 60 + 10) << "it walked up to it";
    end();

    const Vector3 size = world().map->getWorldSize();
    // The player is kept 8 from the left and right edges and 12 from the top and bottom. Starting
    // at x 3 it is moved to 8, and starting at z 5 it is moved to 12.
    const struct {
        Vector3 at;
        uint32_t buttons;
        float x, z;
    } edges[] = {
        {{3, 0, 500}, kInputLeft, 8, 500},
        {{size.x - 3, 0, 500}, kInputRight, size.x - 8, 500},
        {{500, 0, 5}, kInputUp, 500, 12},
        {{500, 0, size.z - 5}, kInputDown, 500, size.z - 12},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(::testing::Message() << "at " << e.at.x << ", " << e.at.z);
        // The position is already corrected when standing() returns, so the checks before the walk
        // cover a start outside the limits, and those after it cover pressing against the edge.
        standing(e.at);
        EXPECT_EQ(player().position.x, e.x);
        EXPECT_EQ(player().position.z, e.z);
        ASSERT_TRUE(steps(10, e.buttons));
        EXPECT_EQ(player().position.x, e.x) << "walking on does not pass the edge";
        EXPECT_EQ(player().position.z, e.z);
        end();
    }
}

TEST_F(MyCharacterTest, StatesWithoutAnimationCountAsOneStepLong)
{
    // The small table animates Neutral and Walk only.
    useCharacters(tinycharacters::table());
    begin({.player = Vector3{1000, 100, 1000}});
    // Walking, jumping, firing, guarding, guarding with down, and reloading are pressed for only a
    // step or two, with short pauses, so states follow one another quickly.
    const uint32_t sequence[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kInputRight, kInputRight, 0, kInputJump, 0, 0,
                                 kInputFire, 0, kInputGuard, kInputGuard | kInputDown, 0, kInputReload, 0};
    for (const uint32_t buttons : sequence) {
        ASSERT_TRUE(step(buttons));
        ASSERT_NE(world().getPlayer(), nullptr);
    }
    // The idle steps give whatever state the last input led to enough time to end, so a state that
    // could not finish would show up as something other than Neutral.
    ASSERT_TRUE(steps(300));
    EXPECT_EQ(action(), ActionId::Neutral) << "the player stepped through them all";
    EXPECT_EQ(player().position.y, 0.0f);
}

TEST_F(MyCharacterTest, WithoutARowForItsKindThePlayerStepsOnIntoRetire)
{
    useCharacters(tinycharacters::table());
    const std::string onlyRowZero =
        "N 1\nS\n0 None 1 0 Mana 1 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 1 1 1 1 0 0\nE\nE\n";
    // The old rows are cleared first, so that the player's kind is left without one. A false
    // result from loadCharacters() means that the text was accepted.
    world().dataTables->clearCharacters();
    ASSERT_FALSE(world().dataTables->loadCharacters(onlyRowZero.data(), onlyRowZero.size()));
    // This has to come after the load and before begin(), since the steps that follow use the rows
    // the states are bound to.
    bindEveryState();

    begin({.player = kGround});
    EXPECT_EQ(player().row, nullptr);
    EXPECT_EQ(player().status.hp, 0u);
    // Every press must leave the player object in place. With 0 HP it ends in Retire and
    // playerRetired is set, but getPlayer() still returns it.
    for (const uint32_t buttons : {kInputRight, kInputFire, kInputJump, kInputGuard, 0u}) {
        ASSERT_TRUE(step(buttons));
        ASSERT_NE(world().getPlayer(), nullptr);
    }
    EXPECT_EQ(action(), ActionId::Retire) << "no HP without a row";
    EXPECT_TRUE(world().playerRetired);
    end();
    // The small table back, so the case ends as it began.
    world().dataTables->clearCharacters();
    const std::string tiny = tinycharacters::table();
    ASSERT_FALSE(world().dataTables->loadCharacters(tiny.data(), tiny.size()));
    bindEveryState();
}

TEST_F(MyCharacterTest, FullPoolsTakeNothingFromThePlayersSteps)
{
    MyCharacter& p = standing();
    p.facing = Direction8::Right;
    // Gun bullets fill both the bullets and the collisions pool; they and
    // the sparks and numbers run out, so they are filled again before every
    // step (the player moves before they do).
    const Vector3 far{3000, 0, 3000};
    // A full pool answers place() with null, which ends the loop, so after fill() none of the
    // three pools has a free slot.
    const auto fill = [&] {
        while (place<GunBullet>(ObjectCategory::Bullets, nullptr, far, Vector3{0, 0, 0}, false, false, 0.0f)) {
        }
        while (place<HitEffectNormal>(ObjectCategory::Effects, far)) {
        }
        while (place<DamageNumbers>(ObjectCategory::Numbers, &p, int64_t{1})) {
        }
    };
    for (const uint8_t code : {6, 1, 3, 5}) {
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<uint32_t>(code));
        player().weaponState.setCode(code);
        fill();
        ASSERT_TRUE(step(kInputFire));
        bool fired = false;
        // Fire is pressed for one step and then let go, and the state gets up to 60 steps to
        // return to Neutral. The limit keeps a state that hangs from looping without end.
        for (uint32_t n = 0; n < 60 && action() != ActionId::Neutral; ++n) {
            fill();
            ASSERT_TRUE(step());
            for (Bullet* b : objectsOf<Bullet>(ObjectCategory::Bullets)) {
                // The pool is full of bullets already, so their number says nothing. Only a bullet
                // that names the player as its owner counts as fired.
                fired = fired || b->getOwner() == &player();
            }
        }
        EXPECT_EQ(action(), ActionId::Neutral);
        EXPECT_FALSE(fired) << "nothing fired into the full pool";
    }
    // Code 6 belongs to magazine(5) below: the magazine's index is one less than the weapon's
    // code. The pools are left full from the last shot when the reload starts.
    player().weaponState.setCode(6);
    ASSERT_TRUE(step(kInputReload));
    ASSERT_LE(stepUntilIn(ActionId::Neutral, 60), 60u);
    EXPECT_EQ(player().weaponState.magazine(5), 14u) << "a reload needs no slot";
    EXPECT_NE(world().getPlayer(), nullptr);
}

}  // namespace
