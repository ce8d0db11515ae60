/*
 * Reads the vertices a quad batch uploaded back into rectangles and glyph names that a test can
 * compare. uploadedQuads() copies the bytes out four vertices at a time, and source() turns the
 * first and last corner of a quad into pixels. shows(), countShowing() and glyphName() then match
 * that rectangle and the slice against the image list, and gaugeText() strings the glyph names
 * together. The matches are exact float comparisons, so they rely on the rounding done in
 * pixels().
 */
#include "support/HudQuads.h"

#include "engine/graphics/ImageListManager.h"
#include "scenes/hud/HudPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace {

constexpr float kListSize = 512.0f;

float pixels(float uv)
{
    return std::round(uv * kListSize * 100.0f) / 100.0f;
}

// Built on the first call and shared by later ones. The key is the left and bottom edge of a cell
// in the font image's top row, so the bottom is kGlyph throughout.
const std::map<std::pair<float, float>, std::string>& fontCells()
{
    static const std::map<std::pair<float, float>, std::string> cells = [] {
        std::map<std::pair<float, float>, std::string> out;
        // Assignment through [] means that a second glyph with the same left edge replaces the
        // first name.
        auto add = [&out](float left, const std::string& name) { out[{left, HudPictures::kGlyph}] = name; };
        add(0.0f, "white");
        for (uint32_t d = 0; d < 10; ++d) {
            add(HudPictures::digit(d)[0], std::to_string(d));
            add(HudPictures::levelDigit(d)[0], "L" + std::to_string(d));
        }
        add(HudPictures::kSeparator, "/");
        add(HudPictures::kPercent, "%");
        add(HudPictures::kExpLabel1, "Lv1");
        add(HudPictures::kExpLabel2, "Lv2");
        add(HudPictures::kHpLabel1, "H");
        add(HudPictures::kMpLabel1[0], "M");
        add(HudPictures::kMpLabel1[1], "S");
        add(HudPictures::kMpLabel1[2], "E");
        add(HudPictures::kLabel2, "P");
        return out;
    }();
    return cells;
}

} // namespace

PictureRect HudQuad::source() const
{
    return {pixels(corners[0].u), pixels(corners[0].v), pixels(corners[3].u), pixels(corners[3].v)};
}

bool HudQuad::untextured() const
{
    for (const VERTEX_PCTM& v : corners) {
        if (v.u != 0.0f || v.v != 0.0f || v.slice != 0.0f) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const HudQuad& q)
{
    const PictureRect s = q.source();
    return out << "quad (" << q.left() << ", " << q.top() << ")-(" << q.right() << ", " << q.bottom()
               << ") cutting (" << s[0] << ", " << s[1] << ")-(" << s[2] << ", " << s[3] << ") of slice "
               << q.slice() << ", colour (" << q.colour()[0] << ", " << q.colour()[1] << ", " << q.colour()[2]
               << ", " << q.colour()[3] << "), flash " << q.flash();
}

std::vector<HudQuad> uploadedQuads(const QuadBuffer<VERTEX_PCTM>& batch)
{
    std::vector<HudQuad> quads;
    const VertexData<VERTEX_PCTM>* vertices = batch.vertices;
    if (vertices == nullptr || vertices->buffer() == nullptr) {
        ADD_FAILURE() << "a batch without its GPU buffer";
        return quads;
    }
    const std::vector<uint8_t>& bytes = vertices->buffer()->contents();
    // Drops a trailing incomplete quad: 10 used vertices give 8, hence two quads.
    const size_t used = vertices->used() / 4 * 4;
    // Must come before the copies below, which read up to used vertices without a further check.
    if (bytes.size() < used * sizeof(VERTEX_PCTM)) {
        ADD_FAILURE() << "the buffer holds " << bytes.size() << " bytes, the batch " << used << " vertices";
        return quads;
    }
    for (size_t i = 0; i < used; i += 4) {
        HudQuad q;
        std::memcpy(q.corners.data(), bytes.data() + i * sizeof(VERTEX_PCTM), 4 * sizeof(VERTEX_PCTM));
        quads.push_back(q);
    }
    return quads;
}

bool shows(const HudQuad& quad, const char* image, const PictureRect& rect)
{
    float slice = -1.0f;
    // getImageInfo returns true when the lookup fails. Only the slice is wanted here, so the other
    // outputs are null.
    if (getImageInfo(nullptr, nullptr, &slice, HudPictures::kList, image)) {
        ADD_FAILURE() << "no " << image << " in the common list";
        return false;
    }
    return quad.source() == rect && quad.slice() == slice;
}

size_t countShowing(const std::vector<HudQuad>& quads, const char* image, const PictureRect& rect)
{
    size_t n = 0;
    for (const HudQuad& q : quads) {
        // The image is looked up again for each quad, so an unknown image adds one failure per
        // quad, and none when the list is empty.
        n += shows(q, image, rect) ? 1 : 0;
    }
    return n;
}

std::string glyphName(const HudQuad& quad)
{
    float fontSlice = -1.0f;
    if (getImageInfo(nullptr, nullptr, &fontSlice, HudPictures::kList, HudPictures::kFont)) {
        return "?";
    }
    const PictureRect s = quad.source();
    const auto found = fontCells().find({s[0], s[3]});
    // The width must be a whole glyph, while the top edge is left unchecked. The end() test also
    // guards the use of found->second below.
    const bool cell = found != fontCells().end() && s[2] - s[0] == HudPictures::kGlyph;
    return cell && quad.slice() == fontSlice ? found->second : "?";
}

// Collects digits in number until something else ends the run. Quads after the bars that show 0,
// 0, 1, /, 7, 3 give {"100", "/", "37"}. With five quads or fewer the result is empty.
std::vector<std::string> gaugeText(const std::vector<HudQuad>& quads)
{
    std::vector<std::string> text;
    std::string number;
    bool level = false;
    auto flush = [&] {
        if (!number.empty()) {
            text.push_back((level ? "L" : "") + number);
            number.clear();
        }
    };
    for (size_t i = 5; i < quads.size(); ++i) {
        const std::string name = glyphName(quads[i]);
        const bool digit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
        const bool levelDigit = name.size() == 2 && name[0] == 'L' && name[1] >= '0' && name[1] <= '9';
        if (digit || levelDigit) {
            // A change between plain and level digits also ends a number, so 3 followed by L2
            // stays two entries. The flush has to precede the update of level, because it picks
            // the prefix from the old value.
            if (!number.empty() && levelDigit != level) {
                flush();
            }
            level = levelDigit;
            // Drawn least significant first.
            number.insert(number.begin(), name.back());
        } else {
            flush();
            text.push_back(name);
        }
    }
    // A number at the very end has no following glyph to end it.
    flush();
    return text;
}
