/*
 * Drives the real game one update at a time on scripted devices and a fake clock. The constructor
 * links the archive into the working folder; start() then attaches the pads, makes the game and
 * calls prepare(), which runs the set-up and loads the data, waiting for each load to finish.
 * step() applies the script, advances the clock and runs loop passes until the game's own update
 * count moves. updatesBefore_ is the count that script positions and updates() are measured from,
 * and closed_ holds the quit; reset() renews both without reloading anything.
 */
#include "support/GameHarness.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/io/Archive.h"
#include "engine/io/Loader.h"
#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundEffectTable.h"
#include "engine/sound/SoundVoice.h"
#include "items/SaveData.h"
#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/SoundBuffer.h"
#include "scenes/SceneParent.h"
#include "support/SceneChain.h"
#include "support/TestScenes.h"
#include "support/WaitFor.h"
#include "characters/action/ActionListSet.h"
#include "world/WorldContext.h"
#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const std::string kBuiltArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

// The fake clock's counts: a step of 1/60 s is exactly 10 counts.
constexpr int64_t kFrequency = 600;
constexpr int64_t kStepCounts = 10;
// Passes one step may take for the messages waiting before its update.
constexpr int kMaxPasses = 1000;

} // namespace

// The order matters: loadGameData() requests and later activates the lists in this sequence.
const std::vector<std::string>& GameHarness::loadingStepImageLists()
{
    static const std::vector<std::string> lists = {
        "data/game/image/scene/series/vantrisk/title/title.list",
        "data/game/image/common/demoplay/demoplay.list",
        "data/game/image/front.list",
        "data/game/image/common/common.list",
        "data/game/image/scene/common/common.list",
        "data/game/image/entity/tile/tile.list",
        "data/game/image/entity/backgroundeffectalpha/backgroundeffectalpha.list",
        "data/game/image/entity/object/object.list",
        "data/game/image/entity/effectalpha/effectalpha.list",
        "data/game/image/entity/effectadd/effectadd.list",
        "data/game/image/entity/debug/debug.list",
    };
    return lists;
}

// loadTables() pairs these with its readers by index, so a change of order or length here needs
// the same change there.
const std::vector<std::string>& GameHarness::tableFiles()
{
    static const std::vector<std::string> files = {
        "data/game/file/character.txt",
        "data/game/file/block.txt",
        "data/game/file/item.txt",
        "data/game/file/drop.txt",
    };
    return files;
}

GameHarness::GameHarness(Display display) : HeadlessGame(display)
{
    std::filesystem::create_directories(folder.path() / "data");
    std::error_code error;
    std::filesystem::create_symlink(kBuiltArchive, folder.path() / "data/game.dat", error);
    EXPECT_FALSE(error) << "linking " << kBuiltArchive << ": " << error.message();
    clock.setFrequency(kFrequency);
}

// The cast is unchecked. It holds because start() accepts only classes derived from HarnessGame,
// and it needs a game to have been started.
HarnessGame& GameHarness::harnessGame() const
{
    return static_cast<HarnessGame&>(*game);
}

void GameHarness::attachPads(uint32_t pads)
{
    for (uint32_t i = 0; i < pads; ++i) {
        input.addPad();
    }
}

void GameHarness::prepare(const Setup& setup)
{
    QDGame& g = *game;
    // After a failed start-up neither the set-up nor the loads run; the log is printed because it
    // tells why.
    if (g.errorFlag) {
        ADD_FAILURE() << "the game's start-up failed:\n" << testing::PrintToString(logLines());
        return;
    }
    // A root with a scene of its own is kept by the set-up, which therefore
    // starts no loading screen of its own.
    g.sceneRoot = std::make_unique<SceneParent>();
    g.sceneRoot->setCurrent(std::make_unique<IdleScene>());
    g.prepareRun();
    if (setup.loadData) {
        loadGameData(setup);
    }
}

