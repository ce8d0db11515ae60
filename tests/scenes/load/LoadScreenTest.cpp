// The run's first scene in the running game on the built archive: the
// loading screen over the start-up loading step, its hand-over to the title,
// its picture and tint, and damaged data, which ends the run with its
// message once and only from the screen's 121st frame.
#include "engine/graphics/ImageList.h"
#include "engine/graphics/ImageListManager.h"
#include "items/SaveData.h"
#include "scenes/QDGame.h"
#include "scenes/load/InitLoadScene.h"
#include "scenes/load/LoadScene.h"
#include "support/GameHarness.h"
#include "support/LoadThreadStop.h"
#include "support/LogLines.h"
#include "support/RepackedArchive.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Chain = std::vector<std::string>;
using Lines = std::vector<std::wstring>;
using Init = SceneCommon::InitLoadScene;

const Chain kLoading = {"SceneParent", "LoadScene"};
// Sanitizer builds load the whole archive much more slowly.
constexpr int kLoadWait = 120000;

// Updates count from 1, so the screen's frame f is update f + 1: a finished
// load is acted on in update 122, the white cover is whole in update 152 and
// the title takes over in the step after.
constexpr uint32_t kFirstActingUpdate = 122;

bool startsWith(const std::vector<std::string>& chain, const Chain& head)
{
    return chain.size() >= head.size() && std::equal(head.begin(), head.end(), chain.begin());
}

// The loading step's own lines: each kind's failure.
Lines initializeLines()
{
    Lines kept;
    for (const std::wstring& line : GameHarness::logLines()) {
        if (line.rfind(L"Initialize ", 0) == 0) {
            kept.push_back(line);
        }
    }
    return kept;
}

// An error line written more than once, if any.
std::optional<std::wstring> repeatedErrorLine()
{
    std::set<std::wstring> seen;
    for (const std::wstring& line : GameHarness::logLines()) {
        if (line.find(L"ERROR!") != std::wstring::npos && !seen.insert(line).second) {
            return line;
        }
    }
    return std::nullopt;
}

// Shows the screen and waits, without stepping, until every load it started
// has finished, so the step's first poll finds them all in.
LoadScene& showLoaded(GameHarness& harness)
{
    LoadScene& screen = harness.show<LoadScene>();
    if (SceneCommon::InitLoadScene* step = screen.loadingStep()) {
        EXPECT_TRUE(waitFor([&] { return step->finished(); }, kLoadWait)) << "the loads did not finish";
    }
    return screen;
}

TEST(LoadScreenTest, AQuickLoadBuildsTheGamesDataAndHandsOverToTheTitleAfterThe152ndUpdate)
{
    GameHarness harness;
    HarnessGame& game = harness.start({.loadData = false});
    const LoadScene& screen = showLoaded(harness);
    ASSERT_NE(screen.loadingStep(), nullptr);

    ASSERT_TRUE(harness.step());
    EXPECT_TRUE(screen.loadingStep()->isDone());
    EXPECT_FALSE(screen.loadingStep()->hasError());
    for (const char* name : Init::kImageLists) {
        const ImageList* list = game.imageLists->find(name);
        ASSERT_NE(list, nullptr) << name;
        EXPECT_TRUE(list->isBuilt()) << name;
    }
    const DataTables& tables = *WorldContext::instance->dataTables;
    EXPECT_GT(tables.getCharacterCount(), 0u);
    EXPECT_GT(tables.getBlockCount(), 0u);
    EXPECT_GT(tables.getItemCount(), 0u);
    EXPECT_GT(tables.getDropCount(), 0u);
    EXPECT_TRUE(game.saveData->wasRead());
    EXPECT_EQ(countLogLines(std::wstring(SaveData::kCreatedLine)), 1u) << "no save file yet";

    ASSERT_TRUE(harness.step(kFirstActingUpdate - 2));
    EXPECT_FALSE(screen.coverOut()->isActive()) << "not before frame 121";
    ASSERT_TRUE(harness.step());
    EXPECT_TRUE(screen.coverOut()->isActive());
    ASSERT_TRUE(harness.step(30));
    EXPECT_EQ(harness.sceneChain(), kLoading) << "update 152: the cover has just become whole";
    ASSERT_TRUE(harness.step());
    EXPECT_TRUE(startsWith(harness.sceneChain(), {"SceneParent", "TitleScene"}))
        << testing::PrintToString(harness.sceneChain());
    EXPECT_EQ(game.imageLists->find(ImageListManager::kLoadList), nullptr) << "the screen's own list goes with it";
    EXPECT_FALSE(game.errorFlag);
    EXPECT_EQ(initializeLines(), Lines{});
}

