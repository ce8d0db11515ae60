// Small pieces the block classes share: the brightness of a light level,
// the fading flash, the hit-box quad every container, terrain block, tree
// and leaf keeps for the hit-box layer, cover counts that never go below 0,
// and one thrown item.
#pragma once

#include "engine/graphics/VertexFormats.h"
#include "engine/object/DrawLayerId.h"
#include "engine/util/Vector3.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstdint>

class MassData;
class Object;
template <class V>
class VertexData;

namespace Block {

class Block;

using Corners = std::array<Vector3, 4>;
using TexCoords = std::array<float, 12>;
using Colour = std::array<float, 4>;

// Shadows: black at 40 %, pulled almost all the way to the mask.
inline constexpr Colour kShadowColour{0.0f, 0.0f, 0.0f, 0.4f};
inline constexpr Colour kShadowMask{0.0f, 0.0f, 0.1f, 1.0f};
// The hit-box quad's colour; the layer is filled but never shown.
inline constexpr Colour kBoxColour{0.5f, 1.0f, 0.0f, 0.5f};

// 0, 0.05, 0.1, 0.3, 0.8, 0.9, 0.95, 0.985, 1.0 for levels 0 to 8; 0 above.
float lightFactor(uint32_t level);
// One frame of a struck block's flash: 0.15 less, not below 0.
void fadeFlash(float& flash);
// The hit box of the block as a ground rectangle lifted by its height.
Corners boxQuad(const Block& block);
// The quad, untextured, into the hit-box layer.
void drawBoxQuad(const Object& object, const Corners& quad);
// The batch of a draw layer; null without one.
VertexData<VERTEX_PCTM>* batchOf(const Object& object, DrawLayerId layer);
// One more block over the cell; nothing for a missing cell.
void addCover(MassData* cell, bool fromAbove);
// Takes it back, never below 0.
void removeCover(MassData* cell, bool fromAbove);
// One item thrown from the position with a random yaw, a pitch of -65 up to
// -5 and a speed of 2 up to 5, drawn in that order.
void throwItem(ItemId id, const Vector3& from);

}  // namespace Block
