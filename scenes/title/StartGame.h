// Where the title menu's first row starts a game: the play scene, made for
// the root to install in the title's place.
#pragma once

class MainSceneChild;

// Null when it cannot be made, which ends the title level.
MainSceneChild* makeGameScene();
