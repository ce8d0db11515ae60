/*
 * Prepares the shared world for a case, fills it from a text picture and reads back what the steps
 * did. SetUp reseeds the world and shows a scene that runs the world passes on each update. paint
 * then builds blocks through the legend's builders and moves the view point, which the scene reads
 * afresh at every update. The probes read the map, the pools and the draw layers directly.
 */
#include "support/WorldHarness.h"

#include "engine/object/DrawLayer.h"
#include "scenes/MainSceneChild.h"
#include "world/WorldPasses.h"
#include "support/TestBlock.h"
#include "world/block/Block.h"
#include "world/block/BlockFactory.h"
#include "world/map/MapData.h"
#include "world/map/MassData.h"

#include <algorithm>
#include <memory>

namespace {

// The root's scene while a world test runs: the world passes, every update.
class WorldPassScene final : public MainSceneChild {
public:
    // Keeps a reference, not a copy: paint or the test may set the view point after the scene is
    // shown, and the next update must see it. The optional therefore has to outlive the scene.
    explicit WorldPassScene(const std::optional<Vector3>& around) : viewPoint_(around) {}
    SceneBase* onUpdate(SceneParent*) override
    {
        if (WorldContext* world = WorldContext::instance) {
            WorldPasses::run(*world, viewPoint_ ? &*viewPoint_ : nullptr);
        }
        return this;
    }
    void onDraw(SceneParent*) override {}

private:
    const std::optional<Vector3>& viewPoint_;
};

} // namespace

WorldHarness::Builder WorldHarness::testBlock(uint32_t type, const std::array<float, 4>& colour)
{
    // Captures by value, because the builder sits in a legend and runs long after the arguments
    // are gone.
    return [type, colour](MassData& cell) -> Object* {
        TestBlock* block =
            TaskList::createBack<TestBlock>(WorldContext::instance->getPool(ObjectCategory::Blocks), cell, type, colour);
        if (block != nullptr) {
            // The map finds a block through its cell, so without this link cell() and light()
            // would see open ground.
            cell.block = block;
            cell.blockType = type;
        }
        return block;
    };
}

WorldHarness::Builder WorldHarness::block(BlockType type)
{
    return [type](MassData& cell) -> Object* { return Block::create(type, cell); };
}

void WorldHarness::SetUp()
{
    SharedWorldTest::SetUp();
    // A fatal failure in the base's SetUp returns from that function alone, so it has to be tested
    // here before the world is used.
    if (HasFatalFailure()) {
        return;
    }
    world().random->seed(kSeed);
    // An earlier case's active range does not carry over: one chunk at the
    // origin until a step sets it.
    world().activeChunks->setActiveRange(0.0f, 0.0f, 0.0f, 0.0f);
    harness().show<WorldPassScene>(viewPoint);
}

std::vector<Object*> WorldHarness::paint(const std::vector<std::string>& picture, uint32_t column, uint32_t row,
                                         const Legend& legend)
{
    std::vector<Object*> made;
    size_t widest = 0;
    for (size_t r = 0; r < picture.size(); ++r) {
        // The longest row sets the middle: a picture 3 wide and 2 high at column 10, row 20
        // centres on 11.5 and 21 cells.
        widest = std::max(widest, picture[r].size());
        for (size_t c = 0; c < picture[r].size(); ++c) {
            const char mark = picture[r][c];
            const auto entry = legend.find(mark);
            // The legend is asked first, so it may give '.' or ' ' a builder of its own.
            if (entry == legend.end()) {
                if (mark != '.' && mark != ' ') {
                    ADD_FAILURE() << "'" << mark << "' is not in the legend";
                }
                continue;
            }
            MassData* target = world().map->getCell(column + static_cast<uint32_t>(c), row + static_cast<uint32_t>(r));
            if (target == nullptr) {
                ADD_FAILURE() << "row " << r << ", column " << c << " of the picture lies outside the map";
                continue;
            }
            Object* object = entry->second(*target);
            EXPECT_NE(object, nullptr) << "'" << mark << "' at row " << r << ", column " << c << " was not made";
            // A null is kept too; skipped characters add no entry.
            made.push_back(object);
        }
    }
    // Runs once the whole picture stands, since a block's look depends on neighbours that may be
    // painted after it.
    TaskList::Iterator blocks = world().getPool(ObjectCategory::Blocks)->iterate();
    while (Task* task = blocks.next()) {
        static_cast<Block::Block*>(task)->refreshLook();
    }
    // The middle of the picture.
    viewPoint = Vector3{(static_cast<float>(column) + static_cast<float>(widest) * 0.5f) * MapData::kCellSize, 0.0f,
                        (static_cast<float>(row) + static_cast<float>(picture.size()) * 0.5f) * MapData::kCellSize};
    return made;
}

bool WorldHarness::step(uint32_t n)
{
    return harness().step(n);
}

MassData& WorldHarness::cell(uint32_t column, uint32_t row) const
{
    MassData* found = world().map->getCell(column, row);
    EXPECT_NE(found, nullptr) << "no cell at column " << column << ", row " << row;
    // A reference cannot be null, so after the reported failure cell 0 stands in and the case goes
    // on.
    return found ? *found : *world().map->getCell(0u);
}

std::array<uint8_t, 4> WorldHarness::light(uint32_t column, uint32_t row) const
{
    const MassData& at = cell(column, row);
    return at.block ? at.block->light : std::array<uint8_t, 4>{};
}

uint32_t WorldHarness::poolCount(ObjectCategory category) const
{
    const TaskList* pool = world().getPool(category);
    return pool ? pool->getActiveCount() : 0;
}

std::vector<WorldHarness::Quad> WorldHarness::quads(DrawLayerId layer) const
{
    std::vector<Quad> found;
    const DrawLayer* drawLayer = world().getDrawLayer(layer);
    const auto* vertices = drawLayer ? drawLayer->getVertices() : nullptr;
    if (vertices == nullptr) {
        return found;
    }
    const VERTEX_PCTM* data = vertices->data();
    // Whole quads only: 14 used vertices give 3 quads. The vertices are copied, so the result
    // outlasts the next step.
    for (uint32_t q = 0; q < vertices->used() / 4; ++q) {
        found.push_back({data[4 * q], data[4 * q + 1], data[4 * q + 2], data[4 * q + 3]});
    }
    return found;
}
