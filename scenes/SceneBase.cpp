/*
 * Copies the two global pointers once, so a later change of either does not reach an existing
 * scene.
 */
#include "scenes/SceneBase.h"

#include "engine/graphics/Graphics.h"
#include "scenes/QDGame.h"

SceneBase::SceneBase() : game(QDGame::instance), graphics(Graphics::getInstance()) {}

SceneBase::~SceneBase() = default;
