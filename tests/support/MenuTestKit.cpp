/*
 * Drives the title and option menus by scripted key taps and reads vertex batches back as quads.
 * The openers build on each other: the options way starts with the menu's, a page's with the
 * options way, and the screen size page's with page row 1, so each needs a harness that shows a
 * fresh title. The quad readers turn texture coordinates into image pixels, which lets a page's
 * quads be picked out by picture.
 */
#include "support/MenuTestKit.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "scenes/options/OptionSceneChild.h"
#include "host/input/KeyCode.h"
#include "scenes/title/TitleScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Multiplying by a power of two adds no rounding, so a coordinate made as pixel / 512 comes back
// as that exact pixel; quadsOf needs this for its == comparison.
constexpr float kImageSize = 512.0f;

template <class V>
std::vector<ShownQuad> readQuads(const VertexData<V>* batch)
{
    std::vector<ShownQuad> quads;
    if (batch == nullptr) {
        return quads;
    }
    // Four vertices make a quad, the first its top-left corner and the fourth its bottom-right. An
    // incomplete last group is left out: 7 used vertices give one quad.
    for (uint32_t i = 0; i + 3 < batch->used(); i += 4) {
        const V& tl = batch->data()[i];
        const V& br = batch->data()[i + 3];
        quads.push_back({tl.x, tl.y, br.x, br.y, {tl.u * kImageSize, tl.v * kImageSize, br.u * kImageSize, br.v * kImageSize},
                         tl.slice, tl.a});
    }
    return quads;
}

} // namespace

void PrintTo(SoundEffectId id, std::ostream* out)
{
    switch (id) {
    case SoundEffectId::Ok00:
        *out << "ok00";
        return;
    case SoundEffectId::Cancel00:
        *out << "cancel00";
        return;
    case SoundEffectId::Select00:
        *out << "select00";
        return;
    case SoundEffectId::Pause00:
        *out << "pause00";
        return;
    default:
        *out << "effect " << static_cast<int32_t>(id);
        return;
    }
}

std::ostream& operator<<(std::ostream& out, const ShownQuad& q)
{
    return out << "quad (" << q.left << ", " << q.top << ")-(" << q.right << ", " << q.bottom << ") showing ("
               << q.source[0] << ", " << q.source[1] << ")-(" << q.source[2] << ", " << q.source[3] << ") of slice "
               << q.slice << " at alpha " << q.alpha;
}

std::vector<ShownQuad> shownQuads(const VertexData<VERTEX_PCT>* batch)
{
    return readQuads(batch);
}

std::vector<ShownQuad> shownQuads(const VertexData<VERTEX_PCTM>* batch)
{
    return readQuads(batch);
}

float sliceOf(const char* list, const char* image)
{
    // Stays at -1 when the lookup writes no slice.
    float slice = -1.0f;
    EXPECT_FALSE(getImageInfo(nullptr, nullptr, &slice, list, image)) << list << " " << image;
    return slice;
}

void tap(GameHarness& harness, uint8_t key)
{
    // The key is scripted for the next update: after 10 updates it goes down in the 11th, and the
    // two steps run the 11th and 12th.
    harness.script.tapKey(key, harness.updates() + 1);
    harness.step(2);
}

void stepQuietly(GameHarness& harness, uint32_t n)
{
    constexpr uint32_t kChunk = 1000;
    // 2500 updates run as 1000, 1000 and 500, with the record cleared after each chunk; a closed
    // game ends the run early.
    while (n > 0 && !harness.closed()) {
        const uint32_t now = std::min(n, kChunk);
        harness.step(now);
        harness.gpu.clearCalls();
        n -= now;
    }
}

TitleScene& startTitle(GameHarness& harness, GameHarness::Setup setup)
{
    harness.start(setup);
    return harness.show<TitleScene>();
}

void openMenu(GameHarness& harness)
{
    harness.step(10);
    tap(harness, host::key::Z);
    harness.step(8);
}

void openOptions(GameHarness& harness)
{
    openMenu(harness);
    tap(harness, host::key::Down);
    tap(harness, host::key::Z);
    harness.step(8);
}

void openPage(GameHarness& harness, uint32_t row)
{
    openOptions(harness);
    // Rows count from 0, so row 0 needs no Down and takes the row selected at the start.
    for (uint32_t i = 0; i < row; ++i) {
        tap(harness, host::key::Down);
    }
    tap(harness, host::key::Z);
    harness.step(8);
}

void openResolution(GameHarness& harness)
{
    openPage(harness, 1);
    tap(harness, host::key::Down);
    tap(harness, host::key::Z);
    harness.step(8);
}

std::vector<ShownQuad> quadsOf(const SceneCommon::OptionSceneChild& page, const PictureRect& picture)
{
    std::vector<ShownQuad> found;
    for (const ShownQuad& q : shownQuads(page.pageQuads())) {
        if (q.source == picture) {
            found.push_back(q);
        }
    }
    return found;
}

float halfScreenWidth()
{
    const Graphics* graphics = Graphics::getInstance();
    return graphics != nullptr ? static_cast<float>(graphics->getWidth()) / 2.0f : 0.0f;
}
