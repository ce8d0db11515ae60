/*
 * Decodes UTF-8 to wide text, encodes it back, and formats 32-bit values as hex. Both directions
 * treat one wchar_t as a whole code point, not as a UTF-16 unit. Bad input does not stop a
 * conversion: it is replaced by U+FFFD, so a round trip does not restore invalid bytes.
 */
#include "engine/util/WideText.h"

#include <cstdint>

std::wstring widen(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<uint8_t>(utf8[i]);
        uint32_t cp = 0;
        size_t len = 0;
        // The lead byte gives the sequence length and its own payload bits. A stray continuation
        // byte, or 0xF8 and above, matches no branch and leaves len at 0, which counts as invalid.
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1Fu;
            len = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0Fu;
            len = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07u;
            len = 4;
        }
        // The length is checked before the loop, so a sequence cut off at the end of the text is
        // not read past it.
        bool ok = len != 0 && i + len <= utf8.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto b = static_cast<uint8_t>(utf8[i + k]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Reject overlong forms, surrogates and values past Unicode.
        static constexpr uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0 with a length of 2, below the minimum of 0x80, and are
        // refused.
        if (ok && (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        if (ok) {
            out.push_back(static_cast<wchar_t>(cp));
            i += len;
        } else {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            // Skips just one byte, so a valid character right after a broken lead byte survives:
            // E2 41 gives U+FFFD and then A.
            ++i;
        }
    }
    return out;
}

std::string narrow(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        auto cp = static_cast<uint32_t>(wc);
        // A negative wchar_t has become a huge unsigned value by now and fails the range test too.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29
            // into the next.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::wstring hex32(uint32_t value)
{
    constexpr wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text = L"0x";
    // Starts at the top four bits and keeps leading zeros, so 10 gives 0x0000000A.
    for (int shift = 28; shift >= 0; shift -= 4) {
        text.push_back(digits[(value >> shift) & 0xF]);
    }
    return text;
}
