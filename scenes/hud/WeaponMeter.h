// The weapon meter in the screen's bottom-right corner: the current
// weapon's picture, its magazine as a column of cartridges, the cartridge
// count in two digits and a blinking "EMPTY" when the magazine is empty.
// The player's weapon code drives it: setWeapon every frame the weapon
// choice is open (the meter slides in from the right in grey), setAmmo
// whenever the magazine changes. When the choice closes on a new weapon
// the meter flashes for a moment, then settles.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/object/CObject.h"
#include "engine/util/Blink.h"
#include "engine/util/LimitTimer.h"
#include "engine/util/Vector3.h"
#include "world/WorldContext.h"

#include <array>
#include <cstdint>
#include <memory>

class Object;

class WeaponMeter {
public:
    // Rows 0-5 are the six weapons; 6 shows none.
    static constexpr uint32_t kNoWeapon = 6;
    static constexpr uint32_t kQuads = 20;
    // 0 behaves as steady.
    static constexpr uint32_t kSteady = 1;
    static constexpr uint32_t kSwitching = 4;
    static constexpr uint32_t kConfirming = 5;
    // Where a new weapon slides in from, and the grey it fades in to.
    static constexpr float kSlideStart = 64.0f;
    static constexpr float kSwitchAlpha = 0.7f;
    // The confirming flash ends once its timer has passed this.
    static constexpr uint32_t kFlashEnd = 35;

    WeaponMeter();
    virtual ~WeaponMeter();
    WeaponMeter(const WeaponMeter&) = delete;
    WeaponMeter& operator=(const WeaponMeter&) = delete;

    virtual void update();
    virtual void draw();

    // Nothing is read through the target; pointing the meter anew drops the
    // weapon's pictures until the next change of weapon.
    void setTarget(Object* object);
    // The weapon choice is open on this row this frame. A row above 6 is
    // taken as 6.
    void setWeapon(uint32_t row);
    void setAmmo(uint32_t count) { ammo = count; }

    uint32_t getAmmo() const { return ammo; }
    uint32_t getRequestedWeapon() const { return requestedWeapon; }
    uint32_t getCurrentWeapon() const { return currentWeapon; }
    uint32_t getMode() const { return mode; }
    float getAlpha() const { return alpha; }
    const Vector3& getSlide() const { return slide; }
    const LimitTimer& getFrameTimer() const { return *frameTimer; }
    const QuadBuffer<VERTEX_PCTM>& getBatch() const { return *batch; }

    // Screen position of the meter's centre.
    Vector3 position{0.0f, 0.0f, 0.0f};

private:
    struct Colours {
        float background[4];
        float pieces[4];  // frame, magazine, picture, cartridges
        float digits[4];
        float empty[4];
    };
    void stepSteady();
    void stepSwitching();
    void stepConfirming();
    void addLayout(const Vector3& centre, uint32_t row, const Colours& colours);
    void settle();
    static void resetBlink(Blink& blink);

    UiQuad frameQuad{};
    UiQuad magazineQuad{};
    UiQuad pictureQuad{};
    UiQuad cartridgeQuad{};
    UiQuad emptyQuad{};
    std::array<UiQuad, 10> digitQuads{};
    std::unique_ptr<CObject> target;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> batch;
    std::unique_ptr<LimitTimer> frameTimer;
    std::unique_ptr<Blink> switchBlink;
    std::unique_ptr<Blink> steadyBlink;
    Vector3 slide{0.0f, 0.0f, 0.0f};
    float alpha = 0.0f;
    uint32_t mode = 0;
    uint32_t currentWeapon = kNoWeapon;
    uint32_t requestedWeapon = kNoWeapon;
    uint32_t ammo = 0;
};
