/*
 * Generates a whole map from a seed. Soil, ore and caves are first worked out in a flat array of
 * block types, row by row, and only the result becomes blocks; trees, boxes, pots, plants and
 * rooms are then placed on the real cells, and looks, light and enemies come last because they
 * read the finished map. Every random choice comes from one generator, so adding, dropping or
 * reordering a draw changes everything generated after it for the same seed.
 */
#include "world/map/Forest.h"

#include "characters/Enemy.h"
#include "engine/task/TaskList.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"
#include "world/block/BlockFactory.h"
#include "world/block/BlockType.h"

namespace {

// Block types as the cells hold them.
namespace type {
constexpr uint32_t Grass = toIndex(BlockType::Grass);
constexpr uint32_t Pot = toIndex(BlockType::Pot);
constexpr uint32_t Dirt = toIndex(BlockType::Dirt);
constexpr uint32_t WoodenBox = toIndex(BlockType::WoodenBox);
constexpr uint32_t GoldChest = toIndex(BlockType::GoldChest);
constexpr uint32_t AppleTree = toIndex(BlockType::AppleTree);
constexpr uint32_t AppleTreeLeaf = toIndex(BlockType::AppleTreeLeaf);
constexpr uint32_t PlatinumChest = toIndex(BlockType::PlatinumChest);
constexpr uint32_t GoldenMushroom = toIndex(BlockType::GoldenMushroom);
// The 16 seedlings, then the 6 flowers.
constexpr uint32_t FirstSeedling = toIndex(BlockType::AppleSeeding);
constexpr uint32_t LastFlower = toIndex(BlockType::Hydrangea);
constexpr uint32_t Stone = toIndex(BlockType::Stone);
constexpr uint32_t Sand = toIndex(BlockType::Sand);
constexpr uint32_t Clay = toIndex(BlockType::Clay);
constexpr uint32_t CoalOre = toIndex(BlockType::CoalOre);
constexpr uint32_t CopperOre = toIndex(BlockType::CopperOre);
constexpr uint32_t IronOre = toIndex(BlockType::IronOre);
constexpr uint32_t GoldOre = toIndex(BlockType::GoldOre);
constexpr uint32_t DiamondOre = toIndex(BlockType::DiamondOre);
constexpr uint32_t CopperBlock = toIndex(BlockType::CopperBlock);
constexpr uint32_t GoldBlock = toIndex(BlockType::GoldBlock);
// Rows of block.txt; no deposit names a type past them.
constexpr uint32_t Count = 78;
}  // namespace type

// Type 0, the empty cell, and types not listed give None, which the placement rules treat as open
// ground. A new solid type has to be added here, or neither buildTerrain nor the wall searches
// will notice it.
constexpr BlockKind kindOfType(uint32_t blockType)
{
    switch (blockType) {
    case type::Pot:
    case type::WoodenBox:
    case type::GoldChest:
    case type::AppleTree:
    case type::PlatinumChest:
        return BlockKind::Container;
    case type::AppleTreeLeaf:
        return BlockKind::Leaf;
    case type::Grass:
    case type::GoldenMushroom:
        return BlockKind::Plant;
    case type::Dirt:
    case type::Stone:
    case type::Sand:
    case type::Clay:
    case type::CoalOre:
    case type::CopperOre:
    case type::IronOre:
    case type::GoldOre:
    case type::DiamondOre:
    case type::CopperBlock:
    case type::GoldBlock:
        return BlockKind::Solid;
    default:
        return blockType >= type::FirstSeedling && blockType <= type::LastFlower ? BlockKind::Plant : BlockKind::None;
    }
}

// The types the terrain step builds blocks for.
constexpr bool isTerrain(uint32_t blockType)
{
    // Copper blocks still count as solid for the searches; they are only left out of the terrain
    // step and come from buildCopperRoom.
    return kindOfType(blockType) == BlockKind::Solid && blockType != type::CopperBlock;
}

constexpr uint32_t kGoldRoomGuards = 64;

constexpr uint32_t kColumns = MapData::kColumns;
constexpr uint32_t kRows = MapData::kRows;
constexpr uint32_t kCells = MapData::kCellCount;

// The ore deposits, in the order they are laid: how many, the rows their
// centres are drawn from, and their height and width as base + Random(range).
struct Deposit {
    uint32_t blockType;
    uint32_t count;
    uint32_t rows;
    uint32_t sizeBase;
    uint32_t sizeRange;
};
// The size is that of the box the blob is cut from: coal gives 6 to 10 cells a side, gold 6 to 8,
// diamond 5 to 7. Where blobs overlap, the later row of the table wins.
constexpr Deposit kDeposits[] = {
    {type::CoalOre, 128, kRows, 6, 5},
    {type::CopperOre, 96, kRows, 6, 4},
    {type::IronOre, 80, kRows, 6, 4},
    {type::GoldOre, 64, kRows, 6, 3},
    // Diamonds only in the half farthest from the start.
    {type::DiamondOre, 16, kRows / 2, 5, 3},
};

// The corners of the cave height field's 16 x 16 patches, one 9 x 9 table per
// half of the map. 0.545 opens passages, values just above 0.5 give a mix,
// 0.395 keeps the ground solid.
using CornerTable = std::array<std::array<float, 9>, 9>;
// Nine corners bound eight patches, and neighbouring patches share theirs. The last row here
// equals the first row of the lower table, so the two halves meet without a seam; change both
// together.
constexpr CornerTable kUpperCorners = {{
    {0.501f, 0.501f, 0.501f, 0.545f, 0.545f, 0.545f, 0.501f, 0.501f, 0.501f},
    {0.501f, 0.501f, 0.501f, 0.501f, 0.545f, 0.501f, 0.501f, 0.501f, 0.501f},
    {0.501f, 0.501f, 0.501f, 0.501f, 0.501f, 0.501f, 0.501f, 0.501f, 0.501f},
    {0.501f, 0.501f, 0.501f, 0.512f, 0.501f, 0.512f, 0.501f, 0.501f, 0.501f},
    {0.501f, 0.501f, 0.512f, 0.501f, 0.501f, 0.501f, 0.512f, 0.501f, 0.501f},
    {0.502f, 0.512f, 0.502f, 0.502f, 0.395f, 0.502f, 0.502f, 0.512f, 0.502f},
    {0.502f, 0.512f, 0.502f, 0.395f, 0.545f, 0.395f, 0.502f, 0.512f, 0.502f},
    {0.502f, 0.512f, 0.502f, 0.502f, 0.395f, 0.502f, 0.502f, 0.512f, 0.502f},
    {0.502f, 0.512f, 0.502f, 0.502f, 0.502f, 0.502f, 0.502f, 0.512f, 0.502f},
}};
constexpr CornerTable kLowerCorners = {{
    {0.502f, 0.512f, 0.502f, 0.502f, 0.502f, 0.502f, 0.502f, 0.512f, 0.502f},
    {0.502f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.502f},
    {0.502f, 0.502f, 0.502f, 0.502f, 0.512f, 0.502f, 0.502f, 0.502f, 0.502f},
    {0.502f, 0.502f, 0.502f, 0.502f, 0.512f, 0.502f, 0.502f, 0.502f, 0.502f},
    {0.502f, 0.502f, 0.502f, 0.502f, 0.512f, 0.502f, 0.502f, 0.502f, 0.502f},
    {0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f},
    {0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f, 0.512f},
    {0.395f, 0.395f, 0.395f, 0.395f, 0.545f, 0.395f, 0.395f, 0.395f, 0.395f},
    {0.395f, 0.395f, 0.395f, 0.395f, 0.545f, 0.395f, 0.395f, 0.395f, 0.395f},
}};
// Must be a power of two, as fillHeightPatch halves it down to single cells: 16, 8, 4, 2, 1.
constexpr uint32_t kPatchSize = 16;
constexpr uint32_t kPatchesPerSide = 8;

// The rows and columns the gold rooms' corners are drawn from, as
// base + Random(range): two in the near half, two in the far one.
struct RoomDraw {
    uint32_t rowBase, rowRange, columnBase, columnRange;
};
// The first entry, for example, gives rows 148 to 185 and columns 8 to 35 for the upper left
// corner of the room.
constexpr RoomDraw kGoldRoomDraws[Forest::kGoldRoomCount] = {
    {148, 38, 8, 28},
    {148, 38, 72, 28},
    {32, 70, 8, 28},
    {32, 70, 72, 28},
};
// These ranges overlap those of the gold rooms. A copper room is built later, so it takes over any
// cells the two share.
constexpr RoomDraw kCopperRoomDraw = {32, 128, 8, 112};

// Halves of a filler's side: the first half and what the second adds.
struct Split {
    uint32_t half;
    uint32_t rest;
};
constexpr Split splitFiller(uint32_t size)
{
    // A side of 7 gives 3 and 1, so the parts are 3 and 3 + 1 = 4 cells. A side of 1 keeps its
    // cell in the first part, and the second then starts outside the buffer, where writeInside
    // drops it.
    return size > 1 ? Split{size / 2, size % 2} : Split{size, 0};
}

// Writes one filler value when it lands inside the buffer.
void writeInside(std::span<float> buffer, uint32_t width, uint32_t x, uint32_t y, float value)
{
    // The column needs its own test: past the width, the index could still be inside the buffer
    // but would land in the next row.
    if (x >= width) {
        return;
    }
    const uint64_t i = uint64_t{y} * width + x;
    if (i < buffer.size()) {
        buffer[i] = value;
    }
}

float clamped(float value, float lo, float hi)
{
    if (value < lo) {
        value = lo;
    }
    if (value > hi) {
        value = hi;
    }
    return value;
}

// Whether the cell's block counts as solid ground.
bool holdsSolid(const MassData* cell)
{
    // Goes by the type stored in the cell and not by a block object.
    return cell && kindOfType(cell->blockType) == BlockKind::Solid;
}

// Whether one of the next two cells in a direction holds solid ground; the
// map's edge ends the search.
bool solidWithinTwo(const MassData* cell, MassData::Neighbour direction)
{
    // The search starts at the neighbour, so the cell's own content does not matter.
    const MassData* next = cell->neighbours[direction];
    for (int step = 0; step < 2 && next; ++step, next = next->neighbours[direction]) {
        if (holdsSolid(next)) {
            return true;
        }
    }
    return false;
}

bool isEmpty(const MassData* cell)
{
    // Null is not empty, so a place that would reach over the map's edge is refused.
    return cell && cell->blockType == 0;
}

}  // namespace

