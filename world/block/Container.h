// Pots and chests: a still sprite with a shadow that flashes when struck,
// darkened under cover, and breaks with crash00 into debris and the items
// of its drop table.
#pragma once

#include "world/block/Block.h"
#include "world/block/BlockParts.h"
#include "world/block/BlockType.h"

namespace Block {

class Container : public Block {
public:
    bool update() override;
    void draw() override;

    Corners quad{};
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    TexCoords texCoords{};
    Corners shadowQuad{};
    TexCoords shadowTexCoords{};
    Colour mask{1.0f, 1.0f, 1.0f, 0.0f};  // the flash in alpha
    Corners hitBoxQuad{};

protected:
    Container(MassData* blockCell, const Vector3& at, BlockType blockType, int32_t dropTableNumber);
};

// Takes the blow's damage as it is, whoever strikes.
class Pot final : public Container {
public:
    Pot(MassData* blockCell, const Vector3& at);

    void onAttacked(AttackCollision& attack) override;
};

// The chests: the standard rule with the blow's own sound.
class Chest : public Container {
public:
    void onAttacked(AttackCollision& attack) override;

protected:
    using Container::Container;
};

class WoodenBox final : public Chest {
public:
    WoodenBox(MassData* blockCell, const Vector3& at);
};

class GoldChest final : public Chest {
public:
    GoldChest(MassData* blockCell, const Vector3& at);
};

class PlatinumChest final : public Chest {
public:
    PlatinumChest(MassData* blockCell, const Vector3& at);
};

}  // namespace Block

static_assert(sizeof(Block::Container) <= kBlockSlotSize);
