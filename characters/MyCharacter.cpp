/*
 * Steps the player from the held buttons and settles its contacts. updateAll walks the players
 * pool, runs update, registers the drawing and replaces the box node; collide needs that node and
 * so does its work only after the update pass. The pushes gathered in collide wait until the next
 * update, which clears extraMotion after its step.
 */
#include "characters/MyCharacter.h"

#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ObjectNode.h"
#include "items/PickUp.h"
#include "items/SaveData.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>

namespace {

// The hit flash fades this much per update.
constexpr float kFlashFade = 0.1f;

}  // namespace

MyCharacter::MyCharacter(const Vector3& startPosition)
    : Character(CharacterKind::Player, startPosition, unitScale, Vector3{0.0f, 0.0f, 0.0f}, kHitBox, kTerrainBox,
                ObjectCategory::Players, 0.0f)
{
    facing = Direction8::Up;
    // Without a world or a save record the counters stay as the base constructor left them.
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
    // Without a world the step runs with no buttons held.
    updateAction(context ? context->getButtonsDown() : 0);
    if (!action) {
        return false;
    }
    // Reached only with an action left, so a player about to be deleted builds no sprite.
    buildQuads();
    flashMask[3] = std::max(0.0f, flashMask[3] - kFlashFade);
    extraMotion = Vector3{0.0f, 0.0f, 0.0f};
    return true;
}

void MyCharacter::collide()
{
    WorldContext* context = WorldContext::instance;
    const auto* node = boxNode.getAs<BoxNode>();
    if (!node || !context || !context->chunkBoxes || !context->queryNodes) {
        return;
    }

    // In the air or without a row the player is not pushed by others, but items, blocks and edges
    // are still handled.
    if (standsOnGround(*this) && row) {
        if (TaskList* players = context->getPool(ObjectCategory::Players)) {
            TaskList::Iterator it = players->iterate();
            while (Task* task = it.next()) {
                if (const auto* other = dynamic_cast<const MyCharacter*>(task)) {
                    gatherPushFrom(*other);
                }
            }
        }
        TaskList& near = *context->queryNodes;
        context->chunkBoxes->collect(&near, node->chunk, ObjectCategory::Enemies, node->slot);
        TaskList::Iterator it = near.iterate();
        while (Task* listed = it.next()) {
            // Cast to Character rather than Enemy, so any kind of character found in the enemies
            // category can push the player.
            if (const auto* enemy = dynamic_cast<const Character*>(static_cast<ObjectNode*>(listed)->object)) {
                gatherPushFrom(*enemy);
            }
        }
        limitPush(kMaxPush);
    }

    // The items it touches are taken up, the others near it drawn closer.
    Item::pickUpAround(*this, node->chunk);

    pushOutOfBlocks(*context, *node);
    if (context->map) {
        keepInsideMap(*context->map, kEdgeMarginX, kEdgeMarginZ);
    }
}

void MyCharacter::updateAll()
{
    WorldContext* context = WorldContext::instance;
    TaskList* pool = context ? context->getPool(ObjectCategory::Players) : nullptr;
    if (!pool) {
        return;
    }
    // The callback's answer decides the task's fate: false has the pool delete it, so nothing is
    // deleted by hand here as it is in Enemy::updateAll.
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
        // Last frame's node is deleted first, which leaves one registration per player, at its new
        // position.
        delete player->boxNode.get();
        player->boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(player) : nullptr);
        return true;
    });
}
