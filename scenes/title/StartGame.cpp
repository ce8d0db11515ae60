#include "scenes/title/StartGame.h"

#include "scenes/PlaceholderScene.h"

MainSceneChild* makeGameScene()
{
    // The play scene takes the placeholder's place here once it exists.
    return makeScene<PlaceholderScene>();
}
