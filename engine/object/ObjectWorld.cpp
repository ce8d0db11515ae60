/*
 * Keeps the one pointer through which objects find their world.
 */
#include "engine/object/ObjectWorld.h"

namespace {

ObjectWorld* installed = nullptr;

}  // namespace

ObjectWorld* ObjectWorld::getInstance()
{
    return installed;
}

void ObjectWorld::setInstance(ObjectWorld* world)
{
    installed = world;
}
