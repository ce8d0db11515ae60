/*
 * Files objects into overlapping boxes so that possible contacts can be gathered without comparing
 * every pair. buildTables fills two per-chunk tables once, and later calls work through them: add
 * finds the chunk under an object's position, findBox picks a slot from where the rectangle's
 * corners fall, and chunk and slot together name the record that takes the node. collect turns a
 * chunk and slot back into a point on a lattice where nearness means shared chunks. A null boxes_
 * marks a registry that could not be built, and add, findBox and collect test for it.
 */
#include "world/registry/ChunkAndBoxManager.h"

#include "engine/object/HitBox.h"
#include "engine/object/Object.h"
#include "engine/util/Vector3.h"

#include <initializer_list>
#include <new>

namespace {

// Column and row steps of the nine slots: Direction8, then the chunk itself.
constexpr std::array<int32_t, 9> kSlotColumnStep = {0, 1, 1, 1, 0, -1, -1, -1, 0};
// Rows grow downward, so -1 is the row above: slot 1 leads from chunk 33 (row 1, column 1) to
// chunk 2.
constexpr std::array<int32_t, 9> kSlotRowStep = {-1, -1, 0, 1, 1, 1, 0, -1, 0};

// The slots a corner's chunk may be found in, tried in this order.
constexpr uint32_t kCornerSlots[4][4] = {
    {7, 0, 8, 6},  // top-left
    {6, 8, 4, 5},  // bottom-left
    {0, 1, 2, 8},  // top-right
    {8, 2, 3, 4},  // bottom-right
};

constexpr uint32_t bits(std::initializer_list<uint32_t> slots)
{
    // Bit s stands for slot s, so {0, 8} gives 1 + 256 = 257.
    uint32_t mask = 0;
    for (uint32_t s : slots) {
        mask |= 1u << s;
    }
    return mask;
}

// Which corners fell into which neighbours decides the box.
struct MaskToSlot {
    uint32_t mask;
    uint32_t slot;
};
// Each set contains slot 8, so a rectangle with no corner in the chunk itself matches no entry.
constexpr MaskToSlot kMaskToSlot[] = {
    {bits({8}), 8},          {bits({0, 8}), 0}, {bits({0, 1, 2, 8}), 1}, {bits({2, 8}), 2}, {bits({2, 3, 4, 8}), 3},
    {bits({4, 8}), 4},       {bits({4, 5, 6, 8}), 5}, {bits({6, 8}), 6}, {bits({0, 6, 7, 8}), 7},
};

// A row has 32 single-chunk points with 31 pair points between them, hence 63 and not 64.
constexpr uint32_t kLatticeWidth = 2 * ChunkAndBoxManager::kColumns - 1;  // 63
constexpr uint32_t kLatticeHeight = 2 * ChunkAndBoxManager::kRows - 1;    // 127

}  // namespace

ChunkAndBoxManager::ChunkAndBoxManager(float left, float top, float right, float bottom)
    : grid_(left, top, right, bottom),
      nodes_(kBoxNodeSlotSize, kNodeCount),
      boxes_(new (std::nothrow) BoxRecord[kBoxCount]),
      chunkBoxes_(new (std::nothrow) std::array<int32_t, kSlotCount>[kChunkCount]),
      chunkNeighbours_(new (std::nothrow) std::array<int32_t, kSlotCount>[kChunkCount])
{
    // The lookups test boxes_ alone, so dropping it stands for the failure of any of the three
    // allocations.
    if (!boxes_ || !chunkBoxes_ || !chunkNeighbours_) {
        // Without its tables the registry takes no registrations.
        boxes_.reset();
        return;
    }
    for (uint32_t i = 0; i < kBoxCount; ++i) {
        boxes_[i].index = i;
    }
    buildTables();
}

// Members are destroyed in reverse order of declaration, which would free boxes_ before nodes_;
// clearing here removes the nodes while the boxes still exist.
ChunkAndBoxManager::~ChunkAndBoxManager()
{
    // The nodes point into the boxes, so they go first.
    clear();
}

