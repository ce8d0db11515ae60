/*
 * Runs the crafting page: a scrolling list of results, the ingredient cells of the selected one,
 * and the exchange of bag items for a made item in the hand. update handles input first and builds
 * the quads afterwards, so a changed selection shows in the same step. The ingredient cells are a
 * view derived from the selected recipe, and fillIngredients rewrites them before crafting and
 * before drawing. Crafting makes its checks before it takes anything from the bag. draw just sends
 * out the batches built last.
 */
#include "scenes/inventory/CraftingInventory.h"

#include "characters/CharacterBag.h"
#include "scenes/MenuKit.h"
#include "scenes/QDGame.h"
#include "scenes/inventory/InventoryManager.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <utility>

namespace {

// Logical buttons.
constexpr uint32_t kCraft = 0;     // Z
constexpr uint32_t kThrow = 1;     // X
constexpr uint32_t kPrevPage = 7;  // A

constexpr float kBody[4] = {1.0f, 0.4f, 0.7f, 0.6f};
constexpr float kInfoArea[4] = {0.5f, 0.0f, 0.3f, 0.5f};
constexpr float kOtherTab[4] = {0.1f, 0.4f, 0.7f, 0.6f};
constexpr float kEvenBar[4] = {0.5f, 0.0f, 0.3f, 0.5f};
constexpr float kOddBar[4] = {0.4f, 0.1f, 0.3f, 0.5f};
constexpr float kSelectedBar[4] = {0.9f, 0.9f, 0.0f, 0.7f};
constexpr float kLabel[4] = {0.4f, 0.0f, 0.4f, 1.0f};
constexpr float kShown[4] = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr float kFaded[4] = {1.0f, 1.0f, 1.0f, 0.3f};

// Folds two cases into one null: a slot without a stack and a slot whose stack is empty. Callers
// then need a single test.
const ItemStack* stackOf(const Slot& slot)
{
    const ItemStack* stack = slot.getStack();
    return stack != nullptr && !stack->isEmpty() ? stack : nullptr;
}

} // namespace

// The order of this table is the order on the page: selected, first and the results array all
// index it. A new recipe also needs kResultCount raised.
const std::array<CraftingInventory::Recipe, CraftingInventory::kResultCount>& CraftingInventory::recipes()
{
    using enum ItemId;
    static const std::array<Recipe, kResultCount> table = {{
        {CopperIngot, {Coal, CopperOre, None, None}},
        {IronIngot, {Coal, IronOre, None, None}},
        {GoldIngot, {Coal, GoldOre, None, None}},
        {CopperBlock, {CopperIngot, CopperIngot, CopperIngot, CopperIngot}},
        {IronBlock, {IronIngot, IronIngot, IronIngot, IronIngot}},
        {GoldBlock, {GoldIngot, GoldIngot, GoldIngot, GoldIngot}},
        {DiamondBlock, {Diamond, Diamond, Diamond, Diamond}},
    }};
    return table;
}

// The base is initialised first, which is what lets the bag be read from world here. Without a
// world the bag is null, and craft then does nothing.
CraftingInventory::CraftingInventory(InventoryManager* manager)
    : InventoryBase(manager),
      bag(world != nullptr ? world->bag.get() : nullptr),
      craftTimer(kCraft, {11, 5, 1}),
      frames(std::make_unique<QuadBuffer<VERTEX_PCTM>>(100)),
      icons(std::make_unique<QuadBuffer<VERTEX_PCTM>>(100)),
      names(std::make_unique<QuadBuffer<VERTEX_PCTM>>(300))
{
    for (uint32_t i = 0; i < kResultCount; ++i) {
        results[i] = std::make_unique<ResultSlot>(this, i, recipes()[i].result);
    }
    for (uint32_t j = 0; j < kIngredientCount; ++j) {
        ingredients[j] = std::make_unique<IngredientSlot>(this, j);
    }
    // Must follow the loop above, because it dereferences the cells made there.
    fillIngredients();
}

CraftingInventory::~CraftingInventory() = default;

Vector3 CraftingInventory::resultCentre(uint32_t k) const
{
    const Frame frame = frameOf(graphics);
    return Vector3{frame.left + 26.0f, frame.top + 150.0f + 45.0f * static_cast<float>(k), 0.0f};
}

