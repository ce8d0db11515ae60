/*
 * Prepares the shared world for small object tests and runs its frame by hand. SetUp() fills the
 * block and drop tables straight from the built archive if they are empty, then resets the random
 * seed, the active range and the recorded sounds. A test places objects, often with paint(), calls
 * step() and looks at the pools, cells or quads. The vertices that quads() reads remain from the
 * last step because the layers are cleared at the start of a step, not at its end.
 */
#include "support/InterimWorld.h"

#include "characters/collision/Collision.h"
#include "characters/effect/Effect.h"
#include "characters/numbers/Numbers.h"
#include "characters/particle/Particle.h"
#include "engine/io/Archive.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectNode.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"

#include <memory>
#include <string>

namespace {

const std::string kBuiltArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

// The bytes of one packed file; empty when the archive lacks it.
std::vector<uint8_t> packedFile(const std::string& name)
{
    Archive archive(kBuiltArchive);
    const ArchiveEntry* entry = archive.find(name);
    if (!entry || !archive.checkEntry(*entry)) {
        return {};
    }
    // The read buffer can be larger than the file itself, so the vector is cut to the size
    // readEntry reports.
    std::vector<uint8_t> bytes(Archive::readBufferSize(*entry));
    uint32_t size = 0;
    if (!archive.readEntry(*entry, bytes.data(), bytes.size(), size)) {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

// A pass over a pool for the kinds whose own pass comes later.
void updatePool(TaskList* pool)
{
    if (pool) {
        // An object whose update() returns false is not registered for drawing in this frame; the
        // result is handed on to updateEach.
        pool->updateEach([](Task& task) {
            auto& object = static_cast<Object&>(task);
            if (!object.update()) {
                return false;
            }
            object.registerDraw();
            return true;
        });
    }
}

// The cast requires that the pool holds nothing but Objects. A missing pool is skipped.
void collidePool(TaskList* pool)
{
    if (!pool) {
        return;
    }
    TaskList::Iterator it = pool->iterate();
    while (Task* task = it.next()) {
        static_cast<Object*>(task)->collide();
    }
}

}  // namespace

void InterimWorld::SetUp()
{
    SharedWorldTest::SetUp();
    DataTables& tables = *world().dataTables;
    // The tables belong to the shared world, so rows loaded by an earlier test are kept and the
    // archive is not read again.
    if (tables.getBlockCount() == 0) {
        const std::vector<uint8_t> blocks = packedFile("data/game/file/block.txt");
        // loadBlocks returns true on failure, hence ASSERT_FALSE.
        ASSERT_FALSE(tables.loadBlocks(blocks.data(), blocks.size())) << "block.txt";
    }
    if (tables.getDropCount() == 0) {
        const std::vector<uint8_t> drops = packedFile("data/game/file/drop.txt");
        ASSERT_FALSE(tables.loadDrops(drops.data(), drops.size())) << "drop.txt";
    }
    // Seeding for each test makes its random numbers independent of the tests that ran before.
    world().random->seed(kSeed);
    world().activeChunks->setActiveRange(0.0f, 0.0f, 4096.0f, 8192.0f);
    clearSounds();
}

void InterimWorld::step(uint32_t n)
{
    WorldContext& w = world();
    for (uint32_t i = 0; i < n; ++i) {
        // The layers and node lists are refilled by the passes below; without clearing, entries of
        // the previous frame would be handled again.
        for (const auto& layer : w.drawLayers) {
            layer->clear();
        }
        w.passNodes->clear();
        w.queryNodes->clear();
        w.activeChunks->clearNear();
        w.chunkBoxes->clear();

        updatePool(w.getPool(ObjectCategory::Players));
        updatePool(w.getPool(ObjectCategory::Enemies));
        Block::updateAll();
        Particle::updateAll();
        updatePool(w.getPool(ObjectCategory::Bullets));
        Collision::updateAll();
        Effect::updateAll();
        Numbers::updateAll();

        // Collisions start only after all the updates, so they see every object where this frame
        // has put it.
        collidePool(w.getPool(ObjectCategory::Players));
        collidePool(w.getPool(ObjectCategory::Enemies));
        // Particles are reached through the active chunks instead of a pool: collect() gathers
        // nodes in passNodes, and each node points to its object.
        w.activeChunks->collect(w.passNodes.get(), ObjectCategory::Particles);
        TaskList::Iterator particles = w.passNodes->iterate();
        while (Task* node = particles.next()) {
            static_cast<ObjectNode*>(node)->object->collide();
        }
        collidePool(w.getPool(ObjectCategory::Collisions));

        for (DrawLayerId id : {DrawLayerId::Tiles, DrawLayerId::Shadows}) {
            w.getDrawLayer(id)->drawNodes();
        }
        // These two layers are sorted before drawing; the others draw their nodes without that
        // step.
        for (DrawLayerId id : {DrawLayerId::Objects, DrawLayerId::AlphaEffects}) {
            w.getDrawLayer(id)->sortAndDraw();
        }
        for (DrawLayerId id : {DrawLayerId::AddEffects, DrawLayerId::HitBoxes}) {
            w.getDrawLayer(id)->drawNodes();
        }
    }
}

// Character c of row r goes to cell (column + c, row + r): painting at (10, 4), the third
// character of the second row lands in (12, 5). Rows may differ in length.
std::vector<Object*> InterimWorld::paint(const std::vector<std::string>& picture, uint32_t column, uint32_t row,
                                        const Legend& legend)
{
    std::vector<Object*> made;
    for (uint32_t r = 0; r < picture.size(); ++r) {
        for (uint32_t c = 0; c < picture[r].size(); ++c) {
            const char mark = picture[r][c];
            const auto builder = legend.find(mark);
            if (builder == legend.end()) {
                // An unknown mark fails the test, but the rest of the picture is still built.
                EXPECT_TRUE(mark == '.' || mark == ' ') << "no legend for '" << mark << "'";
                continue;
            }
            MassData* at = world().map->getCell(column + c, row + r);
            if (!at) {
                ADD_FAILURE() << "cell (" << column + c << ", " << row + r << ") is off the map";
                continue;
            }
            Object* object = builder->second(*at);
            EXPECT_NE(object, nullptr) << "'" << mark << "' at (" << column + c << ", " << row + r << ")";
            // A null from the builder is stored too, so the result has one entry per built mark.
            // Open ground and cells off the map add none.
            made.push_back(object);
        }
    }
    return made;
}

// The cell must lie on the map, since the pointer from getCell is dereferenced unchecked.
MassData& InterimWorld::cell(uint32_t column, uint32_t row) const
{
    return *world().map->getCell(column, row);
}

uint32_t InterimWorld::poolCount(ObjectCategory category) const
{
    const TaskList* pool = world().getPool(category);
    return pool ? pool->getActiveCount() : 0;
}

std::vector<InterimWorld::Quad> InterimWorld::quads(DrawLayerId layer) const
{
    std::vector<Quad> out;
    const VertexData<VERTEX_PCTM>* vertices = world().getDrawLayer(layer)->getVertices();
    if (!vertices) {
        return out;
    }
    // Adding 3 to v, rather than subtracting it from the unsigned count, keeps an empty batch from
    // wrapping around. With 10 vertices the loop takes 0 and 4 and leaves the last two out.
    for (uint32_t v = 0; v + 3 < vertices->used(); v += 4) {
        out.push_back({vertices->data()[v], vertices->data()[v + 1], vertices->data()[v + 2], vertices->data()[v + 3]});
    }
    return out;
}
