#include "characters/action/Action.h"

#include "characters/Character.h"
#include "characters/action/ActionContext.h"
#include "characters/action/ActionListModel.h"
#include "characters/action/ActionStep.h"
#include "engine/graphics/Graphics.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"
#include "world/tables/DataTables.h"

namespace {

// The visible area without a graphics device: the default back buffer.
constexpr float kDefaultWidth = 800.0f;
constexpr float kDefaultHeight = 600.0f;
// How far inside the visible area the aim stays.
constexpr float kAimMargin = 16.0f;

// One axis of the camera's clamping, relative to the character at p: the
// visible span of size `view` on a map of size `mapSize`.
void clampAxis(float p, float view, float mapSize, float& low, float& high)
{
    if (mapSize > view) {
        if (p < view * 0.5f) {
            high = view - p;
            low = -p;
        } else if (p > mapSize - view * 0.5f) {
            high = mapSize - p;
            low = mapSize - p - view;
        }
    } else {
        high = mapSize - p;
        low = -p;
    }
}

}  // namespace

Action::Action(ActionListModel* owner, ActionId actionId)
    : list(owner),
      id(actionId),
      game(WorldContext::instance ? WorldContext::instance->getGame() : nullptr),
      world(WorldContext::instance)
{
}

bool Action::initialize()
{
    if (!list) {
        return false;
    }
    const auto kind = static_cast<uint32_t>(list->getCharacterKind());
    const DataTables* tables = world ? world->dataTables.get() : nullptr;
    row = tables ? tables->getCharacterRow(kind) : nullptr;
    // Bound again to tables without the row, it keeps nothing of the old.
    animation = nullptr;
    if (!row || id >= ActionId::None) {
        return false;
    }
    // A row read in full always has its animation block.
    animation = row->animations ? &row->animations[static_cast<uint32_t>(id)] : nullptr;
    return true;
}

bool Action::isPlayer(const ActionContext& context) const
{
    return context.world && context.world->isPlayer(context.character);
}

Action::Bounds Action::getAimBounds(const ActionContext& context, float height) const
{
    float width = kDefaultWidth;
    float depth = kDefaultHeight;
    if (const Graphics* graphics = Graphics::getInstance()) {
        width = static_cast<float>(graphics->getWidth());
        depth = static_cast<float>(graphics->getHeight());
    }
    Vector3 mapSize{0.0f, 0.0f, 0.0f};
    if (context.world && context.world->map) {
        mapSize = context.world->map->getWorldSize();
    }
    const Vector3& p = *context.position;
    float left = -width * 0.5f;
    float top = -depth * 0.5f;
    float right = width * 0.5f;
    float bottom = depth * 0.5f;
    clampAxis(p.x, width, mapSize.x, left, right);
    clampAxis(p.z, depth, mapSize.z, top, bottom);
    return {left + kAimMargin, top + kAimMargin + height, right - kAimMargin, bottom + height - kAimMargin};
}

Action* Action::aerialWeaponStep(ActionContext& context)
{
    ActionStep step(*this, context);
    if (step.counter() >= step.seqLen()) {
        return aerialEnd(context);
    }
    if (step.height() <= 0.0f) {
        step.land();
        return step.goTo(ActionId::Landing);
    }
    // The air alone moves the character here: no push from its neighbours.
    const Vector3 displacement = context.airStep(false);
    addVector3(*context.position, *context.position, displacement);
    return this;
}

Action* Action::aerialEnd(ActionContext& context)
{
    ActionStep step(*this, context);
    const float rising = context.velocity->y;
    if (rising >= step.row().jumpUpEndSpeed) {
        return step.goTo(ActionId::JumpUp);
    }
    if (rising > 0.0f) {
        return step.goTo(ActionId::JumpTurn);
    }
    if (step.height() > 0.0f) {
        return step.goTo(ActionId::JumpDown);
    }
    step.land();
    return step.goTo(ActionId::Landing);
}
