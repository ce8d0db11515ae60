// The game's map and its world generator. A world is a pure function of its
// seed: every choice is drawn, in one fixed order, from the map's own
// generator. The floor comes first, then the soil, stone and clay layers grown
// by a cellular automaton, the ore deposits and the caves carved from a
// midpoint-displacement height field; then trees, boxes, pots, plants,
// mushrooms, the treasure rooms with their guards and the platinum chest;
// then the blocks' looks and light; last the slimes, band by band.
#pragma once

#include "characters/CharacterKind.h"
#include "world/block/BlockKind.h"
#include "world/map/MapData.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class WorldContext;

class Forest final : public MapData {
public:
    // The top-left corner of a treasure room.
    struct Room {
        uint32_t column = 0;
        uint32_t row = 0;
    };
    static constexpr uint32_t kGoldRoomCount = 4;
    static constexpr uint32_t kCopperRoomCount = 8;
    static constexpr uint32_t kGoldRoomColumns = 19;
    static constexpr uint32_t kGoldRoomRows = 16;
    static constexpr uint32_t kCopperRoomSize = 7;
    // Room floors use this tile variant, and nothing else does.
    static constexpr uint32_t kRoomTileVariant = 7;

    // One band of the enemy placement: how many cells it accepts, the rows
    // and columns it draws from (base + Random(range), row first), and the
    // kinds it makes: `only` when set, else drawn against the Slime limit.
    struct EnemyBand {
        uint32_t count;
        uint32_t rowBase, rowRange;
        uint32_t columnBase, columnRange;
        uint32_t slimeLimit;
        CharacterKind only;
    };
    // Farther from the start at the map's bottom, fewer plain Slimes; the far
    // top's middle holds DarkSlimes, the start a few Slimes.
    static constexpr EnemyBand kEnemyBands[] = {
        {512, 186, 32, 0, 128, 80, CharacterKind::None},
        {1024, 128, 64, 0, 128, 80, CharacterKind::None},
        {1024, 64, 64, 0, 128, 70, CharacterKind::None},
        {512, 32, 32, 0, 128, 60, CharacterKind::None},
        {128, 0, 32, 0, 48, 40, CharacterKind::None},
        {128, 0, 32, 80, 48, 40, CharacterKind::None},
        {16, 0, 24, 56, 16, 0, CharacterKind::DarkSlime},
        {16, 218, 32, 56, 16, 0, CharacterKind::Slime},
    };
    // A kind draw of 100 up to this gives a RedSlime (from the band's limit).
    static constexpr uint32_t kLastRedSlimeDraw = 90;
    // Attempts a band may make per cell it must accept. A normal map needs
    // a few; this only ends a band whose area offers no cell at all.
    static constexpr uint32_t kBandAttemptsPerEnemy = 256;

    Forest() = default;
    ~Forest() override;

    // Builds the world of the seed into an empty map. Its tiles and blocks go
    // into the world's pools when this is the world's map; a map of its own
    // (a test's) makes no objects, so it stays empty.
    void generate(uint32_t seed) override;
    // Also forgets where the rooms were.
    void reset() override;

    // The kind of the block a cell's type names, as its class sets it: how
    // the generator reads the cells' blocks.
    static BlockKind kindOf(uint32_t blockType);

    // One cellular-automaton pass over a map-sized mask, column by column and
    // in place: a cell counts its neighbours that are 1 or lie off the map,
    // stays 1 with at least 3 and becomes 1 with more than the threshold.
    static void smoothCells(std::span<uint8_t> mask, uint32_t birthThreshold);

