/*
 * Rebuilds three batches in each update, for frames, icons and counts, from the bag's quick slots
 * and the current screen size, and draws them in that order so that a count lies over its icon.
 * They are separate because the icons come from another image list than the frames and digits.
 * Without a world or a bag only the dark frames remain.
 */
#include "scenes/hud/QuickSlotViewer.h"

#include "characters/CharacterBag.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadGeometry.h"
#include "items/Slot.h"
#include "scenes/MenuKit.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

namespace {

constexpr float kFrameRect[4] = {-22.0f, -22.0f, 22.0f, 22.0f};
// Used for the icons and for the count's digits alike.
constexpr float kPictureRect[4] = {-16.0f, -16.0f, 16.0f, 16.0f};
constexpr uint32_t kMostDigits = 3;

} // namespace

QuickSlotViewer::QuickSlotViewer(const WorldContext* context)
    : world(context),
      graphics(Graphics::getInstance()),
      frames(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kSlots)),
      icons(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kSlots)),
      counts(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kSlots * kMostDigits))
{
}

QuickSlotViewer::~QuickSlotViewer() = default;

void QuickSlotViewer::update()
{
    frames->clear();
    icons->clear();
    counts->clear();
    float width = 0.0f;
    float height = 0.0f;
    MenuKit::screenSize(graphics, width, height);
    // Ten centres 48 apart span 9 * 48 = 432, so the first stands half of that left of the middle:
    // on a screen 1280 wide they run from 424 to 856.
    const float left = width / 2.0f - 216.0f;
    const float y = height - 38.0f;

    const bool armed = world != nullptr && world->quickSlotArmed;
    for (uint32_t k = 0; k < kSlots; ++k) {
        Vector3 corners[4];
        const Vector3 centre{left + kPitch * static_cast<float>(k), y, 0.0f};
        makeQuadFromRect(corners, unitScale, 0.0f, centre, kFrameRect, false);
        addQuadPCTM(frames->vertices, corners, armed && world->quickSlot == k ? kChosen : kDark);
    }
    frames->upload();

    CharacterBag* bag = world != nullptr ? world->bag.get() : nullptr;
    if (bag != nullptr) {
        for (uint32_t k = 0; k < kSlots; ++k) {
            ItemStack& stack = bag->entries[CharacterBag::kFirstQuickSlot + k];
            if (stack.count == 0) {
                continue;
            }
            // The icon is looked up each step; one that cannot be found
            // draws empty and leaves the stack as it is.
            const Slot cell(nullptr, Slot::kSwapIndex, &stack);
            Vector3 corners[4];
            const Vector3 centre{left + kPitch * static_cast<float>(k), y, 0.0f};
            makeQuadFromRect(corners, unitScale, 0.0f, centre, kPictureRect, false);
            addQuadPCTMTextured(icons->vertices, corners, kPicture, cell.getIcon().data());
        }
    }
    // Uploaded even when nothing was added, so that icons of emptied slots disappear.
    icons->upload();

    if (bag != nullptr) {
        for (uint32_t k = 0; k < kSlots; ++k) {
            uint32_t rest = bag->entries[CharacterBag::kFirstQuickSlot + k].count;
            if (rest < 2) {
                continue;
            }
            // Lowest digit first, each next one 10 pixels further left: 123 puts 3 at +14, 2 at +4
            // and 1 at -6 from the slot's centre. The limit keeps the batch within its three quads
            // per slot.
            for (uint32_t i = 0; i < kMostDigits; ++i) {
                // Ends when no digits remain; a zero inside the number is still drawn, as in 100,
                // where 10 and then 1 are left.
                if (i > 0 && rest == 0) {
                    break;
                }
                Vector3 corners[4];
                const Vector3 at{left + kPitch * static_cast<float>(k) + 14.0f - 10.0f * static_cast<float>(i),
                                 height - 28.0f, 0.0f};
                makeQuadFromRect(corners, unitScale, 0.0f, at, kPictureRect, false);
                addQuadPCTMTextured(counts->vertices, corners, kPicture, world->fontGlyphs[rest % 10].data());
                rest /= 10;
            }
        }
    }
    counts->upload();
}

void QuickSlotViewer::draw()
{
    MenuKit::beginScreenDraw(graphics);
    MenuKit::drawBatch(graphics, *frames, WorldContext::kCommonList);
    MenuKit::drawBatch(graphics, *icons, DataTables::kObjectList);
    MenuKit::drawBatch(graphics, *counts, WorldContext::kCommonList);
}
