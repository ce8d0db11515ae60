// The whole game on the headless backends, stepped by the test.
//
// start() runs QDGame's start-up and its run's set-up without the loop (which
// makes the world), then loads what the start-up loading step loads, from the
// built data/game.dat through the real Loader, in the step's order: each
// image list of the step that the archive holds (activated), the sound
// effects (volumes applied), the save record (the working folder's
// save/save.dat, or a reset), the four tables into the world's data tables
// (a test may give its own texts), and the world's interface sprites. The
// root's scene is a stand-in that stays and draws nothing until the test
// shows its own.
//
// step(n) runs n updates as the main loop does: the messages waiting, one
// update, its draw and present, then the messages that update sent. Before
// each update the input script sets the devices for it.
//
//     GameHarness harness;
//     HarnessGame& game = harness.start();
//     harness.script.tapKey(host::key::Z, 2);
//     harness.show<MyScene>();
//     harness.step(2);
//     EXPECT_EQ(game.buttonsPressed, 1u);
//     EXPECT_EQ(harness.sounds(), (std::vector{SoundEffectId::Ok00}));
//     EXPECT_EQ(harness.sceneChain(), (std::vector<std::string>{"SceneParent", "MyScene"}));
#pragma once

#include "engine/sound/SoundEffectId.h"
#include "scenes/MainSceneChild.h"
#include "support/HarnessGame.h"
#include "support/HeadlessGame.h"
#include "support/InputScript.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class GameHarness : public HeadlessGame {
public:
    struct Setup {
        // Game pads attached before the start (the game looks for them once).
        uint32_t pads = 0;
        // Off for a test that loads what it needs itself.
        bool loadData = true;
        // Table texts by loader path ("data/game/file/block.txt"), read in
        // place of the archive's file.
        std::map<std::string, std::string> tableTexts{};
    };

    // The image lists of the loading step, in its order.
    static const std::vector<std::string>& loadingStepImageLists();
    // The table files, in the order they are read.
    static const std::vector<std::string>& tableFiles();

    // Links the built archive in as the working folder's data/game.dat.
    explicit GameHarness(Display display = Display::Headless);

    template <class G = HarnessGame>
    G& start()
    {
        return start<G>(Setup{});
    }
    template <class G = HarnessGame>
    G& start(const Setup& setup)
    {
        static_assert(std::is_base_of_v<HarnessGame, G>, "the harness counts updates through HarnessGame");
        attachPads(setup.pads);
        G& made = HeadlessGame::start<G>();
        prepare(setup);
        return made;
    }
    HarnessGame& harnessGame() const;

    // Installs a scene as the root's current one, deleting the one before.
    void setScene(std::unique_ptr<MainSceneChild> scene);
    template <class S, class... Args>
    S& show(Args&&... args)
    {
        auto scene = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *scene;
        setScene(std::move(scene));
        return ref;
    }

    // False as soon as the game's main loop would have ended (it took the
    // quit); the steps after that do nothing.
    bool step(uint32_t n = 1);
    bool closed() const { return closed_; }
    // Updates run so far: the number of the last one.
    uint32_t updates() const;

    // The sound effects played since the start (or the last clear), in order;
    // a play of anything else shows as None.
    std::vector<SoundEffectId> sounds() const;
    void clearSounds();

    // The class names of the current scenes, from the root down.
    std::vector<std::string> sceneChain() const;

    // Back to a game just started, for the next case of a shared game: the
    // stand-in scene, an empty script with the keys, pad buttons and axes at
    // rest, an empty sound record, and updates counted from 0 again.
    void reset();

    // The image lists start() loaded.
    const std::vector<std::string>& loadedImageLists() const { return loadedImageLists_; }

    InputScript script;

private:
    void attachPads(uint32_t pads);
    void prepare(const Setup& setup);
    void loadGameData(const Setup& setup);
    void loadSaveRecord();
    void loadTables(const Setup& setup);

    std::vector<std::string> loadedImageLists_;
    bool closed_ = false;
    // The updates before the last reset; the script counts from there.
    uint32_t updatesBefore_ = 0;
};
