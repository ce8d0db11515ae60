// The world for character tests itself: buttons through the keyboard to the
// player in the world step, the frames it counts, characters stepped by the
// enemies' pass inside the active range only, and the trace of the steps.
#include "characters/action/InputBits.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"

#include <gtest/gtest.h>

namespace {

class TestWorldTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        useCharacters(tinycharacters::table());
        // Walk moves 3 a frame along the held directions and sounds on fire.
        TestActionList& states = useActions(CharacterKind::Player);
        states.add(ActionId::Init, states.goTo(ActionId::Walk));
        states.add(ActionId::Walk, [](TestAction& self, ActionContext& context) -> Action* {
            Vector3 step{0, 0, 0};
            context.addInputAcceleration(step, 3);
            context.move(step);
            if ((context.getInput() & ~context.getPrevInput() & kInputFire) != 0 && context.world) {
                context.world->playSound(SoundEffectId::Gun00);
            }
            return &self;
        });
        useActions(CharacterKind::Slime).add(ActionId::Init);
    }
};

TEST_F(TestWorldTest, HeldButtonsReachThePlayerThroughTheWorldStep)
{
    begin({.player = Vector3{1000, 0, 1000}});
    ASSERT_TRUE(step(kInputRight));
    ASSERT_TRUE(step(kInputRight | kInputDown | kInputFire));
    ASSERT_TRUE(step(kInputFire));
    const CharacterProbe p = probe(player());
    EXPECT_EQ(p.action, ActionId::Walk);
    EXPECT_EQ(p.frameCounter, 3u);
    EXPECT_EQ(p.position.x, 1006.0f);
    EXPECT_EQ(p.position.z, 1003.0f);
    EXPECT_TRUE(stepSounds().empty()) << "fire was held, not pressed, in the last step";
    EXPECT_EQ(sounds(), std::vector<SoundEffectId>{SoundEffectId::Gun00});

    // Each step is a world frame, and the history is stamped with it.
    EXPECT_EQ(world().frameCount, 3u);
    EXPECT_EQ(player().history[0].frame, 2u) << "right and down, with fire";
    EXPECT_EQ(player().history[1].frame, 1u);
}

TEST_F(TestWorldTest, TheEnemiesPassStepsCharactersInsideTheActiveRangeOnly)
{
    begin({.player = Vector3{1000, 0, 1000},
           .characters = {{CharacterKind::Slime, Vector3{1100, 0, 1000}}, {CharacterKind::Slime, {3500, 0, 7000}}}});
    ASSERT_TRUE(steps(4));
    const auto characters = objectsOf<TestCharacter>(ObjectCategory::Enemies);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[0]->updates, 4u);
    EXPECT_EQ(characters[1]->updates, 0u) << "far outside the active range";
    EXPECT_EQ(countOf<TestCharacter>(ObjectCategory::Enemies), 2u);
}

TEST_F(TestWorldTest, EveryStepIsTraced)
{
    begin({.player = Vector3{1000, 0, 1000}, .characters = {{CharacterKind::Slime, Vector3{1100, 0, 1000}}}});
    ASSERT_TRUE(step(kInputLeft));
    note("looked");
    ASSERT_TRUE(step());
    ASSERT_EQ(trace().size(), 3u);
    EXPECT_NE(trace()[0].find("step 1 buttons 0x1000 frame 1 player: action 2"), std::string::npos) << trace()[0];
    EXPECT_NE(trace()[0].find("kind 2: action 0"), std::string::npos) << trace()[0];
    EXPECT_EQ(trace()[1], "  after step 1: looked");
    EXPECT_NE(trace()[2].find("at (997, 0, 1000)"), std::string::npos) << trace()[2];
}

}  // namespace
