/*
 * Parses a table text into a TableStructure so that tests can check its shape, and records the
 * first problem found in error. read takes a Cursor through the header count, the status rows and
 * the B blocks closed by E lines, handing picture and script payloads to readEntry and readScript.
 * Lines and tokens share one position in the text, which lets the parser change from one to the
 * other in the middle of a line. With error set, the result holds just what was read up to that
 * point.
 */
#include "TableStructure.h"

#include <charconv>
#include <map>

namespace {

// The text as lines (split at line feeds) and a token cursor that can
// resume line reading on the rest of its current line.
class Cursor {
public:
    // Keeps a reference to the text, so the string must outlive the cursor.
    explicit Cursor(const std::string& text) : text_(text) {}

    // The next line; false at the end of the text.
    bool line(std::string& out)
    {
        // Text ending in a line feed yields no extra empty line. Right after a token, though, the
        // rest of its line still counts as a line, even when it is empty and the text ends there.
        if (pos_ > text_.size() || (pos_ == text_.size() && !pendingRest_)) {
            return false;
        }
        pendingRest_ = false;
        size_t end = text_.find('\n', pos_);
        if (end == std::string::npos) {
            end = text_.size();
        }
        out = text_.substr(pos_, end - pos_);
        // Without a final line feed this lands one past the end of the text, which the checks in
        // line and token both treat as finished.
        pos_ = end + 1;
        return true;
    }
    // Tokens from the current position, ignoring line breaks.
    bool token(std::string& out)
    {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
            ++pos_;
        }
        if (pos_ >= text_.size()) {
            return false;
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_])) {
            ++pos_;
        }
        out = text_.substr(start, pos_ - start);
        pendingRest_ = true;  // the rest of this line is read as a line next
        return true;
    }
    bool number(uint32_t& v)
    {
        std::string t;
        // The whole token has to be consumed: 7 passes, while 7x stops at the x and fails.
        return token(t) && std::from_chars(t.data(), t.data() + t.size(), v).ptr == t.data() + t.size() &&
               !t.empty() && t[0] != '-';
    }
    bool real(float& v)
    {
        std::string t;
        return token(t) && std::from_chars(t.data(), t.data() + t.size(), v).ptr == t.data() + t.size();
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    const std::string& text_;
    size_t pos_ = 0;
    bool pendingRest_ = false;
};

// Status fields per row, counting the row number in field 0. The last block field is therefore
// index 17. Drop tables have no status section.
size_t fieldCount(TableStructure::Kind kind)
{
    switch (kind) {
    case TableStructure::Kind::Block: return 18;
    case TableStructure::Kind::Item: return 19;
    case TableStructure::Kind::Character: return 27;
    case TableStructure::Kind::Drop: return 0;
    }
    return 0;
}

// Operands each script command reads, by keyword.
const std::map<std::string, int>& operandCounts()
{
    // The counts are in tokens and must match the script format exactly. One too few would make
    // the next operand be taken for a keyword.
    static const std::map<std::string, int> counts = {
        {"Frame", 1},        {"Attack", 18},      {"Effect", 3},           {"ShotBullet", 24},
        {"ShotBulletDir", 24}, {"ShotGrenadeBullet", 11}, {"ShotMissile", 11}, {"Sound", 1},
        {"AddVector", 3},    {"BulletShell", 9},  {"DecrementBullet", 1},  {"ReloadBullet", 3}};
    return counts;
}

// Reads one picture entry in file order. Characters have two more fields than the others, the
// action name before the frame count and the direction flag after it. With 2 frames there follow 8
// rectangle numbers, 4 offset numbers, the sequence length and its steps.
bool readEntry(Cursor& c, bool character, TableEntry& e)
{
    std::string flag;
    if (character && !c.token(e.action)) {
        return false;
    }
    if (!c.number(e.frameCount) || e.frameCount == 0) {
        return false;
    }
    if (character) {
        if (!c.token(flag) || (flag != "0" && flag != "1")) {
            return false;
        }
        e.directional = flag == "1";
    }
    if (!c.token(e.image)) {
        return false;
    }
    for (uint32_t i = 0; i < e.frameCount; ++i) {
        std::vector<float> r(4);
        for (float& v : r) {
            if (!c.real(v)) {
                return false;
            }
        }
        e.rects.push_back(r);
    }
    for (uint32_t i = 0; i < e.frameCount; ++i) {
        std::vector<float> o(2);
        for (float& v : o) {
            if (!c.real(v)) {
                return false;
            }
        }
        e.offsets.push_back(o);
    }
    uint32_t length = 0;
    if (!c.number(length) || length == 0) {
        return false;
    }
    for (uint32_t i = 0; i < length; ++i) {
        uint32_t s = 0;
        if (!c.number(s)) {
            return false;
        }
        e.sequence.push_back(s);
    }
    return true;
}

