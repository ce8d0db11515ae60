/*
 * Runs the bag page as a cursor over a grid of slots, each built on the bag entry with the same
 * index. A step reads the keys, lets them change the cursor, the cells and the hand, and then
 * rebuilds three quad batches from the result; drawing submits those batches. The hand belongs to
 * the InventoryManager and is reached through owner, as are the held icon's flight and blink.
 * Construction reads the cursor from the world and destruction writes it back, so the world has to
 * outlive the page.
 */
#include "scenes/inventory/Inventory.h"

#include "characters/CharacterBag.h"
#include "engine/sound/SoundEffectId.h"
#include "scenes/MenuKit.h"
#include "scenes/QDGame.h"
#include "scenes/inventory/InventoryManager.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <algorithm>

namespace {

// Logical buttons.
constexpr uint32_t kTake = 0;      // Z
constexpr uint32_t kThrow = 1;     // X
constexpr uint32_t kUse = 2;       // C
constexpr uint32_t kOneItem = 4;   // left Shift
constexpr uint32_t kNextPage = 6;  // S

// Which cells of row 0 exist, and where a column of row 0 leads.
constexpr std::array<uint8_t, Inventory::kColumns> kTopRow = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
// Applied after a sideways key in row 0. From column 9 a step left gives 8, which maps back to 9,
// so the cursor stays on the row's one cell.
constexpr std::array<uint32_t, Inventory::kColumns> kTopRowColumn = {0, 1, 2, 3, 4, 4, 9, 9, 9, 9};
// Rows 1, 2 and 5 stand a little apart from the rows above them.
constexpr std::array<float, Inventory::kRows> kRowExtra = {0.0f, 10.0f, 11.0f, 12.0f, 13.0f, 23.0f};

constexpr float kBody[4] = {0.4f, 0.7f, 1.0f, 0.6f};
constexpr float kInfoArea[4] = {0.0f, 0.4f, 0.4f, 0.5f};
constexpr float kOtherTab[4] = {0.7f, 0.1f, 0.4f, 0.6f};
constexpr float kDiscardFrame[4] = {0.0f, 0.2f, 0.3f, 0.5f};
constexpr float kStorageFrame[4] = {0.0f, 0.4f, 0.4f, 0.5f};
constexpr float kQuickFrame[4] = {0.0f, 0.25f, 0.25f, 0.55f};
constexpr float kCursorFrame[4] = {0.9f, 0.9f, 0.0f, 0.7f};
constexpr float kTitle[4] = {0.0f, 0.25f, 0.25f, 1.0f};
constexpr float kShown[4] = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr float kFaded[4] = {1.0f, 1.0f, 1.0f, 0.3f};
constexpr float kDiscardIcon[4] = {0.5f, 0.8f, 1.0f, 0.6f};

bool holdsItems(const Slot& slot)
{
    return slot.getStack() != nullptr && !slot.getStack()->isEmpty();
}

} // namespace

Inventory::Inventory(InventoryManager* manager)
    : InventoryBase(manager),
      shiftTimer(kOneItem, {11, 5, 1}),
      useTimer(kUse, {11, 5, 1}),
      frames(std::make_unique<QuadBuffer<VERTEX_PCTM>>(100)),
      icons(std::make_unique<QuadBuffer<VERTEX_PCTM>>(100)),
      digits(std::make_unique<QuadBuffer<VERTEX_PCTM>>(200))
{
    CharacterBag* bagOfPlayer = world != nullptr ? world->bag.get() : nullptr;
    // Cell i sits on bag entry i, and column + kColumns * row finds it: (3, 2) is 23. Entries 0 to
    // 8 get slots too, though row 0 shows no cells for them.
    for (uint32_t i = 0; i < kCellCount; ++i) {
        ItemStack* entry = bagOfPlayer != nullptr ? &bagOfPlayer->entries[i] : nullptr;
        cells[i] = std::make_unique<Slot>(this, i, entry);
    }
    if (world != nullptr) {
        // The stored cursor is clamped because it will index cells: a column of 12 becomes 9.
        column = std::min<uint32_t>(world->inventoryCursor[0], kColumns - 1);
        row = std::min<uint32_t>(world->inventoryCursor[1], kRows - 1);
    }
    // A clamped cursor can still name a gap in row 0, such as (3, 0); row 1 has a cell in each
    // column.
    if (!hasCell(column, row)) {
        row = 1;
    }
}

