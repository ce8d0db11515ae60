/*
 * Gives a map cell its floor quad and runs the frame pass over such quads. The constructor works
 * out corners and texture coordinates once and draw reuses them, picking just the shade anew.
 * rebuildDrawList finds the tiles through the chunk registry, which the constructor adds them to,
 * then updates them and registers them for drawing.
 */
#include "world/Tile.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectNode.h"
#include "engine/object/ObjectWorld.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

namespace {

// A covered floor keeps a little more blue, so shade reads as cool.
constexpr float kCoveredRedGreen = 0.55f;
constexpr float kCoveredBlue = 0.65f;

}  // namespace

namespace Tile {

Tile::Tile(MassData* tileCell, const Vector3& at, uint32_t tileVariant)
    : Object(at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, HitBox{}, DrawLayerId::Tiles, ObjectCategory::Tiles, 0.0f),
      cell(tileCell),
      variant(tileVariant)
{
    WorldContext* context = WorldContext::instance;
    if (context && context->activeChunks) {
        chunkNode.set(context->activeChunks->add(this));
    }
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // A true result means the look-up failed.
    if (getImageInfo(&width, &height, &slice, kList, kImage)) {
        return;
    }
    // The variants lie side by side, so variant 7 starts at 7 x 32 = 224 and its rectangle runs
    // from (224, 0) to (256, 32).
    const float left = kSize * static_cast<float>(variant);
    const float rect[4] = {left, 0.0f, left + kSize, kSize};
    makeTextureCoordinates(texCoords.data(), rect, width, height, slice);
    makeCenteredQuad(corners.data(), scale, angle, position, kSize, kSize, true);
}

Tile::~Tile()
{
    delete chunkNode.get();
    chunkNode.reset();
    // The cell may already link to another tile, and that link must survive.
    if (cell && cell->tile == this) {
        cell->tile = nullptr;
    }
    cell = nullptr;
}

bool Tile::update()
{
    ++frameCounter;
    return true;
}

void Tile::draw()
{
    // A copy, so the darkening does not build up in colour from frame to frame. White under cover
    // becomes 0.55, 0.55, 0.65 with alpha unchanged.
    std::array<float, 4> shade = colour;
    if (cell && cell->coverCount != 0) {
        shade[0] *= kCoveredRedGreen;
        shade[1] *= kCoveredRedGreen;
        shade[2] *= kCoveredBlue;
    }
    const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr;
    if (layer) {
        addQuadPCTMTextured(layer->getVertices(), corners.data(), shade.data(), texCoords.data());
    }
}

void rebuildDrawList()
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->activeChunks || !context->passNodes) {
        return;
    }
    TaskList& collected = *context->passNodes;
    context->activeChunks->collect(&collected, ObjectCategory::Tiles);
    TaskList::Iterator it = collected.iterate();
    while (Task* node = it.next()) {
        // The cast relies on the category asked for above: an object of another class must not
        // carry Tiles.
        auto* tile = static_cast<Tile*>(static_cast<ObjectNode*>(node)->object);
        if (!tile->update()) {
            delete tile;
            continue;
        }
        tile->registerDraw();
    }
}

}  // namespace Tile
