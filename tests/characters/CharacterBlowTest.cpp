// A blow reaching a character: who it reaches, what it takes and who earns
// it, what the game shows and plays, and the strongest blow of the frame
// kept for the character's next step.
#include "characters/Character.h"
#include "characters/MyCharacter.h"
#include "characters/bullet/GrenadeExplosion.h"
#include "characters/bullet/GunBullet.h"
#include "characters/collision/AttackCollision.h"
#include "characters/effect/HitEffectNormal.h"
#include "characters/effect/LevelUpEffect.h"
#include "characters/numbers/AttackNumbers.h"
#include "characters/numbers/DamageNumbers.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where the attack box comes from. Player and Enemy own the box directly, while the other three
// reach it through a bullet or a blast, which changes how the one who earns experience is found.
enum class From { Player, PlayersBullet, PlayersBlast, Enemy, EnemysBullet };
enum class Target { Slime, MetalSlime, ThePlayer };
// Which floating number appears over the target. DamageNumber is for blows on the player,
// AttackNumber for blows on others.
enum class Shown { Nothing, AttackNumber, DamageNumber };

// The defaults describe a plain blow that strikes on the ground and in the air for 10 damage, so a
// case names only what it changes.
struct Blow {
    HitScope scope = HitScope::Both;
    AttackAttribute attribute = AttackAttribute::Normal;
    StatusEffect status = StatusEffect::Normal;
    bool unblockable = false;
    uint32_t damageA = 10;
    uint32_t damageB = 0;
    uint32_t hitStun = 12;
    SoundEffectId sound = SoundEffectId::Jab00;
};

// The cases fill this struct by position and leave off the fields at the end that keep their
// defaults, so a new field belongs at the end or every longer row shifts. When reaches is false,
// the result fields after it are not used, and the checks expect an untouched target.
struct BlowCase {
    const char* what;
    Target target;
    From from;
    Blow blow;
    // The target before the blow.
    float height = 0;
    ActionId action = ActionId::Neutral;
    uint32_t stateFlag = 0;
    uint32_t hp = 40;
    // What comes of it. Experience is the player's gain.
    bool reaches = true;
    uint32_t hpAfter = 30;
    uint32_t experience = 10;
    Shown shown = Shown::AttackNumber;
    int64_t number = 10;
    std::vector<SoundEffectId> sounds = {SoundEffectId::Jab00};
    // The damage kept in the hit record, which can differ from the HP lost: a blow of 30 on a
    // target with 20 HP takes 20 but records 30.
    uint32_t recordDamage = 10;
    bool recordUnblockable = false;
};

class CharacterBlowTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        useCharacters(tinycharacters::table());
        // targetFor looks its action up in the list of the target's own kind, so each kind that
        // can be struck needs all the states that the cases name.
        for (const CharacterKind kind : {CharacterKind::Player, CharacterKind::Slime, CharacterKind::MetalSlime}) {
            TestActionList& states = useActions(kind);
            for (const ActionId id : {ActionId::Init, ActionId::Neutral, ActionId::Guard, ActionId::GuardDeploy}) {
                states.add(id);
            }
        }
        begin();
        playerAt_ = &addPlayer({500, 0, 500});
        // This slime serves as the source of enemy blows and is not struck; the targets are made
        // near the player.
        enemy_ = &addCharacter(CharacterKind::Slime, {900, 0, 900});
    }

    // Returns the player itself, or a new slime 20 units beside it, put into the state the case
    // asks for. Characters made here live on until the caller deletes them.
    Character& targetFor(Target target, const BlowCase& c)
    {
        Character* t = playerAt_;
        if (target != Target::ThePlayer) {
            t = &addCharacter(target == Target::Slime ? CharacterKind::Slime : CharacterKind::MetalSlime,
                              {520, 0, 500});
        }
        // The height above the ground decides whether a blow with ground or air scope reaches the
        // target.
        t->position.y = c.height;
        t->action = world().actionLists->getList(t->kind)->getAction(c.action);
        t->stateFlag = c.stateFlag;
        t->status.hp = c.hp;
        return *t;
    }

    // An attack box dealing the blow from its source.
    AttackCollision& boxFrom(From from, const Blow& blow)
    {
        AttackCollision* box = nullptr;
        switch (from) {
        case From::Player:
        case From::Enemy:
            // The casts give both branches one common pointer type, as the conditional operator
            // cannot combine the two character classes by itself.
            box = place<AttackCollision>(ObjectCategory::Collisions, from == From::Player
                                                                         ? static_cast<Object*>(playerAt_)
                                                                         : static_cast<Object*>(enemy_));
            break;
        case From::PlayersBullet:
        case From::EnemysBullet: {
            Object* shooter = from == From::PlayersBullet ? static_cast<Object*>(playerAt_) : enemy_;
            auto* bullet = place<GunBullet>(ObjectCategory::Bullets, shooter, Vector3{510, 10, 500},
                                            Vector3{1, 0, 0}, false, false, 90.0f);
            // The bullet's own box is used instead of a new one, so its link to the shooter stays
            // as the bullet set it up.
            box = bullet->getBox();
            break;
        }
        case From::PlayersBlast: {
            auto* blast = place<GrenadeExplosion>(ObjectCategory::Bullets, playerAt_, Vector3{510, 0, 500},
                                                  Vector3{0, 0, 0}, Blast{});
            // A blast keeps its boxes in a list; the first one stands for the blast here.
            box = blast->boxes.get(0);
            break;
        }
        }
        box->position = {515, 5, 500};
        box->box = HitBox{-8, -8, 8, 8, -8, 8};
        box->velocity = {3, -1, 0};  // the knock-back
        box->hitScope = blow.scope;
        box->attribute = blow.attribute;
        box->status = blow.status;
        box->unblockable = blow.unblockable;
        box->damageA = blow.damageA;
        box->damageB = blow.damageB;
        box->hitStun = blow.hitStun;
        box->sound = blow.sound;
        return *box;
    }

    // The value a floating number shows, read back from its glyphs.
    static int64_t shownValue(const Numbers& n)
    {
        float width = 0;
        float height = 0;
        float slice = 0;
        // getImageInfo returns true when it fails, so this branch is the error path.
        if (getImageInfo(&width, &height, &slice, Numbers::kList, Numbers::kImage)) {
            ADD_FAILURE() << "no numbers.png";
            return -1;
        }
        int64_t value = 0;
        int64_t place = 1;
        // Glyph 0 is the ones digit and the place value grows tenfold with each glyph: 10 is
        // stored as 0 then 1 and read as 0 x 1 + 1 x 10.
        for (uint32_t k = 0; k < n.digitCount; ++k, place *= 10) {
            int digit = -1;
            for (uint32_t d = 0; d < 10; ++d) {
                std::array<float, 12> tex{};
                // The coordinates of each digit are built with the same function and compared
                // exactly; a tolerance is not needed, since equal input gives equal floats.
                makeTextureCoordinates(tex.data(), Numbers::digitFrame(d).data(), width, height, slice);
                if (tex == n.digitTexCoords[k]) {
                    digit = static_cast<int>(d);
                }
            }
            // A glyph that matches none of the ten leaves digit at -1 and must fail here, as it
            // would otherwise quietly lower the value.
            EXPECT_GE(digit, 0) << "glyph " << k << " is no digit";
            value += digit * place;
        }
        return n.hasSign ? -value : value;
    }

    MyCharacter* playerAt_ = nullptr;
    TestCharacter* enemy_ = nullptr;
};