void GameHarness::loadGameData(const Setup& setup)
{
    QDGame& g = *game;
    // What the loading step loads, in its order; the archive may not hold
    // every image list yet.
    const Archive archive(kBuiltArchive);
    ASSERT_TRUE(archive.isUsable()) << kBuiltArchive;
    for (const std::string& list : loadingStepImageLists()) {
        // Lists the archive lacks are skipped, not reported. The ones requested are remembered, so
        // the activation below touches no list that was never loaded.
        if (archive.find(list) != nullptr) {
            g.imageLists->add(list);
            loadedImageLists_.push_back(list);
        }
    }
    g.soundEffects->loadAll();

    // The && chain stops at the first part not ready: the sound effects are polled only once all
    // image lists are loaded, and the music only once the effects report done.
    ASSERT_TRUE(waitFor([&] { return g.imageLists->allLoaded() && g.soundEffects->poll() && g.music->poll(); }))
        << "the loads did not finish";
    ASSERT_FALSE(g.imageLists->anyFailed()) << testing::PrintToString(logLines());
    ASSERT_FALSE(g.soundEffects->reportError()) << testing::PrintToString(logLines());

    for (const std::string& list : loadedImageLists_) {
        EXPECT_EQ(g.imageLists->activate(list), host::S_OK) << list;
    }
    g.soundEffects->setVolume(g.config->effectVolume);
    g.music->setVolume(g.config->musicVolume);
    // A failed ASSERT inside this helper or loadTables() returns from that helper only; the steps
    // after it here still run.
    loadSaveRecord();
    loadTables(setup);
    // The action lists are bound to the character rows after the tables.
    if (WorldContext* world = WorldContext::instance; world && world->actionLists) {
        EXPECT_TRUE(world->actionLists->initialize()) << "the action lists do not bind to the character rows";
    }
    // Once the lists are built, the loading step cuts the world's interface
    // sprites from them.
    if (WorldContext::instance) {
        WorldContext::instance->initializeUiRects();
    }
}

void GameHarness::loadSaveRecord()
{
    // The loading step asks for the file with the tables; a missing one is
    // not a failure.
    LoadHandle* handle = nullptr;
    game->loader->requestRead(handle, SaveData::kFileName);
    ASSERT_TRUE(waitFor([&] { return handle->isDone(); })) << SaveData::kFileName << " did not arrive";
    // A failed read is passed on as null data of size 0, which leaves the start-up reader to deal
    // with a missing save. The handle is released only after the data has been read.
    const bool failed = handle->isFailed();
    game->saveData->readAtStartUp(failed ? nullptr : handle->getData(), failed ? 0 : handle->getSize());
    game->loader->release(handle);
}

void GameHarness::loadTables(const Setup& setup)
{
    WorldContext* world = WorldContext::instance;
    ASSERT_TRUE(world && world->dataTables) << "the run's set-up made no world";
    DataTables& tables = *world->dataTables;
    using Reader = bool (DataTables::*)(const void*, size_t);
    // Entry i reads tableFiles()[i]. A reader returns true when it fails, hence the EXPECT_FALSE
    // around each call.
    const Reader readers[] = {&DataTables::loadCharacters, &DataTables::loadBlocks, &DataTables::loadItems,
                              &DataTables::loadDrops};
    for (size_t i = 0; i < tableFiles().size(); ++i) {
        const std::string& file = tableFiles()[i];
        // A text given by the test goes through the same reader as the archive's file and requests
        // nothing from the loader. It is found by the exact path listed in tableFiles().
        if (const auto given = setup.tableTexts.find(file); given != setup.tableTexts.end()) {
            EXPECT_FALSE((tables.*readers[i])(given->second.data(), given->second.size()))
                << "the test's " << file << " does not read";
            continue;
        }
        LoadHandle* handle = nullptr;
        game->loader->requestRead(handle, file);
        ASSERT_TRUE(waitFor([&] { return handle->isDone(); })) << file << " did not arrive";
        // A missing or unreadable table is reported without stopping, so the remaining tables are
        // still tried; only a read that never finishes ends the function.
        EXPECT_FALSE(handle->isFailed()) << file << " is not in the archive";
        if (!handle->isFailed()) {
            EXPECT_FALSE((tables.*readers[i])(handle->getData(), handle->getSize())) << file << " does not read";
        }
        game->loader->release(handle);
    }
}

void GameHarness::setScene(std::unique_ptr<MainSceneChild> scene)
{
    ASSERT_TRUE(game && game->sceneRoot) << "start the game first";
    game->sceneRoot->setCurrent(std::move(scene));
}

