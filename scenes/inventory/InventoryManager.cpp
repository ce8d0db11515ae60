/*
 * Owns the two inventory pages and the hand they share, and passes each step and draw to the
 * current page. That page's step may change the hand, steer the held icon and add item
 * information; afterwards the manager uploads the information and rebuilds the held icon at its
 * new place. A page's answer selects the next page or ends the screen. On destruction the hand's
 * stack goes back towards the bag before the pages are released.
 */
#include "scenes/inventory/InventoryManager.h"

#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "items/ItemFactory.h"
#include "scenes/MenuKit.h"
#include "scenes/inventory/CraftingInventory.h"
#include "scenes/inventory/Inventory.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <algorithm>

namespace {

constexpr float kThrowSpeed = 8.0f;
constexpr float kThrowPitch = -45.0f;
constexpr float kHeldScale = 1.1f;
constexpr float kInfoColour[4] = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr float kShadowMask[4] = {0.0f, 0.0f, 0.0f, 1.0f};

using Rect = std::array<float, 4>;

// The information lines under an item's name: line quads, -1 for none.
std::array<int, 2> infoLines(uint32_t id)
{
    if ((id >= 1 && id <= 16) || id == 68) {
        return {2, 0};
    }
    switch (id) {
    case 17:
    case 45:
    case 47:
    case 52:
    case 54:
        return {1, -1};
    case 18:
    case 19:
    case 20:
    case 24:
    case 26:
    case 34:
    case 36:
        return {0, 1};
    case 64:
    case 66:
    case 67:
    case 69:
    case 70:
    case 71:
        return {0, -1};
    case 65:
        return {0, 3};
    default:
        return {-1, -1};
    }
}

} // namespace

