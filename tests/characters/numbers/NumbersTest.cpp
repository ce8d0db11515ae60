// Floating numbers: the glyphs a value shows (clamped to four digits, never
// turned negative), colours, the layout centred on the owner, the damage
// number's spring, white start, following and blinking out, the recovery
// number's own timing, a missing image and a full pool.
#include "characters/numbers/AttackNumbers.h"
#include "characters/numbers/DamageNumbers.h"
#include "characters/numbers/Numbers.h"
#include "characters/numbers/RecoveryNumbers.h"
#include "engine/graphics/ImageListManager.h"

#include "support/GeneratedCells.h"
#include "support/WorldHarness.h"
#include "support/TestTarget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace {

// Puts numbers into their own pool and gives them an enemy as owner. The tests then compare the
// glyphs and quads with the cells of the generated art.
class NumbersTest : public WorldHarness {
protected:
    // Builds the number inside a pool slot with placement new and returns null when no slot is
    // left. Tests don't delete the result: a number leaves the pool by itself, and its pointer
    // must not be used after that.
    template <class T, class... Args>
    T* make(Args&&... args)
    {
        void* slot = Numbers::allocate(sizeof(T));
        return slot ? new (slot) T(std::forward<Args>(args)...) : nullptr;
    }
    // The box reaches up to 51, the height that the layout test uses to find the top of the
    // owner's head.
    TestTarget* owner(const Vector3& at = {1000, 0, 1000})
    {
        return place<TestTarget>(ObjectCategory::Enemies, ObjectCategory::Enemies, at,
                                 HitBox{-14, -14, 14, 14, 0, 51});
    }
    // The number as it reads, from the art's cells its glyphs sample: the
    // sign, then the digits from the most significant.
    static std::string reading(const Numbers& number)
    {
        float width = 0.0f;
        float height = 0.0f;
        float slice = 0.0f;
        // getImageInfo returns false on success, hence the inverted expectation.
        EXPECT_FALSE(getImageInfo(&width, &height, &slice, Numbers::kList, Numbers::kImage));
        // The array holds four corners of three values each. Entries 0 and 1 are the left and top,
        // 9 and 10 the right and bottom, and 2 is the slice. The comparison is exact, so the
        // number must get its coordinates by the same division of cell edge by image size.
        const auto glyphOf = [&](const std::array<float, 12>& coords) -> std::string {
            for (const auto& [name, r] : builtCells("numbers")) {
                if (coords[0] == static_cast<float>(r.left) / width && coords[1] == static_cast<float>(r.top) / height &&
                    coords[9] == static_cast<float>(r.right) / width &&
                    coords[10] == static_cast<float>(r.bottom) / height && coords[2] == slice) {
                    if (name == "minus") return "-";
                    if (name == "plus") return "+";
                    // Cuts the word "digit" off the cell's name, so "digit7" gives "7". The cells
                    // must therefore be named in this way.
                    return name.substr(std::string("digit").size());
                }
            }
            // A glyph that matches no cell reads as a question mark, so the text comparison fails
            // and shows its place.
            return "?";
        };
        std::string text = number.hasSign ? glyphOf(number.signTexCoords) : "";
        // Digits are stored with the least significant first, so they are read backwards: for 30,
        // entry 1 gives 3 and then entry 0 gives 0. Counting from digitCount down to 1 keeps the
        // unsigned index from wrapping, and a count of 0 adds nothing.
        for (uint32_t i = number.digitCount; i > 0; --i) {
            text += glyphOf(number.digitTexCoords[i - 1]);
        }
        return text;
    }
};