// Each round gives one update its input and its time, then runs passes until that update has
// happened and its messages are taken. A quit at any pass sets closed_ and ends the call with
// false, so fewer than n updates may have run.
bool GameHarness::step(uint32_t n)
{
    HarnessGame& g = harnessGame();
    host::MessageQueue& queue = windows.messages();
    for (uint32_t i = 0; i < n; ++i) {
        if (closed_) {
            return false;
        }
        const uint32_t before = g.updates;
        // The script numbers updates from 1 after a reset. With updatesBefore_ at 5 and 7 updates
        // counted, 2 have run since, and the script is applied for update 7 - 5 + 1 = 3.
        script.apply(input, before - updatesBefore_ + 1);
        // The clock moves once per round, not once per pass, so however many passes the messages
        // take, one step's worth of time goes by.
        clock.advanceCounter(kStepCounts);
        for (int pass = 0; g.updates == before; ++pass) {
            // Checked before the pass, so 1000 passes have run without an update when this fails.
            // It keeps a game that stops updating from hanging the test.
            if (pass == kMaxPasses) {
                ADD_FAILURE() << "no update after " << kMaxPasses << " passes of the loop";
                return false;
            }
            if (g.runPass()) {
                closed_ = true;
                return false;
            }
        }
        // What the update sent is taken now, so a close shows in this step.
        // Without a message or time, a pass does nothing.
        do {
            if (g.runPass()) {
                closed_ = true;
                return false;
            }
        } while (queue.pendingCount() > 0);
    }
    return true;
}

uint32_t GameHarness::updates() const
{
    return harnessGame().updates - updatesBefore_;
}

// The game, its loaded data and the clock's count stay as they are. Without a started game there
// is nothing to put back.
void GameHarness::reset()
{
    if (!game || !game->sceneRoot) {
        return;
    }
    game->sceneRoot->setCurrent(std::make_unique<IdleScene>());
    script.clear();
    input.releaseAllKeys();
    for (uint32_t i = 0; i < input.padCount(); ++i) {
        input.pad(i).buttons.fill(false);
        input.pad(i).axes.fill(0);
    }
    clearSounds();
    // The game's own counter is never set back; taking its present value as the base makes
    // updates() return 0 and the script start at 1 again.
    updatesBefore_ = harnessGame().updates;
    // A case that let its scene end took the quit; the next one steps again.
    closed_ = false;
}

std::vector<SoundEffectId> GameHarness::sounds() const
{
    // Play records carry only a memory id, so the effects' voices are used to map ids back to
    // effects. Without a headless audio device or a game the result is empty.
    std::vector<SoundEffectId> played;
    const SoundDevice* device = SoundDevice::getInstance();
    const auto* audio = device ? dynamic_cast<const host::HeadlessAudioDevice*>(device->getDevice()) : nullptr;
    if (audio == nullptr || !game || !game->soundEffects) {
        return played;
    }
    // Every voice of an effect plays the effect's one sample memory.
    std::map<uint32_t, SoundEffectId> byMemory;
    for (int32_t i = 0; i < SoundEffectCount; ++i) {
        const auto id = static_cast<SoundEffectId>(i);
        if (const SoundVoice* voice = game->soundEffects->getVoice(id); voice && voice->getBuffer()) {
            byMemory[voice->getBuffer()->memoryId()] = id;
        }
    }
    for (const host::PlayRecord& play : audio->plays()) {
        // A play whose memory belongs to no effect stays in the list as None, so the order and
        // number of plays are kept.
        const auto found = byMemory.find(play.memoryId);
        played.push_back(found != byMemory.end() ? found->second : SoundEffectId::None);
    }
    return played;
}

void GameHarness::clearSounds()
{
    const SoundDevice* device = SoundDevice::getInstance();
    if (auto* audio = device ? dynamic_cast<host::HeadlessAudioDevice*>(device->getDevice()) : nullptr) {
        audio->clearPlays();
    }
}

std::vector<std::string> GameHarness::sceneChain() const
{
    return ::sceneChain(game ? game->sceneRoot.get() : nullptr);
}
