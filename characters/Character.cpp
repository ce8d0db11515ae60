/*
 * Steps a character's action from its input, turns blows into damage and feedback, and builds the
 * quads it is drawn with. Blows that land through onAttacked gather in the hit record, which
 * updateAction empties only after the action has stepped, so each step can still find what arrived
 * since the one before. buildQuads does all the geometry and draw just hands the finished quads to
 * the layers, so a change of position or frame shows only after another build. For contact, the
 * pushes of several neighbours are summed in extraMotion before limitPush caps the sum.
 */
#include "characters/Character.h"

#include "characters/MyCharacter.h"
#include "characters/action/Action.h"
#include "characters/action/ActionContext.h"
#include "characters/action/ActionListSet.h"
#include "characters/action/DirectionTables.h"
#include "characters/action/InputBits.h"
#include "characters/bullet/Bullet.h"
#include "characters/collision/AttackCollision.h"
#include "characters/collision/CollisionHistory.h"
#include "characters/effect/HitEffectNormal.h"
#include "characters/effect/LevelUpEffect.h"
#include "characters/numbers/AttackNumbers.h"
#include "characters/numbers/DamageNumbers.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ObjectNode.h"
#include "engine/object/DrawLayer.h"
#include "engine/sound/SoundEffectId.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"
#include "world/map/MapData.h"
#include "world/tables/CharacterRow.h"
#include "world/tables/DataTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float kShadowColour[4] = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr float kShadowMask[4] = {0.0f, 0.0f, 0.1f, 1.0f};
// The shadow shrinks to half its size at this height and above.
constexpr float kShadowFadeHeight = 256.0f;
// A MetalSlime takes this share of every blow, at least 1.
constexpr float kMetalShare = 0.02f;

// An object of class T made at the tail of a pool, if it has room.
template <class T, class... Args>
void makeIn(void* slot, Args&&... args)
{
    // A null slot skips the construction, so a full pool costs only the effect or the number while
    // the blow or the level still counts.
    if (slot) {
        new (slot) T(std::forward<Args>(args)...);
    }
}

}  // namespace

Character::Character(CharacterKind characterKind, const Vector3& startPosition, const Vector3& startScale,
                     const Vector3& startVelocity, const HitBox& hitBox, const TerrainBox& terrain,
                     ObjectCategory objectCategory, float startAngle)
    : Object(startPosition, startScale, startVelocity, hitBox, DrawLayerId::Objects, objectCategory, startAngle),
      terrainBox(terrain),
      kind(characterKind)
{
    const WorldContext* context = WorldContext::instance;
    if (context && context->dataTables) {
        row = context->dataTables->getCharacterRow(static_cast<uint32_t>(kind));
    }
    if (row) {
        status.hp = row->initialHp;
        status.hpMax = row->initialHp;
    }
    // Without action lists the action stays null, and updateAction keeps it null, since only an
    // existing action can name the next one.
    if (context && context->actionLists) {
        action = context->actionLists->getInitialAction(kind);
    }
}

Character::~Character()
{
    // A later object could be given this address, so hits stored under it must not outlive the
    // character.
    CollisionHistory::purgeObject(this);
    firstAttackBox = nullptr;
    scriptCursor = nullptr;
    action = nullptr;
    row = nullptr;
}

ActionId Character::currentActionId() const
{
    // The None fallback lets onAttacked and buildQuads ask for the id without testing the action
    // first.
    return action ? action->id : ActionId::None;
}

void Character::updateAction(uint32_t bits)
{
    // Opposite buttons cancel; a held pair of neighbours is one diagonal.
    bits = (bits & ~kInputDirectionBits) | directionButtonBits(directionFromInputBits(bits));

    const uint32_t before = input;
    prevInput = input;
    input = bits;

    // An entry is made when the direction changes to another one or an action button goes down.
    // Going from right to right and down counts; holding a button, or letting go of all
    // directions, does not.
    const uint32_t directions = bits & kInputDirectionBits;
    const bool newDirection = directions != 0 && directions != (before & kInputDirectionBits);
    const bool newAction = (bits & kInputActionBits & ~before) != 0;
    if (newDirection || newAction) {
        // Copied from the back because the ranges overlap: each entry moves one place on, the
        // oldest drops out and index 0 is free for the newest.
        std::copy_backward(history.begin(), history.end() - 1, history.end());
        const WorldContext* context = WorldContext::instance;
        history[0] = InputHistoryEntry{bits, context ? context->frameCount : 0};
    }

    ActionContext context(*this);
    Action* next = action ? action->update(context) : nullptr;
    // Also after a switch: the new action ran its first step at 0.
    ++frameCounter;
    // Until here the member still names the old action, even while its successor runs a first
    // step. A null result is stored as it is, and later calls then skip the action.
    action = next;
    // Emptied only now, because clearing it before the update would lose the blows received since
    // the last step.
    hitRecord = HitRecord{};
}