TEST_F(CharacterBlowTest, WhoIsStruckWhatItTakesAndWhoEarnsIt)
{
    // These small builders each change one part of the default blow, so that a row in the table
    // shows what makes it different.
    const auto ground = [] {
        Blow b;
        b.scope = HitScope::Ground;
        return b;
    };
    const auto air = [] {
        Blow b;
        b.scope = HitScope::Air;
        return b;
    };
    const auto unblockable = [] {
        Blow b;
        b.unblockable = true;
        return b;
    };
    const auto silent = [] {
        Blow b;
        b.attribute = AttackAttribute::Silence;
        return b;
    };
    const auto damage = [](uint32_t a) {
        Blow b;
        b.damageA = a;
        return b;
    };
    const auto named = [](HitScope s, AttackAttribute a, StatusEffect st) {
        Blow b;
        b.scope = s;
        b.attribute = a;
        b.status = st;
        return b;
    };
    const std::vector<SoundEffectId> none;
    // Some numbers need working out. For 2^31 the level 1 factor gives 2147483648 x 1.00025 =
    // 2148020518.9, recorded without its fraction, while the number shown stops at 9999 and the
    // experience at the 40 HP there were. Read as a signed 32-bit value, the same damage would be
    // negative. A MetalSlime takes 2 from 100, and from 49 the 0.98 is raised to 1.
    const BlowCase cases[] = {
        {"a blow on the ground", Target::Slime, From::Player, Blow{}},
        {"scope G misses one in the air", Target::Slime, From::Player, ground(), 10, ActionId::Neutral, 0, 40, false},
        {"scope G on the ground", Target::Slime, From::Player, ground()},
        {"scope A misses one on the ground", Target::Slime, From::Player, air(), 0, ActionId::Neutral, 0, 40, false},
        {"scope A in the air", Target::Slime, From::Player, air(), 10},
        {"scope GA in the air", Target::Slime, From::Player, Blow{}, 10},
        {"an avoiding character takes nothing", Target::Slime, From::Player, Blow{}, 0, ActionId::Neutral, 1, 40,
         false},
        {"scope missing from the tables", Target::Slime, From::Player,
         named(HitScope::None, AttackAttribute::Normal, StatusEffect::Normal), 0, ActionId::Neutral, 0, 40, false},
        {"attribute missing from the tables", Target::Slime, From::Player,
         named(HitScope::Both, AttackAttribute::None, StatusEffect::Normal), 0, ActionId::Neutral, 0, 40, false},
        {"status missing from the tables", Target::Slime, From::Player,
         named(HitScope::Both, AttackAttribute::Normal, StatusEffect::None), 0, ActionId::Neutral, 0, 40, false},
        {"a guard turns a normal blow into its sound", Target::Slime, From::Player, Blow{}, 0, ActionId::Guard, 0, 40,
         true, 40, 0, Shown::Nothing, 0, {SoundEffectId::Guard00}, 0},
        {"so does a guard being raised", Target::Slime, From::Player, Blow{}, 0, ActionId::GuardDeploy, 0, 40, true,
         40, 0, Shown::Nothing, 0, {SoundEffectId::Guard00}, 0},
        {"an unblockable blow passes the guard", Target::Slime, From::Player, unblockable(), 0, ActionId::Guard, 0,
         40, true, 30, 10, Shown::AttackNumber, 10, {SoundEffectId::Jab00}, 10, true},
        {"silence hurts without a sign", Target::Slime, From::Player, silent(), 0, ActionId::Neutral, 0, 40, true, 30,
         10, Shown::Nothing, 0, none, 10},
        {"a silent blow on a guard makes no sound", Target::Slime, From::Player, silent(), 0, ActionId::Guard, 0, 40,
         true, 40, 0, Shown::Nothing, 0, none, 0},
        {"the last HP: the blow earns what it took", Target::Slime, From::Player, damage(30), 0, ActionId::Neutral, 0,
         20, true, 0, 20, Shown::AttackNumber, 30, {SoundEffectId::Jab00}, 30},
        {"at HP 0 nothing is taken but all is shown", Target::Slime, From::Player, Blow{}, 0, ActionId::Neutral, 0, 0,
         true, 0, 0, Shown::AttackNumber, 10, {SoundEffectId::Jab00}, 10},
        {"a damage of 2^31 hurts", Target::Slime, From::Player, damage(0x80000000u), 0, ActionId::Neutral, 0, 40,
         true, 0, 40, Shown::AttackNumber, 9999, {SoundEffectId::Jab00}, 2148020518u},  // x 1.00025 at level 1
        {"a MetalSlime takes 2% of 100", Target::MetalSlime, From::Player, damage(100), 0, ActionId::Neutral, 0, 40,
         true, 38, 2, Shown::AttackNumber, 2, {SoundEffectId::Hit00}, 2},
        {"and at least 1 of 49", Target::MetalSlime, From::Player, damage(49), 0, ActionId::Neutral, 0, 40, true, 39, 1,
         Shown::AttackNumber, 1, {SoundEffectId::Hit00}, 1},
        {"the player's bullet earns the player", Target::Slime, From::PlayersBullet, Blow{}},
        {"an enemy's bullet earns nobody", Target::Slime, From::EnemysBullet, Blow{}, 0, ActionId::Neutral, 0, 40,
         true, 30, 0},
        {"an enemy's blow on the player", Target::ThePlayer, From::Enemy, Blow{}, 0, ActionId::Neutral, 0, 40, true,
         30, 0, Shown::DamageNumber},
        {"the player's own blast hurts but earns nothing", Target::ThePlayer, From::PlayersBlast, Blow{}, 0,
         ActionId::Neutral, 0, 40, true, 30, 0, Shown::DamageNumber},
    };
    for (const BlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The player is shared by all cases, so what a blow may have changed is reset first. No
        // experience means level 1, where the factor 1.00025 leaves small damages such as 10
        // unchanged after rounding down.
        playerAt_->status = CharacterStatus{};
        playerAt_->status.hp = 40;
        playerAt_->status.hpMax = 100;
        playerAt_->hitRecord = HitRecord{};
        playerAt_->flashMask[3] = 0;
        playerAt_->dead = false;
        // Must come after the reset: when the player is the target, this writes the case's HP,
        // height and action into the player.
        Character& target = targetFor(c.target, c);
        AttackCollision& box = boxFrom(c.from, c.blow);
        const uint32_t experienceBefore = playerAt_->status.experience;
        // Cleared after the box is made, so that a sound from creating a bullet or blast cannot be
        // taken for one from the blow.
        harness().clearSounds();

        target.onAttacked(box);

        const bool shownAny = c.shown != Shown::Nothing;
        EXPECT_EQ(target.status.hp, c.reaches ? c.hpAfter : c.hp);
        // Zero HP after a blow means dead, also when the target already stood at 0 before it.
        EXPECT_EQ(target.dead, c.reaches && c.hpAfter == 0);
        // Compared as a gain of the player whoever was struck, so blows by enemies and the
        // player's own blast have to leave it at 0.
        EXPECT_EQ(playerAt_->status.experience - experienceBefore, c.reaches ? c.experience : 0);
        const std::vector<AttackNumbers*> numbers = objectsOf<AttackNumbers>(ObjectCategory::Numbers);
        // An assertion that ends the test, since the first element is read below.
        ASSERT_EQ(numbers.size(), c.reaches && shownAny ? 1u : 0u);
        if (!numbers.empty()) {
            // A DamageNumbers object is also found when asking for AttackNumbers, so the cast is
            // what tells the two apart.
            const bool damageNumber = dynamic_cast<DamageNumbers*>(numbers[0]) != nullptr;
            EXPECT_EQ(damageNumber, c.shown == Shown::DamageNumber);
            EXPECT_EQ(shownValue(*numbers[0]), c.number);
        }
        // Number, spark and flash come together: a silent or guarded blow shows none of the three.
        EXPECT_EQ(countOf<HitEffectNormal>(ObjectCategory::Effects), c.reaches && shownAny ? 1u : 0u);
        EXPECT_EQ(target.flashMask[3], c.reaches && shownAny ? 1.0f : 0.0f);
        EXPECT_EQ(sounds(), c.reaches ? c.sounds : std::vector<SoundEffectId>{});
        const HitRecord& record = target.hitRecord;
        EXPECT_EQ(record.damage, c.reaches ? c.recordDamage : 0);
        EXPECT_EQ(record.unblockable, c.reaches && c.recordUnblockable ? 1 : 0);
        // Stun and knock-back are recorded along with damage. A guarded blow reaches the target
        // but records 0 damage, so both stay 0.
        const bool knocked = c.reaches && c.recordDamage != 0;
        EXPECT_EQ(record.hitStun, knocked ? c.blow.hitStun : 0);
        EXPECT_EQ(record.knockBack.x, knocked ? 3.0f : 0.0f);

        // Clean slate for the next case.
        world().getPool(ObjectCategory::Numbers)->clear();
        world().getPool(ObjectCategory::Effects)->clear();
        // A projectile's or blast's boxes go with it.
        world().getPool(ObjectCategory::Bullets)->clear();
        // Removes the boxes that were placed without a bullet or blast. This comes after the
        // bullets, whose boxes are already gone by then.
        world().getPool(ObjectCategory::Collisions)->clear();
        // The player is needed for the next case; a target made for this case is deleted so that
        // characters do not pile up.
        if (&target != playerAt_) {
            delete &target;
        }
    }
}

