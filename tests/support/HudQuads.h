// The HUD's batches read back as a test sees them: the vertex bytes each
// object last uploaded to its GPU buffer (the recording backend keeps
// them), one quad per four vertices, with the picture its texture
// coordinates cut from the 512 x 512 common list.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "scenes/PictureSheet.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

struct HudQuad {
    // Top-left, top-right, bottom-left, bottom-right.
    std::array<VERTEX_PCTM, 4> corners{};

    float left() const { return corners[0].x; }
    float top() const { return corners[0].y; }
    float right() const { return corners[3].x; }
    float bottom() const { return corners[3].y; }
    float width() const { return right() - left(); }
    float height() const { return bottom() - top(); }
    float centreX() const { return (left() + right()) / 2.0f; }
    float centreY() const { return (top() + bottom()) / 2.0f; }
    std::array<float, 4> colour() const { return {corners[0].r, corners[0].g, corners[0].b, corners[0].a}; }
    float flash() const { return corners[0].m3; }
    // The rectangle the texture coordinates cut, in pixels of a 512 x 512 list.
    PictureRect source() const;
    float slice() const { return corners[0].slice; }
    // No texture coordinates at all.
    bool untextured() const;
};
std::ostream& operator<<(std::ostream& out, const HudQuad& quad);

// The quads of the batch's last upload, as many as it holds now; a batch
// whose buffer holds fewer bytes than that fails the calling test.
std::vector<HudQuad> uploadedQuads(const QuadBuffer<VERTEX_PCTM>& batch);

// Whether the quad shows that rectangle of that image of the common list.
bool shows(const HudQuad& quad, const char* image, const PictureRect& rect);
// The quads that show it.
size_t countShowing(const std::vector<HudQuad>& quads, const char* image, const PictureRect& rect);

// The glyph a gauge quad shows, by its cell of "gamefont00.png" (matched on
// its left and bottom edges, so a glyph cut while it rises still reads):
// "0"-"9", "L0"-"L9" for the level digits, "/", "%", "Lv1", "Lv2", "H",
// "M", "S", "E", "P", "white"; "?" for anything else.
std::string glyphName(const HudQuad& quad);
// The glyphs after a gauge's five bars, digits joined into numbers written
// the way they read (most significant first): {"H", "P", "100", "/", "37"}.
std::vector<std::string> gaugeText(const std::vector<HudQuad>& quads);
