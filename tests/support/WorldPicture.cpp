/*
 * Draws the world through the graphics device and works out the same picture on the CPU, so that
 * the two can be compared pixel by pixel. WorldPictureScene runs the passes in its update, then
 * flushes the layers and keeps the back buffer. For the expected side, decodeList supplies the
 * images, quadsOf the batches of that same step, and Reference paints one over the other. The
 * layers must be painted in the order the scene flushes them, since each blends over what is
 * already there.
 */
#include "support/WorldPicture.h"

#include "engine/graphics/DecodedImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageDecoding.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/RenderStates.h"
#include "engine/io/Archive.h"
#include "engine/io/FileList.h"
#include "engine/object/DrawLayer.h"
#include "tools/imagekit/PngWriter.h"
#include "world/WorldContext.h"
#include "world/Tile.h"
#include "world/WorldPasses.h"
#include "world/map/MassData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace worldpicture {

namespace {

// The texels a sample at t may land on, the nearest border's own first. Within a thousandth of a
// border both sides count: 5.0004 and 4.9996 give 5 and 4, while 5.3 gives just 5.
std::vector<int> candidates(float t)
{
    const float nearest = std::round(t);
    if (std::fabs(t - nearest) < 1e-3f) {
        return {int(nearest), int(nearest) - 1};
    }
    return {int(std::floor(t))};
}

}  // namespace

std::array<float, 4> Slices::texel(uint32_t slice, int x, int y) const
{
    if (slice >= bgra.size() || x < 0 || y < 0 || x >= int(width) || y >= int(height)) {
        return {0, 0, 0, 0};
    }
    const uint8_t* p = &bgra[slice][(size_t(y) * width + size_t(x)) * 4];
    // The bytes are stored blue first, so red comes from p[2] and blue from p[0].
    return {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f};
}

Slices decodeList(Archive& archive, const std::string& listPath)
{
    Slices slices;
    auto read = [&](const std::string& name) {
        std::vector<uint8_t> bytes;
        const ArchiveEntry* entry = archive.find(name);
        if (!entry) {
            ADD_FAILURE() << name << " is not packed";
            return bytes;
        }
        // The buffer is as large as the archive asks for reading, then cut to the size readEntry
        // reports.
        bytes.resize(static_cast<size_t>(Archive::readBufferSize(*entry)));
        uint32_t size = 0;
        EXPECT_TRUE(archive.readEntry(*entry, bytes.data(), bytes.size(), size));
        bytes.resize(size);
        return bytes;
    };
    const std::vector<uint8_t> listBytes = read(listPath);
    const FileList list(listBytes.data(), listBytes.size());
    for (uint32_t i = 0; i < list.getCount(); ++i) {
        const std::vector<uint8_t> png = read(list.getName(i));
        ImageMetadata metadata;
        DecodedImage decoded;
        EXPECT_EQ(loadImageFromMemory(png.data(), png.size(), 0, &metadata, decoded), host::hr::S_OK) << list.getName(i);
        const ImagePlane* plane = decoded.getImage(0, 0);
        if (!plane) {
            // An image that failed still takes a place, so later slices keep their position in the
            // list, which is what a vertex's slice number refers to.
            slices.bgra.emplace_back();
            continue;
        }
        // One size serves the whole list and the last image decides it, so the images of a list
        // must share their size.
        slices.width = plane->width;
        slices.height = plane->height;
        std::vector<uint8_t> rows(size_t{plane->width} * plane->height * 4);
        for (uint32_t y = 0; y < plane->height; ++y) {
            // Copied line by line, because rowPitch may be larger than the 4 bytes a pixel of the
            // visible line.
            std::copy_n(plane->pixels + y * plane->rowPitch, size_t{plane->width} * 4, &rows[size_t(y) * plane->width * 4]);
        }
        slices.bgra.push_back(std::move(rows));
    }
    return slices;
}

// Starts black with every pixel sure. unsure_ takes its length from rgb_, which is declared, and
// so initialised, before it.
Reference::Reference(uint32_t width, uint32_t height)
    : width_(width), height_(height), rgb_(size_t{width} * height), unsure_(rgb_.size())
{
}