uint32_t ChunkAndBoxManager::boxAtLattice(uint32_t x, uint32_t y)
{
    // Both coordinates must already be on the lattice: x = 63, y = 0 would give 4064 + 31 = 4095,
    // the number of the first pair in the next row.
    const uint32_t column = x / 2;
    const uint32_t row = y / 2;
    const bool right = x % 2 == 1;
    const bool down = y % 2 == 1;
    // Squares and horizontal pairs number 31 to a row, since the last column has nothing to its
    // right. Point (3, 3) has column 1 and row 1, giving 6048 + 31 + 1 = 6080; the last square,
    // (61, 125), gives 6048 + 62 * 31 + 30 = 8000.
    if (right && down) {
        return kFirstSquare + row * (kColumns - 1) + column;
    }
    if (right) {
        return kFirstHorizontalPair + row * (kColumns - 1) + column;
    }
    if (down) {
        return kFirstVerticalPair + row * kColumns + column;
    }
    return kFirstSingle + row * kColumns + column;
}

void ChunkAndBoxManager::buildTables()
{
    for (uint32_t chunk = 0; chunk < kChunkCount; ++chunk) {
        // Signed values let a step from column 0 reach -1 and be refused, where unsigned ones
        // would wrap.
        const int32_t row = static_cast<int32_t>(chunk / kColumns);
        const int32_t column = static_cast<int32_t>(chunk % kColumns);
        for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
            const int32_t r = row + kSlotRowStep[slot];
            const int32_t c = column + kSlotColumnStep[slot];
            const bool inGrid = r >= 0 && r < static_cast<int32_t>(kRows) && c >= 0 && c < static_cast<int32_t>(kColumns);
            chunkNeighbours_[chunk][slot] = inGrid ? r * static_cast<int32_t>(kColumns) + c : kNone;
            // The box in a slot spans the chunk and its neighbour there: on
            // the lattice it lies one step from the chunk's own point.
            const int32_t x = 2 * column + kSlotColumnStep[slot];
            const int32_t y = 2 * row + kSlotRowStep[slot];
            // Chunk 31 in slot 2 gives x = 62 + 1 = 63, off the lattice, so the last column gets
            // kNone there.
            const bool onLattice = x >= 0 && x < static_cast<int32_t>(kLatticeWidth) && y >= 0 &&
                                   y < static_cast<int32_t>(kLatticeHeight);
            chunkBoxes_[chunk][slot] =
                onLattice ? static_cast<int32_t>(boxAtLattice(static_cast<uint32_t>(x), static_cast<uint32_t>(y)))
                          : kNone;
        }
    }
}

int32_t ChunkAndBoxManager::getChunkBox(uint32_t chunk, uint32_t slot) const
{
    return boxes_ && chunk < kChunkCount && slot < kSlotCount ? chunkBoxes_[chunk][slot] : kNone;
}

int32_t ChunkAndBoxManager::getNeighbour(uint32_t chunk, uint32_t slot) const
{
    return boxes_ && chunk < kChunkCount && slot < kSlotCount ? chunkNeighbours_[chunk][slot] : kNone;
}