Forest::~Forest() = default;

BlockKind Forest::kindOf(uint32_t blockType)
{
    return kindOfType(blockType);
}

WorldContext* Forest::world() const
{
    // Null for a forest that is not the current world's map. Tiles, blocks and enemies are all
    // created behind this check, so such a forest gets none of them.
    WorldContext* context = WorldContext::instance;
    return context && context->map.get() == this ? context : nullptr;
}

void Forest::reset()
{
    MapData::reset();
    goldRooms_ = {};
    copperRooms_ = {};
}

void Forest::generate(uint32_t seed)
{
    // Seeding comes before the first draw, so that equal seeds repeat the same sequence.
    setSeed(seed);
    getRandom().seed(seed);
    // The tables and loops below are laid out for exactly this many cells; with another count only
    // the seed is set.
    if (getCellCount() != kCells) {
        return;
    }
    placeTiles();
    std::vector<uint32_t> types(kCells, type::Dirt);
    buildCellTypes(types);
    buildTerrain(types);
    furnish();
    refreshLooksAndLight();
    placeEnemies();
}

void Forest::placeTiles()
{
    // About one cell in seven gets the second floor; a cell drawn twice keeps it.
    std::vector<uint32_t> variants(kCells, 0);
    // Repeated draws hit the same cell, so the real share lies a little under one in seven.
    for (uint32_t i = 0; i < kCells / 7; ++i) {
        variants[getRandom().nextInt(kCells)] = 1;
    }
    // Tiles are made only after all the draws, giving each cell one tile with its final variant.
    for (uint32_t i = 0; i < kCells; ++i) {
        createTile(*getCell(i), variants[i]);
    }
}

