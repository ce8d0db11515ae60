// The slimes of generated worlds: the room guards and the eight bands, where
// they may start, the kinds each part of the map gets, the same enemies for
// the same seed, and the bands' draws with a full enemies pool.
#include "characters/Enemy.h"
#include "world/map/Forest.h"

#include "support/SharedWorld.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The counts of the eight bands add up to 3360 slimes, and the placement test expects exactly that
// many on top of the room guards.
constexpr uint32_t kBandEnemies = 512 + 1024 + 1024 + 512 + 128 + 128 + 16 + 16;
// Guards for each gold room; a copper room adds a single one, so its count needs no factor.
constexpr uint32_t kGoldGuards = 64;

// One enemy as the tests compare it: its kind, its cell and its exact position.
struct Placed {
    CharacterKind kind;
    uint32_t column;
    uint32_t row;
    float x;
    float z;
    // Comparing two lists with this also compares their order in the pool, and the floats must
    // match exactly.
    bool operator==(const Placed&) const = default;
};

class EnemyPlacementTest : public SharedWorldTest {
protected:
    // The cast is unchecked, so these tests rely on the shared world's map being a Forest.
    Forest& forest() const { return static_cast<Forest&>(*world().map); }

    // Takes a snapshot by value, so a list stays usable after endPlay and can be held against a
    // later generation.
    std::vector<Placed> enemies() const
    {
        std::vector<Placed> found;
        TaskList::Iterator it = world().getPool(ObjectCategory::Enemies)->iterate();
        while (Task* task = it.next()) {
            const auto* enemy = dynamic_cast<const Enemy*>(task);
            EXPECT_NE(enemy, nullptr) << "only enemies in pool 1";
            // EXPECT_NE does not stop the test, so a foreign object is reported and then skipped
            // instead of dereferenced.
            if (enemy) {
                // Cells are 32 wide and the cast cuts off the fraction: x = 656 gives 20.5, so
                // column 20, whose centre is 20 * 32 + 16 = 656 again.
                found.push_back({enemy->kind, static_cast<uint32_t>(enemy->position.x / 32.0f),
                                 static_cast<uint32_t>(enemy->position.z / 32.0f), enemy->position.x,
                                 enemy->position.z});
            }
        }
        return found;
    }

    // The guard cells of the rooms the world built.
    std::set<std::pair<uint32_t, uint32_t>> guardCells() const
    {
        std::set<std::pair<uint32_t, uint32_t>> cells;
        for (const Forest::Room& room : forest().goldRooms()) {
            cells.insert({room.column + 10, room.row + 8});
        }
        for (const Forest::Room& room : forest().copperRooms()) {
            cells.insert({room.column + 3, room.row + 3});
        }
        return cells;
    }
};

