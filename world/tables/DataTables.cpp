/*
 * Parses four text tables into arrays of rows and answers look-ups by number or name. Each load
 * call goes through loadTable, which runs one reader over the text and clears the table if that
 * reader fails. A reader sizes its array from the header, fills the status records where the table
 * has them, then the block of each row. Load calls and createScriptCommand return true for
 * failure, while the readers return true for success. The object image list must be registered
 * before characters, blocks or items are loaded, and characters also need an installed
 * NameDictionary.
 */
#include "world/tables/DataTables.h"

#include "characters/script/AddVector.h"
#include "characters/script/Attack.h"
#include "characters/script/BulletShell.h"
#include "characters/script/DecrementBullet.h"
#include "characters/script/Effect.h"
#include "characters/script/Frame.h"
#include "characters/script/ReloadBullet.h"
#include "characters/script/ScriptSlotSize.h"
#include "characters/script/ShotBullet.h"
#include "characters/script/ShotBulletDir.h"
#include "characters/script/ShotGrenadeBullet.h"
#include "characters/script/ShotMissile.h"
#include "characters/script/Sound.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/task/TaskList.h"
#include "world/tables/TableText.h"

#include <string>

namespace {

// The fewest tokens each thing can take in a file, for the room checks made
// before allocating: a status record, an image entry (one frame of one
// step), a script (one command of one operand) and a drop pair.
constexpr uint64_t kCharacterRecordTokens = 27;
// The row number and name, the solid flag, two sprite numbers, six hit-box and four push-box
// floats, hit points, extra and the drop name make 18. If readBlockRecord comes to read fewer
// tokens, this must drop too, or a short valid file would be refused.
constexpr uint64_t kBlockRecordTokens = 18;
constexpr uint64_t kItemRecordTokens = 19;
// Frame count, image name, six numbers for one frame, sequence length and one sequence number.
constexpr uint64_t kImageEntryTokens = 10;
// The ten of an image entry plus the action name and the directional flag.
constexpr uint64_t kCharacterEntryTokens = 12;
// Four rectangle numbers and two offset numbers.
constexpr uint64_t kFrameTokens = 6;
constexpr uint64_t kScriptTokens = 6;
constexpr uint64_t kCommandTokens = 2;
constexpr uint64_t kDropPairTokens = 2;

// getImageInfo returns true for failure, hence the negation; with no image name and no outputs,
// the call only asks about the list itself.
bool objectListRegistered()
{
    return !getImageInfo(nullptr, nullptr, nullptr, DataTables::kObjectList, nullptr);
}

// The image's slice in the object list; false when the list lacks it.
bool findImage(std::string_view name, float& slot)
{
    // A zero byte would cut the name short and find another image.
    if (name.find('\0') != std::string_view::npos) {
        return false;
    }
    // A string_view need not end in a zero byte, so the name is copied to get a C string.
    const std::string image(name);
    return !getImageInfo(nullptr, nullptr, &slot, DataTables::kObjectList, image.c_str());
}

// Reading goes on after a bad number; the single test at the end relies on the text remembering an
// earlier failure. The record readers below work the same way.
bool readFloats(TableText& text, float* values, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        text.readFloat(values[i]);
    }
    return !text.failed();
}

// A count of at least 1 whose things of `tokensEach` tokens still fit.
bool readCount(TableText& text, uint32_t& count, uint64_t tokensEach)
{
    // tokensEach is 64 bits wide, so the product cannot wrap: a count of 4,000,000,000 at 10
    // tokens each is compared as 40,000,000,000 and refused before anything is allocated. Calling
    // fail marks the text as failed even when the number itself was readable.
    if (!text.readUnsigned(count) || count == 0 || !text.hasRoomFor(count * tokensEach)) {
        text.fail();
        return false;
    }
    return true;
}

// The image name, then frameCount rectangles and offsets.
bool readImageAndFrames(TableText& text, AnimationEntry& entry, uint32_t frameCount)
{
    std::string_view image;
    if (!text.readToken(image) || !findImage(image, entry.imageSlot)) {
        return false;
    }
    // The callers checked the room before the image name and other tokens were consumed, so it is
    // checked again right before the two allocations.
    if (!text.hasRoomFor(frameCount * kFrameTokens)) {
        return false;
    }
    entry.frameCount = frameCount;
    entry.rects = std::make_unique<float[][4]>(frameCount);
    entry.offsets = std::make_unique<float[][2]>(frameCount);
    for (uint32_t i = 0; i < frameCount; ++i) {
        readFloats(text, entry.rects[i], 4);
    }
    // The offsets form a second run after all the rectangles: two frames are 8 rectangle numbers
    // followed by 4 offset numbers.
    for (uint32_t i = 0; i < frameCount; ++i) {
        readFloats(text, entry.offsets[i], 2);
    }
    return !text.failed();
}

