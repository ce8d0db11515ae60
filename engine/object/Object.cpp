/*
 * Gives world objects their shared base: links to the world, draw registration, hit box overlap,
 * tint and the damage formula. The virtual draw, collide and onAttacked do nothing until a
 * subclass overrides them. An object built without a world still works, but registers nowhere and
 * is never tinted as covered.
 */
#include "engine/object/Object.h"

#include "engine/object/DrawLayer.h"
#include "engine/object/DrawNode.h"
#include "engine/object/ObjectWorld.h"

#include <algorithm>

namespace {

constexpr float kCoveredBrightness = 0.55f;

// Lies above every product calcDamage can form ((2^32 - 1) x (1 + (2^32 - 1)
// x 0.00025) < 2^53), so the double always converts to 64 bits exactly.
static_assert(4294967295.0 * (1.0 + 4294967295.0 * 0.00025) < 9007199254740992.0);

}  // namespace

Object::Object(const Vector3& startPosition, const Vector3& startScale, const Vector3& startVelocity,
               const HitBox& hitBox, DrawLayerId layer, ObjectCategory objectCategory, float startAngle)
    : Mover(startPosition, startScale, startVelocity, startAngle),
      box(hitBox),
      category(objectCategory),
      drawLayer(layer)
{
    world = ObjectWorld::getInstance();
    if (world) {
        game = world->getGame();
        map = world->getMap();
    }
}

Object::~Object()
{
    // Removes the draw node so its layer cannot call a deleted object. The weak handle gives null
    // if the node has already gone.
    delete drawHandle.get();
    drawHandle.reset();
    game = nullptr;
    world = nullptr;
    map = nullptr;
}

void Object::draw()
{
}

void Object::collide()
{
}

void Object::onAttacked(AttackCollision&)
{
}

void Object::registerDraw()
{
    // Dropping the earlier node first keeps an object registered twice in a frame from being drawn
    // twice.
    delete drawHandle.get();
    drawHandle.reset();
    if (drawLayer == DrawLayerId::None || !world) {
        return;
    }
    const DrawLayer* layer = world->getDrawLayer(drawLayer);
    if (!layer) {
        return;
    }
    drawHandle.set(TaskList::createBack<DrawNode>(layer->getNodes(), this));
}

Vector3 Object::getOverlapCentre(const Object& other) const
{
    const auto centre = [](float aPos, float aMin, float aMax, float bPos, float bMin, float bMax) {
        // Spans 0 to 10 and 6 to 20 give lo 6, hi 10 and centre 8. Without an overlap lo exceeds
        // hi, and the result is the middle of the gap.
        const float lo = std::max(aPos + aMin, bPos + bMin);
        const float hi = std::min(aPos + aMax, bPos + bMax);
        return lo + (hi - lo) * 0.5f;
    };
    const Vector3& p = position;
    const Vector3& q = other.position;
    const HitBox& a = box;
    const HitBox& b = other.box;
    return Vector3{centre(p.x, a.minX, a.maxX, q.x, b.minX, b.maxX), centre(p.y, a.minY, a.maxY, q.y, b.minY, b.maxY),
                   centre(p.z, a.minZ, a.maxZ, q.z, b.minZ, b.maxZ)};
}

void Object::getTint(float* out, const float* in) const
{
    if (!out) {
        return;
    }
    const bool covered = world && world->isCovered(position);
    for (int i = 0; i < 3; ++i) {
        out[i] = covered ? in[i] * kCoveredBrightness : in[i];
    }
    // Alpha is never darkened, so cover does not change transparency.
    out[3] = in[3];
}

uint32_t calcDamage(uint32_t a, uint32_t b, uint32_t level)
{
    const uint32_t sum = a + b;  // wraps, as the design says
    // The fraction is cut off: a + b = 50 at level 1000 gives 50 x 1.25 = 62.5, so 62.
    const double raised = static_cast<double>(sum) * (1.0 + static_cast<double>(level) * 0.00025);
    // Through 64 bits: a double of 2^32 or more has no defined uint32 value.
    return static_cast<uint32_t>(static_cast<uint64_t>(raised));
}