Vector3 CraftingInventory::ingredientCentre(uint32_t j) const
{
    const Frame frame = frameOf(graphics);
    return Vector3{frame.left + 255.0f, frame.top + 150.0f + 45.0f * static_cast<float>(j), 0.0f};
}

// The selection and scroll position are kept between visits, so the held item goes to the row that
// was selected last.
void CraftingInventory::enter()
{
    flyHeldTo(resultCentre(selected - first));
}

uint32_t CraftingInventory::update()
{
    const uint32_t frame = beginStep();
    // Ticked before the input delay is tested, so the timer follows the button from the page's
    // first step.
    craftTimer.tick();

    if (frame >= kInputDelay && game != nullptr) {
        uint32_t next = kCraftingPage;
        // Leaving returns before buildQuads, so the batches keep the picture of the previous step.
        if (leaves(kPrevPage, next)) {
            return next;
        }
        if (directionTimers.checkWithInterval(kMoveInterval, DirectionInputTimers::kUp)) {
            if (selected > 0) {
                select(selected - 1);
            }
            // Reset even at the end of the list, where the selection does not move. A craft key
            // still held thus starts its timing anew after a move instead of carrying its repeat
            // over to another recipe.
            craftTimer.reset();
        }
        if (directionTimers.checkWithInterval(kMoveInterval, DirectionInputTimers::kDown)) {
            if (selected < kResultCount - 1) {
                select(selected + 1);
            }
            craftTimer.reset();
        }
        if (craftTimer.check()) {
            craft();
        }
        if (game->isButtonPressed(kThrow)) {
            owner->throwHeldItem();
        }
    }

    buildQuads();
    owner->drawItemInfo(recipes()[selected].result);
    return getPageId();
}

// Keeps first <= selected <= first + 5, which the unsigned selected - first relies on. With first
// at 0, selecting row 6 gives first = 6 - 5 = 1, and the held item flies to visible row 5. The
// window has to move before that row is worked out.
void CraftingInventory::select(uint32_t index)
{
    selected = index;
    if (selected < first) {
        first = selected;
    }
    if (selected > first + kVisibleRows - 1) {
        first = selected - (kVisibleRows - 1);
    }
    flyHeldTo(resultCentre(selected - first));
}

// Puts one item into each cell whose id has a row in the item table. An unused cell, an absent
// table or an id without a row clears the cell, so nothing of the previous recipe stays behind.
void CraftingInventory::fillIngredients()
{
    const Recipe& recipe = recipes()[selected];
    for (uint32_t j = 0; j < kIngredientCount; ++j) {
        IngredientSlot& cell = *ingredients[j];
        ItemStack* stack = cell.getStack();
        const ItemId id = recipe.ingredients[j];
        const ItemRow* row = world != nullptr && world->dataTables && id != ItemId::None
                                 ? world->dataTables->getItemRow(static_cast<uint32_t>(id))
                                 : nullptr;
        if (stack == nullptr) {
            continue;
        }
        if (row != nullptr) {
            *stack = {id, row, 1};
            // Comes after the stack is written, so the icon is refreshed for the new item and not
            // the old one.
            cell.updateIcon();
        } else {
            cell.clear();
        }
    }
}

void CraftingInventory::craft()
{
    // The recipe shown now, whatever the last step's cells held.
    fillIngredients();
    Slot& made = *results[selected];
    const ItemStack* product = stackOf(made);
    if (product == nullptr || bag == nullptr) {
        return;
    }
    // The sums by kind, in cell order.
    std::array<std::pair<ItemId, uint32_t>, kIngredientCount> needs{};
    // Equal ingredients are summed because the bag is asked by kind. Four copper ingots become one
    // entry of 4; asked cell by cell, a bag with a single ingot would pass four times. Coal and
    // copper ore stay two entries of 1.
    uint32_t kinds = 0;
    for (const auto& cell : ingredients) {
        const ItemStack* stack = stackOf(*cell);
        if (stack == nullptr) {
            continue;
        }
        uint32_t k = 0;
        while (k < kinds && needs[k].first != stack->id) {
            ++k;
        }
        if (k == kinds) {
            needs[kinds++] = {stack->id, 0};
        }
        needs[k].second += stack->count;
    }
    // A recipe whose ingredients the table lacks makes nothing from nothing.
    if (kinds == 0) {
        return;
    }
    // All kinds are checked before any is removed, so a recipe that fails on its second ingredient
    // does not cost the first.
    for (uint32_t k = 0; k < kinds; ++k) {
        if (!bag->has(needs[k].first, needs[k].second)) {
            return;
        }
    }
    ItemStack& held = owner->heldStack();
    // A full hand of the same item ends the craft here, while the ingredients are still in the
    // bag.
    if (!held.isEmpty() && held.id == product->id && held.isFull()) {
        return;
    }
    // Reached once the bag is known to hold enough, so a craft that cannot be paid for does not
    // throw the held item away. held is a reference, so the test after the throw sees what the
    // throw did to the hand.
    if (!held.isEmpty() && held.id != product->id) {
        owner->throwHeldItem();
        // Without a player nothing could be thrown, and the hand has no room.
        if (!held.isEmpty()) {
            return;
        }
    }
    // From here on nothing returns early: the ingredients are paid and the product goes into the
    // hand.
    for (uint32_t k = 0; k < kinds; ++k) {
        bag->remove(needs[k].first, needs[k].second);
    }
    made.putInto(&owner->heldSlot());
}

