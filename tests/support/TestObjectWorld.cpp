/*
 * Swaps itself in as the global ObjectWorld and puts the earlier one back on destruction, so
 * nested instances must go in the reverse order of their making.
 */
#include "TestObjectWorld.h"

namespace {

// Stand-ins the objects only store and hand on; never dereferenced.
char gameToken;
char mapToken;

}  // namespace

TestObjectWorld::TestObjectWorld(const std::array<uint32_t, kDrawLayerCount>& nodeCapacities)
    : previous_(ObjectWorld::getInstance())
{
    for (uint32_t i = 0; i < kDrawLayerCount; ++i) {
        layers_[i] = std::make_unique<DrawLayer>(nodeCapacities[i], nodeCapacities[i]);
    }
    // Installed last, once every layer exists.
    ObjectWorld::setInstance(this);
}

TestObjectWorld::~TestObjectWorld()
{
    ObjectWorld::setInstance(previous_);
}

QDGame* TestObjectWorld::getGame() const
{
    return reinterpret_cast<QDGame*>(&gameToken);
}

MapData* TestObjectWorld::getMap() const
{
    return reinterpret_cast<MapData*>(&mapToken);
}

DrawLayer* TestObjectWorld::getDrawLayer(DrawLayerId layer) const
{
    const auto i = static_cast<uint32_t>(layer);
    // An id past the last layer gives null rather than reading outside the array.
    return i < kDrawLayerCount ? layers_[i].get() : nullptr;
}
