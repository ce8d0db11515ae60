// The player's six weapons on the built table and its scripts: the weapons
// armed at the start, what each fires from which magazine with which sound,
// the empty click, the repeating weapon, reloading for MP, the aimed weapon,
// the charged throw, the weapon ring, the air, and a code without a weapon.
#include "characters/action/InputBits.h"
#include "characters/bullet/GrenadeBullet.h"
#include "characters/bullet/GunBullet.h"
#include "characters/bullet/Missile.h"
#include "characters/mysterya/Weapons.h"
#include "characters/script/ShotGrenadeBullet.h"
#include "engine/graphics/Graphics.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Selects which projectile class flying() counts. Each enumerator stands for one class in the
// Bullets category, so a weapon with a new projectile needs an enumerator here and a case there.
enum class Fired { Gun, Grenade, Missile };

// One weapon as the tests expect it. Only the fire state is stored; the empty and reload states
// are reached from it through after(), by adding 2 or 4.
struct WeaponCase {
    uint8_t code;
    ActionId fire;
    // Index into weaponState.bytes where this weapon's rounds are kept. It is not the weapon code:
    // code 6 keeps its rounds in byte 5, code 5 in byte 4.
    uint32_t byte;
    uint32_t capacity;
    Fired fired;
    uint32_t shots;  // projectiles a shot makes
    SoundEffectId sound;
};

// In the order of the actions Weapon1 to Weapon6, which is not the order of the codes. The
// capacities have to agree with the by-byte arrays in the tests below: byte 1 holds 10, byte 2
// holds 30, and so on. Code 1 is the one row where a single round makes several projectiles, five
// bullets.
const WeaponCase kSix[] = {
    {6, ActionId::Weapon1, 5, 14, Fired::Gun, 1, SoundEffectId::Gun00},
    {2, ActionId::Weapon2, 2, 30, Fired::Gun, 1, SoundEffectId::Gun01},
    {7, ActionId::Weapon3, 6, 16, Fired::Gun, 1, SoundEffectId::Gun02},
    {1, ActionId::Weapon4, 1, 10, Fired::Gun, 5, SoundEffectId::Gun03},
    {3, ActionId::Weapon5, 3, 12, Fired::Grenade, 1, SoundEffectId::Shot00},
    {5, ActionId::Weapon6, 4, 6, Fired::Missile, 1, SoundEffectId::Shot01},
};

// Relies on each weapon's states being consecutive in ActionId, in the same order for all six
// weapons. Moving an enumerator would make the tests look for the wrong state: Weapon1 + 2 must be
// its empty state and Weapon1 + 4 its reload.
ActionId after(ActionId fire, uint32_t n)
{
    return static_cast<ActionId>(static_cast<uint32_t>(fire) + n);
}

// Helpers shared by the weapon tests. A test sets up a standing player, steps with buttons held,
// then reads the action, the magazine bytes, the sounds and the projectile count.
class PlayerWeaponTest : public PlayerWorld {
protected:
    uint32_t flying(Fired fired) const
    {
        switch (fired) {
        case Fired::Gun:
            return countOf<GunBullet>(ObjectCategory::Bullets);
        case Fired::Grenade:
            return countOf<GrenadeBullet>(ObjectCategory::Bullets);
        case Fired::Missile:
            return countOf<Missile>(ObjectCategory::Bullets);
        }
        // Reached only by a value outside the three enumerators.
        return 0;
    }

    // Steps with the buttons until the player is back in Neutral, keeping
    // the sounds played and the most projectiles of the kind seen at once.
    struct Shot {
        // A peak over the steps, not a total: five bullets in the air together give 5, but two
        // shots whose bullets never overlap would give 1.
        uint32_t mostFlying = 0;
        std::vector<SoundEffectId> sounds;
        uint32_t steps = 0;
    };
    // Takes no step when the player is already in Neutral, so the result is then all zeros and no
    // sounds. The limit of 300 steps turns a state that never ends into a failed expectation
    // instead of a hang.
    Shot stepToNeutral(Fired fired, uint32_t buttons = 0)
    {
        Shot shot;
        while (action() != ActionId::Neutral && shot.steps < 300) {
            if (!step(buttons)) {
                break;
            }
            ++shot.steps;
            shot.mostFlying = std::max(shot.mostFlying, flying(fired));
            // The sounds are gathered after each step, because the tests ask whether a sound was
            // played at some time during the action. Both iterators come from separate calls, so
            // stepSounds() has to hand back the same container each time.
            shot.sounds.insert(shot.sounds.end(), stepSounds().begin(), stepSounds().end());
        }
        // An EXPECT and not an ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. The caller carries on with whatever was gathered.
        EXPECT_EQ(action(), ActionId::Neutral);
        return shot;
    }

