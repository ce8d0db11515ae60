#include "characters/MyCharacter.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ObjectNode.h"
#include "items/PickUp.h"
#include "items/SaveData.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>

namespace {

// The hit flash fades this much per update.
constexpr float kFlashFade = 0.1f;

bool stands(const Object& object)
{
    return object.position.y <= 0.0f;
}

}  // namespace

MyCharacter::MyCharacter(const Vector3& startPosition)
    : Character(CharacterKind::Player, startPosition, unitScale, Vector3{0.0f, 0.0f, 0.0f}, kHitBox, kTerrainBox,
                ObjectCategory::Players, 0.0f)
{
    facing = Direction8::Up;
    if (const WorldContext* context = WorldContext::instance) {
        if (const SaveData* record = context->getSaveData()) {
            record->applyStartValues(status);
        }
    }
}

MyCharacter::~MyCharacter()
{
    delete boxNode.get();
    boxNode.reset();
}

bool MyCharacter::update()
{
    const WorldContext* context = WorldContext::instance;
    updateAction(context ? context->getButtonsDown() : 0);
    if (!action) {
        return false;
    }
    buildQuads();
    flashMask[3] = std::max(0.0f, flashMask[3] - kFlashFade);
    extraMotion = Vector3{0.0f, 0.0f, 0.0f};
    return true;
}

void MyCharacter::pushedBy(const Character& other)
{
    if (!other.row || !stands(other)) {
        return;
    }
    const float reach = row->pushRadius + other.row->pushRadius;
    Vector3 d{0.0f, 0.0f, 0.0f};
    subtractVector3(d, position, other.position);
    const float distanceSquared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (distanceSquared > reach * reach) {
        return;
    }
    // Two on one spot push each other by the zero vector: not at all.
    normalizeVector3(d, d);
    scaleVector3(d, d, other.row->pushFactor);
    addVector3(extraMotion, extraMotion, d);
}

void MyCharacter::collide()
{
    WorldContext* context = WorldContext::instance;
    const auto* node = boxNode.getAs<BoxNode>();
    if (!node || !context || !context->chunkBoxes || !context->queryNodes) {
        return;
    }
    TaskList& near = *context->queryNodes;

    if (stands(*this) && row) {
        if (TaskList* players = context->getPool(ObjectCategory::Players)) {
            TaskList::Iterator it = players->iterate();
            while (Task* task = it.next()) {
                const auto* other = dynamic_cast<const MyCharacter*>(task);
                if (other && other != this) {
                    pushedBy(*other);
                }
            }
        }
        context->chunkBoxes->collect(&near, node->chunk, ObjectCategory::Enemies, node->slot);
        TaskList::Iterator it = near.iterate();
        while (Task* listed = it.next()) {
            if (const auto* enemy = dynamic_cast<const Character*>(static_cast<ObjectNode*>(listed)->object)) {
                pushedBy(*enemy);
            }
        }
        extraMotion.y = 0.0f;
        const float pushSquared = extraMotion.x * extraMotion.x + extraMotion.z * extraMotion.z;
        if (pushSquared > kMaxPush * kMaxPush) {
            normalizeVector3(extraMotion, extraMotion);
            scaleVector3(extraMotion, extraMotion, kMaxPush);
        }
    }

    // The items it touches are taken up, the others near it drawn closer.
    Item::pickUpAround(*this, node->chunk);

    context->chunkBoxes->collect(&near, node->chunk, ObjectCategory::Blocks, node->slot);
    const std::array<float, 4> terrain{terrainBox.minX, terrainBox.minZ, terrainBox.maxX, terrainBox.maxZ};
    TaskList::Iterator blocks = near.iterate();
    while (Task* listed = blocks.next()) {
        if (auto* block = dynamic_cast<Block::Block*>(static_cast<ObjectNode*>(listed)->object)) {
            block->pushBox(*this, terrain);
        }
    }

    if (context->map) {
        const Vector3& size = context->map->getWorldSize();
        position.x = std::clamp(position.x, kEdgeMarginX, size.x - kEdgeMarginX);
        position.z = std::clamp(position.z, kEdgeMarginZ, size.z - kEdgeMarginZ);
    }
}

void MyCharacter::updateAll()
{
    WorldContext* context = WorldContext::instance;
    TaskList* pool = context ? context->getPool(ObjectCategory::Players) : nullptr;
    if (!pool) {
        return;
    }
    pool->updateEach([context](Task& task) {
        auto* player = dynamic_cast<MyCharacter*>(&task);
        if (!player) {
            // Anything else in the pool takes the plain step of the shared
            // passes.
            auto& object = static_cast<Object&>(task);
            if (!object.update()) {
                return false;
            }
            object.registerDraw();
            return true;
        }
        if (!player->update()) {
            return false;
        }
        player->registerDraw();
        delete player->boxNode.get();
        player->boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(player) : nullptr);
        return true;
    });
}