TEST_F(EnemyPlacementTest, EveryWorldGetsItsGuardsAndItsBandsWhereSlimesMayStart)
{
    // Each seed starts from the world that endPlay left at the end of the previous pass, since the
    // exact totals below leave no room for leftover enemies.
    for (const uint32_t seed : {1u, 42u, 0xC0FFEEu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        forest().generate(seed);
        const std::vector<Placed> placed = enemies();
        // Every room's guard cell is open floor when the room is built, so
        // every room is guarded; the bands always reach their counts.
        EXPECT_EQ(placed.size(), kBandEnemies + Forest::kGoldRoomCount * kGoldGuards + Forest::kCopperRoomCount);

        std::map<CharacterKind, uint32_t> kinds;
        uint32_t nearStart = 0;
        uint32_t farTopMiddle = 0;
        uint32_t topLeft = 0;
        uint32_t topRight = 0;
        uint32_t onPlants = 0;
        const auto guards = guardCells();
        for (const Placed& p : placed) {
            ++kinds[p.kind];
            EXPECT_EQ(p.x, static_cast<float>(p.column) * 32.0f + 16.0f) << "at a cell's centre";
            EXPECT_EQ(p.z, static_cast<float>(p.row) * 32.0f + 16.0f);
            const MassData* cell = forest().getCell(p.column, p.row);
            // Has to be an ASSERT, because the cell is dereferenced right after.
            ASSERT_NE(cell, nullptr);
            if (Forest::kindOf(cell->blockType) == BlockKind::Plant) {
                ++onPlants;
            }
            // The exemption goes by cell and not by enemy, so a band slime that happens to stand
            // on a guard cell skips these checks too.
            if (guards.count({p.column, p.row}) == 0) {
                // A later room may wall over an earlier room's guards; the
                // bands see the finished map.
                const BlockKind kind = Forest::kindOf(cell->blockType);
                EXPECT_TRUE(kind != BlockKind::Solid && kind != BlockKind::Container)
                    << "cell (" << p.column << ", " << p.row << ") type " << cell->blockType;
                // Looks at the two rows to the south and stops at the map's edge, so a slime in
                // the last row has nothing to check. Only Solid counts here; a Container to the
                // south is accepted.
                for (uint32_t below = p.row + 1; below <= p.row + 2 && below < MapData::kRows; ++below) {
                    EXPECT_NE(Forest::kindOf(forest().getCell(p.column, below)->blockType), BlockKind::Solid)
                        << "solid ground just south of (" << p.column << ", " << p.row << ")";
                }
            }
            // The exact count of 16 further down also means that no room guard stands in these
            // rows.
            if (p.row >= 218) {
                ++nearStart;
                EXPECT_EQ(p.kind, CharacterKind::Slime) << "only the start's band reaches the bottom rows";
                EXPECT_GE(p.column, 56u);
                EXPECT_LE(p.column, 71u);
                EXPECT_LE(p.row, 249u);
            }
            if (p.row < 32) {
                EXPECT_FALSE(p.column >= 48 && p.column <= 55) << "the top rows keep a gap by the middle";
                EXPECT_FALSE(p.column >= 72 && p.column <= 79);
                if (p.column >= 56 && p.column <= 71) {
                    ++farTopMiddle;
                    EXPECT_EQ(p.kind, CharacterKind::DarkSlime);
                    EXPECT_LT(p.row, 24u);
                } else {
                    EXPECT_NE(p.kind, CharacterKind::DarkSlime);
                    // With the gaps empty, what arrives here lies in columns 0 to 47 or from 80
                    // on, and each side must reach 128.
                    ++(p.column < 48 ? topLeft : topRight);
                }
            }
        }
        EXPECT_EQ(nearStart, 16u);
        EXPECT_EQ(farTopMiddle, 16u);
        EXPECT_EQ(topLeft, 128u);
        EXPECT_EQ(topRight, 128u);
        // The 16 of the top middle band plus one guard for each copper room; no other band may
        // make this kind.
        EXPECT_EQ(kinds[CharacterKind::DarkSlime], 16u + Forest::kCopperRoomCount);
        // A lower bound, as the band kinds are drawn: one in eleven of some 3300 slimes is about
        // 300, so 200 leaves room for chance.
        EXPECT_GE(kinds[CharacterKind::MetalSlime], Forest::kGoldRoomCount * kGoldGuards + 200)
            << "the guards and about one band slime in eleven";
        EXPECT_GT(kinds[CharacterKind::RedSlime], 300u);
        EXPECT_GT(kinds[CharacterKind::Slime], 2000u);
        EXPECT_GT(onPlants, 0u) << "seedlings and flowers do not stop a slime";
        world().endPlay();
    }
}

TEST_F(EnemyPlacementTest, TheSameSeedGivesTheSameEnemies)
{
    forest().generate(9);
    const std::vector<Placed> first = enemies();
    // One more draw serves as a fingerprint of the generator's state: had the second run used a
    // different number of draws, its next value would almost surely differ.
    const uint32_t next = forest().getRandom().next();
    world().endPlay();

    forest().generate(9);
    // EXPECT_TRUE on the comparison, so a failure does not print thousands of entries.
    EXPECT_TRUE(enemies() == first);
    EXPECT_EQ(forest().getRandom().next(), next);
    world().endPlay();

    forest().generate(10);
    EXPECT_FALSE(enemies() == first);
}

TEST_F(EnemyPlacementTest, AFullEnemiesPoolMakesNoneAndTheBandsStillEndOnTheSameDraws)
{
    forest().generate(77);
    // The reference value from a run with room in the pool, to be matched by the run with a full
    // one.
    const uint32_t next = forest().getRandom().next();
    world().endPlay();

    TaskList* pool = world().getPool(ObjectCategory::Enemies);
    // The loop has no body: createBack itself fills a slot each time, and its null result on a
    // full pool ends the loop.
    while (TaskList::createBack<TestObject>(pool, 0, Vector3{}, DrawLayerId::None)) {
    }
    const uint32_t filler = pool->getActiveCount();
    // The same seed as the reference run, so only the full pool differs.
    forest().generate(77);
    EXPECT_EQ(pool->getActiveCount(), filler) << "no enemy";
    EXPECT_EQ(forest().getRandom().next(), next) << "every band accepted its count, drawing its kinds";
}

TEST_F(EnemyPlacementTest, ABandEndsAfterItsBoundWhereNoCellIsOpen)
{
    // A map of solid ground: nothing is ever accepted.
    forest().generate(3);
    // Only the type is overwritten, with no block created; that is enough for placeBand to refuse
    // every cell.
    for (uint32_t i = 0; i < MapData::kCellCount; ++i) {
        forest().getCell(i)->blockType = 3;
    }
    const Forest::EnemyBand band{16, 0, 32, 0, 48, 40, CharacterKind::None};
    // The enemies of generate(3) are still in the pool, so the count is compared with this one and
    // not with zero.
    const uint32_t before = world().getPool(ObjectCategory::Enemies)->getActiveCount();
    EXPECT_EQ(forest().placeBand(band), 0u);
    EXPECT_EQ(world().getPool(ObjectCategory::Enemies)->getActiveCount(), before);
}

}  // namespace
