// Writes every image the generator knows and the lists that name them.
#pragma once

#include <string>

namespace imagegen {

// Under outDir: each list of the catalogue at its folder under "data/",
// its images beside it, and "cells/<image>.txt", one "name left top right
// bottom" line per cell the code cuts out of that image. False (with a
// message on stderr) on failure.
bool generateImages(const std::string& outDir);

} // namespace imagegen
