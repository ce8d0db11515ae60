// Window dumps as xwd writes them, read back for tests of the real game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window's pixels as xwd saw them: size and 0xRRGGBB per pixel.
struct WindowShot {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Reads an XWD dump of a 24- or 32-bit TrueColor window; false for anything else.
bool readWindowDump(const std::string& bytes, WindowShot& shot);