uint32_t ChunkAndBoxManager::findBox(uint32_t chunk, const Vector3& position, const HitBox& box) const
{
    if (!boxes_ || chunk >= kChunkCount) {
        return kNoSlot;
    }
    // Written so that a NaN extent is refused too.
    if (!(box.maxX - box.minX <= grid_.chunkWidth) || !(box.maxZ - box.minZ <= grid_.chunkHeight)) {
        return kNoSlot;
    }
    // A rectangle no larger than one chunk reaches at most two columns and two rows, so its four
    // corners show every chunk it touches.
    const float left = position.x + box.minX;
    const float right = position.x + box.maxX;
    const float top = position.z + box.minZ;
    const float bottom = position.z + box.maxZ;
    // The order must match the rows of kCornerSlots.
    const int32_t corners[4] = {grid_.chunkAt(left, top), grid_.chunkAt(left, bottom), grid_.chunkAt(right, top),
                                grid_.chunkAt(right, bottom)};
    uint32_t mask = 0;
    for (uint32_t i = 0; i < 4; ++i) {
        // A rectangle hanging over the grid's edge is judged by its remaining corners. Skipping
        // also keeps -1 from matching a missing neighbour, which is stored as -1 too.
        if (corners[i] == kNone) {
            continue;
        }
        for (uint32_t slot : kCornerSlots[i]) {
            if (chunkNeighbours_[chunk][slot] == corners[i]) {
                mask |= 1u << slot;
                break;
            }
        }
    }
    for (const MaskToSlot& entry : kMaskToSlot) {
        // Left corners in slot 8 and right corners in slot 2 give 256 + 4 = 260, which selects
        // slot 2, the horizontal pair.
        if (entry.mask == mask) {
            return entry.slot;
        }
    }
    return kNoSlot;
}

BoxNode* ChunkAndBoxManager::add(Object* object)
{
    if (!object || !boxes_) {
        return nullptr;
    }
    const uint32_t category = categoryIndex(object->category);
    if (category == kObjectCategoryCount) {
        return nullptr;
    }
    // The chunk comes from the position, not the rectangle, so a rectangle lying wholly in other
    // chunks is not registered.
    const int32_t chunk = grid_.chunkAt(object->position.x, object->position.z);
    if (chunk == kNone) {
        return nullptr;
    }
    const auto chunkNumber = static_cast<uint32_t>(chunk);
    const uint32_t slot = findBox(chunkNumber, object->position, object->box);
    if (slot == kNoSlot || chunkBoxes_[chunkNumber][slot] == kNone) {
        return nullptr;
    }
    BoxRecord& record = boxes_[static_cast<uint32_t>(chunkBoxes_[chunkNumber][slot])];
    return record.link(nodes_, category, &record, object, chunkNumber, slot);
}

void ChunkAndBoxManager::collect(TaskList* result, uint32_t chunk, ObjectCategory category, uint32_t slot) const
{
    const uint32_t c = categoryIndex(category);
    if (!result || chunk >= kChunkCount || c == kObjectCategoryCount || slot >= kSlotCount) {
        return;
    }
    result->clear();
    if (!boxes_ || chunkBoxes_[chunk][slot] == kNone) {
        return;
    }
    const int32_t x = 2 * static_cast<int32_t>(chunk % kColumns) + kSlotColumnStep[slot];
    const int32_t y = 2 * static_cast<int32_t>(chunk / kColumns) + kSlotRowStep[slot];
    // A single chunk's point is even; a pair or square reaches one further.
    const int32_t reachX = x % 2 == 0 ? 1 : 2;
    const int32_t reachY = y % 2 == 0 ? 1 : 2;
    for (int32_t ly = y - reachY; ly <= y + reachY; ++ly) {
        if (ly < 0 || ly >= static_cast<int32_t>(kLatticeHeight)) {
            continue;
        }
        for (int32_t lx = x - reachX; lx <= x + reachX; ++lx) {
            if (lx < 0 || lx >= static_cast<int32_t>(kLatticeWidth)) {
                continue;
            }
            const BoxRecord& box = boxes_[boxAtLattice(static_cast<uint32_t>(lx), static_cast<uint32_t>(ly))];
            if (!box.appendRun(*result, c)) {
                return;
            }
        }
    }
}

// The heads are nulled first so that no box is left pointing at a deleted node.
void ChunkAndBoxManager::clear()
{
    if (boxes_) {
        for (uint32_t i = 0; i < kBoxCount; ++i) {
            boxes_[i].heads.fill(nullptr);
        }
    }
    nodes_.clear();
}
