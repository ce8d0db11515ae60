// The built data/game.dat with some entries changed, for runs on damaged
// data: an entry given bytes is replaced (or added), one given none is left
// out, and the rest are copied as they are. Names as the loader asks for
// them ("data/game/file/item.txt").
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ArchiveEdit {
    std::string name;
    std::optional<std::vector<uint8_t>> bytes;  // none: left out
};

std::vector<uint8_t> repackBuiltArchive(const std::vector<ArchiveEdit>& edits);

// Writes the repacked archive to `to`, first taking away what is there (so a
// link to the built archive is replaced, never written through).
void installRepackedArchive(const std::filesystem::path& to, const std::vector<ArchiveEdit>& edits);

// An entry's bytes in the built archive; empty when it has none.
std::vector<uint8_t> builtEntry(const std::string& name);
