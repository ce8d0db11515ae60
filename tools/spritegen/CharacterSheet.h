// How a character row's directional entries are laid out: each action
// plays a list of poses, each for some steps; the entry holds every
// distinct pose once per direction group, direction 0's first, and its
// sequence numbers the poses within a group.
#pragma once

#include "tools/imagekit/Canvas.h"
#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spritegen {

struct PoseStep {
    std::string pose;
    int steps;
};

struct ActionPlan {
    int action;  // action id
    std::vector<PoseStep> steps;
};

// Renders one pose facing a compass yaw into a scratch canvas whose world
// origin (the character's position) is at (kOriginX, kOriginY).
using PoseRenderer = std::function<void(imagekit::Canvas& scratch, const std::string& pose, float yaw)>;

class CharacterSheet {
public:
    static constexpr int kScratch = 112;
    static constexpr int kOriginX = 56, kOriginY = 76;

    // `groups` is 8 for the player and 4 for the slimes; group g faces
    // compass yaw g x 360 / groups.
    CharacterSheet(Atlas& sheet, int groups, PoseRenderer render);

    // The action's directional entry; a pose drawn for an earlier action is
    // reused, so actions that share poses share their rectangles.
    AnimEntry build(const ActionPlan& plan);

private:
    struct Picture {
        std::string pose;
        int group;
        imagekit::Canvas canvas;
        imagekit::Rect bounds;
    };
    struct Placed {
        const Picture* picture;
        Frame frame;
        int image;
    };
    const Picture& pictureOf(const std::string& pose, int group);
    const Placed* placedIn(const Picture& picture, int image) const;

    Atlas& sheet_;
    int groups_;
    PoseRenderer render_;
    std::vector<std::unique_ptr<Picture>> pictures_;
    std::vector<Placed> placed_;
};

} // namespace spritegen
