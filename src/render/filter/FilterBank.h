#pragma once
// Readers of the filter members of room packs: filter banks ("fls"), legacy
// banks ("fld", converted at load), region banks ("fla") and area banks
// ("cta"), and the searches over the room tables that hold them. Every reader
// takes the bank's pointer and size and stays inside it.

#include "render/filter/cFilterParam.h"

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}
struct D3DXVECTOR4;
class cFilterRoomTable;

namespace FilterBank {

constexpr std::uint32_t kTagFls = 0x00534C46; // "FLS"
constexpr std::uint32_t kTagOld = 0x00444C4F; // "OLD"
constexpr std::uint32_t kHeaderSize = 8;
constexpr std::uint32_t kEntrySize = 8;
constexpr std::uint32_t kRegionHeaderSize = 16;
constexpr std::uint32_t kRegionEntrySize = 96;
constexpr std::uint16_t kAlwaysEnabled = 0xFFFF;
constexpr int kDefaultFadeFrames = 15;

// Key classes of filter sets: plain, alternate look, battle.
constexpr std::uint32_t kClassNormal = 0;
constexpr std::uint32_t kClassAlternate = 40;
constexpr std::uint32_t kClassBattle = 100;
std::uint32_t KeyClass(std::uint32_t key);

// True when the bank's header, its entry table and every record of
// recordSize bytes lie inside it (records 4-byte aligned); else a message.
bool Check(const void* bank, std::uint32_t size, std::uint32_t recordSize, const char* kind);
// True when the header and the n region entries lie inside the bank.
bool CheckRegions(const void* bank, std::uint32_t size, const char* kind);
std::uint32_t Tag(const void* bank, std::uint32_t size);
std::uint32_t Count(const void* bank, std::uint32_t size);

// The record of the first entry with exactly that key, or null.
const cFilterParam* FindSet(const void* bank, std::uint32_t size, std::uint32_t key);

// A converted bank ("OLD") built from a checked legacy bank, allocated
// from the heap (16-byte aligned); free it with Hw::Free. Null on failure.
void* ConvertLegacyBank(const void* legacy, std::uint32_t size, Hw::cHeap* heap, std::uint32_t* outSize);

// One decoded region or area entry.
struct cRegion {
    const std::uint8_t* volume;
    std::size_t volumeSize; // bytes of the bank from the volume on
    std::uint16_t flagNumber;
    std::uint16_t roomKey;
    std::uint16_t setKey;  // area: the user's value
    std::uint16_t fadeIn;  // 0 read as kDefaultFadeFrames
    std::uint16_t fadeOut; // 0 read as kDefaultFadeFrames
    std::uint32_t positionMode; // 1: player position, else camera position
};
constexpr std::uint32_t kPositionPlayer = 1;

// Entry i of a checked region bank; false when its volume lies outside.
bool ReadRegion(const void* bank, std::uint32_t size, std::uint32_t i, cRegion* out);

// 1 when the volume (of `size` bytes) contains the point.
using VolumeTest = bool (*)(const void* volume, std::size_t size, const D3DXVECTOR4& point);

// The first enabled entry, slots and entries in order, whose volume holds
// the camera position (or the player position, by the entry's mode).
bool FindRegion(const cFilterRoomTable& table, const D3DXVECTOR4& camera, const D3DXVECTOR4& player,
                VolumeTest test, cRegion* out);
bool FindArea(const cFilterRoomTable& table, const D3DXVECTOR4& point, VolumeTest test, cRegion* out);

} // namespace FilterBank