void Forest::buildCellTypes(std::span<uint32_t> types)
{
    std::vector<uint8_t> mask(kCells, 0);
    struct Layer {
        float chance;
        uint32_t birthThreshold;
        uint32_t blockType;
    };
    // Clay comes second and replaces stone where both masks are set; cells in neither mask stay
    // dirt.
    const Layer layers[] = {{0.5f, 5, type::Stone}, {0.3f, 4, type::Clay}};
    for (const Layer& layer : layers) {
        for (uint32_t i = 0; i < kCells; ++i) {
            // Refills the whole mask, so nothing of the stone layer leaks into the clay layer.
            mask[i] = getRandom().nextFloat(1.0f) < layer.chance ? 1 : 0;
        }
        for (int pass = 0; pass < 3; ++pass) {
            smoothCells(mask, layer.birthThreshold);
        }
        for (uint32_t i = 0; i < kCells; ++i) {
            if (mask[i]) {
                types[i] = layer.blockType;
            }
        }
    }

    for (const Deposit& deposit : kDeposits) {
        for (uint32_t n = 0; n < deposit.count; ++n) {
            // Separate statements fix the order of the four draws. As arguments of one call their
            // order would be left to the compiler, and a seed could give different maps.
            const uint32_t row = getRandom().nextInt(deposit.rows);
            const uint32_t column = getRandom().nextInt(kColumns);
            const uint32_t height = deposit.sizeBase + getRandom().nextInt(deposit.sizeRange);
            const uint32_t width = deposit.sizeBase + getRandom().nextInt(deposit.sizeRange);
            placeOreBlob(types, width, height, column, row, deposit.blockType);
        }
    }

    // Runs after the ores so that passages cut through them as well.
    carveCaves(types);
}

void Forest::carveCaves(std::span<uint32_t> types)
{
    std::vector<float> heights(kCells, 0.0f);
    const CornerTable* halves[] = {&kUpperCorners, &kLowerCorners};
    for (uint32_t half = 0; half < 2; ++half) {
        const CornerTable& c = *halves[half];
        // The second half starts at row 1 * 16 * 8 = 128.
        const uint32_t firstRow = half * kPatchSize * kPatchesPerSide;
        for (uint32_t p = 0; p < kPatchesPerSide; ++p) {
            for (uint32_t q = 0; q < kPatchesPerSide; ++q) {
                // The corners go down the left side first, then down the right, unlike fillPlasma,
                // which goes across. For p = 0 and q = 3 in the upper half they are 0.545, 0.501,
                // 0.545 and 0.545, a mean of 0.534, so that patch leans towards open ground.
                fillHeightPatch(heights, kColumns, 1, 0.0f, 1.0f, firstRow + kPatchSize * p, kPatchSize * q,
                                kPatchSize, c[p][q], c[p + 1][q], c[p][q + 1], c[p + 1][q + 1]);
            }
        }
    }
    std::vector<uint8_t> mask(kCells, 0);
    for (uint32_t i = 0; i < kCells; ++i) {
        // Low values are ground: 1 keeps what the cell holds, 0 opens it.
        mask[i] = heights[i] < 0.5f ? 1 : 0;
    }
    for (int pass = 0; pass < 3; ++pass) {
        smoothCells(mask, 5);
    }
    // Open ground takes whatever soil or ore was there.
    for (uint32_t i = 0; i < kCells; ++i) {
        if (!mask[i]) {
            types[i] = 0;
        }
    }
}

