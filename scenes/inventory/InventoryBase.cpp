/*
 * Supplies what the inventory pages share: the panel's placement, the start of a step, the keys
 * that leave a page, and the helpers that append quads to a batch. The helpers work in back buffer
 * pixels and add geometry without drawing it. A page calls beginStep first, since that ticks the
 * direction timers its cursor reads, and then asks leaves whether to stop there.
 */
#include "scenes/inventory/InventoryBase.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/sound/SoundEffectId.h"
#include "scenes/MenuKit.h"
#include "scenes/inventory/InventoryManager.h"
#include "scenes/QDGame.h"
#include "world/WorldContext.h"

namespace {

// Logical buttons that close the screen.
constexpr uint32_t kSpace = 3;
constexpr uint32_t kLeftCtrl = 5;
constexpr uint32_t kEscape = 8;

} // namespace

// The shared instances are looked up once, here, so they must be in place before a page is made; a
// later change of instance is not noticed.
InventoryBase::InventoryBase(InventoryManager* manager)
    : owner(manager),
      game(QDGame::instance),
      world(WorldContext::instance),
      graphics(Graphics::getInstance()),
      imageLists(ImageListManager::installed())
{
}

InventoryBase::~InventoryBase() = default;

// On a 1280 x 720 back buffer the corner is (640 - 387, 360 - 201.5), that is (253, 158.5).
InventoryBase::Frame InventoryBase::frameOf(const Graphics* graphics)
{
    float width = 0.0f;
    float height = 0.0f;
    MenuKit::screenSize(graphics, width, height);
    return {width / 2.0f - kPanelWidth / 2.0f, height / 2.0f - kPanelHeight / 2.0f, width, height};
}

uint32_t InventoryBase::beginStep()
{
    const uint32_t before = frameCounter.count();
    frameCounter.advance();
    directionTimers.tick();
    return before;
}

// The closing buttons are tested first, so they win when pressed together with the page button.
// When nothing was pressed, next keeps the value the caller gave it.
bool InventoryBase::leaves(uint32_t pageButton, uint32_t& next) const
{
    if (MenuKit::anyPressed(game, {kEscape, kLeftCtrl, kSpace})) {
        MenuKit::play(game, SoundEffectId::Cancel00);
        next = kClose;
        return true;
    }
    if (MenuKit::anyPressed(game, {pageButton})) {
        MenuKit::play(game, SoundEffectId::Select00);
        next = getPageId() == kBagPage ? kCraftingPage : kBagPage;
        return true;
    }
    return false;
}

void InventoryBase::flyHeldTo(const Vector3& point) const
{
    owner->heldMove().retarget(point);
    owner->blink().reset();
}

// The body starts 48 pixels down, under the tabs, and 48 + 355 fills kPanelHeight. It is added
// before the information area, which lies inside it with a margin of 4 pixels at the top, right
// and bottom.
void InventoryBase::addPanel(VertexData<VERTEX_PCTM>* batch, const float body[4], const float info[4],
                             const float bagTab[4], const float craftingTab[4]) const
{
    const Frame frame = frameOf(graphics);
    const float middle = frame.width / 2.0f;
    addRect(batch, frame.left, frame.top + 48.0f, kPanelWidth, 355.0f, body);
    addRect(batch, frame.left + 457.0f, frame.top + 52.0f, 313.0f, 347.0f, info);
    addRect(batch, middle - 64.0f, frame.top, 64.0f, 48.0f, bagTab);
    addRect(batch, middle, frame.top, 64.0f, 48.0f, craftingTab);
}

void InventoryBase::beginDraw() const
{
    MenuKit::beginScreenDraw(graphics);
}

void InventoryBase::addRect(VertexData<VERTEX_PCTM>* batch, float x, float y, float width, float height,
                            const float colour[4])
{
    Vector3 corners[4];
    makeQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, width, height);
    addQuadPCTM(batch, corners, colour);
}

void InventoryBase::addPicture(VertexData<VERTEX_PCTM>* batch, float x, float y, float width, float height,
                               const float colour[4], const float texCoords[12], const float* mask)
{
    Vector3 corners[4];
    makeCenteredQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, width, height, false);
    if (mask != nullptr) {
        addQuadPCTMMasked(batch, corners, colour, texCoords, mask);
    } else {
        addQuadPCTMTextured(batch, corners, colour, texCoords);
    }
}

void InventoryBase::addPictureAt(VertexData<VERTEX_PCTM>* batch, float x, float y, float width, float height,
                                 const float colour[4], const float texCoords[12])
{
    Vector3 corners[4];
    makeQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, width, height);
    addQuadPCTMTextured(batch, corners, colour, texCoords);
}

void InventoryBase::addCount(VertexData<VERTEX_PCTM>* batch, uint32_t count, float x, float y,
                             const float colour[4], const std::array<float, 12> glyphs[10], const float* mask)
{
    constexpr uint32_t kMostDigits = 3;
    constexpr float kStep = 10.0f;
    uint32_t rest = count;
    for (uint32_t k = 0; k < kMostDigits; ++k) {
        // The test skips the first digit, so a count of 0 still draws one zero. A count of 207
        // puts 7 at x, 0 at x - 10 and 2 at x - 20; of 1234 the digits 234 are drawn.
        if (k > 0 && rest == 0) {
            break;
        }
        addPicture(batch, x - kStep * static_cast<float>(k), y, 32.0f, 32.0f, colour, glyphs[rest % 10].data(), mask);
        rest /= 10;
    }
}
