/*
 * Emits the one shared instantiation that the header's extern declaration relies on.
 */
#include "scenes/title/TitleSceneChild.h"

template class SceneChild<TitleScene>;
