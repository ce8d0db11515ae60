/*
 * Packs pictures into square images by moving a cursor along shelves. allocate reserves room, add
 * also copies pixels, and addGroup keeps a set in one image by trying it with fits before placing
 * it. They share advance, so the trial and the real placement agree.
 */
#include "tools/spritegen/Atlas.h"

#include <algorithm>
#include <cstdio>

namespace spritegen {

Atlas::Atlas(std::string prefix, int size) : prefix_(std::move(prefix)), size_(size) {}

bool Atlas::advance(Cursor& cursor, int width, int height, imagekit::Rect& rect) const
{
    if (cursor.x + width > size_) {
        cursor.x = 0;
        // The next shelf starts below the tallest picture of this one: heights 20 and 32 put it 33
        // pixels down.
        cursor.y += cursor.shelf + kGap;
        cursor.shelf = 0;
    }
    if (cursor.y + height > size_) {
        return false;
    }
    rect = {cursor.x, cursor.y, cursor.x + width, cursor.y + height};
    cursor.x += width + kGap;
    cursor.shelf = std::max(cursor.shelf, height);
    return true;
}

void Atlas::openImage()
{
    images_.emplace_back(size_, size_);
    cursor_ = {};
}

Atlas::Place Atlas::allocate(int width, int height)
{
    // Sizes that exceed an empty image are refused here, so the retry after openImage cannot fail.
    if (width <= 0 || height <= 0 || width > size_ || height > size_) {
        return {};
    }
    if (images_.empty()) {
        openImage();
    }
    Place place;
    if (!advance(cursor_, width, height, place.rect)) {
        openImage();
        advance(cursor_, width, height, place.rect);
    }
    place.image = current();
    return place;
}

Atlas::Place Atlas::add(const imagekit::Canvas& source, const imagekit::Rect& from)
{
    const Place place = allocate(from.width(), from.height());
    if (place.image >= 0) {
        images_[place.image].blit(source, from, place.rect.left, place.rect.top, imagekit::BlitMode::Copy);
    }
    return place;
}

bool Atlas::fits(const std::vector<std::pair<int, int>>& sizes) const
{
    if (images_.empty()) {
        return false;
    }
    // The trial moves a copy, leaving the real cursor alone.
    Cursor cursor = cursor_;
    imagekit::Rect rect;
    for (const auto& [w, h] : sizes) {
        if (!advance(cursor, w, h, rect)) {
            return false;
        }
    }
    return true;
}

std::vector<Atlas::Place> Atlas::addGroup(const std::vector<Piece>& pieces)
{
    std::vector<std::pair<int, int>> sizes;
    for (const Piece& p : pieces) {
        if (p.from.width() <= 0 || p.from.height() <= 0 || p.from.width() > size_ || p.from.height() > size_) {
            return {};
        }
        sizes.emplace_back(p.from.width(), p.from.height());
    }
    if (!fits(sizes)) {
        openImage();
        if (!fits(sizes)) {
            return {};
        }
    }
    std::vector<Place> places;
    for (const Piece& p : pieces) {
        // The pieces go in the order fits tried them, so none of these calls opens another image.
        places.push_back(add(*p.source, p.from));
    }
    return places;
}

std::string Atlas::imageName(int image) const
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", image);
    return prefix_ + digits + ".png";
}

} // namespace spritegen
