// The scene root inside the game: made by the run's set-up, stepped by each
// update after the buttons, drawn by each frame, and closing the window once
// it has no scene left.
#include "support/GameHarness.h"
#include "support/SceneChain.h"
#include "support/TestScenes.h"

#include "engine/platform/Window.h"
#include "host/gpu/GpuCall.h"
#include "host/input/KeyCode.h"
#include "scenes/SceneParent.h"
#include "scenes/load/LoadScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using RootScene = JournalScene<MainSceneChild>;

TEST(QDGameScenesTest, TheRunsSetUpStartsWithTheLoadingScreen)
{
    // The built archive in the working folder, and the game's own start.
    GameHarness harness;
    // The qualified call skips GameHarness::start, which would already have put a scene chain in
    // place, and leaves the game as it is before its run.
    HarnessGame& game = harness.HeadlessGame::start<HarnessGame>();
    ASSERT_FALSE(game.errorFlag);
    EXPECT_EQ(game.sceneRoot, nullptr) << "no scenes before the run";
    game.update();  // nothing to step yet

    game.prepareRun();
    EXPECT_EQ(sceneChain(game.sceneRoot.get()), (Events{"SceneParent", "LoadScene"}));
    // The cast gives null for any other scene class, so the assertion below checks the type before
    // loadingStep() is called.
    const auto* loading = dynamic_cast<const LoadScene*>(game.sceneRoot->current());
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(loading->loadingStep(), nullptr) << "its own pictures loaded, the rest queued";
    EXPECT_FALSE(game.errorFlag);
}

// Whether the root holds a scene decides what the set-up adds: a missing one is filled with the
// loading screen, an existing one is left alone. The root object itself stays in both cases.
TEST(QDGameScenesTest, TheRunsSetUpKeepsARootThatExists)
{
    struct Case {
        const char* what;
        bool withScene;
        Events chain;
    };
    const Case cases[] = {
        {"with its scene", true, {"SceneParent", "JournalScene<MainSceneChild>"}},
        {"without a scene, which gets the loading screen", false, {"SceneParent", "LoadScene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneJournal journal;
        GameHarness harness;
        HarnessGame& game = harness.HeadlessGame::start<HarnessGame>();
        auto root = std::make_unique<SceneParent>();
        // Ownership moves to the game below. This pointer is kept to show that the set-up did not
        // put another root in its place.
        SceneParent* made = root.get();
        if (c.withScene) {
            root->setCurrent(std::make_unique<RootScene>(journal, "A"));
        }
        game.sceneRoot = std::move(root);
        game.prepareRun();
        EXPECT_EQ(game.sceneRoot.get(), made);
        EXPECT_EQ(sceneChain(made), c.chain);
    }
}

// Counts the close messages the window receives.
int closesReceived = 0;
// Takes the place of the window's own message procedure. As a plain function it has no object to
// count in, so the count is a global that a test must zero first.
intptr_t countCloses(host::Window*, host::Message& message)
{
    if (message.type == host::MessageType::Close) {
        ++closesReceived;
    }
    return 0;
}

TEST(QDGameScenesTest, AnEmptyRootSendsTheCloseOnEveryStep)
{
    GameHarness harness;
    HarnessGame& game = harness.start({.loadData = false});
    game.sceneRoot->setCurrent(nullptr);
    // Close messages are now counted instead of acted on, so the game can be updated again after
    // each one.
    game.window->setWindowLong(&countCloses);
    closesReceived = 0;
    for (int i = 1; i <= 3; ++i) {
        // Calls the game directly rather than through the harness, so the count can rise only
        // during this call.
        game.update();
        EXPECT_EQ(closesReceived, i) << "sent at once, not queued";
    }
    EXPECT_EQ(harness.windows.messages().pendingCount(), 0u);
}

class QDGameScenesHarnessTest : public ::testing::Test {
protected:
    void SetUp() override { game = &harness.start({.loadData = false}); }

    // Declared before the harness and therefore destroyed after it: scenes still installed at the
    // end write their deletion into the journal.
    SceneJournal journal;
    GameHarness harness;
    HarnessGame* game = nullptr;
};

TEST_F(QDGameScenesHarnessTest, WhenTheLastSceneEndsNothingIsDrawnAndTheWindowClosesNextStep)
{
    harness.show<RootScene>(journal, "A", [](RootScene& self) -> SceneBase* {
        // The counter reads 2 in the second update, so A is drawn once and then ends.
        return self.frameCounter().count() == 2 ? nullptr : &self;
    });
    EXPECT_TRUE(harness.step());
    EXPECT_EQ(journal.take(), (Events{"A update 0", "A draw 1"}));

    EXPECT_TRUE(harness.step());
    EXPECT_EQ(journal.take(), (Events{"A update 1", "A deleted"}));
    EXPECT_EQ(game->draws, 2u) << "the frame is still drawn, with no scene in it";
    EXPECT_FALSE(harness.closed());

    EXPECT_FALSE(harness.step()) << "the next step closes the window and the loop ends";
    EXPECT_TRUE(harness.closed());
    EXPECT_EQ(game->updates, 3u);
    // Once the window is closed a further step runs no update, so the count stays at 3.
    EXPECT_FALSE(harness.step());
    EXPECT_EQ(game->updates, 3u);
}

TEST_F(QDGameScenesHarnessTest, ANewScenesCounterReadsOneAtItsFirstDraw)
{
    harness.show<RootScene>(journal, "A", [this](RootScene& self) -> SceneBase* {
        return self.frameCounter().count() == 2 ? new RootScene(journal, "B") : &self;
    });
    // The second step ends A and gives B its first update at once, which takes B's counter from 0
    // to 1 before the draw of that same frame. The third step is B's second update.
    harness.step(3);
    EXPECT_EQ(journal.take(), (Events{"A update 0", "A draw 1", "A update 1", "A deleted", "B update 0", "B draw 1",
                                      "B update 1", "B draw 2"}));
}

TEST_F(QDGameScenesHarnessTest, EachUpdateStepsTheRootAfterTheButtons)
{
    std::vector<uint32_t> pressedSeen;
    harness.show<RootScene>(journal, "A", [&](RootScene& self) -> SceneBase* {
        pressedSeen.push_back(game->buttonsPressed);
        return &self;
    });
    harness.script.tapKey(host::key::Z, 2);
    harness.step(3);
    // With the scenes stepped before the buttons are read, the tap would show up one update late,
    // as {0, 0, 1}.
    EXPECT_EQ(pressedSeen, (std::vector<uint32_t>{0, 1, 0})) << "the scene sees this update's tap";
}

} // namespace
