// The text of one data table and the one cursor that reads it, both line by
// line (the tags) and token by token (the payloads). Sections hand over at
// the cursor: after a run of tokens the next line is the rest of the line the
// last token ended on.
//
// A line ends at a line feed; a carriage return before it stays in the line.
// A line's tag is its very first byte. Tokens are runs of non-blank bytes.
// Nothing past the given size is read. Like a stream, the cursor fails for
// good at the first read that does not parse, and every later read fails too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class TableText {
public:
    TableText(const void* data, size_t size);

    // The next line, without its line feed; false at the end of the text.
    bool readLine(std::string_view& line);
    static char tagOf(std::string_view line) { return line.empty() ? '\0' : line.front(); }

    // Skips lines up to and including the first one tagged `tag`; false when
    // the text ends first. `rest` is that line after its tag.
    bool skipToTag(char tag, std::string_view& rest);
    // The "N" line and its row count: an unsigned number of at least 1.
    bool readHeader(uint32_t& count);

    // "B" ... "E" blocks for rows 0 to count - 1: payload(row) reads the
    // tokens after a "B" line (a second "B" replaces the first); "E" moves to
    // the next row; other lines are comments. True once the last row's "E"
    // is read with the text still readable.
    template <class Payload>
    bool readBlocks(uint32_t count, Payload&& payload);

    // Typed tokens. Each returns false, and fails the text, when the token is
    // missing or is not of its type: unsigned numbers take no sign, 16-bit
    // ones stop at 65535, floats must be finite, flags are "0" or "1".
    bool readToken(std::string_view& token);
    bool readUnsigned(uint32_t& value);
    bool readUnsigned16(uint16_t& value);
    bool readSigned(int32_t& value);
    bool readFloat(float& value);
    bool readFlag(bool& value);

    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

    // Whether `tokens` more tokens could still follow: each needs a byte of
    // its own and a blank before it. Counts read from the text are checked
    // with this before anything is allocated for them.
    bool hasRoomFor(uint64_t tokens) const { return tokens <= (size_ - pos_) / 2; }

    static bool parseUnsigned(std::string_view token, uint32_t& value);
    static bool parseSigned(std::string_view token, int32_t& value);
    static bool parseFloat(std::string_view token, float& value);

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

template <class Payload>
bool TableText::readBlocks(uint32_t count, Payload&& payload)
{
    uint32_t row = 0;
    std::string_view line;
    while (row < count) {
        if (!readLine(line)) {
            return false;
        }
        const char tag = tagOf(line);
        if (tag == 'B') {
            if (!payload(row) || failed_) {
                failed_ = true;
                return false;
            }
        } else if (tag == 'E') {
            ++row;
        }
    }
    return !failed_;
}
