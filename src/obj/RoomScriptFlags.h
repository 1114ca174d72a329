#pragma once
// Room words the player reads. Until room 0x400's script exists its flag
// is whatever was last stored (0 at start). Room 0x140's fall area is the
// scene flag whose inside bit is set while the player stands in it.

bool Room400ScriptFlag();
void SetRoom400ScriptFlag(bool on);

inline constexpr int kRoom140FallFlag = 32;
