/*
 * Assembles the text of the three tables from checked records, drawn art and scripts, without
 * touching the disk. All of them start with a header, the row count and one status line per row,
 * followed by an image block per row; the character table then adds a script block per row. Art is
 * matched to records by row number, and a row without art still gets its empty block, so block i
 * belongs to row i. Errors come back beside the text, which may then be incomplete, so the error
 * must be looked at first.
 */
#include "tools/spritegen/TableWriter.h"

#include "tools/spritegen/NameTables.h"

#include <charconv>
#include <cmath>

namespace spritegen {
namespace {

// Positions within a record, counted from 0. They have to match the field lists in
// StatusRecipe.cpp.
constexpr size_t kBlockShadowField = 4, kItemShadowField = 3, kCharacterShadowField = 3;
constexpr size_t kFourDirectionField = 6;
constexpr size_t kMaxCharacterEntries = 69;  // the reader's limit per block

std::string header(const char* table, const char* recipe)
{
    return std::string("# ") + table + ": written by qdspritegen from data/recipes/tables/" + recipe +
           " and the art it draws.\n# Edit the recipe, not this file.\n";
}

// Copies the fields as typed, except that a "*" in the shadow field becomes the offset the art
// worked out, or 0 for a row without art. A number typed there wins over the art.
std::string record(const std::vector<std::string>& fields, size_t shadowField, const RowArt* art)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string token = fields[i];
        if (i == shadowField && token == "*") {
            token = formatNumber(art != nullptr ? art->shadowOffset : 0.0f);
        }
        line += (i ? " " : "") + token;
    }
    return line + "\n";
}

// Writes the heading, then all rectangles, then all offsets, then the step count and the steps.
// The frame count in the heading covers both the rectangles and the offsets, which is why the
// frames are walked twice. Only character entries carry an action name and a direction flag.
void appendEntry(std::string& out, const AnimEntry& entry, bool character)
{
    if (character) {
        out += entry.action + " " + std::to_string(entry.frames.size()) + " " + (entry.directional ? "1" : "0") + " " +
               entry.image() + "\n";
    } else {
        out += std::to_string(entry.frames.size()) + " " + entry.image() + "\n";
    }
    for (const Frame& f : entry.frames) {
        out += std::to_string(f.rect.left) + " " + std::to_string(f.rect.top) + " " + std::to_string(f.rect.right) + " " +
               std::to_string(f.rect.bottom) + "\n";
    }
    for (const Frame& f : entry.frames) {
        out += formatNumber(f.offsetX) + " " + formatNumber(f.offsetY) + "\n";
    }
    out += std::to_string(entry.sequence.size()) + "\n";
    for (size_t i = 0; i < entry.sequence.size(); ++i) {
        // Breaks the line after every 30 steps and after the last one: 65 steps give lines of 30,
        // 30 and 5. Joining both tests keeps a count such as 60 from ending in an extra blank
        // line.
        out += std::to_string(entry.sequence[i]) + (i + 1 == entry.sequence.size() || i % 30 == 29 ? "\n" : " ");
    }
}

// An entry's frames must all lie in the one image it names.
std::string checkEntry(const AnimEntry& entry)
{
    if (entry.frames.empty() || entry.sequence.empty()) {
        return "an entry without frames or steps";
    }
    for (const Frame& f : entry.frames) {
        if (f.image != entry.image()) {
            return "an entry's frames span " + entry.image() + " and " + f.image;
        }
    }
    return {};
}

// A row without art gives a lone "E"; otherwise "B", the entry count, the entries and "E". The
// error is set on a bad entry but never cleared, so one string can be passed through all rows. If
// several entries are bad, the last one's message remains.
std::string imageBlock(const RowArt* art, bool character, std::string& error)
{
    if (art == nullptr || art->entries.empty()) {
        return "E\n";
    }
    std::string out = "B\n" + std::to_string(art->entries.size()) + "\n";
    for (const AnimEntry& entry : art->entries) {
        if (std::string e = checkEntry(entry); !e.empty()) {
            error = e;
        }
        appendEntry(out, entry, character);
    }
    return out + "E\n";
}

// Null means the row has no art. The pointer leads into the map, so it is good only while the map
// lives.
const RowArt* find(const std::map<int, RowArt>& art, size_t row)
{
    const auto it = art.find(static_cast<int>(row));
    return it == art.end() ? nullptr : &it->second;
}

