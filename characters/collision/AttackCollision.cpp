/*
 * Keeps an attack box on its owner and delivers its blows. setAttack or setBlast fills in the
 * values, update places the box, and collide tests it against the categories its owner may strike,
 * found through the chunk registry. The hit history remembers who has been struck, so a box that
 * overlaps a target for many frames does not hit it again while the entry is there.
 */
#include "characters/collision/AttackCollision.h"

#include "characters/bullet/Bullet.h"
#include "characters/collision/CollisionHistory.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ObjectNode.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"

#include <cmath>

namespace {

// Strict on every face: boxes that only touch do not overlap.
bool overlaps(const Object& a, const Object& b)
{
    // If a reaches 8 to the right from x = 0 and b reaches 8 to the left from x = 16, the first
    // test is 8 > 8 and fails; with b at 15 it is 8 > 7 and passes.
    const Vector3& p = a.position;
    const Vector3& q = b.position;
    return p.x + a.box.maxX > q.x + b.box.minX && q.x + b.box.maxX > p.x + a.box.minX &&
           p.z + a.box.maxZ > q.z + b.box.minZ && q.z + b.box.maxZ > p.z + a.box.minZ &&
           p.y + a.box.maxY > q.y + b.box.minY && q.y + b.box.maxY > p.y + a.box.minY;
}

bool isPlant(const Object& object)
{
    // The category is tested first because the cast holds only for objects of the blocks category.
    return object.category == ObjectCategory::Blocks && static_cast<const Block::Block&>(object).kind == BlockKind::Plant;
}

}  // namespace

AttackCollision::AttackCollision(Object* boxOwner)
    : Collision(boxOwner, boxOwner ? boxOwner->position : Vector3{0.0f, 0.0f, 0.0f})
{
    colour = {1.0f, 0.0f, 0.0f, 0.5f};
}

void AttackCollision::setAttack(uint16_t boxIndex, uint16_t group, bool passesGuard, HitScope scope,
                                uint32_t damageFirst, uint32_t damageSecond, float halfSize, const Vector3& boxOffset,
                                const Vector3& knockBack, uint32_t stun, AttackAttribute element,
                                StatusEffect effect, SoundEffectId hitSound)
{
    index = boxIndex;
    hitGroup = group;
    unblockable = passesGuard;
    hitScope = scope;
    damageA = damageFirst;
    damageB = damageSecond;
    box = HitBox{-halfSize, -halfSize, halfSize, halfSize, -halfSize, halfSize};
    offset = boxOffset;
    // The velocity field carries the push meant for the target; update does not move the box by
    // it.
    velocity = knockBack;
    hitStun = stun;
    attribute = element;
    status = effect;
    sound = hitSound;
}

void AttackCollision::setBlast(uint16_t boxIndex, uint32_t damageFirst, uint32_t damageSecond,
                               const HitBox& blastBox, const Vector3& boxOffset, const Vector3& knockBack,
                               uint32_t stun)
{
    index = boxIndex;
    // The hit key holds the group but not the box index. Box 0 and box 1 of explosion 5 striking
    // enemy 2 therefore make the same key, and the second finds it in the history and is skipped.
    hitGroup = 0;
    unblockable = false;
    hitScope = HitScope::Both;
    damageA = damageFirst;
    damageB = damageSecond;
    box = blastBox;
    offset = boxOffset;
    velocity = knockBack;
    hitStun = stun;
    attribute = AttackAttribute::Normal;
    status = StatusEffect::Normal;
    sound = SoundEffectId::Jab00;
}

bool AttackCollision::update()
{
    const Object* boxOwner = getOwner();
    if (!boxOwner) {
        // False ends a box whose owner is gone; an inactive box is kept but stays where it was.
        return false;
    }
    if (!active) {
        return true;
    }
    // The script commands turn the offset before they arm the box.
    addVector3(position, boxOwner->position, offset);
    // Only the size of the box is used, centred on the position: minX -4 and maxX 12 give w = 8,
    // so corners at -8 and 8 before scaling.
    const float w = std::fabs(box.maxX - box.minX) * 0.5f;
    const float d = std::fabs(box.maxZ - box.minZ) * 0.5f;
    corners = {Vector3{-w, -d, 0.0f}, Vector3{w, -d, 0.0f}, Vector3{-w, d, 0.0f}, Vector3{w, d, 0.0f}};
    transformQuadWithHeight(corners.data(), scale, angle, position);
    return true;
}

void AttackCollision::draw()
{
    if (active) {
        Collision::draw();
    }
}

// Chooses the targets by the owner's category. An enemy's own box tests players only, while a
// bullet's box tests players and enemies alike, whoever fired it.
void AttackCollision::collide()
{
    const Object* boxOwner = getOwner();
    if (!boxOwner || !active) {
        return;
    }
    switch (boxOwner->category) {
    case ObjectCategory::Players:
        hitTestCategory(ObjectCategory::Enemies);
        hitTestCategory(ObjectCategory::Blocks);
        break;
    case ObjectCategory::Enemies:
        hitTestCategory(ObjectCategory::Players);
        break;
    case ObjectCategory::Bullets:
        hitTestCategory(ObjectCategory::Players);
        hitTestCategory(ObjectCategory::Enemies);
        hitTestCategory(ObjectCategory::Blocks);
        break;
    default:
        break;
    }
}

HitKey AttackCollision::makeHitKey(const Object& target) const
{
    const Object* boxOwner = getOwner();
    if (!boxOwner) {
        return 0;
    }
    return ::makeHitKey(hitGroup, static_cast<uint32_t>(boxOwner->category), boxOwner->getIndex(),
                        static_cast<uint32_t>(target.category), target.getIndex());
}

// Collects one category's objects from the chunk registry, then passes over the owner, a protected
// shooter, the dead, those out of reach and those already struck. It needs the box's own node,
// since the chunk and slot for the search come from it.
void AttackCollision::hitTestCategory(ObjectCategory target)
{
    WorldContext* context = WorldContext::instance;
    const auto* node = boxNode.getAs<BoxNode>();
    Object* boxOwner = getOwner();
    if (!node || !boxOwner || !context || !context->chunkBoxes || !context->queryNodes) {
        return;
    }
    context->chunkBoxes->collect(context->queryNodes.get(), node->chunk, target, node->slot);

    Bullet* projectile = boxOwner->category == ObjectCategory::Bullets ? static_cast<Bullet*>(boxOwner) : nullptr;
    TaskList::Iterator it = context->queryNodes->iterate();
    // The query list belongs to the context and is still being walked when onAttacked runs, so
    // nothing called from there may collect into it.
    while (Task* listed = it.next()) {
        Object* struck = static_cast<ObjectNode*>(listed)->object;
        if (!struck || struck == boxOwner) {
            continue;
        }
        // Once the shooter is gone getOwner gives null, which matches no target, so the exemption
        // ends with it.
        if (projectile && struck == projectile->getOwner() && !projectile->mayHitShooter) {
            continue;
        }
        if (struck->dead || !overlaps(*this, *struck)) {
            continue;
        }
        // Before the history: a projectile dies on a target it has struck
        // already, and every other target of this pass is still tested.
        if (projectile && !projectile->piercing && !isPlant(*struck)) {
            projectile->alive = false;
        }
        const HitKey key = makeHitKey(*struck);
        if (context->hitKeys && context->hitKeys->find(key)) {
            continue;
        }
        // With the history full the blow still lands, unremembered.
        if (CollisionHistory* entry = CollisionHistory::insert(context->hitKeys.get(), key)) {
            entry->attacker = boxOwner;
            entry->target = struck;
        }
        struck->onAttacked(*this);
    }
}