TEST_F(NumbersTest, AValueShowsAtMostFourDigitsAndKeepsItsSign)
{
    TestTarget* o = owner();
    struct Case {
        const char* what;
        std::function<Numbers*()> make;
        std::string shown;
    };
    // The argument types matter. The large damages are passed as uint32_t and must clamp to 9999
    // instead of turning negative, while -12 is an int and keeps its sign. INT32_MIN has no
    // positive counterpart in 32 bits, so its size can't be found by plain negation.
    const Case cases[] = {
        {"damage 0", [&] { return make<AttackNumbers>(o, 0, 0u); }, "0"},
        {"damage 7", [&] { return make<AttackNumbers>(o, 7, 1u); }, "7"},
        {"damage 1020", [&] { return make<AttackNumbers>(o, 1020, 0u); }, "1020"},
        {"damage 12345", [&] { return make<AttackNumbers>(o, 12345, 0u); }, "9999"},
        {"damage 2^31", [&] { return make<AttackNumbers>(o, uint32_t{0x80000000u}, 1u); }, "9999"},
        {"damage 2^32 - 1", [&] { return make<DamageNumbers>(o, uint32_t{0xFFFFFFFFu}); }, "9999"},
        {"recovery 30", [&] { return make<RecoveryNumbers>(o, 30, 0u); }, "+30"},
        {"recovery 0", [&] { return make<RecoveryNumbers>(o, 0, 1u); }, "+0"},
        {"recovery -5", [&] { return make<RecoveryNumbers>(o, -5, 2u); }, "-5"},
        {"recovery of -2^31", [&] { return make<RecoveryNumbers>(o, INT32_MIN, 0u); }, "-9999"},
        {"damage -12", [&] { return make<AttackNumbers>(o, -12, 0u); }, "-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each number is made inside the loop, so a failure in its construction is reported under
        // the name of its case.
        const Numbers* number = c.make();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(reading(*number), c.shown);
        EXPECT_EQ(number->category, ObjectCategory::Numbers);
        EXPECT_EQ(number->drawLayer, DrawLayerId::AlphaEffects);
    }
}

TEST_F(NumbersTest, EachKindOfNumberHasItsColour)
{
    TestTarget* o = owner();
    using Colour = std::array<float, 4>;
    struct Case {
        const char* what;
        std::function<Numbers*()> make;
        Colour colour;
    };
    // The last argument picks the colour. An unknown recovery type, 9 here, gets the HP colour,
    // and a negative recovery of type 1 gets a colour of its own instead of the MP one.
    const Case cases[] = {
        {"enemy damage", [&] { return make<AttackNumbers>(o, 5, 0u); }, {0.55f, 0.98f, 0.6f, 1}},
        {"block damage", [&] { return make<AttackNumbers>(o, 5, 1u); }, {0.55f, 0.82f, 0.98f, 1}},
        {"player damage", [&] { return make<DamageNumbers>(o, 5); }, {0.98f, 0.35f, 0.4f, 1}},
        {"HP", [&] { return make<RecoveryNumbers>(o, 5, 0u); }, {0.98f, 0.65f, 0.75f, 1}},
        {"MP", [&] { return make<RecoveryNumbers>(o, 5, 1u); }, {0.65f, 0.98f, 0.98f, 1}},
        {"experience", [&] { return make<RecoveryNumbers>(o, 5, 2u); }, {0.98f, 0.98f, 0.65f, 1}},
        {"another type", [&] { return make<RecoveryNumbers>(o, 5, 9u); }, {0.98f, 0.65f, 0.75f, 1}},
        {"a loss", [&] { return make<RecoveryNumbers>(o, -5, 1u); }, {0.98f, 0.55f, 0.98f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Numbers* number = c.make();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->colour, c.colour);
    }
}

TEST_F(NumbersTest, ARecoveryOf30ShowsThreeGlyphsTenApartCentredOnItsOwner)
{
    TestTarget* o = owner({2000, 0, 3000});
    RecoveryNumbers* number = make<RecoveryNumbers>(o, 30, 0u);
    ASSERT_NE(number, nullptr);
    step();
    // A recovery number has its full size from its first update, unlike a damage number, which
    // springs.
    EXPECT_EQ(number->scale.x, 1.0f);
    const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::AlphaEffects);
    ASSERT_EQ(drawn.size(), 3u);
    // Drawn as digits from the least significant, then the sign.
    const float centres[] = {2010, 2000, 1990};
    // Glyphs are 16 wide but only 10 apart, so neighbours overlap by 6. With three of them, the
    // middle one sits on the owner's x of 2000 and the others 10 to each side.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((drawn[i][0].x + drawn[i][1].x) * 0.5f, centres[i]) << "glyph " << i;
        EXPECT_EQ(drawn[i][1].x - drawn[i][0].x, 16.0f);
        // Above the owner's head, risen by 0.3.
        EXPECT_NEAR((drawn[i][0].y + drawn[i][2].y) * 0.5f, 3000.0f - 51.3f, 0.5f);
        EXPECT_EQ(drawn[i][0].m3, 0.0f) << "no white";
    }
}

