// The HUD inside the play scene: a game started the way the title menu
// starts one, stepped by the world scene, which updates the HUD after the
// world's passes in the same step and places it on the back buffer.
#include "engine/graphics/Graphics.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/FPSMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/MpMeter.h"
#include "scenes/hud/QuickSlotViewer.h"
#include "scenes/hud/WeaponMeter.h"
#include "scenes/play/GameScene.h"
#include "support/HudQuads.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HudInPlayTest : public PlayerWorld {
protected:
    void SetUp() override
    {
        PlayerWorld::SetUp();
        Graphics* graphics = Graphics::getInstance();
        ASSERT_NE(graphics, nullptr);
        width = graphics->getWidth();
        height = graphics->getHeight();
    }
    void TearDown() override
    {
        // The game ends before the back buffer goes back.
        harness().reset();
        Graphics::getInstance()->setResolution(width, height);
        PlayerWorld::TearDown();
    }

    // A game on a back buffer of that size, as the title menu starts one.
    void play(uint32_t w, uint32_t h)
    {
        Graphics::getInstance()->setResolution(w, h);
        harness().show<GameScene>();
        ASSERT_NE(world().getPlayer(), nullptr);
        ASSERT_NE(world().meters.hp, nullptr);
    }

    // Steps until the three gauges have opened.
    void stepUntilOpen()
    {
        const WorldContext::Meters& m = world().meters;
        const uint32_t taken = stepUntil(
            [&] {
                return m.hp->getState() == StatusMeter::State::Steady &&
                       m.mp->getState() == StatusMeter::State::Steady &&
                       m.exp->getState() == StatusMeter::State::Steady;
            },
            130);
        ASSERT_LE(taken, 121u) << "an opening ends by frame 121";
    }

    static std::vector<std::string> text(const StatusMeter& meter)
    {
        return gaugeText(uploadedQuads(meter.getBatch()));
    }

    uint32_t width = 0;
    uint32_t height = 0;
};

TEST_F(HudInPlayTest, TheHudOpensWithTheGameAndFollowsThePlayer)
{
    play(800, 600);
    ASSERT_TRUE(step());
    const WorldContext::Meters& m = world().meters;
    for (const StatusMeter* gauge : {static_cast<const StatusMeter*>(m.hp), static_cast<const StatusMeter*>(m.mp),
                                     static_cast<const StatusMeter*>(m.exp)}) {
        EXPECT_EQ(gauge->getState(), StatusMeter::State::Opening);
        EXPECT_FALSE(uploadedQuads(gauge->getBatch()).empty()) << "built and uploaded in the first step";
    }
    EXPECT_FALSE(uploadedQuads(m.fps->getBatch()).empty());
    EXPECT_EQ(uploadedQuads(m.quickSlots->getFrames()).size(), QuickSlotViewer::kSlots);

    stepUntilOpen();
    const MyCharacter& p = player();
    const std::vector<std::string> hp = text(*m.hp);
    EXPECT_EQ(hp, (std::vector<std::string>{"H", "P", std::to_string(p.status.hpMax), "/", std::to_string(p.status.hp)}));
    // The player's Init armed its weapons and told the meter.
    EXPECT_EQ(m.weapon->getMode(), WeaponMeter::kSteady);
    EXPECT_NE(m.weapon->getCurrentWeapon(), WeaponMeter::kNoWeapon);
    EXPECT_FALSE(uploadedQuads(m.weapon->getBatch()).empty());
}

TEST_F(HudInPlayTest, AHitOnThePlayerMovesTheHpGaugeInTheSameStep)
{
    play(640, 480);
    stepUntilOpen();
    const uint32_t before = player().status.hp;
    ASSERT_GT(before, 10u);
    TestCharacter& owner = dummy({player().position.x + 60, 0, player().position.z}, 1000);
    arm(owner, {-60, 20, 0}, Blow{.damage = 10});
    ASSERT_TRUE(step());
    ASSERT_EQ(player().status.hp, before - 10) << "the blow lands in the collide pass";
    EXPECT_EQ(text(*world().meters.hp),
              (std::vector<std::string>{"H", "P", std::to_string(before), "/", std::to_string(before - 10)}))
        << "and the gauge shows it in that step's picture";
}

TEST_F(HudInPlayTest, TheMetersArePlacedOnTheBackBufferTheGameStartsWith)
{
    const struct {
        uint32_t w;
        uint32_t h;
    } sizes[] = {{640, 480}, {1280, 720}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        play(s.w, s.h);
        const WorldContext::Meters& m = world().meters;
        EXPECT_EQ(m.weapon->position.x, static_cast<float>(s.w) - 64.0f);
        EXPECT_EQ(m.weapon->position.y, static_cast<float>(s.h) - 48.0f);
        EXPECT_EQ(m.fps->position.x, static_cast<float>(s.w) - 32.0f);
        EXPECT_EQ(m.fps->position.y, static_cast<float>(s.h) - 8.0f);
        harness().reset();
    }
    play(640, 480);
    EXPECT_EQ(world().meters.weapon->position.x, 576.0f);
    EXPECT_EQ(world().meters.weapon->position.y, 432.0f);
}

} // namespace