void Forest::buildTerrain(std::span<const uint32_t> types)
{
    for (uint32_t i = 0; i < kCells; ++i) {
        // Opened cells hold 0, which is not terrain, and so get no block.
        if (isTerrain(types[i])) {
            createBlock(*getCell(i), types[i]);
        }
    }
}

void Forest::furnish()
{
    Random& random = getRandom();
    // Trees go first because they need the most free room around them. The counts are attempts,
    // not results: a refused spot is not drawn again.
    for (int i = 0; i < 1024; ++i) {
        const uint32_t row = 32 + random.nextInt(192);
        const uint32_t column = random.nextInt(kColumns);
        tryTree(column, row);
    }
    using Attempt = bool (Forest::*)(uint32_t, uint32_t);
    // Boxes and pots come before the many plants, which would otherwise take their cells.
    const std::pair<int, Attempt> scattered[] = {
        {2048, &Forest::tryBox}, {2048, &Forest::tryPot}, {30000, &Forest::tryPlant}};
    for (const auto& [attempts, attempt] : scattered) {
        for (int i = 0; i < attempts; ++i) {
            // Row before column, as everywhere in this function; swapping the two would change the
            // map of each seed.
            const uint32_t row = random.nextInt(kRows);
            const uint32_t column = random.nextInt(kColumns);
            (this->*attempt)(column, row);
        }
    }
    for (int i = 0; i < 64; ++i) {
        const uint32_t row = random.nextInt(186);
        const uint32_t column = random.nextInt(kColumns);
        tryMushroom(column, row);
    }

    // Rooms come after the scattering and clear their own area, so whatever was placed there is
    // removed. The corner is kept in goldRooms_ as column, then row.
    for (uint32_t i = 0; i < kGoldRoomCount; ++i) {
        const RoomDraw& draw = kGoldRoomDraws[i];
        const uint32_t row = draw.rowBase + random.nextInt(draw.rowRange);
        const uint32_t column = draw.columnBase + random.nextInt(draw.columnRange);
        goldRooms_[i] = Room{column, row};
        buildGoldRoom(column, row);
    }
    for (uint32_t i = 0; i < kCopperRoomCount; ++i) {
        const uint32_t row = kCopperRoomDraw.rowBase + random.nextInt(kCopperRoomDraw.rowRange);
        const uint32_t column = kCopperRoomDraw.columnBase + random.nextInt(kCopperRoomDraw.columnRange);
        copperRooms_[i] = Room{column, row};
        buildCopperRoom(column, row);
    }
    placePlatinumChest();
}

void Forest::placePlatinumChest()
{
    // A fixed cell, above the rooms, whose corners start at row 32 and which extend to higher
    // rows. Whatever the earlier steps left here is removed before the chest is made.
    MassData* cell = getCell(64, 16);
    removeBlock(*cell);
    createBlock(*cell, type::PlatinumChest);
}

void Forest::refreshLooksAndLight()
{
    WorldContext* context = world();
    TaskList* blocks = context ? context->getPool(ObjectCategory::Blocks) : nullptr;
    if (!blocks) {
        return;
    }
    // Every block sees all of its neighbours now. Then the light spreads from
    // the open cells, one level a pass, over the blocks in the pool's order;
    // only solid terrain takes light, so the passes visit just those.
    std::vector<Block::Block*> solid;
    // The list holds plain pointers, which stay valid because no block is created or deleted until
    // the passes are done.
    solid.reserve(blocks->getActiveCount());
    TaskList::Iterator it = blocks->iterate();
    while (Task* task = it.next()) {
        auto* block = static_cast<Block::Block*>(task);
        block->refreshLook();
        if (block->kind == BlockKind::Solid) {
            solid.push_back(block);
        }
    }
    // Goes from the brightest level down, so each pass can build on what the one before it
    // reached. The unsigned counter ends the loop on reaching 0.
    for (uint32_t level = Block::Block::kFullLight; level >= 1; --level) {
        for (Block::Block* block : solid) {
            block->propagateLight(level);
        }
    }
    // Each solid block made or removed during generation raised this flag. The light has just been
    // worked out in full, so it is lowered again.
    context->lightingDirty = false;
}

