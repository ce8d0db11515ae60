/*
 * Turns hand-edited text into checked records. parseStatusRecords splits each line into words and
 * holds every word against the Field at the same position; the words stay text, so the table
 * writer can repeat a number just as it was typed. Parsing stops at the first bad record, with the
 * source name and line in the error. recipeTokens is the looser path for scripts, where line
 * breaks carry no meaning.
 */
#include "tools/spritegen/StatusRecipe.h"

#include "tools/spritegen/NameTables.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace spritegen {
namespace {

// A carriage return counts as white space, so files with Windows line ends split the same way. A
// blank line gives no words.
std::vector<std::string> splitWords(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) {
            ++j;
        }
        // Empty only when white space ran to the end of the line.
        if (j > i) {
            words.emplace_back(line.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

// The whole token must be consumed, so "12x" fails although it starts with a number. A sign fails
// too, and so does 4294967296, which is one past the range.
bool isUnsigned(const std::string& t)
{
    uint32_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size();
}

// Takes "-5" but not "+5", as from_chars accepts no plus sign.
bool isSigned(const std::string& t)
{
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size();
}

// from_chars also reads "inf" and "nan", so the value has to be tested for being finite.
bool isFloat(const std::string& t)
{
    float v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
}

// Worded to follow "is not a" in the error message.
const char* fieldName(Field f)
{
    switch (f) {
    case Field::Row: return "row number";
    case Field::Name: return "name";
    case Field::Flag: return "flag (0 or 1)";
    case Field::Unsigned: return "unsigned number";
    case Field::Signed: return "signed number";
    case Field::Float: return "decimal number";
    case Field::Shadow: return "shadow offset (a number or *)";
    case Field::ItemName: return "item name";
    case Field::Resource: return "resource type (Mana, Skill or Energy)";
    }
    return "field";
}

// A row number is compared as text, so row 3 must be written "3" and not "03". Item and resource
// names must match an entry of the name tables.
bool fits(Field f, const std::string& t, size_t row)
{
    switch (f) {
    case Field::Row: return t == std::to_string(row);
    case Field::Name: return !t.empty();
    case Field::Flag: return t == "0" || t == "1";
    case Field::Unsigned: return isUnsigned(t);
    case Field::Signed: return isSigned(t);
    case Field::Float: return isFloat(t);
    case Field::Shadow: return t == "*" || isFloat(t);
    case Field::ItemName: return indexOf(itemNames(), t) >= 0;
    case Field::Resource: return indexOf(resourceTypes(), t) >= 0;
    }
    return false;
}

} // namespace

// A "#" starts a comment only as the very first character of a line; after a space or a word it
// becomes part of a token.
std::vector<std::string> recipeTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        if (line.empty() || line[0] != '#') {
            for (std::string& w : splitWords(line)) {
                tokens.push_back(std::move(w));
            }
        }
        // After the last line this steps past the size, which ends the loop.
        start = end + 1;
    }
    return tokens;
}

StatusRecords parseStatusRecords(std::string_view text, const std::vector<Field>& fields, std::string_view source)
{
    StatusRecords out;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Comments and blank lines are counted too, so the number in a message matches the line in
        // the file.
        ++lineNumber;
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        const std::string where = std::string(source) + ":" + std::to_string(lineNumber) + ": ";
        if (words.size() != fields.size()) {
            out.error = where + "a record has " + std::to_string(fields.size()) + " fields, this line " +
                        std::to_string(words.size());
            return out;
        }
        for (size_t i = 0; i < fields.size(); ++i) {
            // The count of rows accepted so far is the number this record must carry: the first
            // starts with 0, the third with 2.
            if (!fits(fields[i], words[i], out.rows.size())) {
                out.error = where + "field " + std::to_string(i + 1) + " \"" + words[i] + "\" is not a " +
                            (fields[i] == Field::Row ? "row number in order (" + std::to_string(out.rows.size()) + ")"
                                                     : std::string(fieldName(fields[i])));
                return out;
            }
        }
        // Reached only when every field fits, so each stored row has exactly as many words as
        // there are fields.
        out.rows.push_back(std::move(words));
    }
    // A file holding nothing but comments is an error, not an empty table.
    if (out.rows.empty()) {
        out.error = std::string(source) + ": no records";
    }
    return out;
}

// The shadow offset is at index 4, counted from 0. TableWriter.cpp keeps that position as a
// constant, so the two must change together.
const std::vector<Field>& blockFields()
{
    using F = Field;
    static const std::vector<Field> f = {F::Row,   F::Name,  F::Flag,  F::Float, F::Shadow, F::Float,
                                         F::Float, F::Float, F::Float, F::Float, F::Float,  F::Float,
                                         F::Float, F::Float, F::Float, F::Signed, F::Signed, F::ItemName};
    return f;
}

const std::vector<Field>& itemFields()
{
    using F = Field;
    static const std::vector<Field> f = {F::Row,   F::Name,  F::Float, F::Shadow, F::Float,  F::Float,   F::Float,
                                         F::Float, F::Float, F::Float, F::Float,  F::Float,  F::Flag,    F::Flag,
                                         F::Signed, F::Signed, F::Unsigned, F::Flag, F::Unsigned};
    return f;
}

// TableWriter.cpp relies on two positions here: the shadow offset at index 3 and the
// four-direction flag at index 6. A field inserted before them shifts both.
const std::vector<Field>& characterFields()
{
    using F = Field;
    static const std::vector<Field> f = {
        F::Row,      F::Name,     F::Float,    F::Shadow,   F::Resource, F::Unsigned, F::Flag,
        F::Float,    F::Float,    F::Float,    F::Float,    F::Unsigned, F::Unsigned, F::Unsigned,
        F::Float,    F::Float,    F::Float,    F::Float,    F::Float,    F::Float,    F::Float,
        F::Unsigned, F::Unsigned, F::Unsigned, F::Unsigned, F::Float,    F::Float};
    return f;
}

} // namespace spritegen
