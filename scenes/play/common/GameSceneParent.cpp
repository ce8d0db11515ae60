#include "scenes/play/common/GameSceneParent.h"

#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "items/SaveData.h"
#include "scenes/SceneSwitch.h"
#include "scenes/inventory/InventoryManager.h"
#include "scenes/play/common/GameSceneChild.h"
#include "scenes/play/common/game/InventoryScene.h"
#include "world/WorldContext.h"

namespace SceneCommon {

GameSceneParent::GameSceneParent() : world(WorldContext::instance)
{
    if (world) {
        world->beginPlay();
    }
}

GameSceneParent::~GameSceneParent()
{
    if (world) {
        // A game closed with the inventory open (the window shut): the hand
        // goes back into the bag before the bag is saved, not into a world
        // about to be emptied.
        for (SceneBase* scene = child.get(); scene != nullptr; scene = scene->chainChild()) {
            if (auto* inventory = dynamic_cast<Game::InventoryScene*>(scene); inventory && inventory->manager()) {
                inventory->manager()->returnHeldToBag();
            }
        }
        if (SaveData* record = world->getSaveData()) {
            // The values the player has now, not their highest.
            if (const MyCharacter* player = world->getPlayer()) {
                record->hp = player->status.hp;
                record->mp = player->status.mp;
                record->experience = player->status.experience;
            }
            if (world->bag) {
                world->bag->save(*record);
            }
        }
    }
    child.reset();
    if (world) {
        world->endPlay();
    }
}

SceneBase* GameSceneParent::chainChild() const
{
    return child.get();
}

bool GameSceneParent::updateChild()
{
    return SceneSwitch::keepOrEnd(this, &child);
}

} // namespace SceneCommon
