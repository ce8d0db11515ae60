/*
 * Creates the game if none exists, runs it unless its start-up set the error flag, then deletes
 * it.
 */
#include "scenes/WinMain.h"

#include "scenes/QDGame.h"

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
