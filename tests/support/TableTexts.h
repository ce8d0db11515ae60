// Small data tables for the reader tests, valid against the object list of
// ObjectListFixture (obj00.png, obj01.png, obj02.png). Builders take the
// parts a test varies; the rest is fixed.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tabletexts {

// The text with the first `from` replaced by `to`; the test fails when
// `from` is not there, so a case cannot silently test the unchanged text.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// n rectangles then n offsets, all distinct.
inline std::string frames(unsigned n)
{
    std::string rects;
    std::string offsets;
    for (unsigned i = 0; i < n; ++i) {
        const std::string x = std::to_string(i * 16);
        rects += x + " 0 " + std::to_string(i * 16 + 16) + " 16\n";
        offsets += "-8 -" + std::to_string(i) + "\n";
    }
    return rects + offsets;
}

// Row 0 without images, row 1 with two entries.
inline const std::string kBlocks =
    "N 2\n"
    "S\n"
    "0 Air 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 None\n"
    "1 Dirt 1 1.5 2 -16 -16 16 16 0 32 -15 -14 13 12 10 -7 Dirt\n"
    "E\n"
    "B\n"
    "2\n"
    "1 obj00.png 0 0 32 32 -16 -16 1 0\n"
    "2 obj01.png 0 0 32 32 32 0 64 32 -16 -16 -12 -10 3 0 1 1\n"
    "E\n";

// Row 1 stacks up to 99; row 2 says 99 but does not stack.
inline const std::string kItems =
    "N 3\n"
    "S\n"
    "0 None 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "1 Apple 0.5 4 -8 -7 8 9 0 16 12 0.25 1 1 20 -5 3 1 99\n"
    "2 Wood 1 2 -8 -8 8 8 0 16 12 0.25 0 0 0 0 0 0 99\n"
    "E\n"
    "B\n"
    "1\n"
    "1 obj02.png 0 0 16 16 -8 -8 1 0\n"
    "E\n"
    "B\n"
    "1\n"
    "1 obj00.png 0 0 16 16 -8 -8 1 0\n"
    "E\n";

inline const std::string kDrops =
    "N 2\n"
    "E\n"
    "B\n"
    "2\n"
    "Apple 3\n"
    "Stone 1\n"
    "E\n";

// One status record: row number, name, scale 1, shadow 2, the resource
// type, HP 100, the direction flag, then the movement numbers.
inline std::string characterRecord(unsigned row, const std::string& resource = "Skill", bool fourDirection = false)
{
    return std::to_string(row) + " Kind" + std::to_string(row) + " 1 2 " + resource + " 100 " +
           (fourDirection ? "1" : "0") + " 1 2 0.5 0.25 12 20 4 8 -1 0.5 16 0.25 4 0.125 6 3 4 5 20 0.5\n";
}

inline const std::string kWalkAnimation = "1\nWalk 2 0 obj00.png\n" + frames(2) + "3 0 1 1\n";
inline const std::string kWalkScript = "1\nInitScript Walk 2 1\nFrame 3\nSound Gun00\n";

// One row with the given animation and script payloads.
inline std::string characters(const std::string& animation = kWalkAnimation, const std::string& script = kWalkScript,
                              bool fourDirection = false)
{
    return "N 1\nS\n" + characterRecord(0, "Skill", fourDirection) + "B\n" + animation + "E\nB\n" + script + "E\n";
}

} // namespace tabletexts
