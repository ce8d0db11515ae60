/*
 * Checks the conversion of wide text to code page 932 against known bytes, with unmappable
 * characters and with long input.
 */
#include "host/os/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, JapaneseSentenceBecomesCodePage932)
{
    const std::string bytes = host::encodeCp932(L"ウィンドウの作成に失敗しました\r\n");
    const std::string expected =
        "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x82\xcc\x8d\xec\x90\xac"
        "\x82\xc9\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x0d\x0a";
    EXPECT_EQ(bytes, expected);
}

TEST(TextEncoding, UnmappableCharactersBecomeQuestionMarksAndTheRestSurvives)
{
    // U+1F600 and U+00E9 have no code page 932 form.
    EXPECT_EQ(host::encodeCp932(L"a\U0001F600b\u00e9c"), "a?b?c");
    EXPECT_EQ(host::encodeCp932(L""), "");
}

TEST(TextEncoding, LongTextIsConvertedWhole)
{
    std::wstring text;
    for (int i = 0; i < 1000; ++i) {
        text += L"ログ line ";
    }
    const std::string bytes = host::encodeCp932(text);
    // The two kana take 2 bytes each and " line " takes 6, so 1000 rounds give 10,000 bytes.
    EXPECT_EQ(bytes.size(), 1000u * (4 + 6));
}
