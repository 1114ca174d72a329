#pragma once
// The exits and markers of the loaded rooms ("dea" members): seven room
// entries of the room data table, the per-room exit rules and the exit
// check that puts the player back at a target behind a screen cover.
//
// "dea": a 32-byte header {4 bytes, f32, u16 exit count, u16 marker count,
// u32 marker array offset, 16 bytes}, 64-byte exit records from offset 32
// and 240-byte marker records at the marker offset. Exit flags are written
// in the room pack's own bytes (enable/disable), so a reloaded room starts
// from its file again.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace RoomAreaData {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kExitSize = 64;
constexpr std::size_t kMarkerSize = 240;

constexpr std::uint32_t kExitDisabled = 0x80000000;
constexpr std::uint32_t kExitQuiet = 0x40000000;
constexpr std::uint32_t kExitToCheckpoint = 0x00800000;
constexpr std::uint8_t kExitFatal = 1;
constexpr std::uint8_t kSenseOutside = 1;

// Exit record fields.
enum eExitField : std::size_t { kExitId = 0, kExitKey = 2, kExitFlags = 4, kExitVolume = 8, kExitKind = 13,
                                kExitSense = 14, kExitTarget = 16 };
// Marker record fields.
enum eMarkerField : std::size_t { kMarkerId = 0, kMarkerYaw = 8, kMarkerPosition = 16, kMarkerEuler = 32,
                                  kMarkerLocal = 48, kMarkerAttachId = 176, kMarkerAttachEntry = 180,
                                  kMarkerAttachBone = 184 };

// The exit cover: element, layer, its part that plays, sound and penalty.
constexpr unsigned kCoverElement = 2324;
constexpr int kCoverLayer = 254;
constexpr int kCoverPart = 10;
constexpr int kCoverSound = 325;
constexpr int kFallDamage = 400;
constexpr int kFallGauge = 40;
// The key of the placement request the exit task queues at its target.
constexpr int kExitRequestKey = 3;

// Exit rules of one room: the enable rows decide whether a group key may
// fire, the target rows change its target marker.
struct cEnableRow {
    std::int32_t key; // -1 ends a list
    std::int32_t required;
    std::int32_t forbidden;
};
struct cTargetRow {
    std::int32_t key; // -1 ends a list
    std::int32_t required;
    std::int32_t forbidden;
    std::int32_t target;
};
struct cRoomRules {
    std::int32_t room; // -1 ends the table
    const cEnableRow* enable;
    const cTargetRow* targets;
};

// A checked view of a room's file: every record lies inside it.
struct cView {
    std::uint8_t* file = nullptr;
    std::size_t size = 0;
    int exits = 0;
    int markers = 0;
    std::size_t markerAt = 0;
    std::uint8_t* Exit(int i) const { return file + kHeaderSize + std::size_t(i) * kExitSize; }
    std::uint8_t* Marker(int i) const { return file + markerAt + std::size_t(i) * kMarkerSize; }
};
// A view, or exits and markers 0 with a line to the debug sink when the
// header's records do not fit.
cView Check(void* file, std::size_t size, int room);

// A target pose.
struct cPose {
    D3DXVECTOR4 position{0, 0, 0, 1};
    D3DXVECTOR4 direction{0, 0, 0, 1};
    D3DXMATRIX matrix{};
};

// Every room entry free.
void Reset();
// The room's file into the room data table (and its area); 1 when stored.
int Attach(int room, void* file, std::size_t size);
void Detach(int room);
// The room's rules, or null.
const cRoomRules* LookUpConditions(int room);
// Tests: another rule table (null: the built-in one).
void SetRuleTable(const cRoomRules* table);

// Once a frame: the first exit of the first room whose exit fires (none
// under script control or without a player); 1 when one fired.
int CheckExits();
int IsExitAllowed(int room, int key);
// The exit's target marker, as the room's target rows change it.
int GetExitTarget(int room, const std::uint8_t* exit);
void EnableExitGroup(int key, int room);
void DisableExitGroup(int key, int room);

// A marker's pose; 0 when the room, the marker or its attach object or bone
// is missing. -1: the current area room.
int GetRoomMarker(int marker, int room, cPose* out);
// The target of exit i of the room (the stored checkpoint point with flag
// bit 23); 0 when it has none.
int GetExitTargetTransform(int room, int exit, cPose* out);
// Its position alone.
int GetExitTargetPosition(int room, int exit, D3DXVECTOR4* out);
// The marker as the checkpoint point; 0 (nothing written) when the room or
// the marker is missing.
int SetCheckpointAtMarker(int marker, int room);

// The exit that fired last: room and index (-1 none).
struct cFired {
    int room = -1;
    int exit = -1;
};
cFired LastFired();

} // namespace RoomAreaData
