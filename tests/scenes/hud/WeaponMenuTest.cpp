// The weapon ring and the aim marker on the shared game's recording GPU:
// choosing by direction with the diagonal's hold, what a frame without
// show uploads, where the ring and both marks stand, and targets that are
// gone or not the player.
#include "engine/object/ObjectCategory.h"
#include "engine/task/TaskList.h"
#include "engine/util/Direction8.h"
#include "scenes/hud/Aim.h"
#include "scenes/hud/HudPictures.h"
#include "scenes/hud/WeaponMenu.h"
#include "support/HudQuads.h"
#include "support/SharedWorld.h"
#include "support/TestCharacter.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kRing = HudPictures::kRing;

// The tests share the recording GPU, so each case checks the quads that a batch uploads. The
// characters and objects go into the shared world's pools and take part only through the pointer
// given to setTarget.
class WeaponMenuTest : public SharedWorldTest {
protected:
    TestCharacter& character(const Vector3& at, CharacterKind kind = CharacterKind::Player)
    {
        auto* made = TaskList::createBack<TestCharacter>(world().getPool(ObjectCategory::Enemies), kind, at);
        EXPECT_NE(made, nullptr);
        return *made;
    }
    // One update with the ring asked for and the direction held.
    static void choose(WeaponMenu& ring, Character& who, uint32_t bits)
    {
        // The direction bits have to be on the character before the ring updates, and they count
        // only if this character is the ring's target. show() comes first because the request
        // covers just the next update.
        who.input = bits;
        ring.show();
        ring.update();
    }
};

TEST_F(WeaponMenuTest, ADirectionChoosesItsWeaponAndADiagonalHolds)
{
    TestCharacter& player = character({300, 0, 300});
    WeaponMenu ring;
    ring.setTarget(&player);
    // Starting on row 6, which none of the first three steps asks for, makes a wrongly taken
    // direction visible as a change.
    ring.setSelected(6);

    struct Step {
        const char* what;
        uint32_t bits;
        uint32_t selected;
        int32_t cooldown;
    };
    // The steps run on one ring in this order, so each begins with the selection the step before
    // left. "Nothing held" expects 2 only because "right" came just ahead of it.
    const Step steps[] = {
        {"up holds no weapon", kInputUp, 6, 0},
        {"down holds no weapon", kInputDown, 6, 0},
        {"up and down cancel", kInputUp | kInputDown, 6, 0},
        {"right", kInputRight, 2, 0},
        {"nothing held keeps it", 0, 2, 0},
        {"down-right holds for 15", kInputDown | kInputRight, 3, 15},
    };
    for (const Step& s : steps) {
        choose(ring, player, s.bits);
        EXPECT_EQ(ring.getSelected(), s.selected) << s.what;
        EXPECT_EQ(ring.getCooldown(), s.cooldown) << s.what;
    }
    // The diagonal's own update set the count to 15. Fourteen updates of plain right leave it
    // above zero, so releasing one key of a diagonal slightly early does not lose row 3.
    for (int k = 1; k <= 14; ++k) {
        choose(ring, player, kInputRight);
        EXPECT_EQ(ring.getSelected(), 3u) << "right during the hold, update " << k;
    }
    // This update brings the count to 0 and takes the new direction at once, without waiting for
    // another update.
    choose(ring, player, kInputRight);
    EXPECT_EQ(ring.getSelected(), 2u) << "the 15th update after the diagonal";
    EXPECT_EQ(ring.getCooldown(), 0);

    // The hold runs down while the ring is not shown too.
    choose(ring, player, kInputUp | kInputLeft);
    EXPECT_EQ(ring.getSelected(), 7u);
    // The player's input still holds up-left during these updates. The diagonal must not start a
    // new hold while the ring is hidden, or the plain left below would be refused.
    for (int k = 0; k < 15; ++k) {
        ring.update();
    }
    choose(ring, player, kInputLeft);
    EXPECT_EQ(ring.getSelected(), 6u);
}

