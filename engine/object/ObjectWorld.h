// What the object base needs from the world that holds the objects: the game
// and map they were made in, each draw layer, and whether a position stands
// under a block. The world context implements it and installs itself for as
// long as it exists; the engine layer never sees the world's own classes.
#pragma once

#include "engine/object/DrawLayerId.h"
#include "engine/util/Vector3.h"

class DrawLayer;
class MapData;
class QDGame;

class ObjectWorld {
public:
    virtual ~ObjectWorld() = default;

    // The world objects are made in; null when there is none.
    static ObjectWorld* getInstance();
    static void setInstance(ObjectWorld* world);

    virtual QDGame* getGame() const = 0;
    virtual MapData* getMap() const = 0;
    // Null for an id past the last layer.
    virtual DrawLayer* getDrawLayer(DrawLayerId layer) const = 0;
    // Whether the map cell under the position lies under a block.
    virtual bool isCovered(const Vector3& position) const = 0;

protected:
    ObjectWorld() = default;
    ObjectWorld(const ObjectWorld&) = default;
    ObjectWorld& operator=(const ObjectWorld&) = default;
};
