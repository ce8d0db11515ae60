// Everything in "object.list": the fixed sprites the code cuts by
// rectangle, then the packed block, item, player and slime sprites with the
// animation entries of every table row that shows them. Drawing the art
// fills the entries, so the tables are written from what was drawn.
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/Atlas.h"
#include "tools/spritegen/FixedImage.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace spritegen {

constexpr int kObjectImageSize = 512;

class ObjectArt {
public:
    ObjectArt();  // draws everything

    // The list's images in list order: bullet00, smoke00 and particle00
    // first, then the packed sheets.
    std::vector<std::pair<std::string, const imagekit::Canvas*>> images() const;

    const std::map<int, RowArt>& blocks() const { return blocks_; }          // by block type
    const std::map<int, RowArt>& items() const { return items_; }            // by item id
    const std::map<int, RowArt>& characters() const { return characters_; }  // by character kind
    const std::vector<FixedImage>& fixedImages() const { return fixed_; }
    // An image of the list by file name; null when there is none.
    const imagekit::Canvas* image(const std::string& name) const;

private:
    std::vector<FixedImage> fixed_;
    Atlas blockSheet_{"block", kObjectImageSize};
    Atlas itemSheet_{"item", kObjectImageSize};
    Atlas playerSheet_{"player", kObjectImageSize};
    Atlas slimeSheet_{"slime", kObjectImageSize};
    std::map<int, RowArt> blocks_, items_, characters_;
};

} // namespace spritegen
