// The bag page of the inventory screen: a grid of cells over the player's
// bag (the discard cell, four rows of storage, the quick slots), the cursor
// that survives between openings, and the moves between the hand and the
// cells: take, put, one at a time, use, throw out, discard. Every move
// changes the bag at once, and none loses items.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/input/InputEscalateTimer.h"
#include "items/Slot.h"
#include "scenes/inventory/InventoryBase.h"

#include <array>
#include <cstdint>
#include <memory>

class Inventory final : public InventoryBase {
public:
    static constexpr uint32_t kCellCount = 60;
    static constexpr uint32_t kColumns = 10;
    static constexpr uint32_t kRows = 6;
    static constexpr uint32_t kDiscardCell = 9;
    // The cursor's auto-repeat on the directions.
    static constexpr uint32_t kMoveInterval = 7;

    explicit Inventory(InventoryManager* owner);
    // The cursor goes back into the world for the next opening.
    ~Inventory() override;

    uint32_t update() override;
    void draw() override;
    void enter() override;
    uint32_t getPageId() const override { return kBagPage; }

    // Whether the grid shows a cell at (column, row).
    static bool hasCell(uint32_t column, uint32_t row);
    // The centre of a cell on the back buffer.
    Vector3 cellCentre(uint32_t column, uint32_t row) const;

    uint32_t cursorColumn() const { return column; }
    uint32_t cursorRow() const { return row; }
    Slot& cell(uint32_t index) { return *cells[index]; }
    Slot& cursorCell() { return *cells[column + kColumns * row]; }

    const QuadBuffer<VERTEX_PCTM>& getFrames() const { return *frames; }
    const QuadBuffer<VERTEX_PCTM>& getIcons() const { return *icons; }
    const QuadBuffer<VERTEX_PCTM>& getDigits() const { return *digits; }

private:
    void moveCursor(uint32_t direction);
    void takeOrPut();
    void moveOne(bool repeating);
    void throwOrDiscard();
    void buildQuads();

    std::array<std::unique_ptr<Slot>, kCellCount> cells;
    uint32_t column = 0;
    uint32_t row = 1;
    InputEscalateTimer shiftTimer;
    // The shift press put an item down: its repeats do nothing.
    bool putThisHold = false;
    InputEscalateTimer useTimer;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> frames;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> icons;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> digits;
};
