/*
 * Turns a held direction into a weapon choice and builds the ring of icons around a point above
 * the player. show raises a flag for one frame; update uses that flag up, reads the direction and
 * rebuilds the quads, which draw then sends out. The choice outlives the ring, since hiding it
 * leaves selected untouched.
 */
#include "scenes/hud/WeaponMenu.h"

#include "characters/Character.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/util/Direction8.h"
#include "scenes/hud/HudPictures.h"

namespace {

constexpr float kIconRect[4] = {-12.0f, -12.0f, 12.0f, 12.0f};

// Directions run round the ring from 0, so the odd ones are its corners: 1 sits at {32, -32} in
// kOffsets.
bool isDiagonal(uint32_t d)
{
    return d % 2 == 1;
}

} // namespace

WeaponMenu::WeaponMenu() : batch(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kQuads))
{
}

WeaponMenu::~WeaponMenu() = default;

void WeaponMenu::setTarget(Object* object)
{
    icons = {};
    target = std::make_unique<CObject>(object);
    const auto* character = dynamic_cast<const Character*>(object);
    if (character == nullptr || character->kind != CharacterKind::Player) {
        return;
    }
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kRing);
    for (uint32_t row = 0; row < 8; ++row) {
        if (kHoldsWeapon[row]) {
            sheet.coordinates(HudPictures::kRingRows[row], icons[row].data());
        }
    }
}

void WeaponMenu::update()
{
    batch->clear();
    const bool wanted = shown;
    shown = false;
    // Counts down even while the ring is hidden. It runs before the direction is read, so a
    // diagonal taken at update 100 blocks further choices until update 115.
    if (cooldown > 0) {
        --cooldown;
    }
    Object* object = target ? target->get() : nullptr;
    const auto* character = dynamic_cast<const Character*>(object);
    if (!wanted || character == nullptr) {
        return;
    }
    const Vector3& p = character->position;
    // A larger y lifts the ring: z 200 with y 10 gives 200 - 10 - 32 = 158.
    centre = Vector3{p.x, p.z - p.y - 32.0f, 0.0f};

    const auto d = static_cast<uint32_t>(directionFromInputBits(character->input));
    if (d < kNoSelection && kHoldsWeapon[d] && cooldown == 0) {
        selected = d;
        if (isDiagonal(d)) {
            cooldown = kDiagonalCooldown;
        }
    }

    for (uint32_t row = 0; row < 8; ++row) {
        if (!kHoldsWeapon[row]) {
            continue;
        }
        const bool chosen = row == selected;
        Vector3 corners[4];
        const Vector3 at{centre.x + kOffsets[row][0], centre.y + kOffsets[row][1], centre.z};
        makeQuadFromRect(corners, unitScale, 0.0f, at, kIconRect, false);
        addQuadPCTM(batch->vertices, corners, chosen ? kSelectedBackground : kBackground);
        addQuadPCTMTextured(batch->vertices, corners, chosen ? kSelectedIcon : kIcon, icons[row].data());
    }
    batch->upload();
}

void WeaponMenu::draw()
{
    batch->bind();
    batch->draw();
}
