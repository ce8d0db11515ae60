// The weapon ring: while the player holds the weapon-choice button, a ring
// of weapon icons 32 pixels above the player, one per direction that holds
// a weapon; a direction chooses it. Drawn in world space. The player's
// weapon code asks for it every frame it is wanted (show) and reads the
// choice back (getSelected).
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/object/CObject.h"
#include "engine/util/Vector3.h"
#include "world/WorldContext.h"

#include <array>
#include <cstdint>
#include <memory>

class Object;

class WeaponMenu {
public:
    static constexpr uint32_t kQuads = 50;
    static constexpr uint32_t kNoSelection = 8;
    // A diagonal choice holds this many updates, so the two buttons can be
    // let go one after the other.
    static constexpr int32_t kDiagonalCooldown = 15;
    // Ring rows by direction: which hold a weapon, and where they sit.
    static constexpr bool kHoldsWeapon[8] = {false, true, true, true, false, true, true, true};
    static constexpr float kOffsets[8][2] = {{0, -32}, {32, -32}, {32, 0},  {32, 32},
                                             {0, 32},  {-32, 32}, {-32, 0}, {-32, -32}};
    static constexpr float kBackground[4] = {0.282f, 0.733f, 0.901f, 0.6f};
    static constexpr float kSelectedBackground[4] = {0.282f, 0.733f, 0.901f, 1.0f};
    static constexpr float kIcon[4] = {1.0f, 1.0f, 1.0f, 0.6f};
    static constexpr float kSelectedIcon[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    WeaponMenu();
    virtual ~WeaponMenu();
    WeaponMenu(const WeaponMenu&) = delete;
    WeaponMenu& operator=(const WeaponMenu&) = delete;

    // Once a play step: the ring when asked for this frame, the choice by
    // the character's held direction.
    virtual void update();
    virtual void draw();

    // The ring's icons are cut only for the player's kind.
    void setTarget(Object* object);
    // Shows the ring at the next update.
    void show() { shown = true; }
    uint32_t getSelected() const { return selected; }
    void setSelected(uint32_t index) { selected = index; }

    const QuadBuffer<VERTEX_PCTM>& getBatch() const { return *batch; }
    int32_t getCooldown() const { return cooldown; }
    const Vector3& getCentre() const { return centre; }

private:
    std::array<UiQuad, 8> icons{};
    std::unique_ptr<CObject> target;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> batch;
    Vector3 centre{0.0f, 0.0f, 0.0f};
    bool shown = false;
    uint32_t selected = kNoSelection;
    int32_t cooldown = 0;
};
