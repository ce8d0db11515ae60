/*
 * Turns the player's keys into quick-slot changes, item use and scene changes; the world itself is
 * stepped elsewhere. The chosen slot and whether its cursor is armed live in the world, so they
 * outlast this scene, which is made anew after a pause. The order within a step matters: slots are
 * chosen first, then the cursor may be put away, and only then is an item used.
 */
#include "scenes/play/common/game/GameScene.h"

#include "characters/CharacterBag.h"
#include "engine/sound/SoundEffectId.h"
#include "host/input/KeyCode.h"
#include "scenes/QDGame.h"
#include "scenes/play/common/GameOverScene.h"
#include "scenes/play/common/PauseScene.h"
#include "scenes/play/common/game/InventoryScene.h"
#include "world/WorldContext.h"

namespace SceneCommon::Game {

namespace {

// Logical buttons.
constexpr uint32_t kFire = 0;
constexpr uint32_t kWeaponRing = 1;
constexpr uint32_t kReload = 2;
constexpr uint32_t kInventory = 5;
constexpr uint32_t kSlotRight = 6;
constexpr uint32_t kSlotLeft = 7;
constexpr uint32_t kPause = 8;

// The index of the last slot, used for wrapping around and as the slot of the 0 key.
constexpr uint32_t kLastSlot = CharacterBag::kQuickSlotCount - 1;

} // namespace

GameScene::GameScene()
    : world_(WorldContext::instance),
      leftTimer_(kSlotLeft, kFirstDelay, kInterval),
      rightTimer_(kSlotRight, kFirstDelay, kInterval),
      useTimer_(kReload, {11, 5, 1})
{
}

// Arms the cursor on a slot. The use timer restarts only when the slot really changes, so a new
// item does not inherit the old one's repeat; choosing the same slot again leaves it running.
// Needs a world, which onUpdate() has tested before calling.
void GameScene::select(uint32_t slot)
{
    if (slot != world_->quickSlot) {
        useTimer_.reset();
    }
    world_->quickSlot = slot;
    world_->quickSlotArmed = true;
}

SceneBase* GameScene::onUpdate(SceneCommon::GameScene*)
{
    const uint32_t frame = advanceFrame();
    // The timers tick before the early returns, so they keep up with the frames even while input
    // is ignored.
    leftTimer_.tick();
    rightTimer_.tick();
    useTimer_.tick();
    if (world_ == nullptr || game == nullptr) {
        return this;
    }
    // Before the first frames' guard, so an early retirement still counts.
    if (world_->playerRetired) {
        // Handed up: the game-over screen takes the world scene's place.
        return makeScene<SceneCommon::GameOverScene>();
    }
    if (frame < kInputDelay) {
        return this;
    }

    // 1 to 9, then 0: of several at once the last wins.
    for (uint32_t slot = 0; slot <= kLastSlot; ++slot) {
        // Slot 0 is the key Digit1, slot 1 the next code, and the last slot is Digit0, which does
        // not follow on from the 9.
        const uint8_t key = slot < kLastSlot ? static_cast<uint8_t>(host::key::Digit1 + slot) : host::key::Digit0;
        if (game->isKeyPressed(key)) {
            select(slot);
        }
    }
    if (leftTimer_.check()) {
        // With the cursor put away, the first press only brings it back on the same slot; later
        // presses move it. Zero is tested before subtracting, because the index is unsigned and
        // has to wrap to the last slot.
        if (world_->quickSlotArmed) {
            world_->quickSlot = world_->quickSlot == 0 ? kLastSlot : world_->quickSlot - 1;
        }
        world_->quickSlotArmed = true;
        useTimer_.reset();
    }
    // Runs after the left step and sees its result: from slot 3, unarmed, both in one step first
    // arm the cursor and then move it to slot 4.
    if (rightTimer_.check()) {
        if (world_->quickSlotArmed) {
            world_->quickSlot = world_->quickSlot >= kLastSlot ? 0 : world_->quickSlot + 1;
        }
        world_->quickSlotArmed = true;
        useTimer_.reset();
    }
    // Z (or its pad button) and X put the cursor away.
    if (game->isButtonPressed(kFire) || game->isButtonPressed(kWeaponRing)) {
        // Comes after the slot keys, so a button pressed in the same step as a digit leaves the
        // new slot chosen but not armed, and no item is used.
        world_->quickSlotArmed = false;
    }
    if (world_->quickSlotArmed && useTimer_.check()) {
        // Quick slots are a run of entries inside the bag, so the slot number is shifted to the
        // first of them and checked against the bag's size.
        const uint32_t entry = CharacterBag::kFirstQuickSlot + world_->quickSlot;
        if (world_->bag && entry < CharacterBag::kEntryCount) {
            world_->bag->entries[entry].useOne();
        }
    }
    // Tested before the inventory button, so pressing both in one step gives the pause screen.
    if (game->isButtonPressed(kPause)) {
        world_->playSound(SoundEffectId::Pause00);
        // Handed up: the pause screen takes the world scene's place.
        return makeScene<SceneCommon::PauseScene>();
    }
    if (game->isButtonPressed(kInventory)) {
        world_->playSound(SoundEffectId::Ok00);
        return makeScene<InventoryScene>();
    }
    return this;
}

} // namespace SceneCommon::Game
