// UTF-8 <-> wide text for file names and messages that reach the log.
#pragma once

#include <string>
#include <string_view>

// Invalid UTF-8 bytes become U+FFFD.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);
