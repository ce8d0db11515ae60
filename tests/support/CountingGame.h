// A QDGame that records its updates (with the frame rate each saw) and its
// draws, and can be told to fail its draws.
#pragma once

#include "scenes/QDGame.h"

#include <cstdint>
#include <vector>

class CountingGame : public QDGame {
public:
    void update() override
    {
        QDGame::update();
        fps.push_back(framesPerSecond);
    }
    bool draw() override
    {
        drawnAfterUpdate.push_back(fps.size());
        return failDraw;
    }

    size_t updates() const { return fps.size(); }
    size_t draws() const { return drawnAfterUpdate.size(); }

    std::vector<int32_t> fps;               // framesPerSecond at each update
    std::vector<size_t> drawnAfterUpdate;   // the update count at each draw
    bool failDraw = false;
};
