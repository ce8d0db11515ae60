/*
 * Runs the whole generation: it saves the drawn images with their lists and cell files, then joins
 * the recipes with the object art into the three tables. Each step reports success as a bool, and
 * the first failure prints its message and ends the run, leaving files already written in place.
 * The tables come last, so they are only attempted once every image has been saved.
 */
#include "tools/spritegen/SpriteGenerator.h"

#include "tools/imagekit/FileListWriter.h"
#include "tools/imagekit/OutputFile.h"
#include "tools/imagekit/PngWriter.h"
#include "tools/spritegen/EffectArt.h"
#include "tools/spritegen/ObjectArt.h"
#include "tools/spritegen/StatusRecipe.h"
#include "tools/spritegen/TableWriter.h"
#include "tools/spritegen/TileArt.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace spritegen {
namespace {

// These end in a slash because file names are appended directly. They are relative to the output
// root, which is put in front only when a path is opened for writing.
constexpr const char* kObjectFolder = "data/game/image/entity/object/";
constexpr const char* kTileFolder = "data/game/image/entity/tile/";
constexpr const char* kEffectAddFolder = "data/game/image/entity/effectadd/";
constexpr const char* kEffectAlphaFolder = "data/game/image/entity/effectalpha/";
constexpr const char* kTableFolder = "data/game/file/";

// Returns false in every case, so a caller can write "ok || fail(path)" and report and return in
// one expression.
bool fail(const std::string& what)
{
    std::fprintf(stderr, "qdspritegen: cannot write %s\n", what.c_str());
    return false;
}

bool writeCells(const std::string& root, const FixedImage& image)
{
    std::string text;
    for (const NamedCell& cell : image.cells) {
        text += cell.name + " " + std::to_string(cell.rect.left) + " " + std::to_string(cell.rect.top) + " " +
                std::to_string(cell.rect.right) + " " + std::to_string(cell.rect.bottom) + "\n";
    }
    // Cuts at the last dot only, so "a.b.png" gives "a.b". A name without a dot is kept whole,
    // since rfind then yields npos.
    const std::string stem = image.name.substr(0, image.name.rfind('.'));
    const std::string path = root + "cells/" + stem + ".txt";
    return imagekit::writeOutputFile(path, std::vector<uint8_t>(text.begin(), text.end())) || fail(path);
}

// Writes the images and their list; the list names them in the given order.
bool writeList(const std::string& root, const char* folder, const char* listName,
               const std::vector<std::pair<std::string, const imagekit::Canvas*>>& images)
{
    // Gets the folder without the root, so the list does not depend on where the output was
    // placed.
    imagekit::FileListWriter list(folder);
    for (const auto& [name, canvas] : images) {
        const std::string path = root + folder + name;
        if (!imagekit::savePng(path, *canvas)) {
            return fail(path);
        }
        if (!list.add(name)) {
            return fail(path + " (name too long for the list)");
        }
    }
    const std::string path = root + folder + listName;
    return list.save(path) || fail(path);
}

// The pairs point at the canvases inside the images rather than copying them, so the images must
// outlive the writeList call. The callers' temporary vectors do, as they last until the whole call
// expression ends.
bool writeFixedList(const std::string& root, const char* folder, const char* listName,
                    const std::vector<FixedImage>& images)
{
    std::vector<std::pair<std::string, const imagekit::Canvas*>> named;
    for (const FixedImage& image : images) {
        named.emplace_back(image.name, &image.canvas);
        if (!writeCells(root, image)) {
            return false;
        }
    }
    return writeList(root, folder, listName, named);
}

// Reads the bytes unchanged, line ends included. When the file cannot be opened, the text is left
// as the caller passed it.
bool readText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool recipeError(const std::string& what)
{
    std::fprintf(stderr, "qdspritegen: %s\n", what.c_str());
    return false;
}

bool writeTable(const std::string& root, const char* name, const TableText& table)
{
    // Checked before anything is written, because a failed table may still carry part of its text.
    if (!table.error.empty()) {
        return recipeError(table.error);
    }
    const std::string path = root + kTableFolder + name;
    return imagekit::writeOutputFile(path, std::vector<uint8_t>(table.text.begin(), table.text.end())) || fail(path);
}

bool readRecords(const std::string& dir, const char* name, const std::vector<Field>& fields, StatusRecords& records)
{
    std::string text;
    if (!readText(dir + name, text)) {
        return recipeError("cannot read " + dir + name);
    }
    // On an error the records keep the rows read before the bad line, so the result counts only
    // when this returns true.
    records = parseStatusRecords(text, fields, name);
    return records.error.empty() || recipeError(records.error);
}

// Status records, art and scripts into the three tables.
bool writeTables(const std::string& recipesDir, const std::string& root, const ObjectArt& art)
{
    // An empty directory stays empty and means the current one; adding a slash would turn it into
    // the file system's root.
    const std::string dir = recipesDir.empty() || recipesDir.back() == '/' ? recipesDir : recipesDir + "/";
    StatusRecords blocks, items, characters;
    if (!readRecords(dir, "block-status.txt", blockFields(), blocks) ||
        !readRecords(dir, "item-status.txt", itemFields(), items) ||
        !readRecords(dir, "character-status.txt", characterFields(), characters)) {
        return false;
    }
    // A row's scripts are optional: no file, no scripts.
    std::vector<std::string> scripts;
    for (const std::vector<std::string>& row : characters.rows) {
        std::string text;
        // The result is ignored on purpose: a missing file leaves the text empty, which
        // scriptBlock turns into an empty block. An entry is pushed even then, so script i still
        // belongs to row i. The second field is the row's name, and parsing has ensured it exists.
        readText(dir + "scripts/" + row[1] + ".txt", text);
        scripts.push_back(std::move(text));
    }
    // Each table is built only after the one before it was written, so an error in the characters
    // leaves the new block and item tables on disk.
    return writeTable(root, "block.txt", writeBlockTable(blocks, art.blocks())) &&
           writeTable(root, "item.txt", writeItemTable(items, art.items())) &&
           writeTable(root, "character.txt", writeCharacterTable(characters, art.characters(), scripts));
}

} // namespace

bool generateSprites(const std::string& recipesDir, const std::string& outDir)
{
    const std::string root = outDir.empty() || outDir.back() == '/' ? outDir : outDir + "/";

    if (!writeFixedList(root, kTileFolder, "tile.list", {drawTileImage()})) {
        return false;
    }
    if (!writeFixedList(root, kEffectAddFolder, "effectadd.list",
                        {drawHitEffectImage(), drawBulletEffectImage(), drawExplosionEffectImage()})) {
        return false;
    }
    if (!writeFixedList(root, kEffectAlphaFolder, "effectalpha.list", {drawNumbersImage(), drawStatusEffectImage()})) {
        return false;
    }

    // One object supplies the images, the cells and the tables, so the rectangles in the tables
    // match the pictures saved here.
    const ObjectArt art;
    for (const FixedImage& image : art.fixedImages()) {
        if (!writeCells(root, image)) {
            return false;
        }
    }
    return writeList(root, kObjectFolder, "object.list", art.images()) && writeTables(recipesDir, root, art);
}

} // namespace spritegen