bool Character::isInHitScope(uint32_t scope) const
{
    // A height of exactly 0 counts as grounded, the same boundary standsOnGround uses, so scopes 0
    // and 1 never both accept a target.
    switch (scope) {
    case 0:
        return position.y <= 0.0f;
    case 1:
        return position.y > 0.0f;
    case 2:
        return true;
    default:
        return false;
    }
}

void Character::addExperience(uint32_t amount)
{
    const WorldContext* context = WorldContext::instance;
    if (!context || !context->dataTables) {
        return;
    }
    const ExpTable& levels = context->dataTables->getExpTable();
    const uint32_t before = levels.levelOf(status.experience);
    // Added in 64 bits so the cap can see the overflow: 4294967290 plus 10 is held at 4294967295,
    // where a 32-bit sum would wrap to 4.
    const uint64_t sum = static_cast<uint64_t>(status.experience) + amount;
    status.experience = static_cast<uint32_t>(std::min<uint64_t>(sum, std::numeric_limits<uint32_t>::max()));
    const uint32_t after = levels.levelOf(status.experience);
    if (before < after) {
        context->playSound(SoundEffectId::LevelUp);
        makeIn<LevelUpEffect>(Effect::allocate(sizeof(LevelUpEffect)), this, position, scale, angle);
    }
}

Character* Character::attackerOf(const AttackCollision& attack)
{
    // A bullet stands for whoever owns it. Any other owner outside the players' category gives
    // null, so its blow counts as level 1 and earns nobody experience.
    Object* owner = attack.getOwner();
    if (owner && owner->category == ObjectCategory::Bullets) {
        const auto* bullet = dynamic_cast<const Bullet*>(owner);
        owner = bullet ? bullet->getOwner() : nullptr;
    } else if (owner && owner->category != ObjectCategory::Players) {
        owner = nullptr;
    }
    // The cast also sorts out bullets whose owner is not a MyCharacter, and it passes null
    // through.
    return dynamic_cast<MyCharacter*>(owner);
}

void Character::onAttacked(AttackCollision& attack)
{
    const WorldContext* context = WorldContext::instance;
    // All refusals come before the first change, so a refused blow leaves HP, hit record and
    // effects untouched. Without a player in the context no blow counts, whoever is hit.
    if (attack.hitScope == HitScope::None || attack.attribute == AttackAttribute::None ||
        attack.status == StatusEffect::None || stateFlag == kStateAvoiding ||
        !isInHitScope(static_cast<uint32_t>(attack.hitScope)) || !context || !context->getPlayer()) {
        return;
    }
    const ActionId id = currentActionId();
    const bool guarded = (id == ActionId::GuardDeploy || id == ActionId::Guard) && !attack.unblockable;

    uint32_t damage = 0;
    if (!guarded) {
        Character* attacker = attackerOf(attack);
        const uint32_t level =
            attacker && context->dataTables ? context->dataTables->getExpTable().levelOf(attacker->status.experience) : 1;
        damage = calcDamage(attack.damageA, attack.damageB, level);
        if (kind == CharacterKind::MetalSlime) {
            // The fraction is cut off before the minimum applies: 120 becomes 2, while 30 would
            // become 0 and is raised to 1.
            damage = std::max(1u, static_cast<uint32_t>(static_cast<float>(damage) * kMetalShare));
        }
        // A target already at 0 HP yields no more experience, though the blow still shows its
        // number and can enter the hit record.
        if (status.hp != 0) {
            const uint32_t before = status.hp;
            status.addHp(-static_cast<int64_t>(damage));
            // Nobody earns experience from their own blast.
            if (attacker && attacker != this) {
                // The last blow pays only the HP that was left: 50 damage on 80 HP earns 50, but
                // on 30 HP it earns 30.
                attacker->addExperience(status.hp > 0 ? damage : before);
            }
        }
    }
    // Tested for guarded blows too, so a character standing at 0 HP is marked dead by whichever
    // accepted blow comes next.
    if (status.hp == 0) {
        dead = true;
    }

    // Silence drops the number, flash, spark and sound only; the damage above and the hit record
    // below still apply.
    if (attack.attribute != AttackAttribute::Silence) {
        if (guarded) {
            context->playSound(SoundEffectId::Guard00);
        } else {
            if (context->isPlayer(this)) {
                makeIn<DamageNumbers>(Numbers::allocate(sizeof(DamageNumbers)), this, int64_t{damage});
            } else {
                makeIn<AttackNumbers>(Numbers::allocate(sizeof(AttackNumbers)), this, int64_t{damage}, 0u);
            }
            flashMask[3] = 1.0f;
            makeIn<HitEffectNormal>(Effect::allocate(sizeof(HitEffectNormal)), getOverlapCentre(attack));
            context->playSound(kind == CharacterKind::MetalSlime ? SoundEffectId::Hit00 : attack.sound);
        }
    }
    if (guarded) {
        return;
    }
    if (attack.unblockable) {
        // Set apart from the damage comparison, so a weak unblockable blow marks the record even
        // when a stronger one supplies the rest. The mark stays until updateAction clears it.
        hitRecord.unblockable = 1;
    }
    // A guarded blow (no damage) never fills the record.
    if (damage > hitRecord.damage) {
        // Damage, knock-back and stun are replaced together and so belong to one blow. On a tie
        // the earlier blow stays: after 8, 12 and 12 the record holds the second.
        hitRecord.damage = damage;
        hitRecord.knockBack = attack.velocity;
        hitRecord.hitStun = attack.hitStun;
    }
}

