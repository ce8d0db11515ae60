// The counters' saturating arithmetic, and experience with its level-up
// sound and ring.
#include "characters/CharacterStatus.h"
#include "characters/action/ActionListSet.h"
#include "characters/effect/LevelUpEffect.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The top of the 32-bit counters. It serves both as a starting value and as the result expected
// where a gain would otherwise wrap round to a small number.
constexpr uint32_t kTop = std::numeric_limits<uint32_t>::max();

// One call of addHp() or addMp(): the counter and its maximum before, the signed amount, and both
// after. The amount is 64 bits wide so that a case can go further than a 32-bit counter reaches in
// either direction.
struct AddCase {
    const char* what;
    uint32_t counter;
    uint32_t maximum;
    int64_t amount;
    uint32_t counterAfter;
    uint32_t maximumAfter;
};

TEST(CharacterStatusTest, GainsSaturateAndRaiseTheMaximumLossesStopAtZero)
{
    // The large losses catch a cut to 32 bits: -4294967301 is -(2^32 + 5), which would shrink to
    // -5 and leave 45 instead of 0. A gain may lift the counter over the maximum, and the maximum
    // then follows, so 90 of 100 plus 20 is 110 of 110.
    const AddCase cases[] = {
        {"a loss", 50, 100, -20, 30, 100},
        {"a loss of all", 50, 100, -50, 0, 100},
        {"a loss of more", 50, 100, -51, 0, 100},
        {"a loss of 2^31 hurts, not heals", 50, 100, -2147483648LL, 0, 100},
        {"a loss of 2^32 + 5", 50, 100, -4294967301LL, 0, 100},
        {"a loss from 0", 0, 100, -1, 0, 100},
        {"a gain below the maximum", 50, 100, 20, 70, 100},
        {"a gain past the maximum raises it", 90, 100, 20, 110, 110},
        {"a gain of 1 at the top", kTop, kTop, 1, kTop, kTop},
        {"a gain of 2^31", 10, 20, 2147483648LL, 2147483658u, 2147483658u},
        {"a gain far past the top", 10, 20, std::numeric_limits<int64_t>::max(), kTop, kTop},
        {"a loss far past zero", 10, 20, std::numeric_limits<int64_t>::min(), 0, 20},
        {"nothing", 10, 20, 0, 10, 20},
        {"a loss never lowers the maximum", 120, 100, -10, 110, 100},
    };
    for (const AddCase& c : cases) {
        CharacterStatus hp;
        hp.hp = c.counter;
        hp.hpMax = c.maximum;
        hp.addHp(c.amount);
        EXPECT_EQ(hp.hp, c.counterAfter) << c.what;
        EXPECT_EQ(hp.hpMax, c.maximumAfter) << c.what;

        CharacterStatus mp;
        mp.mp = c.counter;
        mp.mpMax = c.maximum;
        mp.addMp(c.amount);
        EXPECT_EQ(mp.mp, c.counterAfter) << c.what << " (MP)";
        EXPECT_EQ(mp.mpMax, c.maximumAfter) << c.what << " (MP)";
        EXPECT_EQ(mp.hp, 0u) << "MP leaves HP alone";
    }
}

class CharacterExperienceTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The table goes in before begin() and before characters are added, because a new
        // character takes its HP from the row of its kind.
        useCharacters(tinycharacters::table());
        useActions(CharacterKind::Player).add(ActionId::Init);
        begin();
    }
    const ExpTable& levels() const { return world().dataTables->getExpTable(); }
};

TEST_F(CharacterExperienceTest, ANewCharacterHasItsRowsHpAndNothingElse)
{
    const TestCharacter& c = addCharacter(CharacterKind::Player, {100, 0, 100});
    EXPECT_EQ(c.status.hp, tinycharacters::kHp);
    EXPECT_EQ(c.status.hpMax, tinycharacters::kHp);
    EXPECT_EQ(c.status.mp, 0u);
    EXPECT_EQ(c.status.mpMax, 0u);
    EXPECT_EQ(c.status.experience, 0u);
    // Kind 9 has no row in the small table, so the character is still made, but with a null row
    // and 0 HP.
    const TestCharacter& rowless = addCharacter(static_cast<CharacterKind>(9), {100, 0, 100});
    EXPECT_EQ(rowless.row, nullptr);
    EXPECT_EQ(rowless.status.hp, 0u);
}

struct ExperienceCase {
    const char* what;
    uint32_t before;
    uint32_t gain;  // added to `before`
    uint32_t after;
    bool levelUp;
};

TEST_F(CharacterExperienceTest, ExperienceSaturatesAndALevelGainedSoundsOnce)
{
    // threshold(1) is the experience at which level 2 starts, so the index is one less than the
    // level. One point short of it is still level 1, and the next point is the level-up.
    const uint32_t second = levels().threshold(1);
    const uint32_t third = levels().threshold(2);
    const ExperienceCase cases[] = {
        {"within level 1", 0, second - 1, second - 1, false},
        {"onto level 2", second - 1, 1, second, true},
        {"past two levels at once", 0, third + 1, third + 1, true},
        {"saturating at the top", kTop - 5, 100, kTop, true},
        {"at the top already", kTop, 100, kTop, false},
        {"nothing", 700, 0, 700, false},
    };
    for (const ExperienceCase& c : cases) {
        TestCharacter& character = addCharacter(CharacterKind::Player, {100, 0, 100});
        character.status.experience = c.before;
        // Sounds made before the gain are dropped, so the list read below holds those of
        // addExperience() alone.
        harness().clearSounds();
        character.addExperience(c.gain);
        EXPECT_EQ(character.status.experience, c.after) << c.what;
        // Passing two levels in one gain still gives a single sound and a single ring.
        const std::vector<SoundEffectId> expected =
            c.levelUp ? std::vector<SoundEffectId>{SoundEffectId::LevelUp} : std::vector<SoundEffectId>{};
        EXPECT_EQ(sounds(), expected) << c.what;
        EXPECT_EQ(countOf<LevelUpEffect>(ObjectCategory::Effects), c.levelUp ? 1u : 0u) << c.what;
        // The rings go before the next case, which counts its own from zero.
        world().getPool(ObjectCategory::Effects)->clear();
        delete &character;
    }
}

}  // namespace
