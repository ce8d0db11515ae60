// A character's sprite, mirrored shadow and terrain box, built from its
// action's frame and drawn into their three layers.
#include "characters/Character.h"
#include "engine/graphics/ImageListManager.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"
#include "world/tables/CharacterRow.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Corners = std::array<std::array<float, 2>, 4>;

// Corners come in the order top left, top right, bottom left, bottom right, with y growing
// downwards. The values are compared exactly, and z is left out.
void expectCorners(const std::array<Vector3, 4>& quad, const Corners& expected, const char* what)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad[i].x, expected[i][0]) << what << ", corner " << i;
        EXPECT_EQ(quad[i].y, expected[i][1]) << what << ", corner " << i;
    }
}

// The fixture reads the size and slice of the sprite sheet once, so the tests can work out the
// expected texture coordinates from pixel positions in a frame.
class CharacterDrawTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        useCharacters(tinycharacters::table());
        TestActionList& states = useActions(CharacterKind::Player);
        states.add(ActionId::Init);
        states.add(ActionId::Neutral);
        states.add(ActionId::Walk);
        begin();
        // False means success. Width and height are divisors in the expected coordinates, so a
        // failure has to stop here.
        ASSERT_FALSE(getImageInfo(&width, &height, nullptr, Character::kImageList, nullptr));
        ASSERT_FALSE(getImageInfo(nullptr, nullptr, &slice, Character::kImageList, "player00.png"));
    }

    // Sets the action directly, without a step of the character, so the animation stays where the
    // test puts it.
    TestCharacter& characterIn(ActionId action, const Vector3& at)
    {
        TestCharacter& c = addCharacter(CharacterKind::Player, at);
        c.action = world().actionLists->getList(CharacterKind::Player)->getAction(action);
        return c;
    }

    float width = 0;
    float height = 0;
    float slice = 0;
};

TEST_F(CharacterDrawTest, TheSpriteIsTheFrameScaledAboutItsOffsetAndLiftedByTheHeight)
{
    // Neutral's first frame: (0, 0, 24, 44) with offset (12, 43), drawn at
    // twice its size: 48 x 88 about (24, 86).
    TestCharacter& c = characterIn(ActionId::Neutral, {200, 0, 300});
    c.buildQuads();
    // The offset is taken from the position on the ground: x runs from 200 - 24 = 176 to 176 + 48
    // = 224, y from 300 - 86 = 214 to 214 + 88 = 302.
    expectCorners(c.bodyQuad, {{{176, 214}, {224, 214}, {176, 302}, {224, 302}}}, "on the ground");
    // Three values per corner: u, v and the slice. Pixel positions are divided by the size of the
    // sheet.
    const std::array<float, 12> tex = {0,         0,  slice, 24 / width, 0,          slice,
                                       0, 44 / height, slice, 24 / width, 44 / height, slice};
    EXPECT_EQ(c.bodyTexQuad, tex);

    c.position.y = 40;
    c.animFrame = 1;  // the sequence's second step: frame 1, (25, 0, 45, 45), offset (10, 43)
    c.buildQuads();
    // The height moves the sprite up the screen: 300 - 40 - 86 = 174. The frame is 20 x 45,
    // doubled to 40 x 90, which gives 180 to 220 and 174 to 264.
    expectCorners(c.bodyQuad, {{{180, 174}, {220, 174}, {180, 264}, {220, 264}}}, "40 up, the next frame");
}

TEST_F(CharacterDrawTest, TheShadowIsTheFrameMirroredOnTheGroundAndShrinksWithHeight)
{
    TestCharacter& c = characterIn(ActionId::Neutral, {200, 0, 300});
    c.buildQuads();
    // The shadow offset 3 x scale 2 = 6; flattened to half its height.
    expectCorners(c.shadowQuad, {{{176, 297}, {224, 297}, {176, 341}, {224, 341}}}, "on the ground");
    // The mirroring lies in the texture and not in the corners: the upper corners take the frame's
    // lower edge, 44 / height, and the lower corners take 0.
    const std::array<float, 12> mirrored = {0,         44 / height, slice, 24 / width, 44 / height, slice,
                                            0, 0,           slice, 24 / width, 0,           slice};
    EXPECT_EQ(c.shadowTexQuad, mirrored);

    // At 256 and above: half the width, a quarter of the height (halves of
    // a pixel round away from zero).
    for (const float y : {256.0f, 1000.0f}) {
        c.position.y = y;
        c.buildQuads();
        // The top edge is 300 - 6 x 0.25 = 298.5, rounded to 299, and the bottom 298.5 + 22 =
        // 320.5, rounded to 321. Both heights give the same quad because the shrinking stops at
        // 256.
        expectCorners(c.shadowQuad, {{{188, 299}, {212, 299}, {188, 321}, {212, 321}}}, "high up");
    }
}