void Reference::paint(const std::vector<std::array<VERTEX_PCTM, 4>>& quads, const Slices& slices, const Vector3& camera)
{
    for (const auto& q : quads) {
        paintQuad(q, slices, camera);
    }
}

// Uses the first and last vertex as opposite corners, so the quad must be upright. Colour, mask
// and slice come from the first vertex and hold for the whole quad.
void Reference::paintQuad(const std::array<VERTEX_PCTM, 4>& q, const Slices& slices, const Vector3& camera)
{
    const float x0 = q[0].x + camera.x;
    const float y0 = q[0].y + camera.y;
    const float x1 = q[3].x + camera.x;
    const float y1 = q[3].y + camera.y;
    // Written as a negation so that a NaN corner is dropped as well.
    if (!(x1 > x0 && y1 > y0)) {
        return;  // degenerate: nothing drawn
    }
    const VERTEX_PCTM& v = q[0];
    // A pixel belongs to the quad when its centre lies in it, the left and top edges included, the
    // right and bottom not. From 2.5 to 4.5 that is pixels 2 and 3, so quads sharing an edge do
    // not paint a pixel twice.
    const int left = std::max(0, int(std::ceil(x0 - 0.5f)));
    const int right = std::min(int(width_), int(std::ceil(x1 - 0.5f)));
    const int top = std::max(0, int(std::ceil(y0 - 0.5f)));
    const int bottom = std::min(int(height_), int(std::ceil(y1 - 0.5f)));
    const auto slice = static_cast<uint32_t>(v.slice);
    for (int y = top; y < bottom; ++y) {
        const float fy = (float(y) + 0.5f - y0) / (y1 - y0);
        const float tv = (q[0].v + fy * (q[3].v - q[0].v)) * float(slices.height);
        for (int x = left; x < right; ++x) {
            // Sampled at the pixel's centre: on a quad from x 10 to 20 with u from 0 to 0.5 and 64
            // texels across, pixel 10 has fx 0.05 and tu 1.6, so texel 1.
            const float fx = (float(x) + 0.5f - x0) / (x1 - x0);
            const float tu = (q[0].u + fx * (q[3].u - q[0].u)) * float(slices.width);
            const std::vector<int> us = candidates(tu);
            const std::vector<int> vs = candidates(tv);
            const std::array<float, 4> t = slices.texel(slice, us[0], vs[0]);
            bool same = true;
            for (int cu : us) {
                for (int cv : vs) {
                    // Candidates with equal colours leave no doubt, whichever the GPU takes.
                    same = same && slices.texel(slice, cu, cv) == t;
                }
            }
            const size_t i = size_t(y) * width_ + size_t(x);
            // Doubt stays once set, even when a later quad covers the pixel.
            unsure_[i] = unsure_[i] || !same;
            float r = t[0] * v.r;
            float g = t[1] * v.g;
            float b = t[2] * v.b;
            const float a = t[3] * v.a;
            // m3 is the pull toward the mask colour: 0 keeps the texel's, 1 replaces it, and 0.5
            // takes red 0.2 with m0 at 1 to 0.6.
            r += (v.m0 - r) * v.m3;
            g += (v.m1 - g) * v.m3;
            b += (v.m2 - b) * v.m3;
            Rgb& d = rgb_[i];
            d = {r * a + d.r * (1 - a), g * a + d.g * (1 - a), b * a + d.b * (1 - a)};
        }
    }
}

std::vector<std::array<VERTEX_PCTM, 4>> quadsOf(const WorldContext& world, DrawLayerId id)
{
    std::vector<std::array<VERTEX_PCTM, 4>> quads;
    const auto* vertices = world.getDrawLayer(id)->getVertices();
    // An incomplete quad at the end of the batch is left out.
    for (uint32_t i = 0; i + 3 < vertices->used(); i += 4) {
        quads.push_back({vertices->data()[i], vertices->data()[i + 1], vertices->data()[i + 2], vertices->data()[i + 3]});
    }
    return quads;
}

