// What the title and option-page tests share: the title started in the game
// harness, input tapped one update at a time, the way to the menu and the
// option pages, long idle runs, and a scene's batch read back as the
// pictures it shows.
#pragma once

#include "support/GameHarness.h"

#include "engine/graphics/VertexData.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/sound/SoundEffectId.h"
#include "scenes/PictureSheet.h"
#include "scenes/SceneBase.h"

#include <cstdint>
#include <ostream>
#include <vector>

class TitleScene;

// Sound effects by name in test messages.
void PrintTo(SoundEffectId id, std::ostream* out);

// One quad of a batch: its screen rectangle (top-left and bottom-right
// corners), the picture its texture coordinates cut from a 512 x 512 image
// and that image's slice, and its colour's alpha.
struct ShownQuad {
    float left = 0, top = 0, right = 0, bottom = 0;
    PictureRect source{};
    float slice = 0;
    float alpha = 0;

    float width() const { return right - left; }
    float height() const { return bottom - top; }
};
std::ostream& operator<<(std::ostream& out, const ShownQuad& quad);

std::vector<ShownQuad> shownQuads(const VertexData<VERTEX_PCT>* batch);
std::vector<ShownQuad> shownQuads(const VertexData<VERTEX_PCTM>* batch);

// The first scene of class S in the chain of current scenes below `top`.
template <class S>
S* findScene(const SceneBase* top)
{
    for (const SceneBase* s = top; s != nullptr; s = s->chainChild()) {
        if (auto* found = dynamic_cast<const S*>(s)) {
            return const_cast<S*>(found);
        }
    }
    return nullptr;
}
template <class S>
S* findScene(const GameHarness& harness)
{
    return harness.game ? findScene<S>(harness.game->sceneRoot.get()) : nullptr;
}

namespace SceneCommon {
class OptionSceneChild;
}

// The quads of an option page that show this picture, in batch order.
std::vector<ShownQuad> quadsOf(const SceneCommon::OptionSceneChild& page, const PictureRect& picture);
// Half the back buffer's width: the x the menus centre on.
float halfScreenWidth();

// The slice of an image of a list, as the texture coordinates carry it.
float sliceOf(const char* list, const char* image);

// Two updates: the key down in the first, up again in the second.
void tap(GameHarness& harness, uint8_t key);
// Runs n updates with nothing new scripted, dropping the GPU's record as it
// goes so long runs stay small.
void stepQuietly(GameHarness& harness, uint32_t n);

// Starts the game with its data and shows a new title (the intro at frame 0).
TitleScene& startTitle(GameHarness& harness, GameHarness::Setup setup = {});
// From a new title: Z on the intro at its frame 10, then the menu's deaf
// frames; the next update is the menu's frame 10.
void openMenu(GameHarness& harness);
// From a new title: the menu's options row, then the option menu's deaf
// frames; the next update is the option menu's frame 10.
void openOptions(GameHarness& harness);
// From a new title: the page on that row of the option menu, or the screen
// size page through the graphics page; the next update is the page's frame 10.
void openPage(GameHarness& harness, uint32_t row);
void openResolution(GameHarness& harness);