// seqLen, then that many frame numbers, each below `limit`.
bool readSequence(TableText& text, AnimationEntry& entry, uint32_t limit)
{
    // This check is what lets the getFrame methods index rects and offsets without testing the
    // frame number again. With a limit of 0 no number passes, so the entry is refused.
    uint32_t seqLen = 0;
    if (!readCount(text, seqLen, 1)) {
        return false;
    }
    entry.seqLen = seqLen;
    entry.sequence = std::make_unique<uint32_t[]>(seqLen);
    for (uint32_t i = 0; i < seqLen; ++i) {
        if (!text.readUnsigned(entry.sequence[i]) || entry.sequence[i] >= limit) {
            return false;
        }
    }
    return true;
}

// An entry of a block or item row: frameCount, image, frames, sequence.
bool readImageEntry(TableText& text, AnimationEntry& entry)
{
    uint32_t frameCount = 0;
    // The order is that of the file, and && stops at the first part that fails. The frame count
    // has to be known before the sequence, whose numbers it limits.
    return readCount(text, frameCount, kFrameTokens) && readImageAndFrames(text, entry, frameCount) &&
           readSequence(text, entry, frameCount);
}

// The payload of an image block: entryCount, then the entries.
bool readImageBlock(TableText& text, AnimatedRow& row)
{
    uint32_t entryCount = 0;
    if (!readCount(text, entryCount, kImageEntryTokens)) {
        return false;
    }
    // The entries are built aside and handed to the row together with their count, so the row
    // never pairs a count with a half-read array.
    auto entries = std::make_unique<AnimationEntry[]>(entryCount);
    for (uint32_t i = 0; i < entryCount; ++i) {
        if (!readImageEntry(text, entries[i])) {
            return false;
        }
    }
    row.entryCount = entryCount;
    row.entries = std::move(entries);
    return true;
}

// An animation or script block lists 1 to 69 actions.
bool readActionCount(TableText& text, uint32_t& count)
{
    // The limit keeps the later room checks and loops small; fail is called because a readable
    // number that is out of range would not mark the text by itself.
    if (!text.readUnsigned(count) || count == 0 || count > DataTables::kMaxActionsPerBlock) {
        text.fail();
        return false;
    }
    return true;
}

// An unknown action name is refused here, so callers can use the result as an array index.
bool readAction(TableText& text, const NameDictionary& names, ActionId& action)
{
    std::string_view name;
    if (!text.readToken(name)) {
        return false;
    }
    action = names.findAction(name);
    return action != ActionId::None;
}

// One animation of a character row, stored at its action's place.
bool readCharacterEntry(TableText& text, const NameDictionary& names, bool fourDirection,
                        AnimationEntry* animations)
{
    ActionId action = ActionId::None;
    uint32_t frameCount = 0;
    AnimationEntry entry;
    if (!readAction(text, names, action) || !readCount(text, frameCount, kFrameTokens) ||
        !text.readFlag(entry.directional) || !readImageAndFrames(text, entry, frameCount)) {
        return false;
    }
    // A directional entry's numbers pick a frame inside one direction's group.
    const uint32_t limit = entry.directional ? frameCount / (fourDirection ? 4 : 8) : frameCount;
    if (!readSequence(text, entry, limit)) {
        return false;
    }
    // If a block lists the same action twice, the later entry replaces the earlier one and frees
    // its arrays.
    animations[static_cast<uint32_t>(action)] = std::move(entry);
    return true;
}