void Forest::smoothCells(std::span<uint8_t> mask, uint32_t birthThreshold)
{
    // A mask too short for the map is left as it was.
    if (mask.size() < kCells) {
        return;
    }
    // Off the map counts as filled, so the border tends to stay solid: the
    // pass runs on a copy framed by a border of ones that it never changes.
    constexpr uint32_t kStride = kColumns + 2;
    std::vector<uint8_t> framed(size_t{kStride} * (kRows + 2), 1);
    for (uint32_t row = 0; row < kRows; ++row) {
        for (uint32_t column = 0; column < kColumns; ++column) {
            framed[(row + 1) * kStride + column + 1] = mask[row * kColumns + column] != 0 ? 1 : 0;
        }
    }
    // Works in place, so a cell sees the new state of neighbours already visited and the old state
    // of the rest. The scan, down each column and then on to the next, is therefore part of the
    // result.
    for (uint32_t x = 1; x <= kColumns; ++x) {
        for (uint32_t y = 1; y <= kRows; ++y) {
            const uint8_t* above = &framed[(y - 1) * kStride + x];
            const uint8_t* level = above + kStride;
            const uint8_t* below = level + kStride;
            const uint32_t count =
                above[0] + above[1] + level[1] + below[1] + below[0] + below[-1] + level[-1] + above[-1];
            uint8_t& cell = framed[y * kStride + x];
            // A filled cell stays with 3 or more filled neighbours; an empty one fills only above
            // the threshold, so 5 means at least 6 of 8. An empty corner cell of the map has 5
            // neighbours in the border: enough at threshold 4, one short at threshold 5.
            cell = (cell != 0 && count >= 3) || (cell == 0 && count > birthThreshold) ? 1 : 0;
        }
    }
    for (uint32_t row = 0; row < kRows; ++row) {
        for (uint32_t column = 0; column < kColumns; ++column) {
            mask[row * kColumns + column] = framed[(row + 1) * kStride + column + 1];
        }
    }
}

void Forest::placeOreBlob(std::span<uint32_t> types, uint32_t w, uint32_t h, uint32_t cx, uint32_t cy,
                          uint32_t blockType)
{
    // Refuses empty or map-sized blobs, centres off the map and unknown types before anything is
    // drawn or written.
    if (w == 0 || h == 0 || w >= kColumns || h >= kRows || cx >= kColumns || cy >= kRows || blockType >= type::Count ||
        types.size() < kCells) {
        return;
    }
    // The buffer is a member reused from blob to blob; assign sizes it and wipes the previous
    // values.
    oreBuffer_.assign(size_t{w} * h, 0.0f);
    const Split sw = splitFiller(w);
    const Split sh = splitFiller(h);
    // Each quarter is richest at the corner that touches the centre.
    const float lean = 0.3f;
    const float rich = 0.7f;
    // The arguments after the scale are x, y, width and height, then the corners across the top
    // and across the bottom. The four quarters start from a mean of (0.3 * 3 + 0.7) / 4 = 0.4,
    // below the cut of 0.5, so ore gathers near the centre and frays outwards.
    fillPlasma(oreBuffer_, w, 0.0f, 1.0f, 0.1f, 0, 0, sw.half, sh.half, lean, lean, lean, rich);
    fillPlasma(oreBuffer_, w, 0.0f, 1.0f, 0.1f, sw.half, 0, sw.half + sw.rest, sh.half, lean, lean, rich, lean);
    fillPlasma(oreBuffer_, w, 0.0f, 1.0f, 0.1f, 0, sh.half, sw.half, sh.half + sh.rest, lean, rich, lean, lean);
    fillPlasma(oreBuffer_, w, 0.0f, 1.0f, 0.1f, sw.half, sh.half, sw.half + sw.rest, sh.half + sh.rest, rich, lean,
               lean, lean);
    for (uint32_t j = 0; j < h; ++j) {
        // Signed 64-bit, because a blob may stick out over the edge: centre row 1 with an upper
        // half of 3 starts at row -2, and the test below skips it where unsigned arithmetic would
        // wrap.
        const int64_t row = int64_t{cy} - sh.half + j;
        for (uint32_t i = 0; i < w; ++i) {
            const int64_t column = int64_t{cx} - sw.half + i;
            // Replaces any type already there, including ore of an earlier deposit.
            if (oreBuffer_[size_t{j} * w + i] > 0.5f && column >= 0 && column < kColumns && row >= 0 && row < kRows) {
                types[static_cast<size_t>(row) * kColumns + static_cast<size_t>(column)] = blockType;
            }
        }
    }
}

