// The player's contact with the items around it: the item step of the
// player's collide pass, which the player calls with the chunk its box node
// stands in once it is registered for the frame.
#pragma once

#include <cstdint>

class Character;

namespace Item {

// Every item in the boxes around the 62-unit square about the player:
// - a resting item whose hit box overlaps the player's strictly on all three
//   axes is taken: with use on pick-up switched on and a kind that allows
//   it, one item of it is used on the player (the rest of a stack stays
//   lying, one smaller); otherwise it goes into the bag. Either plays get00
//   and deletes what was used up. An item the full bag cannot take stays.
// - any other item is drawn toward the player (Item::attractTo) while the
//   bag has room for it.
// Nothing without a bag.
void pickUpAround(Character& player, uint32_t chunk);

}  // namespace Item