void Character::buildQuads()
{
    float width = 0.0f;
    float height = 0.0f;
    // A true result here, as from getFrame below, means failure. Both are tested before any quad
    // is written, so the quads never mix two frames.
    if (!row || getImageInfo(&width, &height, nullptr, kImageList, nullptr)) {
        return;
    }
    const float* rect = nullptr;
    const float* offset = nullptr;
    float slice = 0.0f;
    if (row->getFrame(static_cast<uint32_t>(currentActionId()), static_cast<uint32_t>(facing), animFrame, &rect,
                      &offset, &slice)) {
        return;
    }
    // The absolute values keep the size positive whichever corner of the rectangle comes first.
    const float s = row->spriteScale;
    const float w = std::fabs(rect[2] - rect[0]) * s;
    const float h = std::fabs(rect[3] - rect[1]) * s;
    const float ox = offset[0] * s;
    const float oy = offset[1] * s;

    // The offset is the point of the frame that lands on the position: with a width of 40 and an
    // offset of 20, x runs from -20 to 20.
    bodyQuad = {Vector3{-ox, -oy, 0.0f}, Vector3{w - ox, -oy, 0.0f}, Vector3{-ox, h - oy, 0.0f},
                Vector3{w - ox, h - oy, 0.0f}};
    transformQuadWithHeight(bodyQuad.data(), scale, angle, position);
    makeTextureCoordinates(bodyTexQuad.data(), rect, width, height, slice);

    // The same frame mirrored and flattened onto the ground, smaller the
    // higher the character is.
    const float k = 0.5f + (kShadowFadeHeight - std::min(position.y, kShadowFadeHeight)) / 512.0f;
    const float shadowLift = row->shadowOffset * s;
    shadowQuad = {Vector3{-ox, -shadowLift, 0.0f}, Vector3{w - ox, -shadowLift, 0.0f},
                  Vector3{-ox, h - shadowLift, 0.0f}, Vector3{w - ox, h - shadowLift, 0.0f}};
    // Height 0 keeps the shadow on the ground while the body rises. k is 1 at height 0, 0.75 at
    // 128 and 0.5 from 256 up; halving it for the second axis flattens the shape. It stands in for
    // the character's own scale, which does not reach the shadow.
    transformQuadWithHeight(shadowQuad.data(), Vector3{k, k / 2.0f, 1.0f}, angle,
                            Vector3{position.x, 0.0f, position.z});
    // Swapping the second and fourth values turns the picture upside down without touching the
    // quad's corners.
    const float mirrored[4] = {rect[0], rect[3], rect[2], rect[1]};
    makeTextureCoordinates(shadowTexQuad.data(), mirrored, width, height, slice);

    const float right = terrainBox.minX + std::fabs(terrainBox.maxX - terrainBox.minX);
    const float bottom = terrainBox.minZ + std::fabs(terrainBox.maxZ - terrainBox.minZ);
    boxQuad = {Vector3{terrainBox.minX, terrainBox.minZ, 0.0f}, Vector3{right, terrainBox.minZ, 0.0f},
               Vector3{terrainBox.minX, bottom, 0.0f}, Vector3{right, bottom, 0.0f}};
    // The angle is 0 because the blocks are given the same box unrotated.
    transformQuadWithHeight(boxQuad.data(), scale, 0.0f, position);
}

