/*
 * Instantiates the scene template once, matching the header's extern declaration.
 */
#include "scenes/MainSceneChild.h"

template class SceneChild<SceneParent>;
