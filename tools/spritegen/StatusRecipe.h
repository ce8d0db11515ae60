// The hand-edited status records of a table: one record per line, tokens
// in the table's order, "#" lines and blank lines ignored. Each field has a
// kind, checked here so a wrong record stops the build with its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spritegen {

enum class Field {
    Row,        // the running row number
    Name,       // any word
    Flag,       // 0 or 1
    Unsigned,
    Signed,
    Float,
    Shadow,     // a float, or "*" for the offset the art works out
    ItemName,   // a name of the item table
    Resource,   // "Mana", "Skill" or "Energy"
};

struct StatusRecords {
    std::vector<std::vector<std::string>> rows;
    std::string error;  // empty when every record is sound
};

// Splits a recipe into records of exactly `fields.size()` tokens and checks
// every token against its field.
StatusRecords parseStatusRecords(std::string_view text, const std::vector<Field>& fields, std::string_view source);

// The fields of each table's status record.
const std::vector<Field>& blockFields();
const std::vector<Field>& itemFields();
const std::vector<Field>& characterFields();

// Whitespace-separated tokens, skipping lines that start with "#".
std::vector<std::string> recipeTokens(std::string_view text);

} // namespace spritegen