// One script of a character row: "InitScript", the action, the command
// count, the attack-box count, then the commands.
bool readScript(TableText& text, const NameDictionary& names, ScriptEntry* scripts)
{
    // InitScript marks the start of each script, so a script whose command count is too low is
    // caught when the next one does not begin with this word.
    std::string_view keyword;
    if (!text.readToken(keyword) || names.findScriptCommand(keyword) != ScriptCommandId::InitScript) {
        return false;
    }
    ActionId action = ActionId::None;
    uint32_t commandCount = 0;
    uint32_t attackBoxCount = 0;
    if (!readAction(text, names, action) || !readCount(text, commandCount, kCommandTokens) ||
        !text.readUnsigned(attackBoxCount)) {
        return false;
    }
    // A list cannot hold more commands than a pool has slots.
    if (commandCount > TaskList::kMaxCount) {
        return false;
    }
    // The list is made for exactly the announced number of commands, using the slot size that the
    // dictionary gives.
    auto commands = std::make_unique<TaskList>(names.getScriptSlotSize(), commandCount);
    if (commands->getCount() != commandCount) {
        return false;
    }
    for (uint32_t i = 0; i < commandCount; ++i) {
        // Two tests are needed: createScriptCommand reports an unknown keyword through its result,
        // while a bad operand shows only in text.failed().
        if (!text.readToken(keyword) ||
            DataTables::createScriptCommand(action, &text, commands.get(), keyword) || text.failed()) {
            return false;
        }
    }
    // The script is stored only once all its commands have been read; on an earlier return the
    // local list is destroyed with what it holds.
    ScriptEntry& entry = scripts[static_cast<uint32_t>(action)];
    entry.commands = std::move(commands);
    entry.attackBoxCount = attackBoxCount;
    return true;
}

// Builds a command directly in a slot at the back of the list. The constructor receives the text
// so that it can take its own operands, which leaves the next keyword to be read by readScript.
// The static_assert stops the build if a command class outgrows the slot size.
template <class Command>
void placeCommand(TaskList* list, TableText& text, ActionId action)
{
    static_assert(sizeof(Command) <= Script::kSlotSize);
    void* memory = TaskList::allocateBack(sizeof(Command), list);
    if (memory != nullptr) {
        new (memory) Command(text, action);
    }
}

// The rows of a table: a count with its array. Created by the header,
// counted as loaded once made.
template <class Row>
bool makeRows(TableText& text, uint64_t tokensEach, uint32_t& count, std::unique_ptr<Row[]>& rows)
{
    uint32_t n = 0;
    // The product is 64 bits wide here too, so a huge row count in the header is refused before
    // the array is allocated.
    if (!text.readHeader(n) || !text.hasRoomFor(n * tokensEach)) {
        return false;
    }
    rows = std::make_unique<Row[]>(n);
    for (uint32_t i = 0; i < n; ++i) {
        rows[i].index = i;
    }
    // From here the table counts as loaded although its rows are still blank. That is why
    // loadTable must clear after a failed read: otherwise the next load would see a nonzero count
    // and report success.
    count = n;
    return true;
}

// Lines up to the "S" line; the records follow as tokens.
bool startStatus(TableText& text)
{
    // Whatever follows the tag on its line is not used.
    std::string_view rest;
    return text.skipToTag('S', rest);
}

// Records must come in the order 0, 1, 2 and so on without gaps; a misplaced token often shows up
// here as a wrong number.
bool readRowNumber(TableText& text, uint32_t expected)
{
    uint32_t number = 0;
    return text.readUnsigned(number) && number == expected;
}

// What the four readers share: no data fails, a loaded table is left
// alone, a reader that is not ready fails, and a failed read clears.
template <class Read, class Clear>
bool loadTable(const void* data, size_t size, bool loaded, bool ready, Read&& read, Clear&& clear)
{
    // The order of the tests matters: missing data fails even for a loaded table, while a loaded
    // table succeeds even if the reader is no longer ready. New data therefore has no effect until
    // the table has been cleared.
    if (data == nullptr || size == 0) {
        return true;
    }
    if (loaded) {
        return false;
    }
    if (!ready) {
        return true;
    }
    TableText text(data, size);
    // The meaning of the result flips here: the reader's false becomes the true that load callers
    // take as failure.
    if (!read(text)) {
        clear();
        return true;
    }
    return false;
}

} // namespace

// The name maps are built once and are not touched by clear, so names can be looked up before any
// table is loaded and after it is cleared.
DataTables::DataTables() : resourceTypes_(makeNameMap(kResourceTypeNames)), itemNames_(makeNameMap(kItemNames)) {}

DataTables::~DataTables()
{
    clear();
}

void DataTables::clear()
{
    clearCharacters();
    clearBlocks();
    clearItems();
    clearDrops();
}

// Array and count are reset together, because the getters test only the count. Pointers to rows
// that were handed out earlier become invalid here; the same holds for the other three tables.
void DataTables::clearCharacters()
{
    characters_.reset();
    characterCount_ = 0;
}

