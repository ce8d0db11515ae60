// Pictures of the world drawn through OpenGL, for pixel tests: the play
// scene's world layers drawn each update with the back buffer read before it
// is shown, the packed images of a list decoded on the CPU, and the picture
// the layer batches should make, painted from those images the way the
// shader and the alpha blend do. Set QD_PIXEL_DUMP to a folder to keep the
// pictures a test saves.
#pragma once

#include "engine/graphics/VertexFormats.h"
#include "engine/object/DrawLayerId.h"
#include "engine/util/Vector3.h"
#include "scenes/MainSceneChild.h"
#include "support/SdlTestWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Archive;
class WorldContext;

namespace worldpicture {

inline constexpr const char* kTileList = "data/game/image/entity/tile/tile.list";

struct Rgb {
    float r, g, b;
};

// The images of one list, in slice order, decoded from the archive.
struct Slices {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<std::vector<uint8_t>> bgra;

    // Texel (x, y) of a slice, as RGBA in 0-1; transparent outside.
    std::array<float, 4> texel(uint32_t slice, int x, int y) const;
};

Slices decodeList(Archive& archive, const std::string& listPath);

// The picture the layers should make: texel times colour, pulled toward the
// mask, over what is below by its alpha. A pixel whose sample lies on a
// texel border between two different texels is marked unsure (the GPU may
// take either).
class Reference {
public:
    Reference(uint32_t width, uint32_t height);

    void paint(const std::vector<std::array<VERTEX_PCTM, 4>>& quads, const Slices& slices, const Vector3& camera);

    const Rgb& at(uint32_t x, uint32_t y) const { return rgb_[size_t(y) * width_ + x]; }
    bool unsure(uint32_t x, uint32_t y) const { return unsure_[size_t(y) * width_ + x]; }

private:
    void paintQuad(const std::array<VERTEX_PCTM, 4>& q, const Slices& slices, const Vector3& camera);

    uint32_t width_;
    uint32_t height_;
    std::vector<Rgb> rgb_;
    std::vector<bool> unsure_;
};

// The quads of a layer's batch after the step.
std::vector<std::array<VERTEX_PCTM, 4>> quadsOf(const WorldContext& world, DrawLayerId id);

// The world passes each update around the view point; the tile, shadow and
// object layers drawn as the play scene draws them, and the back buffer read
// before it is shown.
class WorldPictureScene final : public MainSceneChild {
public:
    explicit WorldPictureScene(const Vector3& viewPoint) : viewPoint_(viewPoint) {}

    SceneBase* onUpdate(SceneParent*) override;
    void onDraw(SceneParent*) override;

    Pixels pixels;

private:
    Vector3 viewPoint_;
};

// Plain floor (tile variant 0) from the cell over a screen of the size and a
// little past it. False when a cell lies outside the map or a tile was not
// made.
bool layFloor(WorldContext& world, uint32_t column, uint32_t row, uint32_t width, uint32_t height);

// The frame against the layers' picture over the pixels it is sure of: how
// many were compared and how many differ by more than 3 (the first few are
// reported as failures).
struct Comparison {
    uint64_t compared = 0;
    uint64_t wrong = 0;
};
Comparison compare(const Pixels& frame, const Reference& expected, uint32_t width, uint32_t height);

// Written to QD_PIXEL_DUMP/name when that is set.
void savePicture(const std::string& name, uint32_t width, uint32_t height,
                 const std::function<Rgb(uint32_t, uint32_t)>& at);
Rgb glAt(const Pixels& p, uint32_t x, uint32_t y);
// The largest channel difference, in 0-255.
float difference(const Rgb& a, const Rgb& b);

}  // namespace worldpicture