TEST_F(CharacterBlowTest, WithoutAPlayerNoBlowLands)
{
    TestCharacter& slime = addCharacter(CharacterKind::Slime, {520, 0, 500});
    slime.action = world().actionLists->getList(CharacterKind::Slime)->getAction(ActionId::Neutral);
    // Taken out of the world after the target and its action are ready, so the missing player is
    // the one thing that keeps this blow from landing.
    world().setPlayer(nullptr);
    AttackCollision& box = boxFrom(From::Enemy, Blow{});
    slime.onAttacked(box);
    EXPECT_EQ(slime.status.hp, tinycharacters::kSlimeHp);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(countOf(ObjectCategory::Numbers), 0u);
}

TEST_F(CharacterBlowTest, TheAttackersLevelRaisesTheDamage)
{
    const ExpTable& levels = world().dataTables->getExpTable();
    // The threshold of level 40 is where level 41 begins. The assertion below confirms this, as
    // the expected damage depends on the level.
    playerAt_->status.experience = levels.threshold(40);  // level 41
    const uint32_t level = levels.levelOf(playerAt_->status.experience);
    ASSERT_EQ(level, 41u);
    TestCharacter& slime = addCharacter(CharacterKind::Slime, {520, 0, 500});
    // More HP than the damage, so the loss shows the full amount and is not cut off at 0.
    slime.status.hp = 1000;
    Blow blow;
    blow.damageA = 300;
    blow.damageB = 100;
    slime.onAttacked(boxFrom(From::Player, blow));
    // (300 + 100) x (1 + 41 x 0.00025) = 404.1
    EXPECT_EQ(slime.status.hp, 1000u - 404u);
    // The fraction is dropped. Calling the formula directly as well shows whether a failure lies
    // in the formula or in how the blow uses it.
    EXPECT_EQ(calcDamage(300, 100, level), 404u);
}