void DataTables::clearBlocks()
{
    blocks_.reset();
    blockCount_ = 0;
}

void DataTables::clearItems()
{
    items_.reset();
    itemCount_ = 0;
}

void DataTables::clearDrops()
{
    drops_.reset();
    dropCount_ = 0;
}

// readCharacterRecord compares the result with None and refuses the file on a match.
ResourceType DataTables::findResourceType(std::string_view name) const
{
    return static_cast<ResourceType>(findName(resourceTypes_, name, kResourceTypeCount));
}

// Used for both block and drop rows, whose readers refuse the file when the result is Unknown.
ItemId DataTables::findItemId(std::string_view name) const
{
    return static_cast<ItemId>(findName(itemNames_, name, kItemCount));
}

// An unloaded table has a count of 0, so this one comparison covers both a missing table and a
// number past the end. The row stays owned by the table.
const CharacterRow* DataTables::getCharacterRow(uint32_t kind) const
{
    return kind < characterCount_ ? &characters_[kind] : nullptr;
}

const BlockRow* DataTables::getBlockRow(uint32_t type) const
{
    return type < blockCount_ ? &blocks_[type] : nullptr;
}

const ItemRow* DataTables::getItemRow(uint32_t id) const
{
    return id < itemCount_ ? &items_[id] : nullptr;
}

const DropTable* DataTables::getDropTable(uint32_t number) const
{
    return number < dropCount_ ? &drops_[number] : nullptr;
}

// ---- block.txt

bool DataTables::loadBlocks(const void* data, size_t size)
{
    // Image names are turned into slices during the read, so the object image list has to be there
    // first.
    return loadTable(
        data, size, blockCount_ != 0, objectListRegistered(), [&](TableText& text) { return readBlocks(text); },
        [&] { clearBlocks(); });
}

bool DataTables::readBlocks(TableText& text)
{
    if (!makeRows(text, kBlockRecordTokens, blockCount_, blocks_) || !startStatus(text)) {
        return false;
    }
    for (uint32_t i = 0; i < blockCount_; ++i) {
        if (!readBlockRecord(text, blocks_[i], i)) {
            return false;
        }
    }
    // The image blocks follow after the status records of all rows; the callback receives the
    // number of the row that the block belongs to.
    return text.readBlocks(blockCount_, [&](uint32_t row) { return readImageBlock(text, blocks_[row]); });
}

bool DataTables::readBlockRecord(TableText& text, BlockRow& row, uint32_t number) const
{
    if (!readRowNumber(text, number)) {
        return false;
    }
    std::string_view name;
    std::string_view dropName;
    text.readToken(name);
    text.readFlag(row.solid);
    text.readFloat(row.spriteScale);
    text.readFloat(row.shadowOffset);
    readFloats(text, row.hitBox, 6);
    readFloats(text, row.pushBox, 4);
    text.readSigned(row.hitPoints);
    text.readSigned(row.extra);
    text.readToken(dropName);
    // One test covers all the reads above. It comes before the names are used, since after a
    // failure they may not have been set.
    if (text.failed()) {
        return false;
    }
    // The row keeps its own copy, because the view owns no characters and the text object ends
    // with the load.
    row.name = name;
    row.dropItem = findItemId(dropName);
    // ItemId::None is not refused here, only a name that cannot be resolved.
    return row.dropItem != ItemId::Unknown;
}

// ---- item.txt

bool DataTables::loadItems(const void* data, size_t size)
{
    // Items need the image list for the same reason as blocks, but no NameDictionary.
    return loadTable(
        data, size, itemCount_ != 0, objectListRegistered(), [&](TableText& text) { return readItems(text); },
        [&] { clearItems(); });
}

bool DataTables::readItems(TableText& text)
{
    if (!makeRows(text, kItemRecordTokens, itemCount_, items_) || !startStatus(text)) {
        return false;
    }
    for (uint32_t i = 0; i < itemCount_; ++i) {
        if (!readItemRecord(text, items_[i], i)) {
            return false;
        }
    }
    return text.readBlocks(itemCount_, [&](uint32_t row) { return readImageBlock(text, items_[row]); });
}