// Gives left, top, right and bottom in pixels of the font image. Ids 1 to 20 fill the left column
// in rows of 16, so id 3 spans 32 to 48. The other ids need the lists below, and an id in none of
// them gets an empty rectangle, whose zero width marks it as nameless.
std::array<float, 4> InventoryManager::nameRect(ItemId item)
{
    const auto id = static_cast<uint32_t>(item);
    if (id >= 1 && id <= 20) {
        const float n = static_cast<float>(id);
        return {0.0f, 16.0f * (n - 1.0f), 80.0f, 16.0f * n};
    }
    // The position in this list, not the id, selects the row, so the order must match the image:
    // 34 is at position 2 and spans 352 to 368.
    constexpr uint32_t kLower[] = {24, 26, 34, 36, 45, 47, 52, 54, 64, 65, 66, 67};
    for (uint32_t k = 0; k < std::size(kLower); ++k) {
        if (kLower[k] == id) {
            const float f = static_cast<float>(k);
            return {0.0f, 320.0f + 16.0f * f, 80.0f, 336.0f + 16.0f * f};
        }
    }
    if (id >= 68 && id <= 71) {
        const float k = static_cast<float>(id - 68);
        return {80.0f, 16.0f * k, 176.0f, 16.0f * k + 16.0f};
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

// The lines continue the right column below its four names, hence the start at 4 * 16 = 64.
std::array<float, 4> InventoryManager::lineRect(uint32_t n)
{
    const float f = static_cast<float>(n);
    return {80.0f, 64.0f + 16.0f * f, 176.0f, 80.0f + 16.0f * f};
}

InventoryManager::InventoryManager()
    : world(WorldContext::instance),
      graphics(Graphics::getInstance()),
      imageLists(ImageListManager::installed()),
      heldCell(std::make_unique<Slot>(this, Slot::kHeldIndex, &held)),
      blinker(60, 0.2f),
      icon(std::make_unique<QuadBuffer<VERTEX_PCTM>>(1)),
      iconShadow(std::make_unique<QuadBuffer<VERTEX_PCTM>>(1)),
      digits(std::make_unique<QuadBuffer<VERTEX_PCTM>>(3)),
      digitShadows(std::make_unique<QuadBuffer<VERTEX_PCTM>>(3))
{
    MenuKit::startBlink(blinker);
    // The pages receive a pointer to this manager, so they are made in the body, once the hand's
    // slot and the blinker exist.
    bag = std::make_unique<Inventory>(this);
    crafting = std::make_unique<CraftingInventory>(this);
    current = bag.get();
    makeNameQuads();
}

InventoryManager::~InventoryManager()
{
    // This comes first because it needs the hand's slot and the bag. The pages keep a pointer to
    // the manager, so they are released here, before its own members go.
    returnHeldToBag();
    crafting.reset();
    bag.reset();
}

void InventoryManager::makeNameQuads()
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // A true result means failure. The return then leaves info null, and the null tests elsewhere
    // turn the information area's text off.
    if (getImageInfo(&width, &height, &slice, WorldContext::kCommonList, kItemFont)) {
        return;
    }
    for (uint32_t id = 0; id < kNamedIds; ++id) {
        const Rect rect = nameRect(static_cast<ItemId>(id));
        nameWidths[id] = rect[2] - rect[0];
        if (nameWidths[id] > 0.0f) {
            makeTextureCoordinates(names[id].data(), rect.data(), width, height, slice);
        }
    }
    for (uint32_t n = 0; n < kLineCount; ++n) {
        const Rect rect = lineRect(n);
        makeTextureCoordinates(lines[n].data(), rect.data(), width, height, slice);
    }
    info = std::make_unique<QuadBuffer<VERTEX_PCTM>>(30);
}

const std::array<float, 12>& InventoryManager::nameQuad(ItemId id) const
{
    const auto index = static_cast<uint32_t>(id);
    // An id outside the table falls back to entry 0, which has an empty rectangle and so no name.
    return names[index < kNamedIds ? index : 0];
}

float InventoryManager::nameWidth(ItemId id) const
{
    const auto index = static_cast<uint32_t>(id);
    return nameWidths[index < kNamedIds ? index : 0];
}

bool InventoryManager::update()
{
    if (current == nullptr) {
        return false;
    }
    // Cleared before the page's step, because the page adds its item information during that step.
    if (info) {
        info->clear();
    }
    const uint32_t id = current->getPageId();
    const uint32_t next = current->update();
    // A page that answers its own id stays. The bag page answering 1 brings up the crafting page,
    // while kClose matches neither page, leaves current null and ends this and later updates with
    // false.
    if (next != id) {
        current = next == InventoryBase::kBagPage        ? static_cast<InventoryBase*>(bag.get())
                  : next == InventoryBase::kCraftingPage ? static_cast<InventoryBase*>(crafting.get())
                                                         : nullptr;
        if (current == nullptr) {
            return false;
        }
        // The new page shows at once: its first step runs in this one, and
        // the panel it fills replaces the old page's.
        if (info) {
            info->clear();
        }
        current->enter();
        current->update();
    }
    if (info) {
        info->upload();
    }
    blinker.update();
    // The move advances after the page's step, so a flight the page has just started or redirected
    // already counts in the quads built next.
    move.step();
    buildHeldQuads();
    return true;
}

void InventoryManager::buildHeldQuads()
{
    icon->clear();
    iconShadow->clear();
    digits->clear();
    digitShadows->clear();
    const Vector3 at = move.position();
    const float alpha = blinker.alpha();
    if (!held.isEmpty()) {
        const float colour[4] = {1.0f, 1.0f, 1.0f, alpha};
        const float shadow[4] = {1.0f, 1.0f, 1.0f, alpha - 0.5f};
        const Vector3 scale{kHeldScale, kHeldScale, 1.0f};
        Vector3 corners[4];
        // The icon sits 6 pixels right of and below the moving point, and its shadow 3 pixels
        // further left and down, at (3, 9). The digits keep the same distance from theirs.
        makeCenteredQuad(corners, scale, 0.0f, Vector3{at.x + 6.0f, at.y + 6.0f, 0.0f}, 32.0f, 32.0f, false);
        addQuadPCTMTextured(icon->vertices, corners, colour, heldCell->getIcon().data());
        makeCenteredQuad(corners, scale, 0.0f, Vector3{at.x + 3.0f, at.y + 9.0f, 0.0f}, 32.0f, 32.0f, false);
        addQuadPCTMMasked(iconShadow->vertices, corners, shadow, heldCell->getIcon().data(), kShadowMask);
    }
    // A single item shows no number. Each digit buffer was made for 3 quads, which is also the
    // most addCount adds.
    if (held.count >= 2 && world != nullptr) {
        const float colour[4] = {1.0f, 1.0f, 1.0f, alpha - 0.1f};
        const float shadow[4] = {1.0f, 1.0f, 1.0f, alpha - 0.5f};
        InventoryBase::addCount(digits->vertices, held.count, at.x + 20.0f, at.y + 16.0f, colour,
                                world->fontGlyphs.data());
        InventoryBase::addCount(digitShadows->vertices, held.count, at.x + 17.0f, at.y + 19.0f, shadow,
                                world->fontGlyphs.data(), kShadowMask);
    }
    icon->upload();
    iconShadow->upload();
    digits->upload();
    digitShadows->upload();
}

// The hand is drawn after the page and the information, so it lies over both. Both shadows precede
// the icon and the digits, which keeps the digits' shadow from darkening the icon.
void InventoryManager::draw()
{
    if (current == nullptr) {
        return;
    }
    current->draw();
    MenuKit::beginScreenDraw(graphics);
    if (info) {
        MenuKit::drawBatch(graphics, *info, WorldContext::kCommonList);
    }
    MenuKit::drawBatch(graphics, *iconShadow, DataTables::kObjectList);
    MenuKit::drawBatch(graphics, *digitShadows, WorldContext::kCommonList);
    MenuKit::drawBatch(graphics, *icon, DataTables::kObjectList);
    MenuKit::drawBatch(graphics, *digits, WorldContext::kCommonList);
}

void InventoryManager::throwHeldItem()
{
    if (held.isEmpty() || world == nullptr) {
        return;
    }
    const MyCharacter* player = world->getPlayer();
    if (player == nullptr) {
        return;
    }
    const uint32_t facing = static_cast<uint32_t>(player->facing);
    // Facings 0 to 7 are steps of 45 degrees, so 3 gives 135; a value outside that range gives 0.
    const float yaw = facing < 8 ? 45.0f * static_cast<float>(facing) : 0.0f;
    Item::create(held.id, player->position, kThrowSpeed, held.count, yaw, kThrowPitch);
    // The whole stack leaves as one item with its count. The hand is cleared after the create
    // call, which reads the id and count from it.
    heldCell->clear();
}

void InventoryManager::returnHeldToBag()
{
    CharacterBag* into = world != nullptr ? world->bag.get() : nullptr;
    if (held.isEmpty() || into == nullptr) {
        return;
    }
    // Onto the stacks of its kind with room first, then into empty entries.
    for (int pass = 0; pass < 2 && !held.isEmpty(); ++pass) {
        // With 10 held and one matching stack with room for 4, the first pass moves 4 and the
        // second puts the other 6 into the first empty entry. A count of zero ends both loops.
        for (uint32_t i = CharacterBag::kFirstEntry; i < CharacterBag::kEntryCount && !held.isEmpty(); ++i) {
            ItemStack& entry = into->entries[i];
            if (pass == 0 && !entry.isEmpty() && entry.id == held.id && !entry.isFull()) {
                const uint32_t moved = std::min(held.count, entry.room());
                entry.count += moved;
                held.count -= moved;
            } else if (pass == 1 && entry.isEmpty()) {
                entry = held;
                held.count = 0;
            }
        }
    }
    heldCell->clear();
}

// Adds quads to info without drawing them, so it has to be called during a page's step, between
// the clear and the upload in update.
void InventoryManager::drawItemInfo(ItemId id)
{
    const auto index = static_cast<uint32_t>(id);
    if (!info || index >= kNamedIds) {
        return;
    }
    const InventoryBase::Frame frame = InventoryBase::frameOf(graphics);
    const float x = frame.left + 465.0f;
    // Text is shown at twice its size in the image: an 80 x 16 name becomes 160 x 32, and the
    // lines follow at 84 and 116 pixels below the panel's top.
    InventoryBase::addPictureAt(info->vertices, x, frame.top + 52.0f, 2.0f * nameWidths[index], 32.0f, kInfoColour,
                                names[index].data());
    const std::array<int, 2> shown = infoLines(index);
    for (uint32_t n = 0; n < shown.size(); ++n) {
        if (shown[n] >= 0) {
            InventoryBase::addPictureAt(info->vertices, x, frame.top + 84.0f + 32.0f * static_cast<float>(n), 192.0f,
                                        32.0f, kInfoColour, lines[static_cast<uint32_t>(shown[n])].data());
        }
    }
}
