/*
 * Walks a text buffer with one cursor, either by whole lines or by blank-separated tokens; both
 * move the same position, so the calls can be mixed. The typed readers take a token and pass it to
 * a strict parser that must use up every character. A failed token or value sets failed_, after
 * which reads return false, so a caller may check late. The views handed out point into the
 * caller's bytes, which must outlive them.
 */
#include "world/tables/TableText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A signed number or a float may carry one '+' (from_chars takes only '-').
std::string_view withoutPlus(std::string_view token)
{
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it instead of reading
    // -5.
    if (token.size() > 1 && token.front() == '+' && token[1] != '-' && token[1] != '+') {
        token.remove_prefix(1);
    }
    return token;
}

} // namespace

// Null data gets size 0, so the bounds checks stop every read before the pointer is used.
TableText::TableText(const void* data, size_t size)
    : data_(static_cast<const char*>(data)), size_(data != nullptr ? size : 0)
{
}

bool TableText::readLine(std::string_view& line)
{
    // Running out of lines is a normal end and leaves failed_ unset, unlike in readToken.
    if (failed_ || pos_ >= size_) {
        return false;
    }
    size_t end = pos_;
    while (end < size_ && data_[end] != '\n') {
        ++end;
    }
    line = std::string_view(data_ + pos_, end - pos_);
    // Steps over the newline, which is not part of the line; a '\r' before it stays in the view.
    pos_ = end < size_ ? end + 1 : end;
    return true;
}

bool TableText::skipToTag(char tag, std::string_view& rest)
{
    std::string_view line;
    while (readLine(line)) {
        if (tagOf(line) == tag) {
            rest = line.substr(1);
            return true;
        }
    }
    return false;
}

bool TableText::readHeader(uint32_t& count)
{
    std::string_view rest;
    if (!skipToTag('N', rest)) {
        return false;
    }
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) {
        ++start;
    }
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    // Only the first word after the tag counts: "N 12 rows" gives 12. A count of zero fails.
    if (!parseUnsigned(rest.substr(start, end - start), count) || count == 0) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TableText::readToken(std::string_view& token)
{
    if (failed_) {
        return false;
    }
    while (pos_ < size_ && isBlank(data_[pos_])) {
        ++pos_;
    }
    if (pos_ == size_) {
        failed_ = true;
        return false;
    }
    const size_t start = pos_;
    while (pos_ < size_ && !isBlank(data_[pos_])) {
        ++pos_;
    }
    token = std::string_view(data_ + start, pos_ - start);
    return true;
}

bool TableText::readUnsigned(uint32_t& value)
{
    std::string_view token;
    if (!readToken(token) || !parseUnsigned(token, value)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TableText::readUnsigned16(uint16_t& value)
{
    uint32_t wide = 0;
    // 65536 fails here instead of wrapping to 0 in the cast.
    if (!readUnsigned(wide) || wide > 0xFFFFu) {
        failed_ = true;
        return false;
    }
    value = static_cast<uint16_t>(wide);
    return true;
}

bool TableText::readSigned(int32_t& value)
{
    std::string_view token;
    if (!readToken(token) || !parseSigned(token, value)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TableText::readFloat(float& value)
{
    std::string_view token;
    if (!readToken(token) || !parseFloat(token, value)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool TableText::readFlag(bool& value)
{
    std::string_view token;
    // Exactly one character is accepted, so "01" and "true" both fail.
    if (!readToken(token) || token.size() != 1 || (token[0] != '0' && token[0] != '1')) {
        failed_ = true;
        return false;
    }
    value = token[0] == '1';
    return true;
}

bool TableText::parseUnsigned(std::string_view token, uint32_t& value)
{
    if (token.empty() || !isDigit(token.front())) {
        return false;
    }
    const char* end = token.data() + token.size();
    // On "12x" this stores 12 and the function still returns false, so value means nothing unless
    // the result is true. A number above 4294967295 fails with an error code.
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool TableText::parseSigned(std::string_view token, int32_t& value)
{
    token = withoutPlus(token);
    if (token.empty()) {
        return false;
    }
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool TableText::parseFloat(std::string_view token, float& value)
{
    token = withoutPlus(token);
    if (token.empty()) {
        return false;
    }
    const char* end = token.data() + token.size();
    float parsed = 0.0f;
    const auto [ptr, ec] = std::from_chars(token.data(), end, parsed, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so the finite check is what turns them away. Parsing
    // into a local leaves value unchanged on failure.
    if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}