void CraftingInventory::buildQuads()
{
    frames->clear();
    icons->clear();
    names->clear();
    // The selection may have moved in this step, and without a craft nothing else has refilled the
    // cells since.
    fillIngredients();
    const Frame frame = frameOf(graphics);
    const float left = frame.left;
    const float top = frame.top;
    const float middle = frame.width / 2.0f;

    addPanel(frames->vertices, kBody, kInfoArea, kOtherTab, kBody);
    // Two limits apply: the window shows six rows, and first + k must stay inside the seven
    // results.
    for (uint32_t k = 0; k < kVisibleRows && first + k < kResultCount; ++k) {
        const uint32_t index = first + k;
        // The stripe follows the result's index and not the visible row, so a result keeps its
        // colour when the list scrolls.
        const float* colour = index == selected ? kSelectedBar : index % 2 == 0 ? kEvenBar : kOddBar;
        const float y = top + 152.0f + 45.0f * static_cast<float>(k);
        addRect(frames->vertices, left + 114.0f - 110.0f, y - 22.0f, 220.0f, 44.0f, colour);
    }
    if (world != nullptr) {
        addPicture(frames->vertices, left + 64.0f, top + 80.0f, 120.0f, 32.0f, kLabel, world->menuPieces[1].data());
        addPicture(frames->vertices, middle - 32.0f, top + 24.0f, 32.0f, 32.0f, kFaded, world->menuPieces[5].data());
        addPicture(frames->vertices, middle + 32.0f, top + 24.0f, 32.0f, 32.0f, kShown, world->slotIcon.data());
        addPicture(frames->vertices, left + 114.0f, top + 120.0f, 48.0f, 16.0f, kLabel, world->menuPieces[2].data());
        addPicture(frames->vertices, left + 343.0f, top + 120.0f, 90.0f, 16.0f, kLabel, world->menuPieces[3].data());
    }

    auto showCell = [&](const Slot& cell, const Vector3& centre, float nameX, float nameY) {
        const ItemStack* stack = stackOf(cell);
        if (stack == nullptr) {
            return;
        }
        addPicture(icons->vertices, centre.x, centre.y, 32.0f, 32.0f, kShown, cell.getIcon().data());
        // A width of 0 means there is no name to draw; the icon is still shown.
        const float width = owner->nameWidth(stack->id);
        if (width > 0.0f) {
            addPictureAt(names->vertices, nameX, nameY, width, 16.0f, kShown, owner->nameQuad(stack->id).data());
        }
    };
    for (uint32_t k = 0; k < kVisibleRows && first + k < kResultCount; ++k) {
        showCell(*results[first + k], resultCentre(k), left + 48.0f, top + 145.6f + 45.0f * static_cast<float>(k));
    }
    for (uint32_t j = 0; j < kIngredientCount; ++j) {
        showCell(*ingredients[j], ingredientCentre(j), left + 277.0f, top + 145.6f + 45.0f * static_cast<float>(j));
    }
    frames->upload();
    icons->upload();
    names->upload();
}

void CraftingInventory::draw()
{
    beginDraw();
    // The batches are split by picture list, since icons use a different one from frames and
    // names. Frames go first so that the icons and names land on top of the panels.
    MenuKit::drawBatch(graphics, *frames, WorldContext::kCommonList);
    MenuKit::drawBatch(graphics, *icons, DataTables::kObjectList);
    MenuKit::drawBatch(graphics, *names, WorldContext::kCommonList);
}
