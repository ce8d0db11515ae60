// The QDGame the game harness runs: the real game, counting its updates and
// draws so the harness knows when a step has happened. A test that needs its
// own game class derives from this one.
#pragma once

#include "scenes/QDGame.h"

#include <cstdint>

class HarnessGame : public QDGame {
public:
    void update() override
    {
        QDGame::update();
        ++updates;
    }
    bool draw() override
    {
        ++draws;
        return QDGame::draw();
    }

    uint32_t updates = 0;
    uint32_t draws = 0;
};
