/*
 * Builds two quads in front of a target character and draws them from one batch. The constructor
 * cuts both pictures once; after that each update consumes the request made by show, reads the
 * target's position and refills the batch that draw submits.
 */
#include "scenes/hud/Aim.h"

#include "characters/Character.h"
#include "engine/graphics/QuadGeometry.h"
#include "scenes/hud/HudPictures.h"

namespace {

constexpr float kMarkRect[4] = {-16.0f, -16.0f, 16.0f, 16.0f};

} // namespace

Aim::Aim() : batch(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kQuads))
{
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kRing);
    sheet.coordinates(HudPictures::kPointMark, pointMark.data());
    sheet.coordinates(HudPictures::kGroundMark, groundMark.data());
}

Aim::~Aim() = default;

void Aim::setTarget(Object* object)
{
    target = std::make_unique<CObject>(object);
}

void Aim::update()
{
    // Cleared before the early return, so a marker that is not wanted leaves no quads of the last
    // frame behind.
    batch->clear();
    const bool wanted = shown;
    // One request lasts one update, even when there is no target to show it on.
    shown = false;
    Object* object = target ? target->get() : nullptr;
    // The cast of a null object is null too, so one test covers a missing object and one that is
    // not a Character.
    const auto* character = dynamic_cast<const Character*>(object);
    if (!wanted || character == nullptr) {
        return;
    }
    // The character's own height is not used: both marks stand on and over
    // the ground point in front of it.
    const Vector3& p = character->position;
    const float x = p.x + point.x;
    const float ground = p.z + point.z;
    Vector3 corners[4];
    makeQuadFromRect(corners, unitScale, 0.0f, Vector3{x, ground, 0.0f}, kMarkRect, false);
    addQuadPCTMTextured(batch->vertices, corners, kGroundColour, groundMark.data());
    // Height is subtracted because y grows downwards: with p.z 300, point.z 20 and point.y 30 the
    // ground mark sits at 320 and the point mark at 290.
    makeQuadFromRect(corners, unitScale, 0.0f, Vector3{x, ground - point.y, 0.0f}, kMarkRect, false);
    addQuadPCTMTextured(batch->vertices, corners, kPointColour, pointMark.data());
    batch->upload();
}

void Aim::draw()
{
    batch->bind();
    batch->draw();
}
