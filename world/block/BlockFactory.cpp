#include "world/block/BlockFactory.h"

namespace Block {

// The classes are joined here as they come; until then nothing is made.
Block* create(BlockType, MassData&)
{
    return nullptr;
}

}  // namespace Block
