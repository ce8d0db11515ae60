// The slot size of every script's TaskList: room for the largest command.
#pragma once

#include "characters/script/AddVector.h"
#include "characters/script/Attack.h"
#include "characters/script/BulletShell.h"
#include "characters/script/DecrementBullet.h"
#include "characters/script/Effect.h"
#include "characters/script/Frame.h"
#include "characters/script/ReloadBullet.h"
#include "characters/script/ShotBullet.h"
#include "characters/script/ShotBulletDir.h"
#include "characters/script/ShotGrenadeBullet.h"
#include "characters/script/ShotMissile.h"
#include "characters/script/Sound.h"
#include "engine/task/TaskList.h"

#include <cstdint>

namespace Script {

// A command built in a script slot has to be listed here, because one larger than all those listed
// would overrun its slot. The size is worked out at compile time from complete types, which is why
// every command header is included.
inline constexpr uint32_t kSlotSize =
    TaskList::slotSizeFor<Frame, Attack, Effect, ShotBullet, ShotBulletDir, ShotGrenadeBullet, ShotMissile, Sound,
                          AddVector, BulletShell, DecrementBullet, ReloadBullet>(0);

} // namespace Script
