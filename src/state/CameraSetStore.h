#pragma once
// The camera sets of the loaded rooms ("cms" members): four slots of a file
// and its room. A file carries "cms" in its first three bytes, the word 1
// at 4, a directory {u16 count, u16 first index} of entry lists at the
// offset at 12 (count at 16), and at 20 the list of u32 entry offsets
// (from the file start, 0 = none). Directory entry 0: the key lists of the
// rail tracks; 1: the room intro's table; 16 and up: camera motion tables.
//
// Every entry handed out lies inside its file; its size runs to the file's
// end.

#include <cstddef>
#include <cstdint>

namespace CameraSetStore {

constexpr int kSlots = 4;
constexpr std::size_t kHeaderSize = 24;
constexpr int kKeyLists = 0;
constexpr int kIntroTable = 1;
constexpr int kMotionTables = 16;
// A key list: u16 point count at 6, u32 offset of its 32-byte points at 8.
constexpr std::size_t kPointCount = 6;
constexpr std::size_t kPointOffset = 8;
constexpr std::size_t kPointSize = 32;

struct cEntry {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

void Reset();
// Checks the tag and the version and takes a free slot; 0 when refused or
// when every slot is held.
int Attach(int room, const void* file, std::size_t size);
void Detach(int room);

// Entry `index` of directory entry `table`; empty when missing.
cEntry GetEntry(int room, int table, int index);
// Entry of camera motion table `table` (directory entry table + 16).
cEntry GetCameraPath(int room, int table, int index);
// room = code >> 16; table = the decimal digits in bits 15-12 and 11-8;
// index = those in bits 7-4 and 3-0. A low digit of 10 or more: empty.
cEntry GetCameraPathByCode(std::uint32_t code);
cEntry GetPathEntry(int room, int index);
cEntry GetIntroEntry(int room, int index);
// Point i of a key list (eye x, y, z, target x, y, z, two words), i
// clamped to the last point and 0 for a negative i; false when the entry
// has no point in its bytes.
bool GetPathPoint(const cEntry& entry, int i, float out[8]);
// 1 for an empty entry.
int GetPathPointCount(const cEntry& entry);

// The camera tracks' key list lookup: entry `id` of directory entry 0.
const std::uint8_t* KeyList(int room, int id, std::size_t* size);

} // namespace CameraSetStore
