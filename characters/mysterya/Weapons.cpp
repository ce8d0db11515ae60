/*
 * Answers questions about the player's current weapon by finding the kWeapons row whose code
 * matches the one in the context's weapon record. Magazine count, reload cost and action ids all
 * come from that row, so a code without a row gives 0 or the none id. The HUD pass can change the
 * current code from the ring, while aiming keeps the record's aim vector and the character's
 * facing in step with each other.
 */
#include "characters/mysterya/Weapons.h"

#include "characters/CharacterStatus.h"
#include "characters/action/Action.h"
#include "characters/action/ActionContext.h"
#include "characters/action/DirectionTables.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/util/MathUtil.h"
#include "world/WorldContext.h"

#include <algorithm>

namespace {

// The meter counts two digits.
constexpr uint32_t kMeterMaxAmmo = 99;
// The aim point moves this far a frame, and is marked this high.
constexpr float kAimStep = 5.0f;
constexpr float kAimHeight = 32.0f;

// The states of a weapon, by their place after its fire state.
enum class Use : uint32_t { Fire, AerialFire, Empty, AerialEmpty, Reload, AerialReload };

const MysteryA::Weapon* currentWeapon(const ActionContext* context)
{
    // A null context ends here as a null weapon, so callers that got a weapon may use the context
    // without testing it again.
    return context ? MysteryA::weaponOf(context->weaponState->code()) : nullptr;
}

ActionId stateOf(const MysteryA::Weapon* weapon, Use use)
{
    if (!weapon) {
        return ActionId::None;
    }
    // Needs the six ids of a weapon to be consecutive in ActionId and in the order of Use: Reload
    // is 4, so the first weapon's reload state is Weapon1 + 4.
    return static_cast<ActionId>(static_cast<uint32_t>(weapon->fire) + static_cast<uint32_t>(use));
}

}  // namespace

namespace MysteryA {

const Weapon* weaponOf(uint32_t code)
{
    for (const Weapon& weapon : kWeapons) {
        if (weapon.code == code) {
            return &weapon;
        }
    }
    return nullptr;
}

void armWeapons(WeaponState& weapons)
{
    // The reset comes first because it clears the whole record, including the fields set below.
    weapons = WeaponState{};
    weapons.setCode(kStartCode);
    for (const Weapon& weapon : kWeapons) {
        weapons.setMagazine(weapon.magazineByte, static_cast<uint8_t>(weapon.capacity));
    }
    weapons.setAim(kStartAim);
}

uint32_t currentMagazine(const ActionContext* context)
{
    const Weapon* weapon = currentWeapon(context);
    return weapon ? context->weaponState->magazine(weapon->magazineByte) : 0;
}

uint32_t reloadCost(const ActionContext* context)
{
    const Weapon* weapon = currentWeapon(context);
    return weapon ? weapon->reloadCost : 0;
}

bool canReload(const ActionContext* context)
{
    if (!context) {
        return false;
    }
    const Weapon* weapon = currentWeapon(context);
    const uint32_t capacity = weapon ? weapon->capacity : 0;
    // With no weapon both sides are 0, so this also refuses a code without one, whose cost of 0
    // would otherwise pass the MP test.
    if (currentMagazine(context) == capacity) {
        return false;
    }
    return context->status->mp >= reloadCost(context);
}

ActionId fireActionOf(const ActionContext* context)
{
    // Without a weapon the count of 0 picks Empty, but stateOf then returns the none id whatever
    // the use.
    return stateOf(currentWeapon(context), currentMagazine(context) != 0 ? Use::Fire : Use::Empty);
}

ActionId aerialFireActionOf(const ActionContext* context)
{
    return stateOf(currentWeapon(context), currentMagazine(context) != 0 ? Use::AerialFire : Use::AerialEmpty);
}

ActionId reloadActionOf(const ActionContext* context)
{
    return stateOf(currentWeapon(context), Use::Reload);
}

ActionId aerialReloadActionOf(const ActionContext* context)
{
    return stateOf(currentWeapon(context), Use::AerialReload);
}

uint32_t weaponIndexOf(uint32_t code)
{
    const Weapon* weapon = weaponOf(code);
    return weapon ? weapon->meterIndex : kNoWeaponIndex;
}

void syncWeaponHud(ActionContext& context)
{
    const WorldContext* world = context.world;
    if (!world) {
        return;
    }
    // The ring comes before the meter, so a new selection shows on the meter in the same call.
    if (world->hasWeaponMenu()) {
        world->showWeaponMenu();
        // The ring's positions are the codes; one past a byte holds none.
        context.weaponState->setCode(static_cast<uint8_t>(std::min<uint32_t>(world->getWeaponMenuSelected(), 0xFF)));
    }
    if (world->hasWeaponMeter()) {
        world->setWeaponMeterWeapon(weaponIndexOf(context.weaponState->code()));
        world->setWeaponMeterAmmo(std::min(currentMagazine(&context), kMeterMaxAmmo));
    }
}

void updateAim(const Action& state, ActionContext& context)
{
    Vector3 aim = context.weaponState->aim();
    const Direction8 facing = *context.facing;
    const Direction8 pointing = directionFromAngle(yawOfVector3(aim));
    if (pointing != facing) {
        // Turning by the difference of the two direction yaws keeps the aim's distance and its
        // offset within the direction, where snapping to the facing would lose both.
        rotateVector3(aim, aim, directionYaw(pointing) - directionYaw(facing));
    }

    Vector3 step{0.0f, 0.0f, 0.0f};
    context.addInputAcceleration(step, kAimStep);
    // A diagonal step of 5 and 5 becomes about 3.54 on each axis, so its length stays 5.
    if (step.x != 0.0f && step.z != 0.0f) {
        step.x *= invSqrt2;
        step.z *= invSqrt2;
    }
    aim.x += step.x;
    aim.z += step.z;

    const Action::Bounds bounds = state.getAimBounds(context, kAimHeight);
    // The bounds are ordered least x, least z, greatest x, greatest z. The facing is derived after
    // this clamp, so it agrees with the aim that is stored.
    aim.x = std::max(bounds[0], std::min(aim.x, bounds[2]));
    aim.z = std::max(bounds[1], std::min(aim.z, bounds[3]));

    *context.facing = directionFromAngle(yawOfVector3(aim));
    context.weaponState->setAim(aim);
    if (state.isPlayer(context) && context.world) {
        context.world->showAimAt(Vector3{aim.x, context.position->y + kAimHeight, aim.z});
    }
}

}  // namespace MysteryA
