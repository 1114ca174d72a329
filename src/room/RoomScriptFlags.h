#pragma once
// Room-script words the player's movement reads. Until that script exists
// the room-0x400 flag is whatever was last stored (0 at start).

bool Room400ScriptFlag();
void SetRoom400ScriptFlag(bool on);
