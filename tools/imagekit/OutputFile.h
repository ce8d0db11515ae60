// Writes a generated file, making its folders first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagekit {

bool writeOutputFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace imagekit