    static bool has(const std::vector<SoundEffectId>& sounds, SoundEffectId id)
    {
        return std::find(sounds.begin(), sounds.end(), id) != sounds.end();
    }
};

TEST_F(PlayerWeaponTest, InitArmsEveryWeaponAndTellsTheRingAndTheMeter)
{
    // The meter and the ring are set up before play begins, so they are there when the player's
    // first step reports to them.
    WeaponMeter& meter = useWeaponMeter();
    WeaponMenu& ring = useWeaponMenu();
    begin({.player = kGround});
    // Filled with a pattern that matches none of the expected values, so a byte that the first
    // step fails to write shows up below. Zeroed memory would hide a reserved byte that was never
    // cleared.
    player().weaponState.bytes.fill(0xA5);
    ASSERT_TRUE(step());
    EXPECT_EQ(action(), ActionId::Neutral);
    const WeaponState& w = player().weaponState;
    EXPECT_EQ(w.code(), 6u);
    // Indexed by magazine byte minus one, not by weapon code. Code 6 is armed, and its 14 rounds
    // are the fifth entry, which is also what the meter must show.
    const uint32_t magazines[] = {10, 30, 12, 6, 14, 16};
    for (uint32_t byte = 1; byte <= 6; ++byte) {
        EXPECT_EQ(w.bytes[byte], magazines[byte - 1]) << "byte " << byte;
    }
    EXPECT_EQ(w.aim().x, 32.0f);
    EXPECT_EQ(w.aim().y, 0.0f);
    EXPECT_EQ(w.aim().z, 0.0f);
    for (uint32_t byte = 19; byte < WeaponState::kSize; ++byte) {
        EXPECT_EQ(w.bytes[byte], 0u) << "reserved byte " << byte;
    }
    // The requested weapon is 0 although the player holds code 6: at the start the meter is told
    // the ammunition, not a weapon.
    EXPECT_EQ(meter.getRequestedWeapon(), 0u);
    EXPECT_EQ(meter.getAmmo(), 14u);
    EXPECT_EQ(ring.getSelected(), 6u);
}

TEST_F(PlayerWeaponTest, EachWeaponFiresItsShotFromItsMagazineAndEmptyOnlyClicks)
{
    // Each weapon is played twice from a fresh standing player, once with a full magazine and once
    // with an empty one, so nothing carries over between the two halves or to the next weapon.
    for (const WeaponCase& c : kSix) {
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<uint32_t>(c.code));
        standing().weaponState.setCode(c.code);
        player().facing = Direction8::Right;
        // Fire is held for this one step only; stepToNeutral then runs with no buttons. That keeps
        // the repeating weapon to a single shot.
        ASSERT_TRUE(step(kInputFire));
        EXPECT_EQ(action(), c.fire);
        // Copied before stepping on, because stepToNeutral gathers only the sounds of its own
        // steps and a shot may sound on this very step.
        std::vector<SoundEffectId> sounds = stepSounds();
        const Shot shot = stepToNeutral(c.fired);
        sounds.insert(sounds.end(), shot.sounds.begin(), shot.sounds.end());
        // stepToNeutral counts only after its own steps, so the current count is added to the
        // comparison in case it took none.
        EXPECT_EQ(std::max(shot.mostFlying, flying(c.fired)), c.shots);
        EXPECT_EQ(player().weaponState.bytes[c.byte], c.capacity - 1) << "one round a shot";
        // Ordered by magazine byte. Comparing the other five catches a shot that takes its round
        // from the wrong byte, which the check on c.byte alone would not explain.
        const uint32_t full[] = {10, 30, 12, 6, 14, 16};
        for (uint32_t byte = 1; byte <= 6; ++byte) {
            if (byte != c.byte) {
                EXPECT_EQ(player().weaponState.bytes[byte], full[byte - 1]) << "the other magazines stay";
            }
        }
        EXPECT_TRUE(has(sounds, c.sound));
        end();

        standing().weaponState.setCode(c.code);
        // Has to follow standing(), which supplies the full magazines. From here the same button
        // must lead to the empty state instead of the fire state.
        player().weaponState.setMagazine(c.byte, 0);
        ASSERT_TRUE(step(kInputFire));
        EXPECT_EQ(action(), after(c.fire, 2)) << "the empty state";
        sounds = stepSounds();
        const Shot dry = stepToNeutral(c.fired);
        sounds.insert(sounds.end(), dry.sounds.begin(), dry.sounds.end());
        // Counts the whole Bullets category and not just this weapon's class, so a projectile of
        // another kind fails too.
        EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u) << "nothing fired";
        EXPECT_EQ(player().weaponState.bytes[c.byte], 0u);
        EXPECT_FALSE(has(sounds, c.sound));
        EXPECT_TRUE(has(sounds, SoundEffectId::Bullet01)) << "the empty click";
        end();
    }
}

