#pragma once
// The enemy set table of a room ("etb"): a 16-byte header (tag, f32
// version, u8 record count), then 176-byte set records, each pointing at
// its three trigger volumes, its spawn points (48 bytes each) and five
// spawn entry arrays (96 bytes an entry), one per difficulty in the order
// 2, 1, 3, 0, 4. Offsets count from the first byte of the header.
//
// Read checks every count, offset and volume against the member's size and
// decodes the records; the decoded entries and points carry the runtime
// words, so nothing is ever written into the file.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

namespace EnemySetFile {

constexpr char kExtension[] = "etb";
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kRecordSize = 176;
constexpr std::size_t kEntrySize = 96;
constexpr std::size_t kPointSize = 48;
constexpr int kDifficultySlots = 5;
constexpr float kNewestVersion = 4.3f;
constexpr float kVolumeCVersion = 3.2f;
constexpr float kMusicVersion = 4.2f;

// Record field offsets (for writers and tests).
constexpr std::size_t kRecVolumeA = 0x08;
constexpr std::size_t kRecVolumeB = 0x0c;
constexpr std::size_t kRecPoints = 0x10;
constexpr std::size_t kRecPointCount = 0x22;
constexpr std::size_t kRecEntryCounts = 0x24;
constexpr std::size_t kRecEntryOffsets = 0x2c;
constexpr std::size_t kRecVolumeC = 0x80;

// Entry flags.
constexpr std::uint16_t kEntryWaitsOnSet = 0x0080;
constexpr std::uint16_t kEntryAnchorMatrix = 0x0200;
constexpr std::uint16_t kEntrySetSpawned = 0x0400;
constexpr std::uint16_t kEntryNotAggressive = 0x0800;
constexpr std::uint16_t kEntryTellsAnchor = 0x1000;
constexpr std::uint16_t kEntryOwnPlacement = 0x2000;
constexpr std::uint16_t kEntryCounts = 0x4000;
constexpr std::uint16_t kEntryWaitMarker = 0x8000;
constexpr std::uint16_t kEntryNoGroundCopy = 0x0020;
// Runtime state of an entry.
constexpr std::uint8_t kEntryReleased = 0x40;
constexpr std::uint8_t kEntryRequested = 0x80;

// A trigger volume inside the file: its bytes (exactly its kind's size), or
// none.
struct cVolume {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

struct SpawnEntry {
    std::uint32_t objectId;
    std::uint16_t flags;
    std::uint8_t variant;
    std::uint8_t count;
    std::uint8_t param08;
    std::int8_t remaining;   // runtime
    std::uint8_t state;      // runtime: 0x40 released, 0x80 requested
    std::int8_t param0b;
    std::int16_t dropItem;   // -1 none
    std::uint16_t waitFrames;
    float position[3];
    std::uint8_t waitSet;
    std::int8_t yaw;         // units of 2 degrees
    std::uint16_t radius;    // 0: 300.0
    float euler[2];
    std::uint32_t param2c;

    bool IsWaitMarker() const { return (flags & kEntryWaitMarker) != 0; }
};

struct cSpawnPoint {
    D3DXVECTOR4 position;
    std::int8_t yaw;
    std::int16_t cooldown;   // runtime
};

struct EnemySetRecord {
    std::uint16_t setNumber;
    std::uint16_t group;
    std::uint32_t flags;
    cVolume volumeA, volumeB, volumeC;
    std::uint32_t pointsOffset;
    float anchorPosition[3];
    std::int8_t anchorYaw;
    std::uint8_t lastResortLimit;
    std::uint8_t pointCount;
    std::uint8_t entryCounts[kDifficultySlots];
    std::uint32_t entryOffsets[kDifficultySlots];
    float anchorMatrix[16];
    std::int32_t music;      // -1 none (tables below 4.2)
    std::int32_t spare;      // -1 below 4.3
    std::uint8_t limits[kDifficultySlots];

    bool HasAnchorMatrix() const;
};

struct cHeader {
    float version;
    int count;
};

// The header and every record checked; false (with a line to the debug
// sink) when the member is too short, a record leaves it, or a record's
// volumes, points or entries lie outside it. The version is not judged.
bool Check(const void* data, std::size_t size);
cHeader ReadHeader(const void* data);
// Record i of a checked table.
EnemySetRecord ReadRecord(const void* data, std::size_t size, int i);
// Entry j of difficulty slot s of a checked record; point k likewise.
SpawnEntry ReadEntry(const void* data, const EnemySetRecord& record, int slot, int j);
cSpawnPoint ReadPoint(const void* data, const EnemySetRecord& record, int k);

// Order slot of a difficulty (difficulties above 4 use difficulty 2's).
int SlotOfDifficulty(int difficulty);

} // namespace EnemySetFile