// A load held back keeps the screen up however long it takes; once it is
// in, the fade starts in the next step and the title follows 30 later.
// Meanwhile the picture blinks from frame 30 and the tint settles.
TEST(LoadScreenTest, AHeldLoadKeepsTheScreenUpWhileItsPictureBlinksAndItsTintSettles)
{
    // The load thread is held as soon as the screen has queued its loads.
    // The list files it reads on the spot go through the same thread, so it
    // cannot be held before; on a busy machine the thread may have served
    // everything by then, and the case starts again in a new game (and is
    // skipped when no attempt could hold it).
    std::unique_ptr<GameHarness> made;
    std::optional<LoadThreadStop> stop;
    const LoadScene* shown = nullptr;
    for (int attempt = 0; attempt < 8 && shown == nullptr; ++attempt) {
        stop.reset();
        made.reset();
        made = std::make_unique<GameHarness>();
        made->start({.loadData = false});
        const LoadScene& screen = made->show<LoadScene>();
        ASSERT_NE(screen.loadingStep(), nullptr);
        stop.emplace("held");
        ASSERT_TRUE(stop->waitUntilHeld());
        if (!screen.loadingStep()->finished()) {
            shown = &screen;
        }
    }
    if (shown == nullptr) {
        // Not a fault of the screen: the case could not be set up. Under a
        // sanitizer on a loaded machine the screen's 900-step pre-run can
        // outlast the thread's whole queue every time.
        GTEST_SKIP() << "every load was in before the thread could be held";
    }
    GameHarness& harness = *made;
    const LoadScene& screen = *shown;

    // The picture's alpha (its four corners alike) and the background's
    // top-right and bottom-right red, by frame.
    const auto pictureAlpha = [&] { return screen.pictureQuads()->data()[4].a; };
    const auto topRightRed = [&] { return screen.pictureQuads()->data()[1].r; };
    const auto bottomRightRed = [&] { return screen.pictureQuads()->data()[3].r; };
    float brightest = 0.0f;
    for (uint32_t frame = 0; frame < 400; ++frame) {
        ASSERT_TRUE(harness.step());
        if (frame <= LoadScene::kBlinkStart) {
            ASSERT_EQ(pictureAlpha(), 0.0f) << "frame " << frame;
        }
        brightest = std::max(brightest, pictureAlpha());
        if (frame == 50) {
            EXPECT_FLOAT_EQ(topRightRed(), 1.0f - 0.00027f * 50.0f);
            EXPECT_FLOAT_EQ(bottomRightRed(), 1.0f - 0.0015f * 50.0f);
        }
    }
    EXPECT_GT(brightest, 0.5f) << "the picture shows once it blinks";
    EXPECT_FLOAT_EQ(topRightRed(), 0.968f);
    EXPECT_FLOAT_EQ(bottomRightRed(), 0.863f);
    EXPECT_EQ(harness.sceneChain(), kLoading);
    EXPECT_FALSE(screen.loadingStep()->isDone());

    stop.reset();
    ASSERT_TRUE(waitFor([&] { return screen.loadingStep()->finished(); }, kLoadWait));
    ASSERT_TRUE(harness.step());
    ASSERT_TRUE(screen.loadingStep()->isDone());
    EXPECT_FALSE(screen.coverOut()->isActive());
    ASSERT_TRUE(harness.step());
    EXPECT_TRUE(screen.coverOut()->isActive()) << "from the first step that finds it done";
    ASSERT_TRUE(harness.step(30));
    EXPECT_EQ(harness.sceneChain(), kLoading);
    ASSERT_TRUE(harness.step());
    EXPECT_TRUE(startsWith(harness.sceneChain(), {"SceneParent", "TitleScene"}))
        << testing::PrintToString(harness.sceneChain());
}

