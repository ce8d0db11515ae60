// With the common image list missing every HUD piece is still built and
// drawn, each picture with zero texture coordinates, and nothing reports.
#include "engine/graphics/ImageListManager.h"
#include "engine/object/ObjectCategory.h"
#include "engine/task/TaskList.h"
#include "scenes/hud/Aim.h"
#include "scenes/hud/ExpMeter.h"
#include "scenes/hud/HpMeter.h"
#include "scenes/hud/MpMeter.h"
#include "scenes/hud/WeaponMenu.h"
#include "scenes/hud/WeaponMeter.h"
#include "support/HudQuads.h"
#include "support/SharedWorld.h"
#include "support/TestCharacter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class HudWithoutImagesTest : public SharedWorldTest {
protected:
    void SetUp() override
    {
        SharedWorldTest::SetUp();
        images_ = ImageListManager::installed();
        ImageListManager::install(nullptr);
    }
    void TearDown() override
    {
        ImageListManager::install(images_);
        SharedWorldTest::TearDown();
    }

private:
    ImageListManager* images_ = nullptr;
};

void expectDrawnWithoutTexture(const std::vector<HudQuad>& quads, const std::string& what, size_t atLeast)
{
    SCOPED_TRACE(what);
    EXPECT_GE(quads.size(), atLeast);
    for (const HudQuad& q : quads) {
        EXPECT_TRUE(q.untextured()) << q;
    }
}

TEST_F(HudWithoutImagesTest, EveryPieceDrawsWithZeroTextureCoordinates)
{
    auto* player = TaskList::createBack<TestCharacter>(world().getPool(ObjectCategory::Enemies), CharacterKind::Player,
                                                       Vector3{200, 0, 200});
    ASSERT_NE(player, nullptr);
    player->status = {};
    player->status.hp = 40;
    player->status.hpMax = 50;
    player->status.mp = 7;
    player->status.mpMax = 9;

    HpMeter hp;
    MpMeter mp;
    ExpMeter exp;
    hp.setTarget(player);
    mp.setTarget(player);
    exp.setTarget(player);
    EXPECT_EQ(mp.getResourceType(), ResourceType::None) << "the resource type is not chosen without the sheet";
    for (int t = 0; t < 130; ++t) {
        hp.update();
        mp.update();
        exp.update();
        if (t == 50) {
            expectDrawnWithoutTexture(uploadedQuads(hp.getBatch()), "HP opening", 11);
        }
    }
    EXPECT_EQ(hp.getState(), StatusMeter::State::Steady);
    expectDrawnWithoutTexture(uploadedQuads(hp.getBatch()), "HP", 12);
    expectDrawnWithoutTexture(uploadedQuads(mp.getBatch()), "MP", 9);
    expectDrawnWithoutTexture(uploadedQuads(exp.getBatch()), "experience", 14);
    const std::vector<HudQuad> grey = uploadedQuads(mp.getBatch());
    ASSERT_FALSE(grey.empty());
    EXPECT_EQ(grey[1].colour()[0], MpMeter::kColours[3].line[0]);

    WeaponMeter meter;
    meter.setTarget(player);
    meter.setAmmo(0);
    meter.setWeapon(2);
    EXPECT_EQ(meter.getRequestedWeapon(), 2u);
    meter.update();
    expectDrawnWithoutTexture(uploadedQuads(meter.getBatch()), "meter while switching", 6);
    for (int i = 0; i < 40; ++i) {
        meter.update();
    }
    expectDrawnWithoutTexture(uploadedQuads(meter.getBatch()), "steady meter", 6);

    WeaponMenu ring;
    ring.setTarget(player);
    ring.show();
    ring.update();
    expectDrawnWithoutTexture(uploadedQuads(ring.getBatch()), "ring", 12);

    Aim aim;
    aim.setTarget(player);
    aim.setPoint({10, 20, 30});
    aim.show();
    aim.update();
    expectDrawnWithoutTexture(uploadedQuads(aim.getBatch()), "aim", 2);
}

} // namespace
