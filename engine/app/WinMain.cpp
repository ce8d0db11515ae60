/*
 * Creates the single game object if none exists, runs its loop unless errorFlag is set, then
 * deletes it.
 */
#include "engine/app/WinMain.h"

#include "engine/app/QDGame.h"

int WinMain()
{
    if (QDGame::instance == nullptr) {
        QDGame::instance = new QDGame();
    }
    if (!QDGame::instance->errorFlag) {
        QDGame::instance->run();
    }
    delete QDGame::instance;
    QDGame::instance = nullptr;
    return 0;
}
