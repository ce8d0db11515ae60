// The shader files Graphics reads through the Loader, for tests and
// benchmarks that make Graphics without the game: the compiled files of the
// source tree, packed into an archive and served by a running Loader.
#pragma once

#include "support/TempFolder.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The six shader files of the source tree by their loader paths.
std::map<std::string, std::vector<uint8_t>> sourceShaderFiles();

// Packs files (by loader path, "data/game/...") into an archive at path.
void writeArchive(const std::string& path, const std::map<std::string, std::vector<uint8_t>>& files);

// A Loader over an archive of the shader files, less any left out. Makes the
// thread pool and the loader when there are none and destroys only what it
// made; a loader another fixture put in its place goes too.
class ShaderLoader {
public:
    explicit ShaderLoader(const std::set<std::string>& leftOut = {});
    ~ShaderLoader();
    ShaderLoader(const ShaderLoader&) = delete;
    ShaderLoader& operator=(const ShaderLoader&) = delete;

private:
    TempFolder folder_{false};
    bool madePool_ = false;
    bool madeLoader_ = false;
};
