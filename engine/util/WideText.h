// UTF-8 <-> wide text for file names and messages that reach the log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Invalid UTF-8 bytes become U+FFFD.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);
// "0x" and eight upper-case hex digits: how a result code is logged.
std::wstring hex32(uint32_t value);
