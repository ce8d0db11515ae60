/*
 * Builds the play scene behind a plain function, so its callers need not include that scene's
 * header.
 */
#include "scenes/title/StartGame.h"

#include "scenes/play/GameScene.h"

MainSceneChild* makeGameScene()
{
    return makeScene<GameScene>();
}
