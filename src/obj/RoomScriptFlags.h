#pragma once
// Room words the player reads. Until room 0x400's script exists its flag
// is whatever was last stored (0 at start). Room 0x140's fall area is the
// scene flag whose inside bit is set while the player stands in it.

bool Room400ScriptFlag();
void SetRoom400ScriptFlag(bool on);

inline constexpr int kRoom140FallFlag = 32;

// Room 0x520's floor levels (trigger regions 40-47 give levels 1 to 4): the
// player's, and that of a point by the object's centre; -1 outside them and
// until the room's script installs its queries.
struct D3DXVECTOR4;
using Room520LevelOfPoint = int (*)(const D3DXVECTOR4& centre);
using Room520LevelOfPlayer = int (*)();
int Room520PlayerFloorLevel();
int Room520FloorLevelOf(const D3DXVECTOR4& centre);
void SetRoom520FloorLevels(Room520LevelOfPlayer player, Room520LevelOfPoint point);

// The serpent's arena (its placements 7 and 8) counts each defeat, by the
// defeated body's root matrix, through the report its room script
// installs (called on the body's worker); nothing until then.
struct D3DXMATRIX;
using ArenaDefeatReport = void (*)(const D3DXMATRIX& root);
void ArenaReportDefeat(const D3DXMATRIX& root);
void SetArenaDefeatReport(ArenaDefeatReport report);
