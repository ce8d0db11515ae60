// The inventory screen: its two pages (the bag and crafting), the stack in
// the player's hand with its cell and its flying icon, the item names and
// the information panel of the item under the cursor. The inventory scene
// owns it while the screen is open; the world keeps running meanwhile.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/util/Blink.h"
#include "engine/util/ParabolaMove.h"
#include "items/ItemStack.h"
#include "items/Slot.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstdint>
#include <memory>

class CraftingInventory;
class Graphics;
class ImageListManager;
class Inventory;
class InventoryBase;
class WorldContext;

class InventoryManager {
public:
    // Ids with a name quad.
    static constexpr uint32_t kNamedIds = 72;
    static constexpr uint32_t kLineCount = 4;
    static constexpr const char* kItemFont = "itemfont00.png";

    // The bag page is current; the names and the information panel only
    // when the item-name image is there.
    InventoryManager();
    // A stack still in the hand goes back into the bag when it was not
    // thrown out (there was no player to throw it from).
    virtual ~InventoryManager();
    InventoryManager(const InventoryManager&) = delete;
    InventoryManager& operator=(const InventoryManager&) = delete;

    // One step of the current page and of the held icon; false once the
    // screen is to close.
    bool update();
    void draw();

    // The held stack flies into the world from the player, in its facing
    // direction; nothing without items in the hand or without a player.
    void throwHeldItem();
    // The held stack back into the bag's entries, as far as they take it:
    // what throwHeldItem could not throw, and the hand of a game that ends
    // under the open screen.
    void returnHeldToBag();
    // The name and description lines of an item into the information
    // panel; nothing for ids without a name or without the image.
    void drawItemInfo(ItemId id);

    // Where an item's name is in the item-name image, in its pixels; zero
    // for ids without one. Where information line n is.
    static std::array<float, 4> nameRect(ItemId id);
    static std::array<float, 4> lineRect(uint32_t n);

    // The texture coordinates of an item's name (zero for ids without one)
    // and its width in the image's pixels.
    const std::array<float, 12>& nameQuad(ItemId id) const;
    float nameWidth(ItemId id) const;

    InventoryBase* currentPage() const { return current; }
    Inventory& bagPage() const { return *bag; }
    CraftingInventory& craftingPage() const { return *crafting; }
    ItemStack& heldStack() { return held; }
    Slot& heldSlot() { return *heldCell; }
    ParabolaMove& heldMove() { return move; }
    Blink& blink() { return blinker; }
    bool hasItemInfo() const { return info != nullptr; }

    const QuadBuffer<VERTEX_PCTM>& getInfo() const { return *info; }
    const QuadBuffer<VERTEX_PCTM>& getIcon() const { return *icon; }
    const QuadBuffer<VERTEX_PCTM>& getIconShadow() const { return *iconShadow; }
    const QuadBuffer<VERTEX_PCTM>& getDigits() const { return *digits; }
    const QuadBuffer<VERTEX_PCTM>& getDigitShadows() const { return *digitShadows; }

private:
    void makeNameQuads();
    void buildHeldQuads();

    WorldContext* world;
    Graphics* graphics;
    ImageListManager* imageLists;
    InventoryBase* current = nullptr;
    ItemStack held;
    std::unique_ptr<Slot> heldCell;
    Blink blinker;
    ParabolaMove move;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> icon;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> iconShadow;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> digits;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> digitShadows;
    std::array<std::array<float, 12>, kNamedIds> names{};
    std::array<float, kNamedIds> nameWidths{};
    std::array<std::array<float, 12>, kLineCount> lines{};
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> info;
    std::unique_ptr<Inventory> bag;
    std::unique_ptr<CraftingInventory> crafting;
};
