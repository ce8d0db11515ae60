// The ten minerals: each breaks with its own sound into its own item, and
// rings with hit00 when struck, but for sand and clay, which sound as the
// blow does.
#pragma once

#include "world/block/Mineral.h"

namespace Block {

// The item named here is thrown in addition to what dropItems yields when SolidTerrain::update
// finds the hit points used up.
class Stone final : public Mineral {
public:
    Stone(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::Stone, Breaking{SoundEffectId::Crash00, ItemId::Stone, HitSound::Hit00})
    {
    }
};

// Breaks with Crash01, which among the minerals only clay shares.
class Sand final : public Mineral {
public:
    Sand(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::Sand, Breaking{SoundEffectId::Crash01, ItemId::Sand, HitSound::Attack})
    {
    }
};

// Same sounds as sand; only the block type and the item differ.
class Clay final : public Mineral {
public:
    Clay(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::Clay, Breaking{SoundEffectId::Crash01, ItemId::Clay, HitSound::Attack})
    {
    }
};

// Throws coal, not the ore block, so the item cannot be derived from the block type's name.
class CoalOre final : public Mineral {
public:
    CoalOre(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::CoalOre, Breaking{SoundEffectId::Crash00, ItemId::Coal, HitSound::Hit00})
    {
    }
};

// Unlike coal and diamond ore, it throws the ore itself, as iron and gold ore do.
class CopperOre final : public Mineral {
public:
    CopperOre(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::CopperOre, Breaking{SoundEffectId::Crash00, ItemId::CopperOre, HitSound::Hit00})
    {
    }
};

class IronOre final : public Mineral {
public:
    IronOre(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::IronOre, Breaking{SoundEffectId::Crash00, ItemId::IronOre, HitSound::Hit00})
    {
    }
};

class GoldOre final : public Mineral {
public:
    GoldOre(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::GoldOre, Breaking{SoundEffectId::Crash00, ItemId::GoldOre, HitSound::Hit00})
    {
    }
};

// Throws the diamond itself, following the coal rule.
class DiamondOre final : public Mineral {
public:
    DiamondOre(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::DiamondOre, Breaking{SoundEffectId::Crash00, ItemId::Diamond, HitSound::Hit00})
    {
    }
};

// Forest's isTerrain leaves this type out, so it enters the generated map as the walls of a copper
// room.
class CopperBlock final : public Mineral {
public:
    CopperBlock(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::CopperBlock, Breaking{SoundEffectId::Crash00, ItemId::CopperBlock, HitSound::Hit00})
    {
    }
};

// Forest uses it for the walls of a gold room and for the four single blocks standing inside.
class GoldBlock final : public Mineral {
public:
    GoldBlock(MassData* blockCell, const Vector3& at)
        : Mineral(blockCell, at, BlockType::GoldBlock, Breaking{SoundEffectId::Crash00, ItemId::GoldBlock, HitSound::Hit00})
    {
    }
};

}  // namespace Block