// The reads must follow the column order of the file exactly, as the tokens carry no field names.
bool DataTables::readItemRecord(TableText& text, ItemRow& row, uint32_t number) const
{
    if (!readRowNumber(text, number)) {
        return false;
    }
    std::string_view name;
    text.readToken(name);
    text.readFloat(row.spriteScale);
    text.readFloat(row.shadowOffset);
    readFloats(text, row.hitBox, 6);
    text.readFloat(row.separationRadius);
    text.readFloat(row.pushFactor);
    text.readFlag(row.useOnPickUp);
    text.readFlag(row.usable);
    text.readSigned(row.hpRecovery);
    text.readSigned(row.mpRecovery);
    text.readUnsigned(row.expGain);
    text.readFlag(row.stackable);
    text.readUnsigned(row.stackLimit);
    if (text.failed()) {
        return false;
    }
    row.name = name;
    // The limit is always read, to keep the tokens in step, and then overruled: a row with the
    // stackable flag off and a limit of 20 ends up with 1.
    if (!row.stackable) {
        row.stackLimit = 1;
    }
    return true;
}

// ---- drop.txt

bool DataTables::loadDrops(const void* data, size_t size)
{
    // Ready is simply true, since drops refer only to item names, which the constructor has
    // already mapped.
    return loadTable(
        data, size, dropCount_ != 0, true, [&](TableText& text) { return readDrops(text); }, [&] { clearDrops(); });
}

bool DataTables::readDrops(TableText& text)
{
    // No status section: each row is an "E" line at least.
    if (!makeRows(text, 1, dropCount_, drops_)) {
        return false;
    }
    return text.readBlocks(dropCount_, [&](uint32_t row) { return readDropPairs(text, drops_[row]); });
}

bool DataTables::readDropPairs(TableText& text, DropTable& table) const
{
    uint32_t pairCount = 0;
    // An empty drop list is refused. Three pairs need room for 6 tokens, a name and a count each.
    if (!readCount(text, pairCount, kDropPairTokens)) {
        return false;
    }
    auto pairs = std::make_unique<DropPair[]>(pairCount);
    for (uint32_t i = 0; i < pairCount; ++i) {
        std::string_view name;
        if (!text.readToken(name)) {
            return false;
        }
        pairs[i].item = findItemId(name);
        // One bad name or a count of 0 makes the whole table fail, not just this pair. The same
        // item may appear in several pairs, which are kept apart.
        if (pairs[i].item == ItemId::Unknown || !text.readUnsigned(pairs[i].count) || pairs[i].count == 0) {
            return false;
        }
    }
    table.pairCount = pairCount;
    table.pairs = std::move(pairs);
    return true;
}

// ---- character.txt

bool DataTables::loadCharacters(const void* data, size_t size)
{
    // The dictionary is tested here because readCharacters dereferences it without a check of its
    // own.
    const bool ready = objectListRegistered() && NameDictionary::installed() != nullptr;
    return loadTable(
        data, size, characterCount_ != 0, ready, [&](TableText& text) { return readCharacters(text); },
        [&] { clearCharacters(); });
}

bool DataTables::readCharacters(TableText& text)
{
    const NameDictionary& names = *NameDictionary::installed();
    if (!makeRows(text, kCharacterRecordTokens, characterCount_, characters_) || !startStatus(text)) {
        return false;
    }
    // All status records are read before any animation, because fourDirection decides how many
    // frames a direction's group has.
    for (uint32_t i = 0; i < characterCount_; ++i) {
        if (!readCharacterRecord(text, characters_[i], i)) {
            return false;
        }
    }
    // Every row's animation block, then every row's script block.
    const bool animated = text.readBlocks(characterCount_, [&](uint32_t r) {
        CharacterRow& row = characters_[r];
        uint32_t count = 0;
        if (!readActionCount(text, count) || !text.hasRoomFor(count * kCharacterEntryTokens)) {
            return false;
        }
        // The array has a place for every action, so the action number can index it directly.
        // Actions the block does not list keep an empty entry, for which getFrame reports failure.
        auto animations = std::make_unique<AnimationEntry[]>(kActionCount);
        for (uint32_t i = 0; i < count; ++i) {
            if (!readCharacterEntry(text, names, row.fourDirection, animations.get())) {
                return false;
            }
        }
        row.animations = std::move(animations);
        return true;
    });
    // Without this test a failed animation pass would go on to read scripts from the wrong place
    // in the text.
    if (!animated) {
        return false;
    }
    return text.readBlocks(characterCount_, [&](uint32_t r) {
        uint32_t count = 0;
        if (!readActionCount(text, count) || !text.hasRoomFor(count * kScriptTokens)) {
            return false;
        }
        // Actions without a script keep null commands, which getScript turns into a null result.
        auto scripts = std::make_unique<ScriptEntry[]>(kActionCount);
        for (uint32_t i = 0; i < count; ++i) {
            if (!readScript(text, names, scripts.get())) {
                return false;
            }
        }
        characters_[r].scripts = std::move(scripts);
        return true;
    });
}

