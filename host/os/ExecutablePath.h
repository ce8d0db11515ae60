// Where the program's own file is. The game makes that folder the working
// folder at start-up, so "data/game.dat" and "save/" resolve beside the binary
// wherever it is launched from.
#pragma once

#include <string>

namespace host {

// The absolute path of the running executable; empty when it cannot be read.
std::string executablePath();

// chdir to the executable's folder. Only at start-up, before any thread
// opens a relative path. False when the folder is unknown or cannot be entered.
bool enterExecutableFolder();

} // namespace host
