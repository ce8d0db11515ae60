/*
 * Checks the include rule at two levels: a table of file and include pairs goes straight to
 * checkInclude, and trees written into a temporary folder go through scanIncludes. The same table
 * feeds both, since one test turns its rows into files and expects the scan to report just the
 * rows marked as not allowed. The remaining tests write small trees for what a single row cannot
 * show: the wording of a violation, comments and strings, and which files are read at all. Nothing
 * in the trees has to compile, as they are read as text.
 */
#include "IncludeRule.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A row keeps the quotes or brackets in include, because one test takes the angled flag from the
// first character and another writes the text unchanged behind #include. A row without them would
// lose two characters of its name.
struct IncludeCase {
    const char* file;
    const char* include;  // the text after #include
    bool allowed;
};

// One case per line of the table in DEVELOPERS.md, and the ways out of it.
const IncludeCase kCases[] = {
    // host: the host and the system, with its libraries.
    {"host/os/Window.cpp", "\"host/os/Message.h\"", true},
    {"host/os/SdlWindow.cpp", "<SDL.h>", true},
    {"host/gpu/gl/GlCalls.h", "<GL/glcorearb.h>", true},
    {"host/imaging/PngCodecPng.cpp", "<png.h>", true},
    {"host/os/Files.cpp", "<unistd.h>", true},
    {"host/gpu/gl/GlBackend.cpp", "<malloc.h>", true},
    {"host/os/Window.cpp", "\"engine/platform/Window.h\"", false},
    // engine: the host, and its own folders in order.
    {"engine/io/Loader.cpp", "\"host/os/Files.h\"", true},
    {"engine/io/Log.cpp", "\"engine/util/WideText.h\"", true},
    {"engine/input/InputTimer.h", "\"engine/util/LimitTimer.h\"", true},
    {"engine/object/Object.cpp", "\"engine/object/DrawLayer.h\"", true},
    {"engine/app/Game.cpp", "\"engine/sound/SoundDevice.h\"", true},
    {"engine/task/SlotPoison.h", "<sanitizer/asan_interface.h>", true},
    {"engine/util/Fade.h", "\"engine/input/InputTimer.h\"", false},
    {"engine/graphics/Graphics.cpp", "\"engine/object/DrawLayer.h\"", false},
    {"engine/sound/SoundList.cpp", "\"engine/app/Game.h\"", false},
    {"engine/app/Game.cpp", "\"scenes/QDGame.h\"", false},
    {"engine/object/Object.h", "\"world/WorldContext.h\"", false},
    {"engine/io/Loader.cpp", "<unistd.h>", false},
    {"engine/graphics/Png.cpp", "<png.h>", false},
    {"engine/io/Log.cpp", "\"Log.h\"", false},
    {"engine/newfolder/Thing.cpp", "\"engine/util/Random.h\"", false},
    {"engine/util/Random.cpp", "\"engine/newfolder/Thing.h\"", false},
    // world, characters, items: each other, the engine, the host's plain types.
    {"world/Block.cpp", "\"characters/AttackCollision.h\"", true},
    {"characters/CharacterBag.h", "\"items/ItemStack.h\"", true},
    {"items/Item.cpp", "\"world/WorldContext.h\"", true},
    {"characters/Character.cpp", "\"engine/object/Object.h\"", true},
    {"characters/Player.cpp", "\"host/math/Matrix4x4.h\"", true},
    {"items/Item.cpp", "\"host/os/Message.h\"", true},
    {"characters/Player.cpp", "\"host/os/SdlWindow.h\"", false},
    {"items/Item.cpp", "<SDL.h>", false},
    {"world/Forest.cpp", "<windows.h>", false},
    {"world/Block.cpp", "\"scenes/hud/HpMeter.h\"", false},
    {"characters/Player.cpp", "\"scenes/QDGame.h\"", false},
    {"world/WorldContext.cpp", "\"scenes/hud/HpMeter.h\"", true},
    {"world/WorldContext.h", "\"scenes/hud/HpMeter.h\"", false},
    {"items/Item.cpp", "\"tools/imagekit/PngWriter.h\"", false},
    // scenes: everything of the game.
    {"scenes/QDGame.cpp", "\"world/WorldContext.h\"", true},
    {"scenes/hud/HpMeter.cpp", "\"scenes/QDGame.h\"", true},
    {"scenes/SceneParent.cpp", "\"scenes/hud/HpMeter.h\"", true},
    {"scenes/QDGame.cpp", "\"engine/app/Game.h\"", true},
    {"scenes/QDGame.cpp", "\"host/gpu/recording/RecordingBackend.h\"", false},
    {"scenes/QDGame.cpp", "\"tests/support/HeadlessGame.h\"", false},
    // the executable, the tools, the tests.
    {"app/main.cpp", "\"scenes/WinMain.h\"", true},
    {"app/main.cpp", "\"host/os/CloseSignals.h\"", true},
    {"tools/imagekit/PngWriter.cpp", "<png.h>", true},
    {"tools/qdarchive/ArchiveTool.cpp", "\"engine/io/Archive.h\"", true},
    {"tools/qdarchive/ArchiveTool.cpp", "<fcntl.h>", true},
    {"tools/imagegen/Main.cpp", "\"world/DataTables.h\"", false},
    {"tools/imagegen/Main.cpp", "<SDL.h>", false},
    {"tests/host/os/SdlWindowTest.cpp", "<SDL.h>", true},
    {"tests/engine/task/TaskListTest.cpp", "\"ProbeTask.h\"", true},
    {"bench/bench_archive.cpp", "<zlib.h>", true},
};

