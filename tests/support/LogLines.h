// The live log's lines, for tests that check what was logged.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One entry per line of the running Log, without line ends; empty when no
// Log exists.
std::vector<std::wstring> logLines();

// How many lines of the running Log are exactly `line`.
size_t countLogLines(const std::wstring& line);