void Forest::fillPlasma(std::span<float> buffer, uint32_t bufferWidth, float lo, float hi, float scale, uint32_t x,
                        uint32_t y, uint32_t w, uint32_t h, float topLeft, float topRight, float bottomLeft,
                        float bottomRight)
{
    // The recursion ends at a single cell, which takes the mean of its four corners without any
    // random part.
    if (w <= 1 && h <= 1) {
        writeInside(buffer, bufferWidth, x, y, (((topLeft + topRight) + bottomLeft) + bottomRight) * 0.25f);
        return;
    }
    // Drawn at every subdivision, even where the centre goes unused.
    const float r = getRandom().nextSigned(scale);
    const float centre = clamped(r + (((topLeft + topRight) + bottomLeft) + bottomRight) * 0.25f, lo, hi);
    // Edge midpoints are plain means with no random offset, so two areas sharing an edge agree on
    // it. Only the centre is shifted.
    const float top = (topLeft + topRight) * 0.5f;
    const float left = (topLeft + bottomLeft) * 0.5f;
    const float right = (topRight + bottomRight) * 0.5f;
    const float bottom = (bottomLeft + bottomRight) * 0.5f;
    const Split sw = splitFiller(w);
    const Split sh = splitFiller(h);
    const auto fill = [&](uint32_t fx, uint32_t fy, uint32_t fw, uint32_t fh, float tl, float tr, float bl, float br) {
        fillPlasma(buffer, bufferWidth, lo, hi, scale, fx, fy, fw, fh, tl, tr, bl, br);
    };
    // A strip one cell wide is only split along its height, since halving the width again would
    // never finish. The branch for a height of one does the same the other way round.
    if (w <= 1) {
        fill(x, y, w, sh.half, topLeft, topRight, left, right);
        fill(x, y + sh.half, w, sh.half + sh.rest, left, right, bottomLeft, bottomRight);
        return;
    }
    if (h <= 1) {
        fill(x, y, sw.half, h, topLeft, top, bottomLeft, bottom);
        fill(x + sw.half, y, sw.half + sw.rest, h, top, topRight, bottom, bottomRight);
        return;
    }
    // The order of the four calls decides which part consumes which draws, so it belongs to the
    // map of a seed.
    fill(x, y, sw.half, sh.half, topLeft, top, left, centre);
    fill(x + sw.half, y, sw.half + sw.rest, sh.half, top, topRight, centre, right);
    fill(x, y + sh.half, sw.half, sh.half + sh.rest, left, centre, bottomLeft, bottom);
    fill(x + sw.half, y + sh.half, sw.half + sw.rest, sh.half + sh.rest, centre, right, bottom, bottomRight);
}

void Forest::fillHeightPatch(std::span<float> heights, uint32_t stride, uint32_t minSize, float lo, float hi,
                             uint32_t row, uint32_t column, uint32_t size, float topLeft, float bottomLeft,
                             float topRight, float bottomRight)
{
    // With a minimum size of 1 every cell of the patch is written once.
    if (size <= minSize) {
        writeInside(heights, stride, column, row, (((topLeft + bottomLeft) + topRight) + bottomRight) * 0.25f);
        return;
    }
    // The offset keeps the same scale at each level instead of shrinking, which keeps small areas
    // rough.
    const float r = getRandom().nextSigned(0.1f);
    const float centre = clamped(r + (((topLeft + bottomLeft) + topRight) + bottomRight) * 0.25f, lo, hi);
    const float left = (topLeft + bottomLeft) * 0.5f;
    const float bottom = (bottomLeft + bottomRight) * 0.5f;
    const float top = (topLeft + topRight) * 0.5f;
    const float right = (topRight + bottomRight) * 0.5f;
    const uint32_t half = size / 2;
    const auto fill = [&](uint32_t r0, uint32_t c0, float tl, float bl, float tr, float br) {
        fillHeightPatch(heights, stride, minSize, lo, hi, r0, c0, half, tl, bl, tr, br);
    };
    // Left half first, top then bottom, whereas fillPlasma goes across; both the draws and the
    // corner order of the lambda depend on it.
    fill(row, column, topLeft, left, top, centre);
    fill(row + half, column, left, bottomLeft, centre, bottom);
    fill(row, column + half, top, centre, topRight, right);
    fill(row + half, column + half, centre, bottom, right, bottomRight);
}

bool Forest::hasSolidBelow(uint32_t column, uint32_t row) const
{
    const MassData* cell = getCell(column, row);
    return cell && solidWithinTwo(cell, MassData::South);
}

bool Forest::hasSolidAbove(uint32_t column, uint32_t row) const
{
    const MassData* cell = getCell(column, row);
    return cell && solidWithinTwo(cell, MassData::North);
}

bool Forest::canPlaceTree(uint32_t column, uint32_t row) const
{
    // Keeps two cells free to every edge, so column - 2 and row - 2 below cannot wrap round as
    // unsigned values.
    if (column < 2 || column >= kColumns - 2 || row < 2 || row >= kRows - 2) {
        return false;
    }
    const MassData* cell = getCell(column, row);
    if (!isEmpty(cell)) {
        return false;
    }
    for (const MassData* neighbour : cell->neighbours) {
        if (!isEmpty(neighbour)) {
            return false;
        }
    }
    // Beyond the direct neighbours, the cells two steps away in the four straight directions must
    // be empty too.
    return isEmpty(getCell(column, row - 2)) && isEmpty(getCell(column + 2, row)) &&
           isEmpty(getCell(column, row + 2)) && isEmpty(getCell(column - 2, row));
}

bool Forest::acceptsEnemy(uint32_t column, uint32_t row) const
{
    const MassData* cell = getCell(column, row);
    if (!cell) {
        return false;
    }
    // Plants and leaves do not stand in an enemy's way. Enemies are not recorded in cells, so the
    // same cell can be accepted more than once.
    const BlockKind kind = kindOfType(cell->blockType);
    return kind != BlockKind::Solid && kind != BlockKind::Container && !hasSolidBelow(column, row);
}

