// A small character.txt for tests that step characters before the player's
// and the slimes' own states exist: rows 0-5 with round movement numbers
// (named below, so a test reads its expectations from them), two
// animations on the real object list's player00.png, and the scripts a
// test gives for row 1.
#pragma once

#include <string>

namespace tinycharacters {

// Row 1's numbers; rows 2-5 share them with their own HP.
inline constexpr float kSpriteScale = 2.0f;
inline constexpr float kShadowOffset = 3.0f;
inline constexpr unsigned kHp = 100;
inline constexpr float kStopFriction = 0.5f;
inline constexpr unsigned kDoubleTapWindow = 12;
inline constexpr float kJumpUpEndSpeed = 6.0f;
inline constexpr float kGravity = 0.5f;
inline constexpr float kFallSpeedCap = 10.0f;
inline constexpr float kAirAcceleration = 0.25f;
inline constexpr float kAirSpeedCap = 3.0f;
inline constexpr float kAirFriction = 0.125f;
// HP of rows 2-5.
inline constexpr unsigned kSlimeHp = 20;

inline std::string record(unsigned row, const std::string& name, unsigned hp)
{
    return std::to_string(row) + " " + name + " 2 3 Mana " + std::to_string(hp) +
           " 0 2 4 1 0.5 12 20 4 8 6 0.5 10 0.25 3 0.125 8 3 4 4 16 0.5\n";
}

// Neutral: two frames, the same in every direction, played 0 1 1. Walk:
// one frame per direction (the direction's number is the frame's left
// edge / 10), played once.
inline const std::string kRow1Animations =
    "B\n2\n"
    "Neutral 2 0 player00.png\n"
    "0 0 24 44\n25 0 45 45\n"
    "12 43\n10 43\n"
    "3 0 1 1\n"
    "Walk 8 1 player00.png\n"
    "0 0 20 40\n10 0 30 40\n20 0 40 40\n30 0 50 40\n40 0 60 40\n50 0 70 40\n60 0 80 40\n70 0 90 40\n"
    "10 40\n10 40\n10 40\n10 40\n10 40\n10 40\n10 40\n10 40\n"
    "1 0\n"
    "E\n";

// Row 1's scripts as a script block's payload ("2\nInitScript ..."); empty
// gives row 1 no scripts.
inline std::string table(const std::string& row1Scripts = "")
{
    std::string text = "N 6\nS\n";
    text += "0 None 1 0 Mana 1 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 1 1 1 1 0 0\n";
    text += record(1, "Tester", kHp);
    text += record(2, "Slime", kSlimeHp);
    text += record(3, "RedSlime", kSlimeHp);
    text += record(4, "MetalSlime", kSlimeHp);
    text += record(5, "DarkSlime", kSlimeHp);
    // Animation blocks: only row 1 has any.
    text += "E\n" + kRow1Animations + "E\nE\nE\nE\n";
    // Script blocks.
    text += "E\n";
    text += row1Scripts.empty() ? "E\n" : "B\n" + row1Scripts + "E\n";
    text += "E\nE\nE\nE\n";
    return text;
}

}  // namespace tinycharacters