TEST_F(CharacterDrawTest, ADirectionalFrameFollowsTheFacingAndTheTerrainBoxTheGround)
{
    TestCharacter& c = characterIn(ActionId::Walk, {200, 10, 300});
    for (uint32_t d = 0; d < 8; ++d) {
        // Facing picks the frame within the same animation step, so the left edge in the texture
        // moves by 10 pixels per direction.
        c.facing = static_cast<Direction8>(d);
        c.buildQuads();
        // Frame d of Walk starts at x = 10 d.
        EXPECT_EQ(c.bodyTexQuad[0], 10.0f * static_cast<float>(d) / width) << "facing " << d;
    }
    // The character is 10 above the ground, yet this height is not taken off the box, which
    // belongs to the spot the character stands over.
    expectCorners(c.boxQuad, {{{188, 278}, {212, 278}, {188, 302}, {212, 302}}}, "terrain box");
}

TEST_F(CharacterDrawTest, AFrameThatCannotBeFoundKeepsTheLastQuads)
{
    TestCharacter& c = characterIn(ActionId::Neutral, {200, 0, 300});
    c.buildQuads();
    const std::array<Vector3, 4> before = c.bodyQuad;
    // Moved after the first build, so a quad that was built again would differ from the saved one.
    c.position = {600, 0, 600};
    // Each row makes one part of the frame lookup fail: the animation, the step in the sequence,
    // or the facing, both as None and as a number far out of range.
    const struct {
        const char* what;
        ActionId action;
        uint32_t animFrame;
        Direction8 facing;
    } cases[] = {
        {"an action without an animation", ActionId::Init, 0, Direction8::Down},
        {"a step past the sequence", ActionId::Neutral, 3, Direction8::Down},
        {"no facing", ActionId::Neutral, 0, Direction8::None},
        {"a facing past the last", ActionId::Neutral, 0, static_cast<Direction8>(40)},
    };
    for (const auto& k : cases) {
        c.action = world().actionLists->getList(CharacterKind::Player)->getAction(k.action);
        c.animFrame = k.animFrame;
        c.facing = k.facing;
        c.buildQuads();
        for (int i = 0; i < 4; ++i) {
            // The quads are not built anew between the rows, since none of them may change
            // anything.
            EXPECT_EQ(c.bodyQuad[i].x, before[i].x) << k.what;
            EXPECT_EQ(c.bodyQuad[i].y, before[i].y) << k.what;
        }
    }
}

TEST_F(CharacterDrawTest, DrawQueuesBodyShadowAndBoxInTheirLayers)
{
    TestCharacter& c = characterIn(ActionId::Neutral, {200, 0, 300});
    c.buildQuads();
    // Set after buildQuads, as the mask's strength is read when drawing and is not part of the
    // quads.
    c.flashMask[3] = 0.7f;
    c.draw();

    const std::vector<Quad> body = quads(DrawLayerId::Objects);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0][0].x, 176);
    EXPECT_EQ(body[0][0].y, 214);
    EXPECT_EQ(body[0][3].a, 1.0f);
    // Vertex 3 is the lower right corner, so its u is the right edge of the frame.
    EXPECT_EQ(body[0][3].u, 24 / width);
    EXPECT_EQ(body[0][0].m3, 0.7f) << "the flash is the mask's strength";
    EXPECT_EQ(body[0][0].m0, 1.0f);

    const std::vector<Quad> shadow = quads(DrawLayerId::Shadows);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0][0].y, 297);
    EXPECT_EQ(shadow[0][0].a, 0.4f);
    EXPECT_EQ(shadow[0][0].r, 0.0f);
    EXPECT_EQ(shadow[0][0].m2, 0.1f);
    // The shadow has mask values of its own and does not take over the 0.7 of the body's flash.
    EXPECT_EQ(shadow[0][0].m3, 1.0f);
    EXPECT_EQ(shadow[0][0].v, 44 / height) << "mirrored";

    const std::vector<Quad> box = quads(DrawLayerId::HitBoxes);
    // The box is queued in a layer of its own, so it adds no quad to the sprite's or the shadow's
    // layer.
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0][0].x, 188);
    EXPECT_EQ(box[0][0].g, 1.0f);
    EXPECT_EQ(box[0][0].a, 0.5f);
}

}  // namespace