bool Forest::tryTree(uint32_t column, uint32_t row)
{
    MassData* cell = getCell(column, row);
    if (!isEmpty(cell) || !canPlaceTree(column, row)) {
        return false;
    }
    createBlock(*cell, type::AppleTree);
    // Read back from the cell, because createBlock reports nothing and may have left it empty.
    return cell->blockType == type::AppleTree;
}

bool Forest::tryBox(uint32_t column, uint32_t row)
{
    MassData* cell = getCell(column, row);
    // The check for solid ground to the south is shared by boxes, pots, plants and mushrooms.
    if (!isEmpty(cell) || hasSolidBelow(column, row)) {
        return false;
    }
    createBlock(*cell, type::WoodenBox);
    return cell->blockType == type::WoodenBox;
}

bool Forest::tryPot(uint32_t column, uint32_t row)
{
    // In front of a wall: solid ground one or two cells north, none south.
    MassData* cell = getCell(column, row);
    if (!isEmpty(cell) || !hasSolidAbove(column, row) || hasSolidBelow(column, row)) {
        return false;
    }
    createBlock(*cell, type::Pot);
    return cell->blockType == type::Pot;
}

bool Forest::tryPlant(uint32_t column, uint32_t row)
{
    MassData* cell = getCell(column, row);
    if (!isEmpty(cell) || hasSolidBelow(column, row)) {
        return false;
    }
    // 0-15 the seedlings, 16-21 the flowers (types 10-31 in that order), 22 grass.
    const uint32_t k = getRandom().nextInt(23);
    // Draw 0 gives type 10, draw 16 gives 26, the first flower, and draw 21 gives 31, the last.
    const uint32_t plant = k < 22 ? type::FirstSeedling + k : type::Grass;
    createBlock(*cell, plant);
    return cell->blockType == plant;
}

bool Forest::tryMushroom(uint32_t column, uint32_t row)
{
    MassData* cell = getCell(column, row);
    if (!isEmpty(cell) || hasSolidBelow(column, row)) {
        return false;
    }
    createBlock(*cell, type::GoldenMushroom);
    return cell->blockType == type::GoldenMushroom;
}

void Forest::buildGoldRoom(uint32_t x0, uint32_t y0)
{
    if (!getCell(x0, y0)) {
        return;
    }
    // Clearing comes first, as the room is built by plain creation without the tests of the
    // scattering steps. Cells beyond the map's edge are skipped one by one.
    clearRoom(x0, y0, kGoldRoomColumns, kGoldRoomRows);
    buildWalls(x0, y0, kGoldRoomColumns, kGoldRoomRows, type::GoldBlock);
    createBlockAt(x0 + 4, y0 + 4, type::GoldBlock);
    createBlockAt(x0 + 14, y0 + 4, type::GoldBlock);
    createBlockAt(x0 + 4, y0 + 10, type::GoldBlock);
    createBlockAt(x0 + 14, y0 + 10, type::GoldBlock);

    createBlockAt(x0 + 6, y0 + 7, type::GoldChest);
    if (getRandom().nextBool()) {
        createBlockAt(x0 + 9, y0 + 7, type::PlatinumChest);
    }
    createBlockAt(x0 + 12, y0 + 7, type::GoldChest);

    // Pots along the upper wall, 6 to 8 a side on the first row and 3 on the
    // second; the middle of the first row stays free.
    const uint32_t leftExtra = getRandom().nextInt(3);
    for (uint32_t dx = 1; dx <= 6 + leftExtra; ++dx) {
        createBlockAt(x0 + dx, y0 + 1, type::Pot);
    }
    for (uint32_t dx = 1; dx <= 3; ++dx) {
        createBlockAt(x0 + dx, y0 + 2, type::Pot);
    }
    const uint32_t rightExtra = getRandom().nextInt(3);
    // Counts down from 17 to 12, 11 or 10. With the left row ending at 8 at the latest, column 9
    // is never filled.
    for (uint32_t dx = 17; dx >= 12 - rightExtra; --dx) {
        createBlockAt(x0 + dx, y0 + 1, type::Pot);
    }
    for (uint32_t dx = 17; dx >= 15; --dx) {
        createBlockAt(x0 + dx, y0 + 2, type::Pot);
    }

    // All 64 are created at the centre of this one cell.
    placeGuards(x0 + 10, y0 + 8, CharacterKind::MetalSlime, kGoldRoomGuards);
}

void Forest::buildCopperRoom(uint32_t x0, uint32_t y0)
{
    if (!getCell(x0, y0)) {
        return;
    }
    clearRoom(x0, y0, kCopperRoomSize, kCopperRoomSize);
    buildWalls(x0, y0, kCopperRoomSize, kCopperRoomSize, type::CopperBlock);
    // A diamond of boxes around the centre.
    createBlockAt(x0 + 3, y0 + 2, type::WoodenBox);
    createBlockAt(x0 + 4, y0 + 3, type::WoodenBox);
    createBlockAt(x0 + 3, y0 + 4, type::WoodenBox);
    createBlockAt(x0 + 2, y0 + 3, type::WoodenBox);

    // The guard stands in the middle of the diamond. The box to its south is a container, not
    // solid ground, so it does not make acceptsEnemy refuse the cell.
    placeGuards(x0 + 3, y0 + 3, CharacterKind::DarkSlime, 1);
}