TEST_F(PlayerWeaponTest, TheRepeatingWeaponFiresEachCycleWhileHeldUntilEmptyThenClicksDry)
{
    standing().weaponState.setCode(2);
    const uint32_t cycle = seqLen(ActionId::Weapon2);
    std::vector<uint32_t> shotSteps;
    uint32_t n = 0;
    // A shot is recognised by the magazine falling between two steps, so the count from the step
    // before is kept here and updated at the end of each pass.
    uint32_t rounds = player().weaponState.magazine(2);
    // Fire stays down all the way. The loop ends when the empty state is reached, and the bound of
    // 400 steps makes a weapon that never runs dry fail at the next assertion.
    while (action() != ActionId::Weapon2Empty && n < 400) {
        ASSERT_TRUE(step(kInputFire));
        ++n;
        const uint32_t now = player().weaponState.magazine(2);
        if (now < rounds) {
            shotSteps.push_back(n);
            EXPECT_TRUE(has(stepSounds(), SoundEffectId::Gun01));
        }
        rounds = now;
        // Until then the player must stay in Weapon2 on every step: a brief return to Neutral
        // between two shots would mean the weapon was fired again rather than repeating.
        if (action() != ActionId::Weapon2Empty) {
            ASSERT_EQ(action(), ActionId::Weapon2) << "at step " << n;
        }
    }
    ASSERT_EQ(shotSteps.size(), 30u) << "the whole magazine";
    // Starts at 2, so the gap between the first and second shots is not checked. From the third
    // shot on, the distance must be exactly one animation length.
    for (size_t i = 2; i < shotSteps.size(); ++i) {
        EXPECT_EQ(shotSteps[i] - shotSteps[i - 1], cycle) << "one shot a cycle";
    }
    EXPECT_EQ(rounds, 0u);

    uint32_t clicks = 0;
    // Three animation lengths leave room for at least two clicks wherever in the animation the
    // first one falls. A single click would mean that the animation played once and then stood
    // still.
    for (uint32_t k = 0; k < 3 * seqLen(ActionId::Weapon2Empty); ++k) {
        ASSERT_TRUE(step(kInputFire));
        ASSERT_EQ(action(), ActionId::Weapon2Empty);
        clicks += has(stepSounds(), SoundEffectId::Bullet01) ? 1 : 0;
        EXPECT_FALSE(has(stepSounds(), SoundEffectId::Gun01));
    }
    EXPECT_GE(clicks, 2u) << "the dry animation repeats while fire is held";
    // Called without buttons: letting go of fire is what must bring the player out of the empty
    // state.
    stepToNeutral(Fired::Gun);
}