// Rows the art draws must exist in the recipe.
std::string checkRowsCovered(const std::map<int, RowArt>& art, size_t rows, const char* recipe)
{
    // The check runs one way only: a recipe row may lack art, but art for row 8 fails when the
    // recipe has 8 rows, numbered 0 to 7. Without it such art would be silently left out.
    for (const auto& [index, row] : art) {
        if (index < 0 || static_cast<size_t>(index) >= rows) {
            return std::string(recipe) + ": the art draws row " + std::to_string(index) + " but the recipe has " +
                   std::to_string(rows) + " rows";
        }
    }
    return {};
}

// Shared by blocks and items, which differ only in their names and in where the shadow offset
// stands.
TableText writeSimpleTable(const StatusRecords& records, const std::map<int, RowArt>& art, const char* table,
                           const char* recipe, size_t shadowField)
{
    TableText out;
    if (!records.error.empty()) {
        out.error = records.error;
        return out;
    }
    if (std::string e = checkRowsCovered(art, records.rows.size(), recipe); !e.empty()) {
        out.error = e;
        return out;
    }
    std::string& t = out.text;
    t = header(table, recipe);
    t += "N " + std::to_string(records.rows.size()) + "\nS\n";
    // Two passes, because every status line comes before the first image block.
    for (size_t i = 0; i < records.rows.size(); ++i) {
        t += record(records.rows[i], shadowField, find(art, i));
    }
    for (size_t i = 0; i < records.rows.size(); ++i) {
        t += "# " + std::to_string(i) + " " + records.rows[i][1] + "\n";
        t += imageBlock(find(art, i), false, out.error);
    }
    if (!out.error.empty()) {
        out.error = std::string(table) + ": " + out.error;
    }
    return out;
}

} // namespace