Inventory::~Inventory()
{
    if (world != nullptr) {
        world->inventoryCursor = {column, row};
    }
}

// The column is bounded as well as the row, because (10, 1) would otherwise pass and reach index
// 20, which is the cell at (0, 2).
bool Inventory::hasCell(uint32_t cellColumn, uint32_t cellRow)
{
    if (cellColumn >= kColumns || cellRow >= kRows) {
        return false;
    }
    return cellRow != 0 || kTopRow[cellColumn] != 0;
}

// Columns stand 45 pixels apart, and rows 44 plus the difference of their extras. Cell (9, 5) lies
// at left + 431 and top + 377, the latter from 134 + 220 + 23.
Vector3 Inventory::cellCentre(uint32_t cellColumn, uint32_t cellRow) const
{
    const Frame frame = frameOf(graphics);
    return Vector3{frame.left + 26.0f + 45.0f * static_cast<float>(cellColumn),
                   frame.top + 134.0f + 44.0f * static_cast<float>(cellRow) + kRowExtra[cellRow % kRows], 0.0f};
}

void Inventory::enter()
{
    flyHeldTo(cellCentre(column, row));
}

uint32_t Inventory::update()
{
    const uint32_t frame = beginStep();
    shiftTimer.tick();
    useTimer.tick();

    // Keys are ignored while the count before this step is below kInputDelay, though the timers
    // have ticked already. The key actions run in a fixed order, so a later one sees the hand and
    // cells as an earlier one left them.
    if (frame >= kInputDelay && game != nullptr) {
        uint32_t next = kBagPage;
        if (leaves(kNextPage, next)) {
            return next;
        }
        for (uint32_t direction : {DirectionInputTimers::kLeft, DirectionInputTimers::kRight,
                                   DirectionInputTimers::kUp, DirectionInputTimers::kDown}) {
            if (directionTimers.checkWithInterval(kMoveInterval, direction)) {
                moveCursor(direction);
                shiftTimer.reset();
                useTimer.reset();
            }
        }
        if (game->isButtonPressed(kTake)) {
            takeOrPut();
        }
        if (shiftTimer.check()) {
            moveOne(shiftTimer.isRepeating());
        }
        if (useTimer.check()) {
            owner->heldStack().useOne();
            if (owner->heldStack().isEmpty()) {
                owner->heldSlot().clear();
            }
        }
        if (game->isButtonPressed(kThrow)) {
            throwOrDiscard();
        }
    }

    buildQuads();
    const ItemStack* under = cursorCell().getStack();
    // The cell under the cursor has precedence; the held item is described when that cell names no
    // item.
    const ItemId shown = under != nullptr && under->id != ItemId::None ? under->id : owner->heldStack().id;
    owner->drawItemInfo(shown);
    return getPageId();
}

void Inventory::moveCursor(uint32_t direction)
{
    const uint32_t before = column + kColumns * row;
    switch (direction) {
    case DirectionInputTimers::kLeft:
    case DirectionInputTimers::kRight:
        if (direction == DirectionInputTimers::kLeft && column > 0) {
            --column;
        } else if (direction == DirectionInputTimers::kRight && column < kColumns - 1) {
            ++column;
        }
        if (row == 0) {
            column = kTopRowColumn[column];
        }
        break;
    case DirectionInputTimers::kUp:
        if (row > 0) {
            --row;
        }
        // Up from (3, 1) would land on a gap, so the cursor returns to row 1. Column 9 alone leads
        // up to the discard cell.
        if (!hasCell(column, row)) {
            row = 1;
        }
        break;
    case DirectionInputTimers::kDown:
        if (row < kRows - 1) {
            ++row;
        }
        break;
    default:
        break;
    }
    // A cursor stopped by an edge or a gap leaves the held icon's flight and blink undisturbed.
    if (column + kColumns * row != before) {
        flyHeldTo(cellCentre(column, row));
    }
}