TEST_F(PlayerWeaponTest, AReloadFillsTheMagazineForTheMpItsRoundsCost)
{
    // Each row gives the magazine and MP before and after. The refill stops at the capacity or
    // when the MP no longer pays for a round. Code 5 from 0 rounds with 120 MP at 50 each gets 2
    // rounds and keeps 20; code 3 from 10 rounds with 60 MP gets the 2 it has room for and keeps
    // 10, so a round costs 25.
    const struct {
        const char* what;
        uint8_t code;
        uint32_t magazine;
        uint32_t mp;
        bool reloads;
        uint32_t magazineAfter;
        uint32_t mpAfter;
    } cases[] = {
        {"never at full", 6, 14, 100, false, 14, 100},
        {"the pistol for nothing", 6, 0, 0, true, 14, 0},
        {"the rifle for nothing", 7, 3, 0, true, 16, 0},
        {"the shotgun needs 12", 1, 9, 11, false, 9, 11},
        {"and takes 12 a round", 1, 9, 12, true, 10, 0},
        {"the launcher needs 50", 5, 5, 49, false, 5, 49},
        {"and takes 50 a round", 5, 5, 50, true, 6, 0},
        {"what the MP pays for", 5, 0, 120, true, 2, 20},
        {"the machine pistol's room", 2, 20, 4, true, 24, 0},
        {"the grenades", 3, 10, 60, true, 12, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponMeter& meter = useWeaponMeter();
        MyCharacter& p = standing();
        // The magazine byte and the fire state come from the game's own weapon table, so the rows
        // need only the code.
        const MysteryA::Weapon& weapon = *MysteryA::weaponOf(c.code);
        p.weaponState.setCode(c.code);
        p.weaponState.setMagazine(weapon.magazineByte, static_cast<uint8_t>(c.magazine));
        // The current and the maximum MP are set alike, so the player starts each case with
        // neither more MP than the maximum nor any to regain.
        p.status.mp = c.mp;
        p.status.mpMax = c.mp;
        ASSERT_TRUE(step(kInputReload));
        // The decision falls on the step of the button press: a refused reload leaves the player
        // in Neutral and never enters the reload state.
        EXPECT_EQ(action(), c.reloads ? after(weapon.fire, 4) : ActionId::Neutral);
        // The projectile kind doesn't matter here, as the result is dropped. For a refused reload
        // this returns at once, and the checks below then see the untouched values.
        stepToNeutral(Fired::Gun);
        EXPECT_EQ(player().weaponState.magazine(weapon.magazineByte), c.magazineAfter);
        EXPECT_EQ(player().status.mp, c.mpAfter);
        if (c.reloads) {
            EXPECT_EQ(meter.getAmmo(), c.magazineAfter) << "the meter shows the refill";
        }
        end();
    }
}

TEST_F(PlayerWeaponTest, GuardAimsTheRifleWithinTheViewAndAReleaseWithoutFireShootsNothing)
{
    // Set up before the player stands, like the meter and the ring in the other tests.
    useAim();
    MyCharacter& p = standing();
    p.weaponState.setCode(7);
    // A copy, since the player's own position is compared with it after hundreds of steps with
    // direction buttons held.
    const Vector3 at = p.position;
    // With code 7, guard alone enters the weapon's fire state. The player stays in it for as long
    // as guard is held.
    ASSERT_TRUE(step(kInputGuard));
    ASSERT_EQ(action(), ActionId::Weapon3);
    // The aim of (32, 0, 0) turned to the player's facing, up.
    EXPECT_NEAR(player().weaponState.aim().x, 0.0f, 1e-4f);
    EXPECT_NEAR(player().weaponState.aim().z, -32.0f, 1e-4f);

    // Each frame is compared with the one before, so the aim must move evenly. It goes from x 0 to
    // x 50 while z stays at -32.
    for (int n = 0; n < 10; ++n) {
        const float x = player().weaponState.aim().x;
        ASSERT_TRUE(step(kInputGuard | kInputRight));
        EXPECT_EQ(action(), ActionId::Weapon3);
        EXPECT_NEAR(player().weaponState.aim().x - x, 5.0f, 1e-4f) << "5 a frame";
        EXPECT_EQ(player().frameCounter, 1u) << "the animation waits at its start";
    }
    // At (50, -32) the aim points about 57 degrees to the right of straight up, which is nearest
    // to the diagonal at 45.
    EXPECT_EQ(probe(player()).facing, Direction8::UpRight) << "the player turns to the aim";
    // At 5 a frame, 400 steps would carry the aim 2000 units, so it comes to rest against the
    // limit. The second run then does the same downwards while x keeps its value.
    ASSERT_TRUE(steps(400, kInputGuard | kInputRight));
    ASSERT_TRUE(steps(400, kInputGuard | kInputDown));
    const Graphics* graphics = Graphics::getInstance();
    ASSERT_NE(graphics, nullptr);
    // The limits follow from the size of the view and not from fixed numbers, so the test holds
    // for other resolutions.
    const float w = static_cast<float>(graphics->getWidth());
    const float h = static_cast<float>(graphics->getHeight());
    EXPECT_EQ(player().weaponState.aim().x, w / 2 - 16) << "16 inside the view";
    EXPECT_EQ(player().weaponState.aim().z, h / 2 + 32 - 16) << "16 inside the view, shifted by the aim's height";
    EXPECT_EQ(player().position.x, at.x) << "the buttons move the aim, not the player";
    EXPECT_EQ(player().position.z, at.z);

    // Guard is released without fire having been pressed, which must drop the aim at once. The 30
    // further steps would reveal a shot that comes late.
    ASSERT_TRUE(step());
    EXPECT_EQ(action(), ActionId::Neutral);
    ASSERT_TRUE(steps(30));
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
    EXPECT_EQ(player().weaponState.magazine(6), 16u);

    // Aimed again, fire sends the shot along the aim.
    const Vector3 aim = player().weaponState.aim();
    // Guard comes first and fire a step later, so the shot starts from the aiming state. The aim
    // was copied before, as the expected direction must not depend on what happens during the
    // shot.
    ASSERT_TRUE(step(kInputGuard));
    ASSERT_TRUE(step(kInputGuard | kInputFire));
    ASSERT_LE(stepUntil([&] { return countOf<GunBullet>(ObjectCategory::Bullets) == 1; }, 10, kInputGuard), 10u);
    const GunBullet& bullet = *objectsOf<GunBullet>(ObjectCategory::Bullets)[0];
    // Only the direction on the ground is compared; the bullet's speed and its vertical motion are
    // left out.
    EXPECT_NEAR(yawOfVector3(bullet.velocity), yawOfVector3(aim), 1e-3f);
    EXPECT_EQ(player().weaponState.magazine(6), 15u);
}

TEST_F(PlayerWeaponTest, HeldFireChargesTheGrenadeTo23AndATapTo1)
{
    // The charge grows by one for each frame held and stops at 23: 10 frames give 10, and 100
    // frames still give 23.
    const struct {
        const char* what;
        uint32_t held;
        uint32_t charge;
    } cases[] = {
        {"a tap", 1, 1},
        {"held a while", 10, 10},
        {"held 100 frames", 100, 23},
    };
    // Finds the first grenade command in the script of Weapon5 and yields null if there is no
    // script or no such command. The expected speed is worked out from its values, so retuning the
    // script doesn't break the test.
    const auto* throwCommand = [&]() -> const Script::ShotGrenadeBullet* {
        const ScriptEntry* script = row().getScript(ActionId::Weapon5);
        for (const Task* t = script ? script->commands->getFirst() : nullptr; t; t = t->getNext()) {
            if (const auto* c = dynamic_cast<const Script::ShotGrenadeBullet*>(t)) {
                return c;
            }
        }
        return nullptr;
    }();
    ASSERT_NE(throwCommand, nullptr) << "Weapon5 throws a grenade";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing().weaponState.setCode(3);
        player().facing = Direction8::Right;
        uint32_t charge = 0;
        float thrownSpeed = -1.0f;
        // The player is still in Neutral before the first step, so the action alone would end the
        // loop at once; the test on the held frames gets it started. After the release it runs on
        // until the throw is over.
        for (uint32_t n = 0; n < 200 && (n < c.held || action() != ActionId::Neutral); ++n) {
            ASSERT_TRUE(step(n < c.held ? kInputFire : 0));
            if (action() == ActionId::Weapon5) {
                // The low 31 bits of the action word count the charge and the top bit is a flag.
                // The highest count seen is kept, so a later reset of the word doesn't lose it.
                charge = std::max(charge, player().actionWord & 0x7FFFFFFFu);
                // As long as the flag is clear the animation may not pass frame 14, however long
                // the button is held.
                if ((player().actionWord & 0x80000000u) == 0) {
                    EXPECT_LE(player().animFrame, 14u) << "the wind-up is held while charging";
                }
            }
            const auto grenades = objectsOf<GrenadeBullet>(ObjectCategory::Bullets);
            // The speed is taken once, on the first step that shows a grenade, before its flight
            // can change it. The negative start value marks that none has been seen.
            if (thrownSpeed < 0 && !grenades.empty()) {
                thrownSpeed = std::hypot(grenades[0]->velocity.x, grenades[0]->velocity.z);
            }
        }
        EXPECT_EQ(charge, c.charge);
        // The pitch is in degrees, and each unit of charge takes pitchPerCharge off it. The
        // measured speed covers x and z only, so it must equal the throw speed times the cosine of
        // that pitch.
        const float pitch = throwCommand->pitch - static_cast<float>(c.charge) * throwCommand->pitchPerCharge;
        EXPECT_NEAR(thrownSpeed, throwCommand->speed * std::cos(pitch * 3.14159265f / 180.0f), 1e-3f)
            << "the charge steepens the throw";
        end();
    }
}

