// Solid terrain, Dirt and the minerals: a block 64 units tall that covers
// its cell and the two cells south of it, lets the world relight when it
// comes and goes, and is drawn as four quarters of its top face, each lit by
// its own corner. It fades a little while the player is near and it stands
// at the front of a wall, so the player is not lost behind it.
#pragma once

#include "engine/sound/SoundEffectId.h"
#include "world/block/Block.h"
#include "world/block/BlockParts.h"
#include "world/block/BlockType.h"

namespace Block {

class SolidTerrain : public Block {
public:
    static constexpr float kFadedAlpha = 0.9f;
    static constexpr float kFadeStep = 0.001f;

    // Takes its cover back and lets the world relight.
    ~SolidTerrain() override;

    // Fades toward 0.9 or back toward 1, and lets the flash go; at 0 hit
    // points: the sound, the debris, the drops and the class's own item.
    bool update() override;
    // The standard rule with the class's sound.
    void onAttacked(AttackCollision& attack) override;

    float alpha = 1.0f;
    Colour mask{1.0f, 1.0f, 1.0f, 0.0f};  // the flash in alpha
    Corners hitBoxQuad{};
    MassData* southCell = nullptr;
    MassData* farSouthCell = nullptr;  // two south

protected:
    struct Breaking {
        SoundEffectId sound;
        ItemId extraItem;
        HitSound hitSound;
    };

    SolidTerrain(MassData* blockCell, const Vector3& at, BlockType blockType, const Breaking& breaking);

    // Quarter k (top-left, top-right, bottom-left, bottom-right) in the
    // brightness of corner k's light.
    void drawQuarters(const Corners* quads, const TexCoords* texCoords);
    // Whether the cell on that side holds solid terrain of any type.
    static bool solidAt(const MassData* side);

private:
    Breaking breaking_;
};

}  // namespace Block

static_assert(sizeof(Block::SolidTerrain) <= kBlockSlotSize);
