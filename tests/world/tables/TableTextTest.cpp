// The tables' one cursor: lines that keep their carriage return, tags at the
// very first byte, tokens parsed without the locale, and the hand-over from
// tokens back to lines in the middle of a line.
#include "world/tables/TableText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Selects which TableText read function readAs calls for a token.
enum class Type { Unsigned, Unsigned16, Signed, Float, Flag };

// A token and the verdict expected for it. A double holds every 32-bit integer, signed or
// unsigned, exactly, so one value field serves all five types without rounding.
struct TokenCase {
    Type type;
    std::string token;
    bool accepted;
    double value;  // when accepted
};

// Reads one token of the type; the parsed value as a double.
bool readAs(TableText& text, Type type, double& value)
{
    // Each case starts its own variable at zero and copies it out whether or not the read
    // succeeded, so value means something only when the result is true.
    switch (type) {
    case Type::Unsigned: {
        uint32_t v = 0;
        const bool ok = text.readUnsigned(v);
        value = v;
        return ok;
    }
    case Type::Unsigned16: {
        uint16_t v = 0;
        const bool ok = text.readUnsigned16(v);
        value = v;
        return ok;
    }
    case Type::Signed: {
        int32_t v = 0;
        const bool ok = text.readSigned(v);
        value = v;
        return ok;
    }
    case Type::Float: {
        float v = 0;
        const bool ok = text.readFloat(v);
        value = v;
        return ok;
    }
    case Type::Flag: {
        bool v = false;
        const bool ok = text.readFlag(v);
        value = v ? 1 : 0;
        return ok;
    }
    }
    // Reached only for a Type outside the enumerators, as every case returns.
    return false;
}

// Each row gets its own TableText, because one refused token would make all later reads on the
// same cursor fail.
TEST(TableTextTest, TokensParseByTypeAndRefuseWhatDoesNotFit)
{
    // Limits come in pairs: 4294967295 fits and 4294967296 does not. A plus sign is accepted for
    // signed and float but not for unsigned, and "-0" is refused for unsigned even though its
    // value would fit. "1e39" is well-formed but beyond the largest float, about 3.4e38.
    const TokenCase cases[] = {
        {Type::Unsigned, "0", true, 0},
        {Type::Unsigned, "007", true, 7},
        {Type::Unsigned, "4294967295", true, 4294967295.0},
        {Type::Unsigned, "4294967296", false, 0},
        {Type::Unsigned, "4000000000", true, 4000000000.0},
        {Type::Unsigned, "-1", false, 0},
        {Type::Unsigned, "+1", false, 0},
        {Type::Unsigned, "1.5", false, 0},
        {Type::Unsigned, "12ab", false, 0},
        {Type::Unsigned, "0x10", false, 0},
        {Type::Unsigned16, "65535", true, 65535},
        {Type::Unsigned16, "65536", false, 0},
        {Type::Unsigned16, "-0", false, 0},
        {Type::Signed, "-2147483648", true, -2147483648.0},
        {Type::Signed, "2147483647", true, 2147483647.0},
        {Type::Signed, "2147483648", false, 0},
        {Type::Signed, "+12", true, 12},
        {Type::Signed, "--1", false, 0},
        {Type::Signed, "+-1", false, 0},
        {Type::Float, "1.5", true, 1.5},
        {Type::Float, "-0.25", true, -0.25},
        {Type::Float, ".5", true, 0.5},
        {Type::Float, "3", true, 3},
        {Type::Float, "1e3", true, 1000},
        {Type::Float, "+2.5", true, 2.5},
        {Type::Float, "1,5", false, 0},
        {Type::Float, "inf", false, 0},
        {Type::Float, "-infinity", false, 0},
        {Type::Float, "nan", false, 0},
        {Type::Float, "NAN", false, 0},
        {Type::Float, "1e39", false, 0},
        {Type::Float, "0x1p3", false, 0},
        {Type::Flag, "0", true, 0},
        {Type::Flag, "1", true, 1},
        {Type::Flag, "2", false, 0},
        {Type::Flag, "01", false, 0},
        {Type::Flag, "true", false, 0},
    };
    for (const TokenCase& c : cases) {
        // The leading blanks show that a token read skips white space first.
        const std::string bytes = "  " + c.token + "\n";
        TableText text(bytes.data(), bytes.size());
        double value = 0;
        EXPECT_EQ(readAs(text, c.type, value), c.accepted) << c.token;
        EXPECT_EQ(text.failed(), !c.accepted) << c.token;
        if (c.accepted) {
            // Exact comparison works because each accepted float, such as 1.5 or -0.25, has an
            // exact binary form.
            EXPECT_EQ(value, c.value) << c.token;
        }
    }
}

