#pragma once
// Room-script words the player's movement reads. Until those scripts exist
// the room-0x400 flag is whatever was last stored (0 at start) and the
// pit test of room 0x140 finds no pit.

#include "platform/math/D3DXMath.h"

bool Room400ScriptFlag();
void SetRoom400ScriptFlag(bool on);
// 1 when the point lies inside one of room 0x140's pit zones.
int Room140InPitZone(const D3DXVECTOR4& point);