void Forest::clearRoom(uint32_t x0, uint32_t y0, uint32_t columns, uint32_t rows)
{
    for (uint32_t dy = 0; dy < rows; ++dy) {
        for (uint32_t dx = 0; dx < columns; ++dx) {
            MassData* cell = getCell(x0 + dx, y0 + dy);
            if (!cell) {
                continue;
            }
            // The old block and tile must go first: createTile overwrites the cell's pointer
            // without deleting the tile it pointed to.
            removeBlock(*cell);
            removeTile(*cell);
            createTile(*cell, kRoomTileVariant);
        }
    }
}

void Forest::buildWalls(uint32_t x0, uint32_t y0, uint32_t columns, uint32_t rows, uint32_t wallType)
{
    // The top and bottom walls pair by pair, then the sides.
    const uint32_t right = columns - 1;
    const uint32_t bottom = rows - 1;
    for (uint32_t dx = 0; dx <= right; ++dx) {
        createBlockAt(x0 + dx, y0, wallType);
        createBlockAt(x0 + dx, y0 + bottom, wallType);
    }
    // Starts at 1 and stops before the bottom row because the first loop has already filled the
    // corners; no cell gets two blocks.
    for (uint32_t dy = 1; dy < bottom; ++dy) {
        createBlockAt(x0, y0 + dy, wallType);
        createBlockAt(x0 + right, y0 + dy, wallType);
    }
}

void Forest::createBlockAt(uint32_t column, uint32_t row, uint32_t blockType)
{
    if (MassData* cell = getCell(column, row)) {
        createBlock(*cell, blockType);
    }
}

void Forest::placeGuards(uint32_t column, uint32_t row, CharacterKind kind, uint32_t count)
{
    // The guards draw nothing: the world of a seed keeps its terrain.
    if (!acceptsEnemy(column, row)) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        createEnemy(*getCell(column, row), kind);
    }
}

void Forest::createEnemy(const MassData& cell, CharacterKind kind)
{
    if (world()) {
        Enemy::create(kind, cell.centre);
    }
}

uint32_t Forest::placeBand(const EnemyBand& band)
{
    // A band ends when it has accepted its count of cells; the bound only
    // stops a map that offers none from hanging the generator.
    const uint64_t attemptLimit = uint64_t{band.count} * kBandAttemptsPerEnemy;
    uint32_t accepted = 0;
    uint64_t attempts = 0;
    while (accepted < band.count && attempts < attemptLimit) {
        ++attempts;
        const uint32_t row = band.rowBase + getRandom().nextInt(band.rowRange);
        const uint32_t column = band.columnBase + getRandom().nextInt(band.columnRange);
        if (!acceptsEnemy(column, row)) {
            continue;
        }
        // Counts accepted cells whether or not an enemy is then created, so a forest outside the
        // world makes the same draws.
        ++accepted;
        CharacterKind kind = band.only;
        if (kind == CharacterKind::None) {
            // Below the band's limit a Slime, up to 90 a RedSlime, above a
            // MetalSlime.
            const uint32_t r = getRandom().nextInt(100);
            kind = r < band.slimeLimit ? CharacterKind::Slime
                   : r <= kLastRedSlimeDraw ? CharacterKind::RedSlime
                                            : CharacterKind::MetalSlime;
        }
        createEnemy(*getCell(column, row), kind);
    }
    return accepted;
}

void Forest::placeEnemies()
{
    for (const EnemyBand& band : kEnemyBands) {
        placeBand(band);
    }
}

void Forest::createTile(MassData& cell, uint32_t variant)
{
    WorldContext* context = world();
    TaskList* pool = context ? context->getPool(ObjectCategory::Tiles) : nullptr;
    // The cell is updated only when a tile was really made; otherwise variant and pointer keep
    // their values.
    if (Tile::Tile* tile = TaskList::createBack<Tile::Tile>(pool, &cell, cell.centre, variant)) {
        cell.tileVariant = variant;
        cell.tile = tile;
    }
}

void Forest::removeTile(MassData& cell)
{
    Tile::Tile* tile = cell.tile;
    // The cell forgets the tile before it is deleted, so it never holds a dangling pointer.
    // Deleting null is harmless when there was none.
    cell.tileVariant = 0;
    cell.tile = nullptr;
    delete tile;
}

void Forest::createBlock(MassData& cell, uint32_t blockType)
{
    // Only the world's own map gets blocks, in the world's pool; the factory
    // links the block into the cell, and a full pool leaves the cell empty.
    if (world()) {
        Block::create(static_cast<BlockType>(blockType), cell);
    }
}

void Forest::removeBlock(MassData& cell)
{
    // The cell is emptied first, so the block's neighbours are not asked to
    // look again: every block looks once the map is built.
    Block::Block* block = cell.block;
    cell.blockType = 0;
    cell.block = nullptr;
    // For solid terrain the virtual destructor also takes back the cover on this cell and the two
    // to the south. An empty cell deletes null, which does nothing.
    delete block;
}
