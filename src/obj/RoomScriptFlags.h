#pragma once
// Room words the player reads. Until room 0x400's script exists its flag
// is whatever was last stored (0 at start). Room 0x140's fall area is the
// scene flag whose inside bit is set while the player stands in it.

#include <cstdint>

bool Room400ScriptFlag();
void SetRoom400ScriptFlag(bool on);

// Room 0x400's flag word: its script's progress flags 2080-2111, the first
// in the top bit (0x80000 is flag 2092, 0x40000 flag 2093). The swing
// sounds play while the game's silence bit (GameFlags word 2, 0x40000000)
// is clear or bit 0x80000 is set; the vents erupt while bit 0x40000 is set
// and fewer than five of the counted ones erupt. A vent claims its place on
// one count, so vents asking together on several workers never pass the
// fifth.
inline constexpr std::uint32_t kRoom400SwingSoundBit = 0x80000;
inline constexpr std::uint32_t kRoom400VentBit = 0x40000;
inline constexpr int kRoom400MostEruptions = 5;
std::uint32_t Room400FlagWord();
void SetRoom400FlagWord(std::uint32_t word);
int SwingSoundPermit();
// The query: the bit set and a place free (another worker may take it).
int VentEruptionPermit();
// Takes a place when the permit holds: 1 then (VentEruptionEnd gives it
// back), 0 when the bit is clear or five erupt.
int VentEruptionClaim();
void VentEruptionEnd();
int VentEruptionCount();
// Every place freed (a room's start, tests).
void ResetVentEruptions();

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
