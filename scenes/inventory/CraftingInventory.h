// The crafting page of the inventory screen: the seven things that can be
// made, the recipe of the selected one in four ingredient cells, and the
// craft key, which takes the ingredients out of the bag and puts one made
// item into the hand. The recipes are the game's own.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/input/InputEscalateTimer.h"
#include "items/IngredientSlot.h"
#include "items/ResultSlot.h"
#include "scenes/inventory/InventoryBase.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstdint>
#include <memory>

class CharacterBag;

class CraftingInventory final : public InventoryBase {
public:
    static constexpr uint32_t kResultCount = 7;
    static constexpr uint32_t kIngredientCount = 4;
    static constexpr uint32_t kVisibleRows = 6;
    static constexpr uint32_t kMoveInterval = 7;

    struct Recipe {
        ItemId result;
        // One item each; None for an unused cell.
        std::array<ItemId, kIngredientCount> ingredients;
    };
    static const std::array<Recipe, kResultCount>& recipes();

    explicit CraftingInventory(InventoryManager* owner);
    ~CraftingInventory() override;

    uint32_t update() override;
    void draw() override;
    void enter() override;
    uint32_t getPageId() const override { return kCraftingPage; }

    // One crafting of the selected recipe, its ingredients looked at anew:
    // nothing unless the bag has them all and the hand has room for one
    // more of the result; a hand holding something else is thrown out first.
    void craft();

    uint32_t selection() const { return selected; }
    uint32_t firstVisible() const { return first; }
    Slot& result(uint32_t index) { return *results[index]; }
    Slot& ingredient(uint32_t index) { return *ingredients[index]; }
    // The centre of the cell of visible row k, and of ingredient cell j.
    Vector3 resultCentre(uint32_t k) const;
    Vector3 ingredientCentre(uint32_t j) const;

    const QuadBuffer<VERTEX_PCTM>& getFrames() const { return *frames; }
    const QuadBuffer<VERTEX_PCTM>& getIcons() const { return *icons; }
    const QuadBuffer<VERTEX_PCTM>& getNames() const { return *names; }

private:
    void select(uint32_t index);
    // The ingredient cells from the selected recipe.
    void fillIngredients();
    void buildQuads();

    CharacterBag* bag;  // not owned
    std::array<std::unique_ptr<ResultSlot>, kResultCount> results;
    std::array<std::unique_ptr<IngredientSlot>, kIngredientCount> ingredients;
    uint32_t selected = 0;
    uint32_t first = 0;
    InputEscalateTimer craftTimer;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> frames;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> icons;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> names;
};
