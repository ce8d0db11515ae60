#include "scenes/play/common/GameSceneParent.h"

#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "items/SaveData.h"
#include "scenes/SceneSwitch.h"
#include "scenes/play/common/GameSceneChild.h"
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
