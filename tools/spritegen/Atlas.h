// Images of one size that pictures are packed into, left to right in
// shelves; a new image opens when one is full. Every image of an image
// list must share its size, so an atlas never grows an image.
#pragma once

#include "tools/imagekit/Canvas.h"

#include <string>
#include <vector>

namespace spritegen {

class Atlas {
public:
    static constexpr int kGap = 1;  // between pictures, so filtering never reaches a neighbour

    // Images are named prefix + two digits + ".png".
    Atlas(std::string prefix, int size);

    struct Place {
        int image = -1;
        imagekit::Rect rect;
    };
    // Room for a width x height picture; image -1 when it can never fit.
    Place allocate(int width, int height);
    // Copies `from` of the source into a new place and returns it.
    Place add(const imagekit::Canvas& source, const imagekit::Rect& from);

    // An animation entry names one image, so its frames must share one:
    // these places are all in one image, a new one when the current image
    // cannot take them all. Empty when one picture can never fit.
    struct Piece {
        const imagekit::Canvas* source;
        imagekit::Rect from;
    };
    std::vector<Place> addGroup(const std::vector<Piece>& pieces);
    // Whether pictures of these sizes (width, height) all fit in the
    // current image after what it holds.
    bool fits(const std::vector<std::pair<int, int>>& sizes) const;
    // The image the next picture goes to, when it fits.
    int current() const { return static_cast<int>(images_.size()) - 1; }

    imagekit::Canvas& canvas(int image) { return images_[image]; }
    const std::vector<imagekit::Canvas>& images() const { return images_; }
    std::string imageName(int image) const;
    int size() const { return size_; }

private:
    struct Cursor {
        int x = 0, y = 0, shelf = 0;
    };
    // Moves the cursor past a picture; false when it does not fit.
    bool advance(Cursor& cursor, int width, int height, imagekit::Rect& rect) const;
    void openImage();

    std::string prefix_;
    int size_;
    std::vector<imagekit::Canvas> images_;
    Cursor cursor_;
};

} // namespace spritegen