TEST_F(PlayerWeaponTest, TheRingPicksTheWeaponWhileTheWeaponChoiceIsHeld)
{
    WeaponMeter& meter = useWeaponMeter();
    WeaponMenu& ring = useWeaponMenu();
    MyCharacter& p = standing();
    // The choice is placed in the ring directly. The player takes it over only on the next step
    // with the menu button held.
    ring.setSelected(5);
    const Vector3 at = p.position;
    // Right is held as well, which would normally walk the player along x; that is why x is
    // compared below.
    ASSERT_TRUE(step(kInputMenu | kInputRight));
    EXPECT_EQ(player().weaponState.code(), 5u);
    EXPECT_EQ(meter.getRequestedWeapon(), 5u);
    EXPECT_EQ(meter.getAmmo(), 6u);
    EXPECT_EQ(player().position.x, at.x) << "the ring holds the player still";
    // The menu button stays down, so this shows that fire works while the ring is still open.
    ASSERT_TRUE(step(kInputMenu | kInputRight | kInputFire));
    EXPECT_EQ(action(), ActionId::Weapon6) << "and fires the chosen weapon";
}

TEST_F(PlayerWeaponTest, AnAerialShotLandsInLandingOrEndsInTheJump)
{
    // The first shot starts low enough for the ground to cut it short; the second starts at the
    // very beginning of the fall, with time for its whole animation.
    const struct {
        const char* what;
        uint8_t code;
        ActionId aerial;
        ActionId end;
    } cases[] = {
        {"a shot near the ground lands at once", 6, ActionId::Weapon1Aerial, ActionId::Landing},
        {"a short one at the top ends in the fall", 2, ActionId::Weapon2Aerial, ActionId::JumpDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing().weaponState.setCode(c.code);
        // The expected end also decides when to fire: for a landing, wait until the fall is below
        // height 20; otherwise take the first step of the fall.
        if (c.end == ActionId::Landing) {
            ASSERT_LE(stepUntil([&] { return action() == ActionId::JumpDown && player().position.y < 20; }, 80,
                                kInputJump),
                      80u);
        } else {
            ASSERT_LE(stepUntilIn(ActionId::JumpDown, 40, kInputJump), 40u);
        }
        ASSERT_TRUE(step(kInputJump | kInputFire));
        ASSERT_EQ(action(), c.aerial);
        const uint32_t length = seqLen(c.aerial);
        uint32_t n = 0;
        // The step that entered the aerial state is not counted, so a full animation gives n equal
        // to its length. No buttons are held here.
        while (action() == c.aerial && n < 200) {
            ASSERT_TRUE(step());
            ++n;
        }
        EXPECT_EQ(action(), c.end);
        if (c.end == ActionId::Landing) {
            EXPECT_LT(n, length) << "before its animation ended";
            EXPECT_EQ(player().position.y, 0.0f);
        } else {
            // Ending exactly on the animation's length and still above the ground shows that the
            // animation, not a landing, ended the state.
            EXPECT_EQ(n, length);
            EXPECT_GT(player().position.y, 0.0f);
        }
        end();
    }
}

TEST_F(PlayerWeaponTest, ACodeWithoutAWeaponFiresAndReloadsNothingAndThePlayerStaysInTheGame)
{
    // None of these codes occurs in kSix: 0 and 4 lie below or among the used codes, 8 and 200
    // beyond them.
    for (const uint8_t code : {0, 4, 8, 200}) {
        SCOPED_TRACE(::testing::Message() << "code " << static_cast<uint32_t>(code));
        standing().weaponState.setCode(code);
        // Every press is followed by a step with no buttons, so the next one counts as a new
        // press.
        for (const uint32_t buttons : {kInputFire, 0u, kInputReload, 0u, kInputGuard, 0u}) {
            ASSERT_TRUE(step(buttons));
        }
        ASSERT_LE(stepUntilIn(ActionId::Neutral, 20), 20u);
        ASSERT_TRUE(step(kInputJump));
        ASSERT_LE(stepUntilIn(ActionId::JumpTurn, 40), 40u);
        // Fire is tried again in the air, because aerial shots use other states than shots from
        // the ground.
        ASSERT_TRUE(step(kInputFire));
        EXPECT_EQ(countOf<MyCharacter>(ObjectCategory::Players), 1u) << "no state to leave the game by";
        ASSERT_NE(world().getPlayer(), nullptr);
        EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
        // The lookup must answer with its no-weapon value for these codes instead of an index that
        // could be used on the table.
        EXPECT_EQ(MysteryA::weaponIndexOf(code), MysteryA::kNoWeaponIndex);
        end();
    }
}

}  // namespace
