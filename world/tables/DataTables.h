// The static game data read once at start-up from the four tables
// character.txt, block.txt, item.txt and drop.txt, with the item and
// resource-type names and the experience table.
//
// Each reader takes one file's bytes, exactly `size` of them, and answers
// true on failure. A table that is loaded already is left alone (false,
// nothing read). A reader that fails clears its own table, so a later call
// never reports success on half-read rows. Every count in a file is checked
// against the bytes left before anything is made for it.
#pragma once

#include "world/tables/ActionId.h"
#include "world/tables/BlockRow.h"
#include "world/tables/CharacterRow.h"
#include "world/tables/DropTable.h"
#include "world/tables/ExpTable.h"
#include "world/tables/ItemId.h"
#include "world/tables/ItemRow.h"
#include "world/tables/NameDictionary.h"
#include "world/tables/ResourceType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class TableText;
class TaskList;

class DataTables {
public:
    // Where the rows' image names are looked up.
    static constexpr const char* kObjectList = "data/game/image/entity/object/object.list";
    // A row's animation and script blocks each list 1 to 69 actions.
    static constexpr uint32_t kMaxActionsPerBlock = kActionCount - 1;

    // The name maps and the experience table; no rows.
    DataTables();
    ~DataTables();
    DataTables(const DataTables&) = delete;
    DataTables& operator=(const DataTables&) = delete;

    // True on failure: no data; the object image list not registered
    // (characters, blocks, items); no name dictionary installed
    // (characters); or anything in the text that breaks the format.
    bool loadCharacters(const void* data, size_t size);
    bool loadBlocks(const void* data, size_t size);
    bool loadItems(const void* data, size_t size);
    bool loadDrops(const void* data, size_t size);
    // Frees every row of the four tables.
    void clear();
    // Frees the character rows alone; nothing may point into them then.
    void clearCharacters();

    // Exact, case-sensitive; ResourceType::None and ItemId::Unknown for any
    // other name.
    ResourceType findResourceType(std::string_view name) const;
    ItemId findItemId(std::string_view name) const;

    // One command of an action's script, built at the tail of its list from
    // the keyword, reading its own operands from the text. True when the
    // action is none, the text or list is missing, or the keyword is not
    // one of the twelve commands. A list with no free slot gets nothing and
    // nothing is read, which is not a failure.
    static bool createScriptCommand(ActionId action, TableText* text, TaskList* list, std::string_view keyword);

    const ExpTable& getExpTable() const { return expTable_; }

    uint32_t getCharacterCount() const { return characterCount_; }
    uint32_t getBlockCount() const { return blockCount_; }
    uint32_t getItemCount() const { return itemCount_; }
    uint32_t getDropCount() const { return dropCount_; }
    // Null past the count.
    const CharacterRow* getCharacterRow(uint32_t kind) const;
    const BlockRow* getBlockRow(uint32_t type) const;
    const ItemRow* getItemRow(uint32_t id) const;
    const DropTable* getDropTable(uint32_t number) const;

private:
    bool readCharacters(TableText& text);
    bool readBlocks(TableText& text);
    bool readItems(TableText& text);
    bool readDrops(TableText& text);
    bool readCharacterRecord(TableText& text, CharacterRow& row, uint32_t number) const;
    bool readBlockRecord(TableText& text, BlockRow& row, uint32_t number) const;
    bool readItemRecord(TableText& text, ItemRow& row, uint32_t number) const;
    bool readDropPairs(TableText& text, DropTable& table) const;
    void clearBlocks();
    void clearItems();
    void clearDrops();

    NameDictionary::Map resourceTypes_;
    NameDictionary::Map itemNames_;
    ExpTable expTable_;
    uint32_t characterCount_ = 0;
    std::unique_ptr<CharacterRow[]> characters_;
    uint32_t blockCount_ = 0;
    std::unique_ptr<BlockRow[]> blocks_;
    uint32_t itemCount_ = 0;
    std::unique_ptr<ItemRow[]> items_;
    uint32_t dropCount_ = 0;
    std::unique_ptr<DropTable[]> drops_;
};
