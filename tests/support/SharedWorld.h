// One game harness with its world context for a whole test binary. The
// world is about 230 MB and building it touches every slot, so it is made on
// first use and kept until the binary's tests are done (a GoogleTest
// environment deletes it); each case leaves it idle again with endPlay.
//
// The harness starts the game from the built data/game.dat, so the image
// lists are the real ones and the interface sprites are cut from them. A
// test may add loose files to the working folder for paths the archive does
// not hold.
#pragma once

#include "support/GameHarness.h"
#include "world/WorldContext.h"

#include <gtest/gtest.h>

#include <string>

class SharedWorld {
public:
    // Made on first use. Fails the calling test when the game does not start.
    static SharedWorld& get();
    // Deletes the world and its game; the next get() makes new ones.
    static void release();

    QDGame& game() const { return *harness.game; }
    WorldContext& world() const { return *WorldContext::instance; }

    // Adds a list to the game's image lists, waits for its reads and builds
    // its array. True on success.
    bool loadImageList(const std::string& path) const;

    GameHarness harness;

private:
    SharedWorld();
};

// Cases on the shared world; each leaves it idle for the next, and the
// game as just started (GameHarness::reset).
class SharedWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shared_ = &SharedWorld::get();
        ASSERT_NE(WorldContext::instance, nullptr) << "no world to test";
    }
    void TearDown() override
    {
        if (WorldContext::instance) {
            world().endPlay();
        }
        if (shared_) {
            shared_->harness.reset();
        }
    }

    SharedWorld& shared() const { return *shared_; }
    WorldContext& world() const { return shared_->world(); }
    QDGame& game() const { return shared_->game(); }

private:
    SharedWorld* shared_ = nullptr;
};
