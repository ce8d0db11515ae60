// The seedlings, which give their fruit when cut, and the flowers: plants
// that differ only in their type, and so in their row and image.
#pragma once

#include "world/block/Plant.h"

namespace Block {

// Gives each seedling and flower a class of its own while keeping all behaviour in the bases. A
// class below passes its block type to Flower, which adds one shared set of breaking values and
// hands both to Plant. None of these classes adds a field or overrides a method, so two of them
// differ at run time only through the type and the table row it selects. The block factory picks
// the class and constructs it with a cell and a position.
class Flower : public Plant {
protected:
    // One Breaking value serves all the classes below, so a change here reaches every seedling and
    // flower at once. A plant that has to break differently needs its own value passed to Plant,
    // as this constructor does.
    Flower(MassData* blockCell, const Vector3& at, BlockType blockType)
        : Plant(blockCell, at, blockType, Breaking{4, 3, ItemId::None, 3.0f})
    {
    }
};

class AppleSeeding final : public Flower {
public:
    // The type is fixed here rather than passed in: AppleSeeding is 10, so the block takes its hit
    // box, hit points and drop item from row 10.
    AppleSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::AppleSeeding) {}
};
class StrawberrySeeding final : public Flower {
public:
    // The constant must match the class. The factory copies the block's own type into the cell, so
    // a wrong one would compile and quietly give the cell another plant's row.
    StrawberrySeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::StrawberrySeeding) {}
};
class CherrySeeding final : public Flower {
public:
    CherrySeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::CherrySeeding) {}
};
class PeachSeeding final : public Flower {
public:
    PeachSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::PeachSeeding) {}
};
class OrangeSeeding final : public Flower {
public:
    OrangeSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::OrangeSeeding) {}
};
class PearSeeding final : public Flower {
public:
    PearSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::PearSeeding) {}
};
class LemonSeeding final : public Flower {
public:
    LemonSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::LemonSeeding) {}
};
class BananaSeeding final : public Flower {
public:
    BananaSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::BananaSeeding) {}
};
class PineappleSeeding final : public Flower {
public:
    PineappleSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::PineappleSeeding) {}
};
class MelonSeeding final : public Flower {
public:
    MelonSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::MelonSeeding) {}
};
class KiwiSeeding final : public Flower {
public:
    KiwiSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::KiwiSeeding) {}
};
class WatermelonSeeding final : public Flower {
public:
    WatermelonSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::WatermelonSeeding) {}
};
class GrapeSeeding final : public Flower {
public:
    GrapeSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::GrapeSeeding) {}
};
class BlueberrySeeding final : public Flower {
public:
    BlueberrySeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::BlueberrySeeding) {}
};
class ChestnutSeeding final : public Flower {
public:
    ChestnutSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::ChestnutSeeding) {}
};
class CoconutSeeding final : public Flower {
public:
    CoconutSeeding(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::CoconutSeeding) {}
};
// The flowers start here with types 26 to 31, after the seedlings with 10 to 25. Both groups share
// the base Flower, so code that must tell them apart has to go by type or row.
class Dandelion final : public Flower {
public:
    Dandelion(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::Dandelion) {}
};
class Tulip final : public Flower {
public:
    Tulip(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::Tulip) {}
};
class Rose final : public Flower {
public:
    Rose(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::Rose) {}
};
class Lavender final : public Flower {
public:
    Lavender(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::Lavender) {}
};
class Lily final : public Flower {
public:
    Lily(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::Lily) {}
};
// Another class of this form also needs its BlockType value and a case in the factory's switch;
// without the case, create returns null for it.
class Hydrangea final : public Flower {
public:
    Hydrangea(MassData* blockCell, const Vector3& at) : Flower(blockCell, at, BlockType::Hydrangea) {}
};

}  // namespace Block