// Whole numbers are written without a decimal point, so 12.0 becomes "12", and others in the
// shortest form that reads back as the same float, so 0.5 stays "0.5".
std::string formatNumber(float value)
{
    // The limit keeps the conversion to an integer within range; larger values go through
    // to_chars.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

TableText writeBlockTable(const StatusRecords& records, const std::map<int, RowArt>& art)
{
    return writeSimpleTable(records, art, "block.txt", "block-status.txt", kBlockShadowField);
}

TableText writeItemTable(const StatusRecords& records, const std::map<int, RowArt>& art)
{
    return writeSimpleTable(records, art, "item.txt", "item-status.txt", kItemShadowField);
}

// Works in two passes. The first checks the tokens: each script is "InitScript", an action name, a
// command count and an attack-box count, followed by its commands. The second copies the recipe's
// lines, so the layout the author typed survives. A recipe without tokens gives a lone "E", the
// same as a row that has no script file.
TableText scriptBlock(std::string_view recipe, std::string_view source)
{
    TableText out;
    const std::vector<std::string> tokens = recipeTokens(recipe);
    if (tokens.empty()) {
        out.text = "E\n";
        return out;
    }
    auto isKeyword = [](const std::string& t) { return indexOf(commandKeywords(), t) >= 0; };
    size_t i = 0, scripts = 0;
    while (i < tokens.size()) {
        // Counts from 1 for the reader, while the counter holds the scripts already finished.
        const std::string where = std::string(source) + ": script " + std::to_string(scripts + 1) + ": ";
        if (tokens[i] != "InitScript") {
            out.error = where + "starts with \"" + tokens[i] + "\", not InitScript";
            return out;
        }
        // The opening takes four tokens, so three more must follow this one before they can be
        // read.
        if (i + 3 >= tokens.size()) {
            out.error = where + "ends before its counts";
            return out;
        }
        if (indexOf(actionNames(), tokens[i + 1]) < 0) {
            out.error = where + "\"" + tokens[i + 1] + "\" is not an action name";
            return out;
        }
        uint32_t declared = 0, boxes = 0;
        const std::string& c = tokens[i + 2];
        const std::string& b = tokens[i + 3];
        // Comparing the end pointer refuses trailing characters such as "3x". A script must hold
        // at least one command, so a count of 0 is refused as well.
        if (std::from_chars(c.data(), c.data() + c.size(), declared).ptr != c.data() + c.size() || declared == 0 ||
            std::from_chars(b.data(), b.data() + b.size(), boxes).ptr != b.data() + b.size()) {
            out.error = where + "needs a command count of 1 or more and an attack-box count";
            return out;
        }
        i += 4;
        uint32_t commands = 0;
        // A script has no end mark; it runs to the next InitScript or to the end of the tokens.
        while (i < tokens.size() && tokens[i] != "InitScript") {
            // A negative count marks a word that is not a command.
            const int operands = operandCount(tokens[i]);
            if (operands < 0) {
                out.error = where + "\"" + tokens[i] + "\" is not a command";
                return out;
            }
            // A keyword among the operands means an operand is missing.
            for (int k = 1; k <= operands; ++k) {
                // The bounds test has to come first, since the other two read the token. Catching
                // a keyword here puts the blame on the command that is short of operands;
                // otherwise the next command would be swallowed and the error would surface
                // further on.
                if (i + k >= tokens.size() || isKeyword(tokens[i + k]) || tokens[i + k] == "InitScript") {
                    out.error = where + tokens[i] + " needs " + std::to_string(operands) + " operands";
                    return out;
                }
            }
            // Steps over the command and its operands.
            i += static_cast<size_t>(operands) + 1;
            ++commands;
        }
        // The declared count is typed by hand, so it must be updated whenever a command is added
        // or removed.
        if (commands != declared) {
            out.error = where + "declares " + std::to_string(declared) + " commands but holds " +
                        std::to_string(commands);
            return out;
        }
        ++scripts;
    }
    if (scripts > kMaxCharacterEntries) {
        out.error = std::string(source) + ": more than 69 scripts";
        return out;
    }
    out.text = "B\n" + std::to_string(scripts) + "\n";
    // The scripts as written, without comment lines, which a payload cannot hold.
    size_t start = 0;
    // Starts over from the raw text, as the tokens have lost their line breaks.
    while (start < recipe.size()) {
        size_t end = recipe.find('\n', start);
        if (end == std::string_view::npos) {
            end = recipe.size();
        }
        std::string_view line = recipe.substr(start, end - start);
        start = end + 1;
        // Removed before the blank test, so a line holding only a carriage return is dropped as
        // well.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        out.text += std::string(line) + "\n";
    }
    out.text += "E\n";
    return out;
}

// Scripts are matched to rows by position. Each stage returns at its first error, except that the
// image blocks are all built before theirs is looked at.
TableText writeCharacterTable(const StatusRecords& records, const std::map<int, RowArt>& art,
                              const std::vector<std::string>& scripts)
{
    TableText out;
    if (!records.error.empty()) {
        out.error = records.error;
        return out;
    }
    if (std::string e = checkRowsCovered(art, records.rows.size(), "character-status.txt"); !e.empty()) {
        out.error = e;
        return out;
    }
    std::string& t = out.text;
    t = header("character.txt", "character-status.txt") +
        "# Scripts come from data/recipes/tables/scripts/<row name>.txt.\n";
    t += "N " + std::to_string(records.rows.size()) + "\nS\n";
    for (size_t i = 0; i < records.rows.size(); ++i) {
        const RowArt* row = find(art, i);
        // Zero direction groups means the art makes no demand, and the flag is then left
        // unchecked.
        if (row != nullptr && row->directionGroups != 0) {
            const bool four = records.rows[i][kFourDirectionField] == "1";
            // Art with 4 groups needs the flag 1, and any other count needs 0. A mismatch is
            // refused here so that the flag in the table always describes the art beside it.
            if (four != (row->directionGroups == 4)) {
                out.error = "character-status.txt: row " + std::to_string(i) + "'s four-direction flag must be " +
                            (row->directionGroups == 4 ? "1" : "0") + " for its art";
                return out;
            }
        }
        if (row != nullptr && row->entries.size() > kMaxCharacterEntries) {
            out.error = "character.txt: row " + std::to_string(i) + " has more than 69 animations";
            return out;
        }
        t += record(records.rows[i], kCharacterShadowField, row);
    }
    t += "# Animations, one block per row.\n";
    for (size_t i = 0; i < records.rows.size(); ++i) {
        t += "# " + std::to_string(i) + " " + records.rows[i][1] + "\n";
        // The error is passed along through all rows and examined once after the loop.
        t += imageBlock(find(art, i), true, out.error);
    }
    if (!out.error.empty()) {
        out.error = "character.txt: " + out.error;
        return out;
    }
    t += "# Scripts, one block per row.\n";
    for (size_t i = 0; i < records.rows.size(); ++i) {
        const std::string name = records.rows[i][1];
        // A row beyond the end of the scripts is treated like one with an empty script. The source
        // name passed here is what error messages show, so they point at the file to edit.
        const TableText block = scriptBlock(i < scripts.size() ? scripts[i] : std::string(), "scripts/" + name + ".txt");
        if (!block.error.empty()) {
            out.error = block.error;
            return out;
        }
        t += "# " + std::to_string(i) + " " + name + "\n" + block.text;
    }
    return out;
}

} // namespace spritegen