TEST_F(CharacterBlowTest, TwoBlowsInAFrameKeepTheStrongerAndEitherFlag)
{
    TestCharacter& slime = addCharacter(CharacterKind::Slime, {520, 0, 500});
    slime.action = world().actionLists->getList(CharacterKind::Slime)->getAction(ActionId::Neutral);
    slime.status.hp = 100;
    // The strong blow can be guarded and the weak one cannot, so the flag and the damage must come
    // from different blows.
    Blow strong;
    strong.damageA = 15;
    strong.hitStun = 20;
    Blow weak;
    weak.damageA = 5;
    weak.hitStun = 3;
    weak.unblockable = true;
    AttackCollision& first = boxFrom(From::Player, strong);
    // boxFrom gives both boxes the same knock-back; different values are set here to see which one
    // is kept.
    first.velocity = {7, 0, 0};
    AttackCollision& second = boxFrom(From::Player, weak);
    second.velocity = {-1, 0, 0};
    slime.onAttacked(first);
    slime.onAttacked(second);
    // HP loses both blows, 100 - 15 - 5, although the record keeps the damage of just the stronger
    // one.
    EXPECT_EQ(slime.status.hp, 80u);
    EXPECT_EQ(slime.hitRecord.damage, 15u);
    // Stun and knock-back follow the blow with the most damage as a set; they are not added up.
    EXPECT_EQ(slime.hitRecord.hitStun, 20u);
    EXPECT_EQ(slime.hitRecord.knockBack.x, 7.0f);
    // Comes from the weaker blow: one unblockable blow in the frame is enough to set the flag.
    EXPECT_EQ(slime.hitRecord.unblockable, 1);
    EXPECT_EQ(countOf<AttackNumbers>(ObjectCategory::Numbers), 2u);

    // The character's next step reads the record, then it is cleared.
    slime.update();
    EXPECT_EQ(slime.hitRecord.damage, 0u);
    EXPECT_EQ(slime.hitRecord.unblockable, 0);
}