// Reads one script: the word InitScript, the action, the command count and the attack box count,
// then the commands. Keywords are kept, while operands are just stepped over. An unknown keyword
// fails, since its operand count is not known.
bool readScript(Cursor& c, TableScript& s)
{
    std::string word;
    if (!c.token(word) || word != "InitScript" || !c.token(s.action) || !c.number(s.commands) || s.commands == 0 ||
        !c.number(s.attackBoxes)) {
        return false;
    }
    for (uint32_t i = 0; i < s.commands; ++i) {
        if (!c.token(word)) {
            return false;
        }
        const auto it = operandCounts().find(word);
        if (it == operandCounts().end()) {
            return false;
        }
        s.keywords.push_back(word);
        for (int k = 0; k < it->second; ++k) {
            std::string operand;
            if (!c.token(operand)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TableStructure TableStructure::read(const std::string& text, Kind kind)
{
    TableStructure t;
    Cursor c(text);
    std::string line;
    // Header.
    for (;;) {
        if (!c.line(line)) {
            t.error = "no N line";
            return t;
        }
        // Lines before the count are skipped unless they start with N, so a leading comment must
        // not begin with that letter. For N 78 the search skips the space and the count becomes
        // 78.
        if (!line.empty() && line[0] == 'N') {
            const std::string rest = line.substr(1);
            const size_t start = rest.find_first_not_of(' ');
            if (start == std::string::npos ||
                std::from_chars(rest.data() + start, rest.data() + rest.size(), t.count).ec != std::errc() ||
                t.count == 0) {
                t.error = "bad count";
                return t;
            }
            break;
        }
    }
    // Status section.
    if (kind != Kind::Drop) {
        for (;;) {
            if (!c.line(line)) {
                t.error = "no S line";
                return t;
            }
            if (!line.empty() && line[0] == 'S') {
                break;
            }
        }
        for (uint32_t row = 0; row < t.count; ++row) {
            std::vector<std::string> fields(fieldCount(kind));
            // Fields are read as tokens, so a status row may run over several lines, but no
            // comment can stand between rows.
            for (std::string& f : fields) {
                if (!c.token(f)) {
                    t.error = "status ends early at row " + std::to_string(row);
                    return t;
                }
            }
            // Field 0 must repeat the row's index. This also catches a row with a field too many
            // or too few, because the rows after it shift.
            if (fields[0] != std::to_string(row)) {
                t.error = "status row " + fields[0] + " out of order";
                return t;
            }
            t.status.push_back(fields);
        }
    }
    // One block (or lone E) per row; characters have two phases.
    const int phases = kind == Kind::Character ? 2 : 1;
    // All three lists get a slot per row whatever the kind, so tests can index them by row even
    // where they stay empty.
    t.images.resize(t.count);
    t.scripts.resize(t.count);
    t.drops.resize(t.count);
    for (int phase = 0; phase < phases; ++phase) {
        uint32_t row = 0;
        while (row < t.count) {
            if (!c.line(line)) {
                t.error = "text ends before row " + std::to_string(row) + "'s E";
                return t;
            }
            if (line.empty()) {
                continue;
            }
            // Only E moves on to the next row. A row without a block is a lone E, and several B
            // blocks before one E add to the same row.
            if (line[0] == 'E') {
                ++row;
                continue;
            }
            if (line[0] != 'B') {
                continue;  // a comment
            }
            // B must stand alone, as its count is read as a token from the following text. A
            // carriage return after it counts as something too.
            if (line.size() > 1) {
                t.error = "something follows B at row " + std::to_string(row);
                return t;
            }
            uint32_t n = 0;
            if (!c.number(n) || n == 0) {
                t.error = "bad block count at row " + std::to_string(row);
                return t;
            }
            for (uint32_t i = 0; i < n; ++i) {
                bool ok = false;
                if (kind == Kind::Drop) {
                    std::pair<std::string, uint32_t> pair;
                    ok = c.token(pair.first) && c.number(pair.second) && pair.second > 0;
                    t.drops[row].push_back(pair);
                } else if (phase == 0) {
                    TableEntry e;
                    ok = readEntry(c, kind == Kind::Character, e);
                    t.images[row].push_back(e);
                } else {
                    TableScript s;
                    ok = readScript(c, s);
                    t.scripts[row].push_back(s);
                }
                // Checked after the push, so the faulty item is still in the result for a look
                // when error is set.
                if (!ok) {
                    t.error = "bad payload at row " + std::to_string(row) + " item " + std::to_string(i);
                    return t;
                }
            }
        }
    }
    return t;
}