TEST(TableTextTest, ALineKeepsItsCarriageReturnAndTheLastLineNeedsNoLineFeed)
{
    // Four lines: one ending in a carriage return, an empty one between two line feeds, one
    // starting with a blank, and one ended by the end of the data.
    const std::string bytes = "N 3\r\n\n E\nlast";
    TableText text(bytes.data(), bytes.size());
    std::vector<std::string> lines;
    std::string_view line;
    while (text.readLine(line)) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"N 3\r", "", " E", "last"}));
    // The tag is simply the first byte, with no blanks skipped, so " E" has the tag ' ' and not
    // 'E'. An empty line gives '\0'.
    EXPECT_EQ(TableText::tagOf("N 3\r"), 'N');
    EXPECT_EQ(TableText::tagOf(" E"), ' ');
    EXPECT_EQ(TableText::tagOf(""), '\0');
}

TEST(TableTextTest, LinesResumeWhereTheLastTokenEnded)
{
    // The three numbers are read across a line feed, and the cursor then stands right behind the
    // 3. The next readLine therefore returns the remainder of that line with its leading blank,
    // not the line after it. The final line feed ends "E" and starts no further empty line.
    const std::string bytes = "S junk\n1 2\n3 rest of line\nE\n";
    TableText text(bytes.data(), bytes.size());
    std::string_view rest;
    ASSERT_TRUE(text.skipToTag('S', rest));
    EXPECT_EQ(rest, " junk");
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    ASSERT_TRUE(text.readUnsigned(a) && text.readUnsigned(b) && text.readUnsigned(c));
    EXPECT_EQ(c, 3u);
    std::string_view line;
    ASSERT_TRUE(text.readLine(line));
    EXPECT_EQ(line, " rest of line");
    ASSERT_TRUE(text.readLine(line));
    EXPECT_EQ(line, "E");
    EXPECT_FALSE(text.readLine(line));
}

TEST(TableTextTest, NothingPastTheSizeIsRead)
{
    // The loader's trailing zero and anything after it are not the file's.
    const std::string bytes = std::string("12", 2) + std::string("3 4\n", 4);
    // The buffer holds "123 4" and a line feed, but only two bytes are handed over. The token must
    // end at the size and give 12; a reader that looked for a blank would give 123.
    TableText text(bytes.data(), 2);
    uint32_t value = 0;
    ASSERT_TRUE(text.readUnsigned(value));
    EXPECT_EQ(value, 12u);
    // Running out of input counts as a failed read, the same as a malformed token.
    EXPECT_FALSE(text.readUnsigned(value));
    std::string_view line;
    EXPECT_FALSE(text.readLine(line));
}

TEST(TableTextTest, AFailureIsForGood)
{
    // The "x" is refused. The second read must not move on to the 5, nor readHeader find the valid
    // "N 2" line, so a caller may do several reads and check failed() once at the end.
    const std::string bytes = "x 5\nN 2\n";
    TableText text(bytes.data(), bytes.size());
    uint32_t value = 0;
    EXPECT_FALSE(text.readUnsigned(value));
    EXPECT_FALSE(text.readUnsigned(value));
    std::string_view line;
    EXPECT_FALSE(text.readLine(line));
    EXPECT_FALSE(text.readHeader(value));
}

TEST(TableTextTest, HeaderCountsAndTheRoomTheyNeed)
{
    struct Case {
        std::string text;
        bool accepted;
        uint32_t count;
    };
    // The tag has to be the first byte of its line, so " N 3" is no header, while lines before it
    // such as "# rows" are passed over. A count of zero is refused. 4000000000 is accepted because
    // it fits 32 bits; whether the data can hold that many is a question for hasRoomFor.
    const Case cases[] = {
        {"N 3\n", true, 3},
        {"N3\n", true, 3},
        {"# rows\nN \t 2\r\n", true, 2},
        {"N 0\n", false, 0},
        {"N\n", false, 0},
        {"N -1\n", false, 0},
        {"N 4000000000\n", true, 4000000000u},
        {"N 4294967296\n", false, 0},
        {" N 3\n", false, 0},
        {"no header\n", false, 0},
    };
    for (const Case& c : cases) {
        TableText text(c.text.data(), c.text.size());
        uint32_t count = 0;
        EXPECT_EQ(text.readHeader(count), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(count, c.count) << c.text;
        }
    }
    // Each token needs a byte and a blank: "N 1\n" leaves nothing, and
    // 4 bytes hold two more tokens.
    const std::string bytes = "N 1\n 1 2";
    TableText text(bytes.data(), bytes.size());
    uint32_t count = 0;
    ASSERT_TRUE(text.readHeader(count));
    EXPECT_TRUE(text.hasRoomFor(2));
    EXPECT_FALSE(text.hasRoomFor(3));
    // The product is 108,000,000,000, more than 32 bits hold; the ull suffix makes the
    // multiplication 64-bit so it does not wrap.
    EXPECT_FALSE(text.hasRoomFor(4000000000ull * 27));
}

} // namespace
