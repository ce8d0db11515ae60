// The base of the player and the enemies: what the action machine works on
// (kind and row, current action, facing, input and its history, the hit
// record, the current action's attack boxes and script cursor, the weapon
// record, the counters), the sprite with its mirrored shadow, and where
// every blow that reaches a character becomes damage, experience, a
// floating number, a flash, a spark and a sound.
#pragma once

#include "characters/CharacterKind.h"
#include "characters/CharacterStatus.h"
#include "characters/WeaponState.h"
#include "characters/action/HitRecord.h"
#include "characters/action/InputHistoryEntry.h"
#include "engine/object/Object.h"
#include "engine/util/Direction8.h"
#include "engine/util/Vector3.h"
#include "world/tables/ActionId.h"

#include <array>
#include <cstdint>

class Action;
class AttackCollision;
class BoxNode;
class MapData;
class WorldContext;
struct CharacterRow;

namespace Script {
class Script;
}

// A ground rectangle against blocks, relative to the position.
struct TerrainBox {
    float minX;
    float minZ;
    float maxX;
    float maxZ;
};

class Character : public Object {
public:
    // The box both the player and the enemies are made with.
    static constexpr HitBox kHitBox{-14.0f, -14.0f, 14.0f, 14.0f, 0.0f, 51.0f};
    static constexpr TerrainBox kTerrainBox{-12.0f, -12.0f, 12.0f, 12.0f};
    // The list whose texture the sprites are cut from.
    static constexpr const char* kImageList = "data/game/image/entity/object/object.list";
    // Not avoiding; avoiding (blows pass through).
    static constexpr uint32_t kStateNormal = 0;
    static constexpr uint32_t kStateAvoiding = 1;

    // The kind's row and initial action are looked up; HP and its maximum
    // are the row's initial HP (0 without a row).
    Character(CharacterKind characterKind, const Vector3& startPosition, const Vector3& startScale,
              const Vector3& startVelocity, const HitBox& hitBox, const TerrainBox& terrain,
              ObjectCategory objectCategory, float startAngle);
    // Forgets every hit dealt by or to this character. The current action's
    // attack boxes are not deleted here: their owner handle fails and they
    // end themselves.
    ~Character() override;

    // One step of the action machine with this step's input bits.
    void updateAction(uint32_t bits);
    // Rebuilds the body, shadow and terrain-box quads from the current
    // action, facing, animation step and position. A frame that cannot be
    // found keeps the previous quads.
    void buildQuads();
    // Body into the character's layer, shadow into layer 2, terrain box into
    // layer 7.
    void draw() override;
    // Applies one blow: damage raised by the attacking player's level, the
    // HP it took as that player's experience (never for a character's own
    // blast), a floating number, the flash, a spark and the hit's sound,
    // and the strongest blow of the frame kept in the hit record. A guard
    // turns a blockable blow into its sound alone; an avoiding character,
    // one out of the blow's scope, or a blow with a name missing from the
    // tables takes nothing at all.
    void onAttacked(AttackCollision& attack) override;

    // Scope 0 grounded targets, 1 airborne, 2 both; anything else none.
    bool isInHitScope(uint32_t scope) const;
    void addHp(int64_t amount) { status.addHp(amount); }
    void addMp(int64_t amount) { status.addMp(amount); }
    // Experience, saturating; a level gained plays the level-up sound and
    // shows one effect, however many levels passed.
    void addExperience(uint32_t amount);

    // The current action's id; none without one.
    ActionId currentActionId() const;

    std::array<Vector3, 4> bodyQuad{};
    std::array<float, 4> bodyColour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> bodyTexQuad{};
    // The fourth value is the hit flash's strength.
    std::array<float, 4> flashMask{1.0f, 1.0f, 1.0f, 0.0f};
    std::array<Vector3, 4> shadowQuad{};
    std::array<float, 12> shadowTexQuad{};
    std::array<Vector3, 4> boxQuad{};
    std::array<float, 4> boxColour{0.5f, 1.0f, 0.0f, 0.5f};
    TerrainBox terrainBox;
    CharacterKind kind;
    const CharacterRow* row = nullptr;
    // Null: the character is gone.
    Action* action = nullptr;
    Direction8 facing = Direction8::Down;
    uint32_t stateFlag = kStateNormal;
    uint32_t animFrame = 0;
    int32_t hitStun = 0;
    uint32_t input = 0;
    uint32_t prevInput = 0;
    std::array<InputHistoryEntry, kInputHistoryLength> history{};
    uint32_t actionWord = 0;
    WeaponState weaponState{};
    AttackCollision* firstAttackBox = nullptr;
    Script::Script* scriptCursor = nullptr;
    HitRecord hitRecord{};
    CharacterStatus status{};
    // Push-apart motion gathered by the contact pass, applied by the next
    // move, zeroed after each update.
    Vector3 extraMotion{0.0f, 0.0f, 0.0f};

protected:
    // The contact pass's steps the player and the slimes share.
    // On the ground (y at or below 0).
    static bool standsOnGround(const Object& object);
    // The push of one other standing character with a row (never this one),
    // gathered into extraMotion.
    void gatherPushFrom(const Character& other);
    // extraMotion kept level and at most maxPush long.
    void limitPush(float maxPush);
    // The blocks the box registry lists around the character's box push its
    // terrain box out of them.
    void pushOutOfBlocks(WorldContext& context, const BoxNode& node);
    // The position kept marginX and marginZ inside the edges of onMap.
    void keepInsideMap(const MapData& onMap, float marginX, float marginZ);

private:
    // The player whose blow or shot this was, or null.
    static Character* attackerOf(const AttackCollision& attack);
};
