// The words of an action script in character.txt: "InitScript" opens a
// script, the other twelve are its commands. A word's number is its position
// in kScriptCommandNames.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class ScriptCommandId : uint32_t {
    InitScript,
    Frame,
    Attack,
    Effect,
    ShotBullet,
    ShotBulletDir,
    ShotGrenadeBullet,
    ShotMissile,
    Sound,
    AddVector,
    BulletShell,
    DecrementBullet,
    ReloadBullet,
    None,
};

inline constexpr uint32_t kScriptCommandCount = static_cast<uint32_t>(ScriptCommandId::None);

inline constexpr std::array<std::string_view, kScriptCommandCount> kScriptCommandNames = {
    "InitScript", "Frame", "Attack", "Effect", "ShotBullet", "ShotBulletDir", "ShotGrenadeBullet",
    "ShotMissile", "Sound", "AddVector", "BulletShell", "DecrementBullet", "ReloadBullet",
};
