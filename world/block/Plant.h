// Plants: grass, the seedlings, the flowers and the golden mushroom. A plant
// sways through the frames of its one image over 120 steps (the mushroom
// stands still), is drawn with a shadow and darkened under cover, and any
// blow in reach cuts it. It pushes nothing out.
#pragma once

#include "world/block/Block.h"
#include "world/block/BlockParts.h"
#include "world/block/BlockType.h"

namespace Block {

class Plant : public Block {
public:
    static constexpr uint32_t kSwaySteps = 120;

    // Animated: the step is the frame counter before this update, mod 120,
    // and the texture coordinates follow it. Breaks at 0 hit points.
    bool update() override;
    void draw() override;
    // The cutting rule.
    void onAttacked(AttackCollision& attack) override;

    Corners quad{};
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    TexCoords texCoords{};
    Corners shadowQuad{};
    TexCoords shadowTexCoords{};

protected:
    // What a breaking plant leaves: debris cut at two sizes, an item of its
    // own besides the row's, and how far its drops may fly.
    struct Breaking {
        uint32_t bigPieces;
        uint32_t smallPieces;
        ItemId extraItem;  // None for none
        float speedRange;
    };

    // The sprite and shadow of the first frame.
    Plant(MassData* blockCell, const Vector3& at, BlockType blockType, const Breaking& breaking);

    // No sound; the debris, the drops, the extra item.
    void breakApart() const;

private:
    Breaking breaking_;
};

class Grass final : public Plant {
public:
    Grass(MassData* blockCell, const Vector3& at);
};

// Stands still: its one frame is set once.
class GoldenMushroom final : public Plant {
public:
    GoldenMushroom(MassData* blockCell, const Vector3& at);

    bool update() override;
};

}  // namespace Block

static_assert(sizeof(Block::Plant) <= kBlockSlotSize);
