// The motion the states share, on the tiny table's row 1 numbers: ground
// braking, air steering and its speed cap, the airborne step of gravity,
// moving with the contact pass's push, the held animation frame, and the
// area the aim may take.
#include "characters/action/ActionContext.h"
#include "characters/action/InputBits.h"
#include "engine/graphics/Graphics.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"

#include <gtest/gtest.h>

namespace {

using namespace tinycharacters;

// The expected values come from float subtractions and a rounded 1/sqrt 2, so vectors are compared
// within this margin and not exactly.
constexpr float kTolerance = 1e-5f;

void expectNear(const Vector3& v, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(v.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(v.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(v.z, expected.z, kTolerance) << what;
}

// The tests call the context's motion methods directly on one added character and never step the
// world, so nothing but the call under test changes its velocity and position.
class ActionMotionTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        useCharacters(table());
        useActions(CharacterKind::Player).add(ActionId::Init);
        begin();
        character = &addCharacter(CharacterKind::Player, {500.0f, 0.0f, 500.0f});
    }

    // A context as the character's step would build it, with this input.
    ActionContext contextWith(uint32_t input)
    {
        // The input is stored before the context is built, so it is in place whether the context
        // reads it then or later.
        character->input = input;
        return ActionContext(*character);
    }

    // Set by SetUp for each test and never deleted here; it is null until addCharacter has run.
    TestCharacter* character = nullptr;
};

// One call's velocity before and after under the given input; braking and air steering share it.
struct VelocityCase {
    const char* what;
    uint32_t input;
    Vector3 before;
    Vector3 after;
};

// The friction of 0.5 comes off the length of the whole vector and the direction is kept. For (3,
// 0, 4) the length is 5, so a tenth goes from each part: 0.3 and 0.4. The vector (0.3, 0, 0.1) is
// about 0.32 long, less than the friction, and must end at zero and not turn round.
TEST_F(ActionMotionTest, BrakeShortensTheWholeVelocityByTheStopFriction)
{
    const VelocityCase cases[] = {
        {"along its direction", 0, {3, 0, 4}, {3 - 0.3f, 0, 4 - 0.4f}},
        {"height too", 0, {0, 3, 4}, {0, 3 - 0.3f, 4 - 0.4f}},
        {"slower than the friction stops", 0, {0.3f, 0, 0.1f}, {0, 0, 0}},
        {"at rest stays", 0, {0, 0, 0}, {0, 0, 0}},
        {"input plays no part", kInputRight, {-1, 0, 0}, {-0.5f, 0, 0}},
    };
    for (const VelocityCase& c : cases) {
        ActionContext context = contextWith(c.input);
        // The context works on the character itself, so a velocity set after the context was built
        // is the one it brakes.
        character->velocity = c.before;
        context.brake();
        expectNear(character->velocity, c.after, c.what);
    }
}

// The cap is judged on the speed before steering. A speed above it is cut to the cap and that
// frame's input or friction is dropped, while a speed exactly at the cap still gains a full
// acceleration. The speed can therefore stand one acceleration over the cap until the next call
// cuts it. Height takes no part: y comes back unchanged in each case.
TEST_F(ActionMotionTest, AirSteeringAcceleratesSlowsAndHoldsTheCap)
{
    // Two held directions share one acceleration, each axis getting 1/sqrt 2 of it, so a diagonal
    // is no faster than a straight push. Up is negative z.
    const float diagonal = kAirAcceleration * 0.70710677f;
    const VelocityCase cases[] = {
        {"no direction slows by the air friction", 0, {1, 2, 0}, {1 - kAirFriction, 2, 0}},
        {"no direction stops a slow one", 0, {0.1f, 0, 0}, {0, 0, 0}},
        {"a direction accelerates", kInputRight, {1, 2, 0}, {1 + kAirAcceleration, 2, 0}},
        {"against the motion", kInputLeft, {1, 0, 0.5f}, {1 - kAirAcceleration, 0, 0.5f}},
        {"a diagonal at 1/sqrt 2 each way", kInputUp | kInputRight, {0, 0, 0}, {diagonal, 0, -diagonal}},
        {"above the cap the steering is lost", kInputLeft, {4, 1, 0}, {kAirSpeedCap, 1, 0}},
        {"above the cap without input", 0, {0, 0, 5}, {0, 0, kAirSpeedCap}},
        {"at the cap a direction still adds", kInputRight, {kAirSpeedCap, 0, 0},
         {kAirSpeedCap + kAirAcceleration, 0, 0}},
    };
    for (const VelocityCase& c : cases) {
        ActionContext context = contextWith(c.input);
        character->velocity = c.before;
        context.steerInAir();
        expectNear(character->velocity, c.after, c.what);
    }
}

// The displacement and the velocity left behind are separate fields because they can differ:
// rising at 8 leaves a velocity of 7.5 but moves only kJumpUpEndSpeed.
struct AirCase {
    const char* what;
    float height;
    Vector3 velocity;
    Vector3 displacement;
    float velocityYAfter;
    float heightAfter;
};

TEST_F(ActionMotionTest, AirStepRisesCappedFallsCappedAndStopsOnTheGround)
{
    const AirCase cases[] = {
        {"rising fast moves at most the jump's end speed", 40, {1, 8, 2}, {1, kJumpUpEndSpeed, 2}, 7.5f, 40},
        {"rising slowly", 40, {0, 3, 0}, {0, 2.5f, 0}, 2.5f, 40},
        {"rising ends at 0, not below", 40, {0, 0.25f, 0}, {0, 0, 0}, 0, 40},
        {"falling", 40, {1, -2, 0}, {1, -2.5f, 0}, -2.5f, 40},
        {"falling at the cap", 40, {0, -9.8f, 0}, {0, -kFallSpeedCap, 0}, -kFallSpeedCap, 40},
        {"starting to fall", 40, {0, 0, 0}, {0, -kGravity, 0}, -kGravity, 40},
        {"on the ground nothing falls", 0, {2, 0, 0}, {2, 0, 0}, 0, 0},
        {"below the ground is put back on it", -3, {0, -4, 0}, {0, 0, 0}, 0, 0},
    };
    for (const AirCase& c : cases) {
        ActionContext context = contextWith(0);
        character->position.y = c.height;
        character->velocity = c.velocity;
        // The argument true leaves out steering and its air friction, so x and z must come back as
        // they went in.
        const Vector3 displacement = context.airStep(true);
        expectNear(displacement, c.displacement, c.what);
        EXPECT_NEAR(character->velocity.y, c.velocityYAfter, kTolerance) << c.what;
        EXPECT_EQ(character->position.y, c.heightAfter) << c.what;
    }
}

TEST_F(ActionMotionTest, AirStepSteersUnlessToldNot)
{
    ActionContext context = contextWith(kInputRight);
    character->position.y = 30;
    character->velocity = {1, 0, 0};
    // Both calls work on the same velocity. The first leaves x at 1, so the second starts from 1
    // and adds one acceleration.
    EXPECT_NEAR(context.airStep(true).x, 1.0f, kTolerance);
    EXPECT_NEAR(context.airStep(false).x, 1 + kAirAcceleration, kTolerance);

    context = contextWith(0);
    character->velocity = {1, 0, 0};
    context.airFriction();
    expectNear(character->velocity, {1 - kAirFriction, 0, 0}, "air friction");
}

// The push is added on every call and move does not clear it. From (100, 5, 100), the displacement
// (3, 4, 5) and the push (1, 0, -2) give (104, 9, 103); the call without a displacement adds the
// push again and gives (105, 9, 101).
TEST_F(ActionMotionTest, MoveAddsTheDisplacementAndThePush)
{
    ActionContext context = contextWith(0);
    character->position = {100, 5, 100};
    character->extraMotion = {1, 0, -2};
    context.move({3, 4, 5});
    expectNear(character->position, {104, 9, 103}, "with a displacement");
    context.move();
    expectNear(character->position, {105, 9, 101}, "the push alone");

    Vector3 v{0, 0, 0};
    // Unlike air steering, this adds the full amount on each held axis: up and left at 2 give -2
    // and -2, with no scaling for the diagonal.
    contextWith(kInputUp | kInputLeft).addInputAcceleration(v, 2);
    expectNear(v, {-2, 0, -2}, "up and left");
}

// The frame is the smaller of the counter and n - 1, so counter 50 with n 3 holds frame 2. An n of
// 0 needs its own answer, since 0 - 1 in unsigned numbers would wrap to a huge frame.
TEST_F(ActionMotionTest, TheClampedFrameHoldsAtTheLastAndZeroGivesZero)
{
    struct Case {
        uint32_t counter;
        uint32_t n;
        uint32_t frame;
    };
    const Case cases[] = {{0, 3, 0}, {2, 3, 2}, {3, 3, 2}, {50, 3, 2}, {0, 1, 0}, {7, 1, 0}, {0, 0, 0}, {9, 0, 0}};
    for (const Case& c : cases) {
        ActionContext context = contextWith(0);
        character->frameCounter = c.counter;
        context.setClampedAnimFrame(c.n);
        EXPECT_EQ(character->animFrame, c.frame) << "counter " << c.counter << ", n " << c.n;
    }
}

TEST_F(ActionMotionTest, TheAimStaysInsideTheVisibleAreaTheCameraShows)
{
    const Graphics* graphics = Graphics::getInstance();
    ASSERT_NE(graphics, nullptr);
    const float w = static_cast<float>(graphics->getWidth());
    const float h = static_cast<float>(graphics->getHeight());
    const Vector3 map = world().map->getWorldSize();
    constexpr float kHeight = 32;
    struct Case {
        const char* what;
        Vector3 at;
        Action::Bounds bounds;  // left, top, right, bottom
    };
    // The bounds are relative to the character. Each edge keeps 16 from the screen's edge, and the
    // height of 32 moves top and bottom down: 16 + 32 = 48 at the top, -16 + 32 = 16 at the
    // bottom. Near a map edge the view stops at the map, so at x = 100 the left bound is -100 + 16
    // = -84, and the right side gains what the left loses.
    const Case cases[] = {
        {"the middle", {2048, 0, 4096}, {-w / 2 + 16, -h / 2 + 48, w / 2 - 16, h / 2 + 16}},
        {"the top-left corner", {100, 0, 50}, {-100 + 16, -50 + 48, w - 100 - 16, h - 50 + 16}},
        {"the bottom-right corner",
         {map.x - 96, 0, map.z - 92},
         {96 - w + 16, 92 - h + 48, 96 - 16, 92 + 16}},
        {"half a screen from the edge is not clamped", {w / 2, 0, h / 2}, {-w / 2 + 16, -h / 2 + 48, w / 2 - 16, h / 2 + 16}},
    };
    const Action* init = world().actionLists->getInitialAction(CharacterKind::Player);
    ASSERT_NE(init, nullptr);
    for (const Case& c : cases) {
        character->position = c.at;
        const Action::Bounds b = init->getAimBounds(ActionContext(*character), kHeight);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b[i], c.bounds[i]) << c.what << ", edge " << i;
        }
    }
}

}  // namespace
