// The one game object: the engine services of Game plus the game-wide parts,
// the logical buttons polled once per update, and the scene root that each
// update steps. It is also the button source the frame timers read.
#pragma once

#include "engine/app/Game.h"
#include "engine/input/ButtonSource.h"
#include "engine/input/LogicalButtons.h"
#include "engine/sound/MusicList.h"
#include "engine/sound/SoundEffectTable.h"
#include "engine/util/Random.h"

#include <cstdint>
#include <memory>

class ImageListManager;
class NameDictionary;
class SaveData;
class SceneParent;
class WorldContext;

class QDGame : public Game, public ButtonSource {
public:
    // The one game; objects, scenes and scripts read it directly. Set by the
    // constructor, cleared by the destructor.
    static QDGame* instance;

    QDGame();
    ~QDGame() override;

    // The set-up of the run, then the main loop.
    void run() override;
    // The run's set-up without the loop: the world (createWorld), the scene
    // root (an existing one is kept) with its first scene, and the window
    // routed to the game.
    void prepareRun();
    // Makes the world context when there is none and builds its lasting
    // parts. The game owns a world it made.
    void createWorld();
    // The buttons, then one step of the scene root.
    void update() override;
    // Clears the frame, sets the screen-pixel camera and lets the current
    // scene draw, if there is one.
    bool draw() override;

    // From here on the window's messages go to the game's window procedure.
    void routeWindowToGame();
    // The procedure the window has while the game runs: the game's, or the
    // default one while there is no game.
    static intptr_t windowProcedureThunk(host::Window* handle, host::Message& message);

    // The exit's write of the save file, made only when the start-up reached
    // the record in this run. A failed write sets the error flag.
    void saveRecord();

    // Reads the devices and rebuilds the three button masks.
    void pollButtons();
    // Live queries of one logical button (0-14) or raw key.
    bool isButtonDown(uint32_t id) const override;
    bool isButtonPressed(uint32_t id) const override;
    bool isKeyPressed(uint32_t key) const;

    std::unique_ptr<Random> random;
    std::unique_ptr<ImageListManager> imageLists;
    std::unique_ptr<SoundEffectTable> soundEffects;
    std::unique_ptr<MusicList> music;
    // The player's progress between runs.
    std::unique_ptr<SaveData> saveData;
    // Installed for the table readers and the script commands.
    std::unique_ptr<NameDictionary> nameDictionary;

    // Bit i = logical button i: held, pressed this update, released this update.
    uint32_t buttonsDown = 0;
    uint32_t buttonsPressed = 0;
    uint32_t buttonsReleased = 0;

    // The root of the scenes, from the run's set-up to the game's end.
    std::unique_ptr<SceneParent> sceneRoot;

private:
    std::unique_ptr<WorldContext> world_;
    std::unique_ptr<LogicalButtons> buttons_;
};