// A fixture tree written into a temporary folder.
class IncludeRuleTree : public ::testing::Test {
protected:
    // The parent folders come first, because a file cannot be created in a folder that does not
    // exist. Writing the same path a second time has to replace the text; the test that adds a
    // forbidden include relies on it.
    void write(const std::string& file, const std::string& text)
    {
        const std::filesystem::path path = folder.path() / file;
        std::filesystem::create_directories(path.parent_path());
        writeFileBytes(path.string(), text);
    }

    // googletest builds a new fixture object for each test, so every test starts with a TempFolder
    // of its own.
    TempFolder folder{false};
};

}  // namespace

TEST(IncludeRule, TableOfFoldersAndHeaders)
{
    // The table is walked without stopping at a failure, so one run names every row that disagrees
    // with the rule.
    for (const IncludeCase& c : kCases) {
        std::string include = c.include;
        const bool angled = include.front() == '<';
        // Drops the first and last character: "<SDL.h>" has 7, so substr(1, 5) leaves SDL.h. What
        // kind of include it was survives only in angled, which is why that is read first.
        const std::string header = include.substr(1, include.size() - 2);
        const std::string reason = checkInclude(c.file, header, angled);
        // Comparing the two flags catches both mistakes: a reason given for an allowed row, and no
        // reason for a forbidden one.
        EXPECT_EQ(reason.empty(), c.allowed) << c.file << " includes " << c.include << ": " << reason;
    }
}

