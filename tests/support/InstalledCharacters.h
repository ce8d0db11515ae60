// Puts a test's character table in the place of the world's while the world
// is idle, binds the action lists to it, and puts the built game's table
// back when it goes. Nothing may point into the rows when either happens:
// end the game first.
#pragma once

#include "world/WorldContext.h"

#include <string>

class InstalledCharacters {
public:
    InstalledCharacters(WorldContext& world, const std::string& text);
    ~InstalledCharacters();
    InstalledCharacters(const InstalledCharacters&) = delete;
    InstalledCharacters& operator=(const InstalledCharacters&) = delete;

    // Reads a table text into the world's character rows in place of what
    // they hold, and binds the action lists again. True when both worked.
    static bool replace(WorldContext& world, const std::string& text);
    // The built game's character.txt, read through the game's loader.
    static std::string builtTable();

private:
    WorldContext& world_;
    bool hadRows_ = false;
};
