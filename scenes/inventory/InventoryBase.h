// The protocol of the inventory screen's two pages, the bag page and the
// crafting page: one step that answers which page to show next, a draw, and
// the moment a page becomes the current one. The InventoryManager runs them.
#pragma once

#include "engine/graphics/VertexData.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/input/DirectionInputTimers.h"
#include "engine/util/LimitTimer.h"
#include "engine/util/Vector3.h"

#include <array>
#include <cstdint>

class Graphics;
class ImageListManager;
class InventoryManager;
class QDGame;
class WorldContext;

class InventoryBase {
public:
    // What a page's step answers.
    static constexpr uint32_t kBagPage = 0;
    static constexpr uint32_t kCraftingPage = 1;
    static constexpr uint32_t kClose = 5;
    // The pages' keys act from this step on.
    static constexpr uint32_t kInputDelay = 10;
    // The panel both pages lie on, centred on the back buffer.
    static constexpr float kPanelWidth = 774.0f;
    static constexpr float kPanelHeight = 403.0f;

    explicit InventoryBase(InventoryManager* owner);
    virtual ~InventoryBase();
    InventoryBase(const InventoryBase&) = delete;
    InventoryBase& operator=(const InventoryBase&) = delete;

    // One step; the id of the page to show next (kClose to close).
    virtual uint32_t update() = 0;
    virtual void draw() = 0;
    // The page has become the current one.
    virtual void enter() = 0;
    virtual uint32_t getPageId() const = 0;

    // The panel's top-left corner and the back buffer's size.
    struct Frame {
        float left;
        float top;
        float width;
        float height;
    };
    static Frame frameOf(const Graphics* graphics);

    // The quads the screen is made of. A rectangle of plain colour by its
    // top-left corner; a picture of the texture coordinates centred on a
    // point, optionally through a mask.
    static void addRect(VertexData<VERTEX_PCTM>* batch, float x, float y, float width, float height,
                        const float colour[4]);
    static void addPicture(VertexData<VERTEX_PCTM>* batch, float x, float y, float width, float height,
                           const float colour[4], const float texCoords[12], const float* mask = nullptr);
    // The same picture by its top-left corner.
    static void addPictureAt(VertexData<VERTEX_PCTM>* batch, float x, float y, float width, float height,
                             const float colour[4], const float texCoords[12]);
    // Up to three digits of a count, least significant first, each 32 x 32
    // and centred `step` pixels left of the one before, starting at (x, y);
    // they stop when no higher digit remains.
    static void addCount(VertexData<VERTEX_PCTM>* batch, uint32_t count, float x, float y, const float colour[4],
                         const std::array<float, 12> glyphs[10], const float* mask = nullptr);

protected:
    // The start of a step: the frame counter advanced, the directions
    // ticked. The count before the advance.
    uint32_t beginStep();
    // Escape, left Ctrl or Space (or their pad buttons) close the screen
    // with cancel00; the page's own button goes to the other page with
    // select00. True, with the page to show, when one of them was pressed.
    bool leaves(uint32_t pageButton, uint32_t& next) const;
    // The held icon flies to the point from where it is, and blinks anew.
    void flyHeldTo(const Vector3& point) const;
    // The panel body, the information area and the two tabs.
    void addPanel(VertexData<VERTEX_PCTM>* batch, const float body[4], const float info[4], const float bagTab[4],
                  const float craftingTab[4]) const;
    // Screen pixels, triangle lists, alpha blending, the mask shader.
    void beginDraw() const;

    InventoryManager* owner;  // not owned
    QDGame* game;
    WorldContext* world;
    Graphics* graphics;
    ImageListManager* imageLists;
    LimitTimer frameCounter;
    DirectionInputTimers directionTimers;
};