// These reads take 27 tokens with the row number, the figure in kCharacterRecordTokens; the two
// should change together.
bool DataTables::readCharacterRecord(TableText& text, CharacterRow& row, uint32_t number) const
{
    if (!readRowNumber(text, number)) {
        return false;
    }
    std::string_view name;
    std::string_view resource;
    text.readToken(name);
    text.readFloat(row.spriteScale);
    text.readFloat(row.shadowOffset);
    text.readToken(resource);
    text.readUnsigned(row.initialHp);
    text.readFlag(row.fourDirection);
    text.readFloat(row.walkSpeed);
    text.readFloat(row.runSpeed);
    text.readFloat(row.sneakSpeed);
    text.readFloat(row.stopFriction);
    text.readUnsigned(row.doubleTapWindow);
    text.readUnsigned(row.runFrames);
    text.readUnsigned(row.jumpStartFrames);
    text.readFloat(row.jumpSpeed);
    text.readFloat(row.jumpUpEndSpeed);
    text.readFloat(row.gravity);
    text.readFloat(row.fallSpeedCap);
    text.readFloat(row.airAcceleration);
    text.readFloat(row.airSpeedCap);
    text.readFloat(row.airFriction);
    text.readUnsigned(row.landingFrames);
    text.readUnsigned(row.landingCancelFrames);
    text.readUnsigned(row.guardDeployFrames);
    text.readUnsigned(row.guardCancelFrames);
    text.readFloat(row.pushRadius);
    text.readFloat(row.pushFactor);
    if (text.failed()) {
        return false;
    }
    row.name = name;
    // The resource name is resolved only after the failure test, and an unknown one refuses the
    // whole file.
    row.resourceType = findResourceType(resource);
    return row.resourceType != ResourceType::None;
}

// ---- script commands

bool DataTables::createScriptCommand(ActionId action, TableText* text, TaskList* list, std::string_view keyword)
{
    // The result tells only whether the keyword led to a command class; the caller has to ask the
    // text whether the operands were good.
    const NameDictionary* names = NameDictionary::installed();
    if (action >= ActionId::None || text == nullptr || list == nullptr || names == nullptr) {
        return true;
    }
    // A new command needs a case here and a class whose constructor takes the text and the action.
    switch (names->findScriptCommand(keyword)) {
    case ScriptCommandId::Frame:
        placeCommand<Script::Frame>(list, *text, action);
        return false;
    case ScriptCommandId::Attack:
        placeCommand<Script::Attack>(list, *text, action);
        return false;
    case ScriptCommandId::Effect:
        placeCommand<Script::Effect>(list, *text, action);
        return false;
    case ScriptCommandId::ShotBullet:
        placeCommand<Script::ShotBullet>(list, *text, action);
        return false;
    case ScriptCommandId::ShotBulletDir:
        placeCommand<Script::ShotBulletDir>(list, *text, action);
        return false;
    case ScriptCommandId::ShotGrenadeBullet:
        placeCommand<Script::ShotGrenadeBullet>(list, *text, action);
        return false;
    case ScriptCommandId::ShotMissile:
        placeCommand<Script::ShotMissile>(list, *text, action);
        return false;
    case ScriptCommandId::Sound:
        placeCommand<Script::Sound>(list, *text, action);
        return false;
    case ScriptCommandId::AddVector:
        placeCommand<Script::AddVector>(list, *text, action);
        return false;
    case ScriptCommandId::BulletShell:
        placeCommand<Script::BulletShell>(list, *text, action);
        return false;
    case ScriptCommandId::DecrementBullet:
        placeCommand<Script::DecrementBullet>(list, *text, action);
        return false;
    case ScriptCommandId::ReloadBullet:
        placeCommand<Script::ReloadBullet>(list, *text, action);
        return false;
    // InitScript opens a script and is not a command inside one, so meeting it here means the
    // previous script announced too many commands. It fails just like an unknown keyword.
    case ScriptCommandId::InitScript:
    case ScriptCommandId::None:
        break;
    }
    return true;
}
