// The table fuzz targets start from valid tables: each seed reads without
// failure against the fuzzers' object list, so fuzzing begins deep in the
// format rather than at the header.
#include "world/tables/DataTables.h"

#include "support/ObjectListFixture.h"
#include "support/SourceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(FuzzSeedsTest, EverySeedIsAValidTable)
{
    const ObjectListFixture objects;
    struct Reader {
        const char* folder;
        bool (DataTables::*load)(const void*, size_t);
    };
    const Reader readers[] = {
        {"block_table", &DataTables::loadBlocks},
        {"item_table", &DataTables::loadItems},
        {"drop_table", &DataTables::loadDrops},
        {"character_table", &DataTables::loadCharacters},
    };
    for (const Reader& reader : readers) {
        const std::string folder = "tests/fuzz/seeds/" + std::string(reader.folder);
        size_t seeds = 0;
        for (const auto& file : std::filesystem::directory_iterator(std::string(QD_SOURCE_DIR) + "/" + folder)) {
            const std::vector<uint8_t> bytes = readSourceFile(folder + "/" + file.path().filename().string());
            DataTables tables;
            EXPECT_FALSE((tables.*reader.load)(bytes.data(), bytes.size())) << file.path();
            ++seeds;
        }
        EXPECT_GT(seeds, 0u) << folder;
    }
}

} // namespace
