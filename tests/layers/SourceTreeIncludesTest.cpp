#include "IncludeRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The real tree keeps the include rule of DEVELOPERS.md.
TEST(SourceTreeIncludes, EveryIncludeKeepsTheLayerRule)
{
    const IncludeScan scan = scanIncludes(QD_SOURCE_DIR);
    // A wrong root would pass with nothing read.
    for (const char* file : {"engine/app/Game.cpp", "host/os/SdlWindow.cpp", "scenes/QDGame.cpp", "app/main.cpp"}) {
        EXPECT_TRUE(std::binary_search(scan.files.begin(), scan.files.end(), std::string(file))) << file;
    }
    EXPECT_TRUE(scan.violations.empty()) << describe(scan.violations);
}