TEST_F(WeaponMenuTest, TheRingStandsAboveThePlayerOnlyOnFramesItWasAskedFor)
{
    TestCharacter& player = character({300, 10, 500});
    WeaponMenu ring;
    ring.setTarget(&player);
    ring.setSelected(1);
    choose(ring, player, 0);
    EXPECT_EQ(ring.getCentre().x, 300.0f);
    // Screen y is the player's z less the height and a further 32: 500 - 10 - 32 = 458, the centre
    // the row checks below count from.
    EXPECT_EQ(ring.getCentre().y, 500.0f - 10.0f - 32.0f);
    const std::vector<HudQuad> q = uploadedQuads(ring.getBatch());
    // The assertion stops the test here on a wrong count, since the loop below indexes the quads
    // in pairs.
    ASSERT_EQ(q.size(), 12u) << "six weapon rows, each a background and an icon";
    size_t i = 0;
    for (uint32_t row = 0; row < 8; ++row) {
        // Rows without a weapon upload no quads, so i moves on only for rows that have one and
        // can't be worked out from row.
        if (!WeaponMenu::kHoldsWeapon[row]) {
            continue;
        }
        SCOPED_TRACE("row " + std::to_string(row));
        const HudQuad& background = q[i];
        const HudQuad& icon = q[i + 1];
        i += 2;
        EXPECT_EQ(background.centreX(), 300.0f + WeaponMenu::kOffsets[row][0]);
        EXPECT_EQ(background.centreY(), 458.0f + WeaponMenu::kOffsets[row][1]);
        EXPECT_EQ(background.width(), 24.0f);
        EXPECT_TRUE(background.untextured());
        EXPECT_TRUE(shows(icon, kRing, HudPictures::kRingRows[row])) << icon;
        EXPECT_EQ(icon.left(), background.left());
        const bool chosen = row == 1;
        // Only the selected row is opaque. Both of its quads take the same alpha, so background
        // and icon are highlighted together.
        EXPECT_EQ(background.colour()[3], chosen ? 1.0f : 0.6f);
        EXPECT_EQ(icon.colour()[3], chosen ? 1.0f : 0.6f);
    }

    // Not asked for this frame: an empty batch, nothing to draw.
    ring.update();
    // The one show() inside choose() was used up by that update, so the ring has to be asked for
    // again on each frame it should appear.
    EXPECT_EQ(ring.getBatch().vertices->used(), 0u);

    // A selection on a row without a weapon highlights nothing.
    ring.setSelected(8);
    choose(ring, player, 0);
    for (const HudQuad& quad : uploadedQuads(ring.getBatch())) {
        EXPECT_EQ(quad.colour()[3], 0.6f);
    }
}

TEST_F(WeaponMenuTest, OnlyThePlayersRingHasIconsAndAGoneTargetDrawsNothing)
{
    TestCharacter& slime = character({100, 0, 100}, CharacterKind::Slime);
    WeaponMenu ring;
    ring.setTarget(&slime);
    choose(ring, slime, kInputRight);
    std::vector<HudQuad> q = uploadedQuads(ring.getBatch());
    ASSERT_EQ(q.size(), 12u);
    // Quad 1 is the first weapon row's icon. It is still uploaded, only without a texture, which
    // is why the count stays at 12.
    EXPECT_TRUE(q[1].untextured()) << "another kind's ring is drawn without icons";
    // Choosing by direction works for a target of another kind too; only the icons depend on the
    // player.
    EXPECT_EQ(ring.getSelected(), 2u);

    auto* object = TaskList::createBack<TestObject>(world().getPool(ObjectCategory::Enemies), 1, Vector3{0, 0, 0},
                                                    DrawLayerId::None);
    ring.setTarget(object);
    ring.show();
    ring.update();
    EXPECT_EQ(ring.getBatch().vertices->used(), 0u) << "not a character";

    TestCharacter& player = character({100, 0, 100});
    ring.setTarget(&player);
    // The ring still has this target set when the character is deleted, so its update has to
    // notice that the target is gone before reading a position or input from it.
    delete &player;
    ring.show();
    ring.update();
    EXPECT_EQ(ring.getBatch().vertices->used(), 0u) << "gone";
    ring.setTarget(nullptr);
    ring.show();
    ring.update();
    EXPECT_EQ(ring.getBatch().vertices->used(), 0u) << "none";
}

TEST_F(WeaponMenuTest, TheAimMarksStandOnAndAboveTheGroundPoint)
{
    // x is player.x + point.x, and groundY is player.z + point.z. pointY lies point.y higher on
    // the screen: 300 - 10 = 290, then 290 - 44 = 246. Had the player's height of 12 counted,
    // these would be 278 and 234. In the second case the point has no height, so both marks share
    // y 96.
    const struct {
        const char* what;
        Vector3 player;
        Vector3 point;
        float x, groundY, pointY;
    } cases[] = {
        {"the player's height is not used", {100, 12, 300}, {20, 44, -10}, 120, 290, 246},
        {"to the left and lower", {500, 0, 80}, {-32, 0, 16}, 468, 96, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own character, because the end of the loop body deletes it.
        TestCharacter& player = character(c.player);
        Aim aim;
        aim.setTarget(&player);
        aim.setPoint(c.point);
        aim.show();
        aim.update();
        const std::vector<HudQuad> q = uploadedQuads(aim.getBatch());
        ASSERT_EQ(q.size(), 2u);
        // The ground mark comes first in the batch and the point mark second, so the checks depend
        // on this order.
        EXPECT_TRUE(shows(q[0], kRing, HudPictures::kGroundMark));
        EXPECT_EQ(q[0].centreX(), c.x);
        EXPECT_EQ(q[0].centreY(), c.groundY);
        EXPECT_EQ(q[0].width(), 32.0f);
        EXPECT_EQ(q[0].colour(), (std::array<float, 4>{0.1f, 0.1f, 0.1f, 0.3f}));
        EXPECT_TRUE(shows(q[1], kRing, HudPictures::kPointMark));
        EXPECT_EQ(q[1].centreX(), c.x);
        EXPECT_EQ(q[1].centreY(), c.pointY);
        EXPECT_EQ(q[1].colour(), (std::array<float, 4>{1, 0, 0, 0.5f}));

        aim.update();
        EXPECT_EQ(aim.getBatch().vertices->used(), 0u) << "not asked for again";
        delete &player;
        aim.show();
        aim.update();
        EXPECT_EQ(aim.getBatch().vertices->used(), 0u) << "gone";
    }
}

} // namespace