TEST_F(CharacterBlowTest, AKillingBlowThatPassesTwoLevelsAnnouncesOnce)
{
    const ExpTable& levels = world().dataTables->getExpTable();
    TestCharacter& slime = addCharacter(CharacterKind::Slime, {520, 0, 500});
    // A kill earns the HP it takes, so this slime is worth 10 more than the start of level 3. From
    // no experience, the player passes levels 1 and 2 in one step.
    slime.status.hp = levels.threshold(2) + 10;
    Blow blow;
    blow.damageA = slime.status.hp;
    slime.onAttacked(boxFrom(From::Player, blow));
    EXPECT_EQ(levels.levelOf(playerAt_->status.experience), 3u);
    // The level-up sound is played once and comes before the sound of the blow, so experience is
    // handled first.
    EXPECT_EQ(sounds(), (std::vector<SoundEffectId>{SoundEffectId::LevelUp, SoundEffectId::Jab00}));
    const std::vector<LevelUpEffect*> rings = objectsOf<LevelUpEffect>(ObjectCategory::Effects);
    ASSERT_EQ(rings.size(), 1u);
    // The owner is what ties the ring to a character, and both the player and the slime are at
    // hand in this blow.
    EXPECT_EQ(rings[0]->owner.get(), playerAt_) << "on the player, not the slime";
    EXPECT_TRUE(slime.dead);
}

TEST_F(CharacterBlowTest, FullPoolsSkipTheNumberAndTheSparkButNotTheBlow)
{
    TestCharacter& slime = addCharacter(CharacterKind::Slime, {520, 0, 500});
    slime.status.hp = 100;
    for (const ObjectCategory category : {ObjectCategory::Numbers, ObjectCategory::Effects}) {
        TaskList& pool = *world().getPool(category);
        // The spark class fills both pools, also the one for numbers, so the count of
        // AttackNumbers at the end is not raised by the filling.
        while (pool.getFreeCount() > 0) {
            // Ends the test if nothing could be created; the free count would then not fall and
            // the loop would go on forever.
            ASSERT_NE(TaskList::createBack<HitEffectNormal>(&pool, Vector3{0, 0, 0}), nullptr);
        }
    }
    slime.onAttacked(boxFrom(From::Player, Blow{}));
    // Damage, experience and sound must not depend on whether the number and the spark found a
    // place.
    EXPECT_EQ(slime.status.hp, 90u);
    EXPECT_EQ(playerAt_->status.experience, 10u);
    EXPECT_EQ(sounds(), std::vector<SoundEffectId>{SoundEffectId::Jab00});
    EXPECT_EQ(countOf<AttackNumbers>(ObjectCategory::Numbers), 0u);
}

}  // namespace
