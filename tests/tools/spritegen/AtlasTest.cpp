// Packing pictures into same-size images, and keeping an entry's pictures
// together in one of them.
#include "tools/spritegen/Atlas.h"

#include <gtest/gtest.h>

namespace {

using spritegen::Atlas;

TEST(Atlas, PlacesInShelvesAndOpensImagesWhenFull)
{
    Atlas atlas("t", 64);
    imagekit::Canvas picture(30, 20, imagekit::kOpaqueWhite);
    std::vector<Atlas::Place> places;
    for (int i = 0; i < 7; ++i) {
        places.push_back(atlas.add(picture, {0, 0, 30, 20}));
    }
    // Two a shelf, three shelves an image (with the gaps between them).
    EXPECT_EQ(places[0].rect, (imagekit::Rect{0, 0, 30, 20}));
    EXPECT_EQ(places[1].rect, (imagekit::Rect{31, 0, 61, 20}));
    EXPECT_EQ(places[2].rect, (imagekit::Rect{0, 21, 30, 41}));
    EXPECT_EQ(places[5].image, 0);
    EXPECT_EQ(places[6].image, 1);
    EXPECT_EQ(places[6].rect, (imagekit::Rect{0, 0, 30, 20}));
    EXPECT_EQ(atlas.images().size(), 2u);
    EXPECT_EQ(atlas.images()[1].width(), 64);
    EXPECT_EQ(atlas.images()[0].pixel(31, 0), imagekit::kOpaqueWhite);
    EXPECT_EQ(atlas.images()[0].pixel(30, 0), imagekit::kTransparent);  // the gap
    EXPECT_EQ(atlas.imageName(1), "t01.png");
    EXPECT_EQ(atlas.allocate(65, 1).image, -1);
}

TEST(Atlas, KeepsAGroupInOneImage)
{
    Atlas atlas("t", 64);
    imagekit::Canvas picture(30, 20, imagekit::kOpaqueWhite);
    for (int i = 0; i < 4; ++i) {
        atlas.add(picture, {0, 0, 30, 20});
    }
    // Two shelves are used; three more pictures do not fit the third.
    EXPECT_TRUE(atlas.fits({{30, 20}, {30, 20}}));
    EXPECT_FALSE(atlas.fits({{30, 20}, {30, 20}, {30, 20}}));
    const std::vector<Atlas::Place> group = atlas.addGroup({{&picture, {0, 0, 30, 20}}, {&picture, {0, 0, 30, 20}},
                                                            {&picture, {0, 0, 30, 20}}});
    ASSERT_EQ(group.size(), 3u);
    for (const Atlas::Place& p : group) {
        EXPECT_EQ(p.image, 1);
    }
    // A group larger than an image is refused whole.
    EXPECT_TRUE(atlas.addGroup({{&picture, {0, 0, 30, 20}}, {&picture, {0, 0, 65, 20}}}).empty());
}

} // namespace