// Bytes that are no PNG, under a PNG's name.
std::vector<uint8_t> notAPicture()
{
    const std::string text = "\x89PNG\r\n\x1a\n but nothing a decoder can use";
    return {text.begin(), text.end()};
}

// A save file the step would find broken and reset.
const std::string kOldSave = "junk";

TEST(LoadScreenTest, DamagedDataEndsTheRunWithItsMessageOnceFromFrame121)
{
    struct Case {
        const char* what;
        std::vector<ArchiveEdit> edits;
        Lines lines;
        // The step got as far as the save file, which the game's end then
        // writes back.
        bool saveRead;
        // Which tables were read before the failure.
        bool charactersRead = false;
    };
    const Case cases[] = {
        {"no item.txt: nothing is read", {{"data/game/file/item.txt", std::nullopt}}, {Lines{std::wstring(Init::kItemError)}},
         false},
        {"a block.txt that does not parse: the characters are read, the items and drops not",
         {{"data/game/file/block.txt", std::vector<uint8_t>{'B', 'r', 'o', 'k', 'e', 'n'}}},
         {Lines{std::wstring(Init::kBlockError)}},
         true,
         true},
        {"an empty image list", {{"data/game/image/entity/debug/debug.list", std::vector<uint8_t>{}}},
         {Lines{std::wstring(Init::kImageError)}}, false},
        {"a picture that does not decode", {{"data/game/image/entity/debug/debug00.png", notAPicture()}},
         {Lines{std::wstring(Init::kImageError)}}, false},
        {"no drop.txt: the other tables are in", {{"data/game/file/drop.txt", std::nullopt}},
         {Lines{std::wstring(Init::kDropError)}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness harness;
        installRepackedArchive(harness.folder.path() / "data/game.dat", c.edits);
        std::filesystem::create_directories(harness.folder.path() / "save");
        writeFileBytes((harness.folder.path() / "save/save.dat").string(), kOldSave);
        HarnessGame& game = harness.start({.loadData = false});
        const LoadScene& screen = showLoaded(harness);
        ASSERT_NE(screen.loadingStep(), nullptr);

        ASSERT_TRUE(harness.step(kFirstActingUpdate - 1));
        EXPECT_TRUE(screen.loadingStep()->isDone());
        EXPECT_TRUE(screen.loadingStep()->hasError());
        EXPECT_FALSE(game.errorFlag) << "nothing acts before frame 121";
        EXPECT_EQ(harness.sceneChain(), kLoading);
        EXPECT_FALSE(harness.step()) << "the close is sent in update 122";
        EXPECT_TRUE(game.errorFlag);
        EXPECT_EQ(initializeLines(), c.lines);
        EXPECT_EQ(repeatedErrorLine(), std::nullopt);
        const DataTables& tables = *WorldContext::instance->dataTables;
        EXPECT_EQ(tables.getCharacterCount() > 0, c.charactersRead);
        EXPECT_EQ(tables.getItemCount(), 0u);
        EXPECT_EQ(tables.getDropCount(), 0u);

        harness.end();
        const std::string save = readFileBytes((harness.folder.path() / "save/save.dat").string());
        if (c.saveRead) {
            EXPECT_EQ(save.size(), SaveData::kFileSize) << "the reset record is written back";
        } else {
            EXPECT_EQ(save, kOldSave) << "a file the step never read is left alone";
        }
    }
}

TEST(LoadScreenTest, WithoutItsOwnPicturesTheScreenEndsTheRunAtOnce)
{
    GameHarness harness;
    installRepackedArchive(harness.folder.path() / "data/game.dat",
                           {{std::string(ImageListManager::kLoadList), std::nullopt}});
    HarnessGame& game = harness.start({.loadData = false});
    LoadScene& screen = harness.show<LoadScene>();
    EXPECT_EQ(screen.loadingStep(), nullptr);
    EXPECT_TRUE(game.errorFlag);
    EXPECT_EQ(initializeLines(), Lines{std::wstring(Init::kImageError)});
    screen.onDraw(nullptr);  // the parts it lacks are not touched
    EXPECT_FALSE(harness.step());
    EXPECT_EQ(initializeLines(), Lines{std::wstring(Init::kImageError)});
}

} // namespace
