/*
 * Answers an item id with its name by indexing a fixed array, so the position of an entry is its
 * id. The views point at string literals and stay valid for the whole run.
 */
#include "tools/imagegen/ItemNames.h"

namespace imagegen {
namespace {

// Inserting or moving a name renumbers the ids after it. A name too many does not compile, but a
// missing one leaves an empty view at the end.
constexpr std::string_view names[ItemNames::kCount] = {
    "None",          "Apple",         "Strawberry",    "Cherry",        "Peach",         "Orange",
    "Pear",          "Lemon",         "Banana",        "Pineapple",     "Melon",         "Kiwi",
    "Watermelon",    "Grape",         "Blueberry",     "Chestnut",      "Coconut",       "Dirt",
    "Stone",         "Sand",          "Clay",          "CoalOre",       "SulphurOre",    "BauxiteOre",
    "CopperOre",     "TinOre",        "IronOre",       "LeadOre",       "SilverOre",     "TungstenOre",
    "NitreOre",      "PlutoniumOre",  "UraniumOre",    "TitaniumOre",   "GoldOre",       "PlatinumOre",
    "DiamondOre",    "OpalOre",       "RubyOre",       "GarnetOre",     "TopazOre",      "EmeraldOre",
    "AquamarineOre", "SapphireOre",   "AmethystOre",   "CopperBlock",   "TinBlock",      "IronBlock",
    "LeadBlock",     "SilverBlock",   "TungstenBlock", "TitaniumBlock", "GoldBlock",     "PlatinumBlock",
    "DiamondBlock",  "RubyBlock",     "GarnetBlock",   "TopazBlock",    "EmeraldBlock",  "AquamarineBlock",
    "SapphireBlock", "AmethystBlock", "Quartz",        "Obsidian",      "Wood",          "AppleSeed",
    "GoldIngot",     "IronIngot",     "GoldenMushroom", "Coal",         "CopperIngot",   "Diamond",
};

} // namespace

std::string_view ItemNames::name(int id)
{
    // Negative ids are turned away as well; 24 gives "CopperOre", 72 an empty view.
    return id >= 0 && id < kCount ? names[id] : std::string_view{};
}

} // namespace imagegen