    // One ore deposit of w x h cells centred on (cx, cy) into the map-sized
    // cell types. Sizes, centre or type out of range write nothing and draw
    // nothing; cells off the map are skipped.
    void placeOreBlob(std::span<uint32_t> types, uint32_t w, uint32_t h, uint32_t cx, uint32_t cy, uint32_t type);
    // Rectangular midpoint displacement of the w x h area at (x, y) of a
    // buffer bufferWidth wide. Draws once per subdivision whatever the split;
    // writes outside the buffer are dropped.
    void fillPlasma(std::span<float> buffer, uint32_t bufferWidth, float lo, float hi, float scale, uint32_t x,
                    uint32_t y, uint32_t w, uint32_t h, float topLeft, float topRight, float bottomLeft,
                    float bottomRight);
    // Square midpoint displacement of the size x size patch at (row, column)
    // of a height field `stride` wide, down to minSize. Note the corner order:
    // top-left, bottom-left, top-right, bottom-right.
    void fillHeightPatch(std::span<float> heights, uint32_t stride, uint32_t minSize, float lo, float hi,
                         uint32_t row, uint32_t column, uint32_t size, float topLeft, float bottomLeft,
                         float topRight, float bottomRight);

    // Whether one of the two cells south of (column, row) holds solid
    // terrain; false off the map.
    bool hasSolidBelow(uint32_t column, uint32_t row) const;
    // Whether one of the two cells north of it does.
    bool hasSolidAbove(uint32_t column, uint32_t row) const;
    // Whether a tree fits: two cells in from every edge, with the cell, its
    // eight neighbours and the cells two steps north, east, south and west
    // all empty.
    bool canPlaceTree(uint32_t column, uint32_t row) const;
    // Whether a slime may start on the cell: no terrain, container or tree
    // there (plants and leaves do not count) and no solid terrain just south.
    bool acceptsEnemy(uint32_t column, uint32_t row) const;

    // One band of enemies, each accepted cell drawing its kind; the cells
    // accepted (its count unless the attempts ran out).
    uint32_t placeBand(const EnemyBand& band);

    // One attempt of each kind of feature at a drawn cell: true when it
    // placed something. A plant attempt draws which plant.
    bool tryTree(uint32_t column, uint32_t row);
    bool tryBox(uint32_t column, uint32_t row);
    bool tryPot(uint32_t column, uint32_t row);
    bool tryPlant(uint32_t column, uint32_t row);
    bool tryMushroom(uint32_t column, uint32_t row);

    // A room from its top-left corner: its area cleared to room floor, then
    // its walls and contents. Nothing happens for a corner off the map; room
    // cells off the map are skipped.
    void buildGoldRoom(uint32_t column, uint32_t row);
    void buildCopperRoom(uint32_t column, uint32_t row);

    // Where this map's rooms were built, in the order they were built.
    const std::array<Room, kGoldRoomCount>& goldRooms() const { return goldRooms_; }
    const std::array<Room, kCopperRoomCount>& copperRooms() const { return copperRooms_; }

private:
    // The world whose map this is; null for a map of its own.
    WorldContext* world() const;

    void placeTiles();
    void buildCellTypes(std::span<uint32_t> types);
    void carveCaves(std::span<uint32_t> types);
    void buildTerrain(std::span<const uint32_t> types);
    void furnish();
    void placePlatinumChest();
    void refreshLooksAndLight();

    // A new floor tile at the tail of the tile pool, linked into the cell;
    // with the pool full the cell stays without one.
    void createTile(MassData& cell, uint32_t variant);
    void removeTile(MassData& cell);
    // A block of the type at the cell, linked into it; nothing when the cell
    // is taken or the pool is full.
    void createBlock(MassData& cell, uint32_t type);
    void removeBlock(MassData& cell);
    // Clears a room's area to room floor, skipping cells off the map.
    void clearRoom(uint32_t column, uint32_t row, uint32_t columns, uint32_t rows);
    void buildWalls(uint32_t column, uint32_t row, uint32_t columns, uint32_t rows, uint32_t wallType);
    void createBlockAt(uint32_t column, uint32_t row, uint32_t type);
    void placeGuards(uint32_t column, uint32_t row, CharacterKind kind, uint32_t count);
    // An enemy at the cell's centre, when this is the world's map and pool 1
    // has room.
    void createEnemy(const MassData& cell, CharacterKind kind);
    void placeEnemies();

    std::array<Room, kGoldRoomCount> goldRooms_{};
    std::array<Room, kCopperRoomCount> copperRooms_{};
    std::vector<float> oreBuffer_;
};
