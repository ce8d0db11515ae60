/*
 * Passes one update or draw call on to each HUD object the world context points to, in a fixed
 * order. It keeps no state of its own, and the order of the draw calls decides what lies on top.
 */
#include "scenes/hud/HudPasses.h"

#include "scenes/hud/Aim.h"
#include "scenes/hud/DebugMeter.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/FPSMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/MpMeter.h"
#include "scenes/hud/QuickSlotViewer.h"
#include "scenes/hud/WeaponMenu.h"
#include "scenes/hud/WeaponMeter.h"
#include "world/WorldContext.h"

namespace {

// A template because the HUD classes share no common base; a null pointer is skipped.
template <class T>
void updateOne(T* hud)
{
    if (hud != nullptr) {
        hud->update();
    }
}

template <class T>
void drawOne(T* hud)
{
    if (hud != nullptr) {
        hud->draw();
    }
}

} // namespace

void HudPasses::update(WorldContext& world)
{
    WorldContext::Meters& m = world.meters;
    updateOne(m.hp);
    updateOne(m.mp);
    updateOne(m.exp);
    updateOne(m.weapon);
    updateOne(m.fps);
    updateOne(m.debug);
    updateOne(m.weaponMenu);
    updateOne(m.aim);
    updateOne(m.quickSlots);
}

void HudPasses::drawInWorld(WorldContext& world)
{
    drawOne(world.meters.weaponMenu);
    drawOne(world.meters.aim);
}

void HudPasses::drawOnScreen(WorldContext& world)
{
    WorldContext::Meters& m = world.meters;
    drawOne(m.hp);
    drawOne(m.mp);
    drawOne(m.exp);
    drawOne(m.weapon);
    drawOne(m.fps);
    // Last, because it sets its own pipeline state, which a gauge drawn after it would inherit.
    drawOne(m.quickSlots);
}
