/*
 * Turns an action plan into an animation entry, rendering poses on demand and packing them into a
 * shared atlas. Pictures are cached by pose and direction group, and a second list records which
 * atlas image holds each one. A build collects its pictures, finds which ones the current image
 * lacks, adds those as one group, then looks up every frame in a single image. Both lists grow
 * across builds, so an entry can share rectangles with earlier ones.
 */
#include "tools/spritegen/CharacterSheet.h"

#include "tools/spritegen/NameTables.h"
#include "tools/spritegen/Paint.h"

#include <algorithm>

namespace spritegen {

CharacterSheet::CharacterSheet(Atlas& sheet, int groups, PoseRenderer render)
    : sheet_(sheet), groups_(groups), render_(std::move(render))
{
}

const CharacterSheet::Picture& CharacterSheet::pictureOf(const std::string& pose, int group)
{
    for (const auto& p : pictures_) {
        if (p->pose == pose && p->group == group) {
            return *p;
        }
    }
    auto picture = std::make_unique<Picture>(Picture{pose, group, imagekit::Canvas(kScratch, kScratch), {}});
    // The yaw is group x 360 / groups, so group 1 of 4 faces 90 degrees; groups must not be zero.
    render_(picture->canvas, pose, 360.0f * group / groups_);
    picture->bounds = opaqueBounds(picture->canvas, {0, 0, kScratch, kScratch});
    if (picture->bounds.width() == 0) {
        // Never an empty cell in the table.
        picture->canvas.setPixel(kOriginX, kOriginY, kOutline);
        picture->bounds = {kOriginX, kOriginY, kOriginX + 1, kOriginY + 1};
    }
    // Each picture has its own allocation because placements and build() keep pointers to it while
    // this vector grows.
    pictures_.push_back(std::move(picture));
    return *pictures_.back();
}

const CharacterSheet::Placed* CharacterSheet::placedIn(const Picture& picture, int image) const
{
    for (const Placed& p : placed_) {
        if (p.picture == &picture && p.image == image) {
            return &p;
        }
    }
    return nullptr;
}

AnimEntry CharacterSheet::build(const ActionPlan& plan)
{
    AnimEntry entry;
    entry.action = std::string(actionNames()[static_cast<size_t>(plan.action)]);
    entry.directional = true;
    std::vector<std::string> poses;
    for (const PoseStep& step : plan.steps) {
        if (std::find(poses.begin(), poses.end(), step.pose) == poses.end()) {
            poses.push_back(step.pose);
        }
    }
    std::vector<const Picture*> needed;
    for (int g = 0; g < groups_; ++g) {
        for (const std::string& pose : poses) {
            needed.push_back(&pictureOf(pose, g));
        }
    }
    // Reuse the current image's copies; place the rest beside them, or the
    // whole entry afresh in a new image when they do not fit.
    int image = sheet_.current();
    std::vector<const Picture*> missing;
    for (const Picture* p : needed) {
        if (image < 0 || placedIn(*p, image) == nullptr) {
            missing.push_back(p);
        }
    }
    std::vector<std::pair<int, int>> sizes;
    for (const Picture* p : missing) {
        sizes.emplace_back(p->bounds.width(), p->bounds.height());
    }
    // Frames are later looked up in one image only, so copies in the old image can't complete a
    // group that spills over.
    if (!missing.empty() && !sheet_.fits(sizes)) {
        missing = needed;  // a new image holds them all
    }
    std::vector<Atlas::Piece> pieces;
    for (const Picture* p : missing) {
        pieces.push_back({&p->canvas, p->bounds});
    }
    const std::vector<Atlas::Place> places = sheet_.addGroup(pieces);
    for (size_t i = 0; i < places.size(); ++i) {
        const Picture& p = *missing[i];
        image = places[i].image;
        // The offset runs from the crop's corner to the character's origin: bounds starting at
        // (40, 20) give (16, 56).
        placed_.push_back({&p, {sheet_.imageName(places[i].image), places[i].rect,
                                static_cast<float>(kOriginX - p.bounds.left), static_cast<float>(kOriginY - p.bounds.top)},
                           places[i].image});
    }
    for (const Picture* p : needed) {
        if (const Placed* placed = placedIn(*p, image)) {
            entry.frames.push_back(placed->frame);
        }
    }
    // Steps A for 2, B for 1, A for 1 store A and B once per group and give the sequence 0, 0, 1,
    // 0.
    for (const PoseStep& step : plan.steps) {
        const auto index = static_cast<uint32_t>(std::find(poses.begin(), poses.end(), step.pose) - poses.begin());
        for (int i = 0; i < step.steps; ++i) {
            entry.sequence.push_back(index);
        }
    }
    return entry;
}

} // namespace spritegen