TEST_F(IncludeRuleTree, NamesEachForbiddenIncludeByFileAndLine)
{
    // The table's cases as a tree: each file holds its cases' includes, one a
    // line after a comment line, in table order.
    std::map<std::string, std::string> texts;
    // File and line of each forbidden row, collected while the texts grow.
    std::vector<std::pair<std::string, int>> expected;
    for (const IncludeCase& c : kCases) {
        // A file named by several rows gets one text, empty at its first row, so the heading
        // comment is added once per file.
        std::string& text = texts[c.file];
        if (text.empty()) {
            text = "// A file of the fixture tree.\n";
        }
        text += "#include " + std::string(c.include) + "\n";
        if (!c.allowed) {
            expected.emplace_back(c.file, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
        }
    }
    for (const auto& [file, text] : texts) {
        // The blank line and the declaration follow the last include, so the line numbers noted
        // above stay right.
        write(file, text + "\nint value();\n");
    }
    // The rows are in table order but a scan reports by file, then line; sorting the pairs gives
    // that same order.
    std::sort(expected.begin(), expected.end());

    const IncludeScan scan = scanIncludes(folder.path());
    // Files whose includes are all allowed count too, as the scan lists what it read and not just
    // what broke the rule.
    EXPECT_EQ(scan.files.size(), texts.size());
    std::vector<std::pair<std::string, int>> found;
    for (const IncludeViolation& v : scan.violations) {
        EXPECT_FALSE(v.reason.empty()) << v.file;
        found.emplace_back(v.file, v.line);
    }
    EXPECT_EQ(found, expected) << describe(scan.violations);
}

TEST_F(IncludeRuleTree, AddingAForbiddenIncludeFailsACleanTree)
{
    write("engine/graphics/Sprite.cpp", "#include \"engine/graphics/Sprite.h\"\n#include \"engine/io/Log.h\"\n");
    write("world/Block.h", "#pragma once\n#include \"engine/object/Object.h\"\n");
    // Fatal, because the violation found below proves nothing unless the tree was without one
    // before.
    ASSERT_TRUE(scanIncludes(folder.path()).violations.empty());

    write("engine/graphics/Sprite.cpp",
          "#include \"engine/graphics/Sprite.h\"\n#include \"engine/io/Log.h\"\n#include \"world/Block.h\"\n");
    const IncludeScan scan = scanIncludes(folder.path());
    // The comparison covers all four fields, so the include must keep its quotes and the reason
    // must name the two top folders rather than the full paths.
    const std::vector<IncludeViolation> expected = {
        {"engine/graphics/Sprite.cpp", 3, "\"world/Block.h\"", "engine/ may not include world/"}};
    EXPECT_EQ(scan.violations, expected) << describe(scan.violations);
    // The line end closes each entry, the last one included.
    EXPECT_EQ(describe(scan.violations),
              "engine/graphics/Sprite.cpp:3: #include \"world/Block.h\": engine/ may not include world/\n");
}

TEST_F(IncludeRuleTree, IncludesInCommentsDoNotCountAndStringsOpenNoComment)
{
    write("engine/io/Reader.cpp", "// #include \"scenes/QDGame.h\"\n"
                                  "/* an old note:\n"
                                  "#include <unistd.h>\n"
                                  "*/ #include <cstdint>\n"
                                  "const char* pattern = \"/*\";\n"
                                  "  #  include \"world/Map.h\"\n"
                                  "#include SOME_HEADER\n");
    // The tests may include anything, in any shape.
    write("tests/engine/ReaderTest.cpp", "#include SOME_HEADER\n#include <SDL.h>\n");
    std::vector<std::pair<int, std::string>> found;
    for (const IncludeViolation& v : scanIncludes(folder.path()).violations) {
        EXPECT_EQ(v.file, "engine/io/Reader.cpp");
        found.emplace_back(v.line, v.include);
    }
    // For the macro the whole directive is reported, since there is no quoted or bracketed name to
    // show.
    const std::vector<std::pair<int, std::string>> expected = {{6, "\"world/Map.h\""},
                                                               {7, "#include SOME_HEADER"}};
    EXPECT_EQ(found, expected);
}

TEST_F(IncludeRuleTree, ReadsSourcesAndHeadersOfTheProjectFoldersOnly)
{
    // The last four must be skipped: data/ and build/ are not project folders, and .txt and .orig
    // are not source endings. G.cpp.orig shows that a .cpp inside the name is not enough.
    for (const char* file : {"engine/io/A.h", "engine/io/A.cpp", "host/os/B.c", "scenes/hud/C.hpp", "tools/x/D.inl",
                             "data/game/E.h", "build/F.cpp", "engine/io/notes.txt", "engine/io/G.cpp.orig"}) {
        write(file, "#include \"scenes/QDGame.h\"\n");
    }
    const IncludeScan scan = scanIncludes(folder.path());
    // Sorted by path, so A.cpp comes before A.h although it was written after it.
    const std::vector<std::string> expected = {"engine/io/A.cpp", "engine/io/A.h", "host/os/B.c", "scenes/hud/C.hpp",
                                               "tools/x/D.inl"};
    EXPECT_EQ(scan.files, expected);
    // All but the scene's own header break the rule.
    EXPECT_EQ(scan.violations.size(), 4u) << describe(scan.violations);
}