TEST_F(NumbersTest, ADamageNumberSpringsUpWhiteFollowsItsOwnerAndBlinksOut)
{
    viewPoint = Vector3{1500, 0, 1500};
    TestTarget* o = owner({1500, 0, 1500});
    AttackNumbers* number = make<AttackNumbers>(o, 42, 0u);
    ASSERT_NE(number, nullptr);
    // Checked before the first step: six times as wide as normal and with no height.
    EXPECT_EQ(number->scale.x, 6.0f);
    EXPECT_EQ(number->scale.y, 0.0f);
    // One entry per update. The width falls by 1 from 6 until it is 1, while the height grows by
    // 0.5 up to 2 and then drops to 1, where both stay.
    const std::array<std::array<float, 2>, 6> scales = {{{5, 0.5f}, {4, 1}, {3, 1.5f}, {2, 2}, {1, 1}, {1, 1}}};
    for (const auto& [x, y] : scales) {
        step();
        EXPECT_EQ(number->scale.x, x);
        EXPECT_EQ(number->scale.y, y);
        EXPECT_EQ(quads(DrawLayerId::AlphaEffects)[0][0].m3, 1.0f) << "white at first";
    }
    // It follows its owner.
    o->position = Vector3{1600, 0, 1500};
    step();
    EXPECT_EQ(number->position.x, 1600.0f);

    // From frame 15 the white fades and blinks: on when n mod 4 is 0 or 1.
    step(8);  // n = 15
    EXPECT_EQ(number->frameCounter, 15u);
    // Two quads, as 42 has two digits and no sign. At 15, n mod 4 is 3, so the white is off
    // although the number itself is drawn.
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects).size(), 2u) << "drawn, without the white";
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects)[0][0].m3, 0.0f);
    step();  // n = 16
    // At 16, n mod 4 is 0 and the white is on again, already a little below its full 1.
    EXPECT_NEAR(quads(DrawLayerId::AlphaEffects)[0][0].m3, 0.98f, 1e-5);

    // The owner goes: the number stays where it last was.
    o->leave = true;
    step();
    // Makes sure the owner has really left the pool. The pointer to it is not used from here on,
    // and the two further steps show that the number copes without its owner.
    ASSERT_EQ(poolCount(ObjectCategory::Enemies), 0u);
    step(2);
    EXPECT_EQ(number->position.x, 1600.0f);

    // From frame 90 it fades and blinks out (off when n mod 4 is 0 or 1),
    // and it goes on its 120th update.
    step(90 - number->frameCounter);
    EXPECT_EQ(number->frameCounter, 90u);
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects).size(), 2u);
    step(2);  // n = 92
    EXPECT_TRUE(quads(DrawLayerId::AlphaEffects).empty());
    step();  // n = 93
    EXPECT_TRUE(quads(DrawLayerId::AlphaEffects).empty());
    step();  // n = 94
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects).size(), 2u);
    // The fade runs over the 30 frames from 90 to 120, and at 94 it is 4 frames in, which leaves
    // about 0.867. The drawn quad must carry the same alpha as the number.
    EXPECT_NEAR(number->colour[3], 1.0f - 4.0f / 30.0f, 1e-5);
    EXPECT_NEAR(quads(DrawLayerId::AlphaEffects)[0][0].a, 1.0f - 4.0f / 30.0f, 1e-5);
    // The number must still be in the pool at 119; the single step after it removes it.
    step(119 - number->frameCounter);
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 1u);
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 0u);
}

TEST_F(NumbersTest, ARecoveryNumberStaysWhereItWasMadeAndBlinksFromFrame70)
{
    TestTarget* o = owner({1500, 0, 1500});
    RecoveryNumbers* number = make<RecoveryNumbers>(o, 8, 0u);
    // The owner is moved before the first update, so a number that followed it even once would be
    // found at 1700.
    o->position = Vector3{1700, 0, 1500};
    step(69);
    EXPECT_EQ(number->position.x, 1500.0f);
    // 69 mod 4 is 1, which would be a hidden frame if blinking had already begun. Two quads are
    // the sign and the digit of +8.
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects).size(), 2u);
    step();  // n = 70
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects).size(), 2u);
    step(2);  // n = 72
    EXPECT_TRUE(quads(DrawLayerId::AlphaEffects).empty());
    step();  // n = 73
    EXPECT_TRUE(quads(DrawLayerId::AlphaEffects).empty());
    step();  // n = 74
    EXPECT_EQ(quads(DrawLayerId::AlphaEffects).size(), 2u);
    EXPECT_EQ(number->colour[3], 1.0f) << "fading only from 90";
    step(119 - 74);
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 1u);
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Numbers), 0u);
}

TEST_F(NumbersTest, WithoutTheGlyphImageANumberShowsNothing)
{
    ImageListManager* lists = ImageListManager::installed();
    ImageListManager::install(nullptr);
    // The glyphs are looked up during construction, so the list is taken away for this one line.
    // It is put back before the first assertion, because a failed ASSERT leaves the test and would
    // otherwise leave the later tests without images.
    AttackNumbers* number = make<AttackNumbers>(owner(), 77, 1u);
    ImageListManager::install(lists);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->digitCount, 0u);
    EXPECT_FALSE(number->hasSign);
    // Updating must work with no glyphs, and the image list being back must not make any appear.
    step(3);
    EXPECT_TRUE(quads(DrawLayerId::AlphaEffects).empty());
}

TEST_F(NumbersTest, AFullPoolMakesNoNumber)
{
    TestTarget* o = owner();
    // The number of slots is asked from the pool, so the test doesn't depend on its configured
    // size.
    const uint32_t slots = world().getPool(ObjectCategory::Numbers)->getCount();
    for (uint32_t i = 0; i < slots; ++i) {
        ASSERT_NE(make<AttackNumbers>(o, 1, 0u), nullptr) << i;
    }
    // Asks for another kind of number than the one that filled the pool, as all kinds share it.
    // Unlike the particle pool, this one refuses and evicts nothing.
    EXPECT_EQ(Numbers::allocate(sizeof(RecoveryNumbers)), nullptr);
}

}  // namespace
