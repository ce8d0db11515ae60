// The archive the build packed from data/: every source file outside
// recipes/ is in it byte for byte, read through the game's Archive.
#include "engine/io/Archive.h"
#include "engine/sound/SoundEffectTable.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceData = fs::path(QD_SOURCE_DIR) / "data";
const std::string kArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

std::string readEntry(Archive& archive, const ArchiveEntry& entry)
{
    std::vector<uint8_t> buffer(static_cast<size_t>(Archive::readBufferSize(entry)));
    uint32_t size = 0;
    if (!archive.readEntry(entry, buffer.data(), buffer.size(), size)) {
        return "READ FAILED";
    }
    return std::string(buffer.begin(), buffer.begin() + size);
}

} // namespace

TEST(GameArchive, HoldsEverySourceFileExceptRecipes)
{
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable()) << kArchive;
    ASSERT_NE(archive.find("data/game/file/readme.txt"), nullptr);

    size_t sources = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSourceData)) {
        const std::string relative = e.path().lexically_relative(kSourceData).generic_string();
        if (!e.is_regular_file() || relative.rfind("recipes/", 0) == 0 || relative == "CMakeLists.txt") {
            continue;
        }
        ++sources;
        const ArchiveEntry* entry = archive.find("data/" + relative);
        ASSERT_NE(entry, nullptr) << relative;
        EXPECT_EQ(readEntry(archive, *entry), readFileBytes(e.path().string())) << relative;
    }
    EXPECT_GT(sources, 0u);

    for (const auto& [name, entry] : archive.getEntries()) {
        EXPECT_EQ(name.rfind("data\\", 0), 0u) << name;
        EXPECT_NE(name.rfind("data\\recipes\\", 0), 0u) << "a recipe was packed: " << name;
        EXPECT_NE(name, "data\\CMakeLists.txt");
    }
}

TEST(GameArchive, HoldsTheGeneratedSoundsAndImages)
{
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable()) << kArchive;
    for (const SoundRow& row : SoundEffectTable::rows()) {
        const ArchiveEntry* entry = archive.find(row.file);
        ASSERT_NE(entry, nullptr) << row.file;
        const std::string bytes = readEntry(archive, *entry);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF") << row.file;
        EXPECT_EQ(bytes.substr(8, 4), "WAVE") << row.file;
    }
    for (const char* name :
         {"data/game/image/common/common.list", "data/game/image/common/gamefont00.png",
          "data/game/image/entity/object/object.list", "data/game/image/entity/object/bullet00.png",
          "data/game/image/entity/tile/tile.list", "data/game/image/entity/effectadd/effectadd.list",
          "data/game/image/entity/effectalpha/effectalpha.list", "data/game/file/block.txt",
          "data/game/file/item.txt", "data/game/file/character.txt"}) {
        EXPECT_NE(archive.find(name), nullptr) << name;
    }
    for (const auto& [name, entry] : archive.getEntries()) {
        EXPECT_EQ(name.find("cells"), std::string::npos) << "generator side output was packed: " << name;
    }
}