SceneBase* WorldPictureScene::onUpdate(SceneParent*)
{
    WorldPasses::run(*WorldContext::instance, &viewPoint_);
    return this;
}
// Each list is activated before its layer is flushed, because the quads name their images by slice
// number alone. The depth state tests without writing, so the flush order decides what lies on
// top. pixels holds the latest frame, replaced at every draw.
void WorldPictureScene::onDraw(SceneParent*)
{
    WorldContext& world = *WorldContext::instance;
    Graphics& g = *Graphics::getInstance();
    ImageListManager& lists = *ImageListManager::installed();
    g.setWorldTranslation(&world.camera.x);
    g.setPrimitiveTopology(static_cast<uint32_t>(host::PrimitiveTopology::TriangleList));
    g.setSampler(kSamplerPointWrap, 4);  // the pixel stage
    g.setBlendState(kBlendAlpha);
    g.setDepthStencilState(kDepthTestOnly);
    g.setShader(kVertexPCTM);
    lists.activate(kTileList);
    world.getDrawLayer(DrawLayerId::Tiles)->flush();
    lists.activate(DataTables::kObjectList);
    world.getDrawLayer(DrawLayerId::Shadows)->flush();
    lists.activate(DataTables::kObjectList);
    world.getDrawLayer(DrawLayerId::Objects)->flush();
    pixels = readPixels(*g.getSwapChain());
}

bool layFloor(WorldContext& world, uint32_t column, uint32_t row, uint32_t width, uint32_t height)
{
    // The two extra cells cover the remainder of the division and a screen that starts partway
    // into a cell: a width of 800 gives 27 columns. Tiles laid before a false return stay in
    // place.
    for (uint32_t r = 0; r < height / 32 + 2; ++r) {
        for (uint32_t c = 0; c < width / 32 + 2; ++c) {
            MassData* cell = world.map->getCell(column + c, row + r);
            if (!cell) {
                return false;
            }
            auto* tile = TaskList::createBack<Tile::Tile>(world.getPool(ObjectCategory::Tiles), cell, cell->centre, 0u);
            if (!tile) {
                return false;
            }
            cell->tile = tile;
        }
    }
    return true;
}

// Both pictures must be at least width by height. A caller should look at compared as well as
// wrong, since a picture full of unsure pixels would show no differences.
Comparison compare(const Pixels& frame, const Reference& expected, uint32_t width, uint32_t height)
{
    Comparison result;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if (expected.unsure(x, y)) {
                continue;
            }
            ++result.compared;
            // wrong++ is reached just for pixels over the limit, so it counts them all while the
            // first five are reported.
            if (difference(glAt(frame, x, y), expected.at(x, y)) > 3.0f && result.wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the layers' picture";
            }
        }
    }
    return result;
}

void savePicture(const std::string& name, uint32_t width, uint32_t height, const std::function<Rgb(uint32_t, uint32_t)>& at)
{
    const char* folder = std::getenv("QD_PIXEL_DUMP");
    // Without the folder the function returns before at is called, so ordinary runs pay nothing
    // for the picture.
    if (!folder) {
        return;
    }
    imagekit::Canvas canvas{static_cast<int>(width), static_cast<int>(height)};
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const Rgb c = at(x, y);
            // Rounds to the nearest step and clamps: 0.5 becomes 128, and 1.2 stays at 255 instead
            // of wrapping.
            auto byte = [](float f) { return uint8_t(std::clamp(std::lround(f * 255.0f), 0L, 255L)); };
            canvas.setPixel(int(x), int(y), {byte(c.r), byte(c.g), byte(c.b), 255});
        }
    }
    EXPECT_TRUE(imagekit::savePng((std::filesystem::path(folder) / name).string(), canvas));
}

Rgb glAt(const Pixels& p, uint32_t x, uint32_t y)
{
    const uint32_t v = p.at(x, y);
    return {channel(v, 0) / 255.0f, channel(v, 1) / 255.0f, channel(v, 2) / 255.0f};
}

// Scaled so that compare's limit reads in colour steps: 0.50 against 0.49 is 2.55, within the 3
// allowed.
float difference(const Rgb& a, const Rgb& b)
{
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) * 255.0f;
}

}  // namespace worldpicture