void Inventory::takeOrPut()
{
    Slot& target = cursorCell();
    Slot& hand = owner->heldSlot();
    // This is the stack that hand wraps, so a change made through hand shows here at once; the
    // isEmpty tests after hand.remove rely on it.
    ItemStack& held = owner->heldStack();
    const Vector3 centre = cellCentre(column, row);
    if (held.isEmpty()) {
        if (!holdsItems(target) || !target.canTake()) {
            return;
        }
        hand.copyFrom(target);
        target.clear();
        // Start and end are the same point, so the icon appears on the cell instead of flying in
        // from its last place.
        owner->heldMove().start(centre, centre);
        owner->blink().reset();
        MenuKit::play(game, SoundEffectId::Select00);
        return;
    }
    if (target.getStack() == nullptr || !target.accepts(held.id)) {
        return;
    }
    ItemStack& there = *target.getStack();
    if (!there.isEmpty() && there.id == held.id && !there.isFull()) {
        // As many as there is room for; the rest stays in the hand.
        const uint32_t moved = std::min(held.count, there.room());
        // The amount is fixed before either stack changes, since adding shrinks the room. With 10
        // held and room for 4, 4 move and 6 stay in the hand.
        target.add(moved);
        hand.remove(moved);
        if (held.isEmpty()) {
            hand.clear();
        }
    } else if (!there.isEmpty()) {
        // Reached with another kind in the cell, or with the same kind when its stack is full.
        hand.swap(target);
        owner->heldMove().start(centre, centre);
    } else {
        target.copyFrom(hand);
        hand.clear();
    }
    MenuKit::play(game, SoundEffectId::Select00);
    owner->blink().reset();
}

void Inventory::moveOne(bool repeating)
{
    Slot& target = cursorCell();
    Slot& hand = owner->heldSlot();
    ItemStack& held = owner->heldStack();
    if (!repeating) {
        putThisHold = false;
    }
    // A hold that began by putting one down neither puts more nor takes
    // that one back up.
    if (putThisHold) {
        return;
    }
    if (!holdsItems(target) && !held.isEmpty() && target.getStack() != nullptr && target.accepts(held.id)) {
        // Held over an empty cell, only the press puts one down.
        if (repeating) {
            // This matters when a hold has just emptied the cell: from a stack of two, the press
            // and the first repeat take both, and without this return the next repeat could put
            // one back.
            return;
        }
        target.assign(hand, 1);
        // A kind without a row cannot be put down, so nothing leaves the hand.
        if (target.getStack()->count != 1) {
            target.clear();
            return;
        }
        hand.remove(1);
        if (held.isEmpty()) {
            hand.clear();
        }
        putThisHold = true;
        owner->blink().reset();
        MenuKit::play(game, SoundEffectId::Select00);
        return;
    }
    // Unlike putting down, taking goes on with the repeats, one item each time the timer fires,
    // for as long as moveOneFrom succeeds.
    if (holdsItems(target) && target.canTake() && hand.moveOneFrom(&target)) {
        const Vector3 centre = cellCentre(column, row);
        owner->heldMove().start(centre, centre);
        owner->blink().reset();
        MenuKit::play(game, SoundEffectId::Select00);
    }
}

