// One step of the world scene in a generated world, as a game runs it after
// its first second: the world's passes over the active range around the
// player, the camera and the input scene. Headless (recording GPU, scripted
// input) on the built data, so the tables, the player and the slimes are the
// game's own. Goal: at most 1 ms on one core.
#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "scenes/play/GameScene.h"
#include "scenes/play/common/GameScene.h"
#include "scenes/play/common/GameSceneParent.h"
#include "support/GameHarness.h"
#include "world/WorldContext.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// Settings for an 800 x 600 window, as a player's first small window.
void writeSmallWindowSettings(const GameHarness& harness)
{
    ConfigData settings;
    settings.screenWidth = 800;
    settings.screenHeight = 600;
    settings.clientWidth = 800;
    settings.clientHeight = 600;
    settings.maximized = 0;
    uint8_t record[ConfigData::kRecordSize];
    settings.serialize(record);
    std::filesystem::create_directories(harness.folder.path() / "save");
    std::ofstream(harness.folder.path() / "save/config.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(record), sizeof(record));
}

// Argument 0: the harness's maximised 1920 x 1080 window; 1: 800 x 600.
void BM_PlayStep(benchmark::State& state)
{
    GameHarness harness;
    if (state.range(0) == 1) {
        writeSmallWindowSettings(harness);
    }
    harness.start();
    GameScene& game = harness.show<GameScene>();
    // Past the fall at the start.
    harness.step(60);
    SceneCommon::GameSceneParent* level = game.playLevel();
    auto* scene = level ? dynamic_cast<SceneCommon::GameScene*>(level->child.get()) : nullptr;
    if (scene == nullptr || WorldContext::instance == nullptr) {
        state.SkipWithError("no world scene");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene->onUpdate(level));
    }
    // The active range follows the back buffer's size.
    if (const Graphics* graphics = Graphics::getInstance()) {
        state.counters["width"] = graphics->getWidth();
        state.counters["height"] = graphics->getHeight();
    }
}
BENCHMARK(BM_PlayStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
