// The archive the build packed from data/: every source file outside
// recipes/ is in it byte for byte, read through the game's Archive.
#include "engine/graphics/ImageDecoding.h"
#include "engine/io/Archive.h"
#include "engine/io/FileList.h"
#include "engine/sound/SoundEffectTable.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both roots are compile-time macros of the build, so the test compares the source tree with the
// archive of this same build and does not depend on the folder it is started from.
const fs::path kSourceData = fs::path(QD_SOURCE_DIR) / "data";
const std::string kArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

// Returns one entry's content as a byte string. The archive names the buffer size, and the read
// reports separately how many of those bytes are content. A failed read comes back as text instead
// of an empty string, so it cannot pass for an empty file. That text has eleven characters, so the
// sound test's substr(8, 4) yields "LED" and a plain mismatch instead of an out_of_range
// exception.
std::string readEntry(Archive& archive, const ArchiveEntry& entry)
{
    std::vector<uint8_t> buffer(static_cast<size_t>(Archive::readBufferSize(entry)));
    uint32_t size = 0;
    if (!archive.readEntry(entry, buffer.data(), buffer.size(), size)) {
        return "READ FAILED";
    }
    // Only the first size bytes count. Keeping the whole buffer would add its unused tail to the
    // comparison.
    return std::string(buffer.begin(), buffer.begin() + size);
}

} // namespace

TEST(GameArchive, HoldsEverySourceFileExceptRecipes)
{
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable()) << kArchive;
    ASSERT_NE(archive.find("data/game/file/readme.txt"), nullptr);

    // Counts the files really compared. Without the check after the loop, an empty data folder
    // would pass with nothing tested.
    size_t sources = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSourceData)) {
        // generic_string gives forward slashes on every platform, which the prefix test below
        // needs. The file data/game/file/block.txt becomes "game/file/block.txt".
        const std::string relative = e.path().lexically_relative(kSourceData).generic_string();
        // rfind with position 0 can match only at the start, so this is a prefix test. Only the
        // CMakeLists.txt directly under data is skipped; one in a subfolder would have to be in
        // the archive.
        if (!e.is_regular_file() || relative.rfind("recipes/", 0) == 0 || relative == "CMakeLists.txt") {
            continue;
        }
        ++sources;
        const ArchiveEntry* entry = archive.find("data/" + relative);
        ASSERT_NE(entry, nullptr) << relative;
        EXPECT_EQ(readEntry(archive, *entry), readFileBytes(e.path().string())) << relative;
    }
    EXPECT_GT(sources, 0u);

    // Now the other direction, from archive to source. Stored names use backslashes, although find
    // above is given forward slashes. Generated files have no source here, so only the prefixes
    // are checked.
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
        // A RIFF file starts with its tag, then four bytes of size, then the form type, hence
        // offsets 0 and 8. The samples themselves are not looked at.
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
    // The match is anywhere in the stored path, so a folder with this word in its name fails too.
    for (const auto& [name, entry] : archive.getEntries()) {
        EXPECT_EQ(name.find("cells"), std::string::npos) << "generator side output was packed: " << name;
    }
}

TEST(GameArchive, ScreenListsArePackedAndNameImagesOfOneSize)
{
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable()) << kArchive;
    // The loading screen's list and the lists the start-up step loads whose
    // images are the screens' and the interface's.
    for (const char* path : {
             "data/game/image/scene/series/vantrisk/load/load.list",
             "data/game/image/scene/series/vantrisk/title/title.list",
             "data/game/image/common/demoplay/demoplay.list",
             "data/game/image/front.list",
             "data/game/image/common/common.list",
             "data/game/image/scene/common/common.list",
             "data/game/image/entity/backgroundeffectalpha/backgroundeffectalpha.list",
             "data/game/image/entity/debug/debug.list",
         }) {
        SCOPED_TRACE(path);
        const ArchiveEntry* entry = archive.find(path);
        ASSERT_NE(entry, nullptr);
        const std::string bytes = readEntry(archive, *entry);
        // The list is built over the memory of bytes, which stays alive until the end of this
        // pass.
        const FileList list(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_GT(list.getCount(), 0u) << "an empty or unreadable list fails the start-up";
        uint32_t width = 0, height = 0;
        for (uint32_t i = 0; i < list.getCount(); ++i) {
            // List names go to find unchanged, so a list must hold full archive paths, not names
            // relative to its own folder.
            const ArchiveEntry* image = archive.find(list.getName(i));
            ASSERT_NE(image, nullptr) << list.getName(i);
            const std::string png = readEntry(archive, *image);
            ImageMetadata metadata;
            DecodedImage decoded;
            // An assertion and not an expectation, because the checks below read metadata, which
            // means something only after a successful decode. A failure here ends the whole test,
            // so later lists go unchecked.
            ASSERT_EQ(loadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 0, &metadata,
                                          decoded),
                      host::hr::S_OK)
                << list.getName(i);
            EXPECT_EQ(metadata.format, host::Format::B8G8R8A8_UNORM) << list.getName(i);
            // The first image sets the size for the rest of its list. Each list starts anew, so
            // two lists may differ in size.
            if (i == 0) {
                width = metadata.width;
                height = metadata.height;
            }
            EXPECT_EQ(metadata.width, width) << list.getName(i);
            EXPECT_EQ(metadata.height, height) << list.getName(i);
        }
    }
}
