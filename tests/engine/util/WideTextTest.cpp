/*
 * Converts wide text to UTF-8 and back, and checks that malformed UTF-8 is replaced, not rejected.
 */
#include "engine/util/WideText.h"

#include <gtest/gtest.h>

TEST(WideText, RoundTripsEveryEncodedLength)
{
    const std::wstring text = L"A\u00e9\u30ed\U0001F600";
    const std::string utf8 = narrow(text);
    EXPECT_EQ(utf8, "A\xc3\xa9\xe3\x83\xad\xf0\x9f\x98\x80");
    EXPECT_EQ(widen(utf8), text);
}

TEST(WideText, InvalidBytesBecomeReplacementCharacters)
{
    struct Case { std::string in; std::wstring out; };
    // Bytes that form no valid sequence are replaced and decoding goes on: the three-byte
    // surrogate gives three marks, and the x after a broken sequence survives.
    const Case cases[] = {
        {"\xff", L"\ufffd"},
        {"a\xc3", L"a\ufffd"},              // truncated sequence
        {"\xc0\xaf", L"\ufffd\ufffd"},      // overlong "/"
        {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},  // surrogate
        {"\xe3\x83x", L"\ufffd\ufffdx"},    // bad continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(widen(c.in), c.out) << c.in.size();
    }
}
