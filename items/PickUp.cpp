/*
 * Runs one pass over the items near the player and either takes each one or pulls it closer. The
 * chunk's boxes supply the candidates through the context's shared query list, and every candidate
 * is then tested on its own. A touched item is used at once or offered to the bag, and its object
 * is deleted when nothing of it is left.
 */
#include "items/PickUp.h"

#include "characters/Character.h"
#include "characters/CharacterBag.h"
#include "engine/app/ConfigData.h"
#include "engine/object/ObjectNode.h"
#include "engine/sound/SoundEffectId.h"
#include "items/Item.h"
#include "world/WorldContext.h"

namespace {

// The square around the player in which items are looked for.
constexpr HitBox kReach{-Item::Item::kAttractRange, -Item::Item::kAttractRange, Item::Item::kAttractRange,
                        Item::Item::kAttractRange, 0.0f, 0.0f};

// Boxes that merely touch count as apart: one ending at x 10 and one starting at x 10 do not
// overlap. A gap on a single axis is enough to reject the pair.
bool overlapsStrictly(const Object& a, const Object& b)
{
    const auto apart = [](float aMin, float aMax, float bMin, float bMax) { return aMax <= bMin || bMax <= aMin; };
    const Vector3& p = a.position;
    const Vector3& q = b.position;
    return !apart(p.x + a.box.minX, p.x + a.box.maxX, q.x + b.box.minX, q.x + b.box.maxX) &&
           !apart(p.z + a.box.minZ, p.z + a.box.maxZ, q.z + b.box.minZ, q.z + b.box.maxZ) &&
           !apart(p.y + a.box.minY, p.y + a.box.maxY, q.y + b.box.minY, q.y + b.box.maxY);
}

// The player's setting and the kind's own flag must both be on; without a config or a row the item
// goes the bag's way.
bool usedOnPickUp(const Item::Item& item)
{
    const ConfigData* config = ConfigData::instance;
    return config && config->useOnPickUp && item.row && item.row->useOnPickUp;
}

}  // namespace

namespace Item {

void pickUpAround(Character& player, uint32_t chunk)
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->bag || !context->chunkBoxes || !context->queryNodes) {
        return;
    }
    CharacterBag& bag = *context->bag;
    const uint32_t slot = context->chunkBoxes->findBox(chunk, player.position, kReach);
    if (slot == ChunkAndBoxManager::kNoSlot) {
        return;
    }
    TaskList& near = *context->queryNodes;
    context->chunkBoxes->collect(&near, chunk, ObjectCategory::Items, slot);
    TaskList::Iterator it = near.iterate();
    while (Task* listed = it.next()) {
        auto* item = dynamic_cast<Item*>(static_cast<ObjectNode*>(listed)->object);
        if (!item) {
            continue;
        }
        if (item->atRest && !item->dead && overlapsStrictly(*item, player)) {
            if (usedOnPickUp(*item)) {
                context->playSound(SoundEffectId::Get00);
                // The use comes before the count drops or the object goes, since it still needs
                // the item.
                item->use(player);
                // One item of a stack is used; the rest stays lying.
                if (item->count > 1) {
                    --item->count;
                } else {
                    delete item;
                }
            } else if (bag.add(item)) {
                // Reached only when the bag reports success; a refused item keeps its object and
                // stays where it is.
                context->playSound(SoundEffectId::Get00);
                delete item;
            }
            // An item in contact is never attracted as well, even when the bag has just refused
            // it.
            continue;
        }
        // An item still in motion comes here even if it overlaps the player, because only resting
        // ones are taken.
        if (bag.canAdd(item)) {
            item->attractTo(player);
        }
    }
}

}  // namespace Item
