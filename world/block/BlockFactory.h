// Where every block but a leaf comes from: the world generator, the trees'
// neighbours and the world tests all make blocks through here.
#pragma once

#include "world/block/BlockType.h"

class MassData;

namespace Block {

class Block;

// Makes the block of the type's class in the cell, at the cell's centre, in
// a slot at the tail of the blocks pool (priority 0), and links its type and
// itself into the cell. Null, with the cell untouched, when the pool has no
// free slot or the type names no class: None, a type between the named
// ones, or AppleTreeLeaf, which only its tree places (with the tree's
// handle). The caller empties the cell first; a block already linked there
// is not replaced.
Block* create(BlockType type, MassData& cell);

}  // namespace Block