void Inventory::throwOrDiscard()
{
    if (!owner->heldStack().isEmpty()) {
        owner->throwHeldItem();
        return;
    }
    Slot& target = cursorCell();
    if (!holdsItems(target) || !target.canTake()) {
        return;
    }
    // With the cursor on the discard cell, copying and then clearing would empty that very stack,
    // so it is left as it is.
    if (target.getIndex() != kDiscardCell) {
        // What the discard cell held before is gone.
        cells[kDiscardCell]->copyFrom(target);
        target.clear();
    }
    MenuKit::play(game, SoundEffectId::Select00);
}

// Runs after the step's moves, so the batches show their result. It adds at most 59 frame quads (4
// for the panel, 51 cells, 4 pictures), 51 icons and 153 digits (three a cell), within the 100,
// 100 and 200 the buffers were made with.
void Inventory::buildQuads()
{
    frames->clear();
    icons->clear();
    digits->clear();
    const Frame frame = frameOf(graphics);
    const float left = frame.left;
    const float top = frame.top;
    const float middle = frame.width / 2.0f;

    addPanel(frames->vertices, kBody, kInfoArea, kBody, kOtherTab);
    for (uint32_t cellRow = 0; cellRow < kRows; ++cellRow) {
        for (uint32_t cellColumn = 0; cellColumn < kColumns; ++cellColumn) {
            if (!hasCell(cellColumn, cellRow)) {
                continue;
            }
            const float* colour = cellRow == 0 ? kDiscardFrame : cellRow == kRows - 1 ? kQuickFrame : kStorageFrame;
            if (cellColumn == column && cellRow == row) {
                colour = kCursorFrame;
            }
            const Vector3 centre = cellCentre(cellColumn, cellRow);
            // The square is 44 pixels wide at a pitch of 45, which leaves one pixel between
            // neighbours in a row.
            addRect(frames->vertices, centre.x - 22.0f, centre.y - 22.0f, 44.0f, 44.0f, colour);
        }
    }
    if (world != nullptr) {
        addPicture(frames->vertices, left + 76.0f, top + 80.0f, 144.0f, 32.0f, kTitle, world->menuPieces[0].data());
        addPicture(frames->vertices, middle - 32.0f, top + 24.0f, 32.0f, 32.0f, kShown, world->menuPieces[5].data());
        addPicture(frames->vertices, middle + 32.0f, top + 24.0f, 32.0f, 32.0f, kFaded, world->slotIcon.data());
        const Vector3 discard = cellCentre(kDiscardCell, 0);
        addPicture(frames->vertices, discard.x, discard.y, 32.0f, 32.0f, kDiscardIcon, world->menuPieces[4].data());
    }

    for (uint32_t cellRow = 0; cellRow < kRows; ++cellRow) {
        for (uint32_t cellColumn = 0; cellColumn < kColumns; ++cellColumn) {
            if (!hasCell(cellColumn, cellRow)) {
                continue;
            }
            Slot& shown = *cells[cellColumn + kColumns * cellRow];
            if (!holdsItems(shown)) {
                continue;
            }
            // Looked up each step, so a cell always shows its live entry; a
            // picture that cannot be found draws empty.
            shown.updateIcon();
            const Vector3 centre = cellCentre(cellColumn, cellRow);
            addPicture(icons->vertices, centre.x, centre.y, 32.0f, 32.0f, kShown, shown.getIcon().data());
            if (shown.getStack()->count >= 2 && world != nullptr) {
                addCount(digits->vertices, shown.getStack()->count, centre.x + 14.0f, centre.y + 10.0f, kShown,
                         world->fontGlyphs.data());
            }
        }
    }
    frames->upload();
    icons->upload();
    digits->upload();
}

// Frames go first so that icons lie over them and counts over the icons. The icons need a batch of
// their own because they draw from kObjectList, the other two from kCommonList.
void Inventory::draw()
{
    beginDraw();
    MenuKit::drawBatch(graphics, *frames, WorldContext::kCommonList);
    MenuKit::drawBatch(graphics, *icons, DataTables::kObjectList);
    MenuKit::drawBatch(graphics, *digits, WorldContext::kCommonList);
}
