/*
 * Draws the whole object art in the constructor and serves it read-only afterwards. The draw calls
 * for blocks, items and characters pack their pictures into a sheet and return animation entries,
 * which are filed in rows by block type, item id or character kind. Shadow offsets come last
 * because they are measured on the first frames of those finished rows. images() then lists the
 * canvases, and image() searches that list.
 */
#include "tools/spritegen/ObjectArt.h"

#include "tools/spritegen/ItemArt.h"
#include "tools/spritegen/PlantArt.h"
#include "tools/spritegen/PlayerArt.h"
#include "tools/spritegen/SlimeArt.h"
#include "tools/spritegen/PropArt.h"
#include "tools/spritegen/ProjectileArt.h"
#include "tools/spritegen/TerrainArt.h"

namespace spritegen {

ObjectArt::ObjectArt()
{
    fixed_.push_back(drawBulletImage(kObjectImageSize));
    fixed_.push_back(drawSmokeImage(kObjectImageSize));
    fixed_.push_back(drawParticleImage(kObjectImageSize));

    blocks_[kDirtType].entries = drawDirt(blockSheet_);
    for (auto& [type, entry] : drawMinerals(blockSheet_)) {
        blocks_[type].entries.push_back(std::move(entry));
    }
    for (auto& [type, entry] : drawPlants(blockSheet_)) {
        blocks_[type].entries.push_back(std::move(entry));
    }
    for (auto& [type, entries] : drawProps(blockSheet_)) {
        // Replaces the row's entries where the two loops above append, so a type also drawn there
        // would keep only these.
        blocks_[type].entries = std::move(entries);
    }
    for (auto& [id, entry] : drawItems(itemSheet_)) {
        items_[id].entries.push_back(std::move(entry));
    }

    characters_[kPlayerKind] = drawPlayer(playerSheet_);
    for (auto& [kind, row] : drawSlimes(slimeSheet_)) {
        characters_[kind] = std::move(row);
    }

    // Shadows start where the sprite meets the ground. A block's shadow is
    // its frame flipped and halved below (x, z - offset); an item's or a
    // character's is the whole offset rectangle halved.
    // Only plants and containers cast one; terrain, trees and leaves keep 0.
    for (auto& [type, row] : blocks_) {
        const bool casts = type == 1 || type == 2 || type == 4 || type == 5 || type == 8 || (type >= 9 && type <= 31);
        if (casts && !row.entries.empty()) {
            const Frame& f = row.entries[0].frames[0];
            // Height minus offsetY is the number of rows below the position: a frame 20 high with
            // offsetY 18 gives -2.
            row.shadowOffset = -(f.rect.height() - f.offsetY);
        }
    }
    for (auto& [id, row] : items_) {
        const Frame& f = row.entries[0].frames[0];
        // Twice that depth: 16 high with offsetY 14 gives -4.
        row.shadowOffset = -2 * (f.rect.height() - f.offsetY);
    }
    // Characters: from the first standing frame facing down.
    for (auto& [kind, row] : characters_) {
        const AnimEntry& init = row.entries[0];
        const size_t groups = kind == kPlayerKind ? 8 : 4;
        // Frames per direction times half the directions lands on the first frame of the middle
        // group: 8 frames in 8 groups give index 4.
        const Frame& f = init.frames[init.frames.size() / groups * (groups / 2)];
        row.shadowOffset = -2 * (f.rect.height() - f.offsetY);
    }
}

const imagekit::Canvas* ObjectArt::image(const std::string& name) const
{
    for (const auto& [imageName, canvas] : images()) {
        if (imageName == name) {
            return canvas;
        }
    }
    return nullptr;
}

std::vector<std::pair<std::string, const imagekit::Canvas*>> ObjectArt::images() const
{
    std::vector<std::pair<std::string, const imagekit::Canvas*>> list;
    for (const FixedImage& image : fixed_) {
        // The pointers lead into this object's own canvases, so they must not outlive it.
        list.emplace_back(image.name, &image.canvas);
    }
    for (const Atlas* sheet : {&blockSheet_, &itemSheet_, &playerSheet_, &slimeSheet_}) {
        for (size_t i = 0; i < sheet->images().size(); ++i) {
            list.emplace_back(sheet->imageName(static_cast<int>(i)), &sheet->images()[i]);
        }
    }
    return list;
}

} // namespace spritegen
