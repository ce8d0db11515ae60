/*
 * Keeps particles in the world's chunk and box registries and drives them through each frame. A
 * particle enters when showFrame finds its image and calls enterWorld; from then on updateAll
 * gathers it from the active chunks. The chunk node lasts from frame to frame and moves with the
 * particle, while the box node is dropped and made again on each pass. collide needs that box
 * node, and draw needs the corners that buildQuads left behind.
 */
#include "characters/particle/Particle.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ChunkNode.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectNode.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"

#include <algorithm>

namespace {

constexpr std::array<float, 4> kShadowColour{0.0f, 0.0f, 0.0f, 0.4f};
constexpr std::array<float, 4> kShadowMask{0.0f, 0.0f, 0.1f, 1.0f};

}  // namespace

Particle::Particle(const Vector3& at, const Vector3& startScale, const Vector3& startVelocity, float startAngle)
    : Object(at, startScale, startVelocity, HitBox{}, DrawLayerId::Objects, ObjectCategory::Particles, startAngle)
{
}

Particle::~Particle()
{
    // Either handle may be empty here, and deleting null does nothing.
    delete boxNode.get();
    boxNode.reset();
    delete chunkNode.get();
    chunkNode.reset();
}

void Particle::enterWorld()
{
    WorldContext* context = WorldContext::instance;
    // updateAll gathers from these chunks, so a particle left unregistered here gets no update
    // from it.
    if (context && context->activeChunks) {
        chunkNode.set(context->activeChunks->add(this));
    }
}

void Particle::showFrame(const char* image, const std::array<float, 4>& frame)
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // A true result means failure: returning here skips enterWorld as well as the texture
    // coordinates.
    if (getImageInfo(&width, &height, &slice, kList, image)) {
        return;
    }
    makeTextureCoordinates(texCoords.data(), frame.data(), width, height, slice);
    enterWorld();
}

Random* Particle::random()
{
    WorldContext* context = WorldContext::instance;
    return context ? context->random.get() : nullptr;
}

void Particle::buildQuads(float size, float shadowHeight)
{
    makeCenteredQuad(quad.data(), scale, angle, position, size, size, true);
    // The shadow shares x, z, scale and angle with the sprite and differs only in height, so the
    // two outlines match.
    const Vector3 ground{position.x, shadowHeight, position.z};
    makeCenteredQuad(shadowQuad.data(), scale, angle, ground, size, size, true);
}

void Particle::collide()
{
    WorldContext* context = WorldContext::instance;
    const auto* node = boxNode.getAs<BoxNode>();
    if (!inWorld || !node || !context || !context->chunkBoxes || !context->queryNodes) {
        return;
    }
    context->chunkBoxes->collect(context->queryNodes.get(), node->chunk, ObjectCategory::Blocks, node->slot);
    TaskList::Iterator it = context->queryNodes->iterate();
    while (Task* listed = it.next()) {
        // The casts are unchecked and rely on the Blocks category holding nothing but Block
        // objects.
        static_cast<Block::Block*>(static_cast<ObjectNode*>(listed)->object)->pushPoint(*this);
    }
    // Clamped after the pushes, so a block cannot leave the particle beyond the margin. On a map
    // 320 wide, x stays within 8 to 312. std::clamp needs its bounds in order, so a map must
    // measure at least 16 both ways.
    if (map) {
        const Vector3& size = map->getWorldSize();
        position.x = std::clamp(position.x, kEdgeMargin, size.x - kEdgeMargin);
        position.z = std::clamp(position.z, kEdgeMargin, size.z - kEdgeMargin);
    }
}

void Particle::draw()
{
    if (!world) {
        return;
    }
    if (const DrawLayer* layer = world->getDrawLayer(drawLayer)) {
        std::array<float, 4> tint{};
        getTint(tint.data(), colour.data());
        addQuadPCTMTextured(layer->getVertices(), quad.data(), tint.data(), texCoords.data());
    }
    if (const DrawLayer* shadows = world->getDrawLayer(DrawLayerId::Shadows)) {
        addQuadPCTMMasked(shadows->getVertices(), shadowQuad.data(), kShadowColour.data(), texCoords.data(),
                          kShadowMask.data());
    }
}

void* Particle::allocate(std::size_t size)
{
    // The result is raw storage for placement new. Without a world context there is no pool, and
    // callers get null.
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBackReplacingOldest(size, context->getPool(ObjectCategory::Particles))
                   : nullptr;
}

bool Particle::refreshChunk()
{
    WorldContext* context = WorldContext::instance;
    // An empty result makes the next refresh fail.
    return context && context->activeChunks && context->activeChunks->follow(chunkNode, this);
}

void Particle::updateAll()
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->activeChunks || !context->passNodes) {
        return;
    }
    TaskList& gathered = *context->passNodes;
    // The loop walks this gathered list and not the chunks' own, which deleting or moving a
    // particle changes.
    context->activeChunks->collect(&gathered, ObjectCategory::Particles);
    TaskList::Iterator it = gathered.iterate();
    while (Task* node = it.next()) {
        auto* particle = static_cast<Particle*>(static_cast<ObjectNode*>(node)->object);
        // False means the particle is finished. Its destructor ends both registrations, and the
        // pointer must not be used afterwards.
        if (!particle->update()) {
            delete particle;
            continue;
        }
        particle->registerDraw();
        // Dropped before the inWorld test, so a particle that has left the world keeps no old box,
        // though it was still registered for drawing above.
        delete particle->boxNode.get();
        particle->boxNode.reset();
        if (!particle->inWorld) {
            continue;
        }
        if (!particle->refreshChunk()) {
            delete particle;
            continue;
        }
        particle->boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(particle) : nullptr);
    }
}