void Character::draw()
{
    if (!world) {
        return;
    }
    // Each layer is looked up on its own, so a missing one drops only its own quad.
    if (const DrawLayer* layer = world->getDrawLayer(drawLayer)) {
        float tint[4];
        getTint(tint, bodyColour.data());
        addQuadPCTMMasked(layer->getVertices(), bodyQuad.data(), tint, bodyTexQuad.data(), flashMask.data());
    }
    // The shadow takes fixed colours, so neither the tint nor the hit flash shows on it.
    if (const DrawLayer* layer = world->getDrawLayer(DrawLayerId::Shadows)) {
        addQuadPCTMMasked(layer->getVertices(), shadowQuad.data(), kShadowColour, shadowTexQuad.data(),
                          kShadowMask);
    }
    if (const DrawLayer* layer = world->getDrawLayer(DrawLayerId::HitBoxes)) {
        addQuadPCTM(layer->getVertices(), boxQuad.data(), boxColour.data());
    }
}

bool Character::standsOnGround(const Object& object)
{
    return object.position.y <= 0.0f;
}

void Character::gatherPushFrom(const Character& other)
{
    // Only the other character's height and row are tested. This one's row is read just below and
    // must be set before the call.
    if (&other == this || !other.row || !standsOnGround(other)) {
        return;
    }
    const float reach = row->pushRadius + other.row->pushRadius;
    Vector3 d{};
    subtractVector3(d, position, other.position);
    Vector3 lengthSquared{};
    lengthSquaredVector3(lengthSquared, d);
    // Squares are compared to spare a root: radii of 10 and 12 reach up to 484. The difference in
    // height counts towards the distance, and touching exactly still pushes.
    if (lengthSquared.x > reach * reach) {
        return;
    }
    // Two on one spot push each other by the zero vector: not at all.
    normalizeVector3(d, d);
    // The strength comes from the other's row alone, not from how deeply the two overlap.
    scaleVector3(d, d, other.row->pushFactor);
    addVector3(extraMotion, extraMotion, d);
}

void Character::limitPush(float maxPush)
{
    // Levelled before measuring, so a vertical part cannot use up the limit. With a limit of 5,
    // (6, 0, 8) has length 10 and becomes (3, 0, 4), while a shorter push keeps its length.
    extraMotion.y = 0.0f;
    Vector3 lengthSquared{};
    lengthSquaredVector3(lengthSquared, extraMotion);
    if (lengthSquared.x > maxPush * maxPush) {
        normalizeVector3(extraMotion, extraMotion);
        scaleVector3(extraMotion, extraMotion, maxPush);
    }
}

void Character::pushOutOfBlocks(WorldContext& context, const BoxNode& node)
{
    // The blocks are listed in the context's shared list, so queryNodes and chunkBoxes must both
    // exist before the call.
    TaskList& near = *context.queryNodes;
    context.chunkBoxes->collect(&near, node.chunk, ObjectCategory::Blocks, node.slot);
    // These values are relative to the position, so they stay right for the next block after one
    // has moved the character.
    const std::array<float, 4> terrain{terrainBox.minX, terrainBox.minZ, terrainBox.maxX, terrainBox.maxZ};
    TaskList::Iterator blocks = near.iterate();
    while (Task* listed = blocks.next()) {
        // The static cast relies on every listed task being an ObjectNode; nodes whose object is
        // not a block are passed over.
        if (auto* block = dynamic_cast<Block::Block*>(static_cast<ObjectNode*>(listed)->object)) {
            block->pushBox(*this, terrain);
        }
    }
}

void Character::keepInsideMap(const MapData& onMap, float marginX, float marginZ)
{
    // The map must be at least twice the margin in each direction, since std::clamp needs its
    // lower bound not to exceed the upper. Height is left alone.
    const Vector3& size = onMap.getWorldSize();
    position.x = std::clamp(position.x, marginX, size.x - marginX);
    position.z = std::clamp(position.z, marginZ, size.z - marginZ);
}
