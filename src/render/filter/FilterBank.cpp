/*
 * Decodes filter, region and area banks from their raw bytes and searches the region banks
 * registered in a room table. Check and CheckRegions test a bank as a whole when it is loaded;
 * FindSet, ReadRegion and Walk still bound their own accesses, so they also cope with a count that
 * is too large. ConvertLegacyBank rebuilds a legacy bank as one heap block in the layout that
 * FindSet reads. No state is kept here, and sets and volumes are handed out as pointers into the
 * bank, so they last no longer than it does.
 */
#include "render/filter/FilterBank.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "platform/math/D3DXMath.h"
#include "render/filter/cFilterRoomTable.h"

#include <cstring>

namespace FilterBank {
namespace {

constexpr std::size_t kConvertedAlignment = 32;
constexpr std::size_t kConvertedBlockAlignment = 16;

// Copied bytewise rather than read through a cast, which would need an aligned address.
std::uint32_t Load32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint16_t Load16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, sizeof v); }

// Works by division, so a need not be a power of two: (40, 32) gives 64, and (64, 32) stays 64.
std::size_t RoundUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }

const std::uint8_t* Bytes(const void* p) { return static_cast<const std::uint8_t*>(p); }

// Shared search behind FindRegion and FindArea. A null player means that the entry's position mode
// is ignored and camera is tested each time. The first hit ends the search, and out is written
// only then.
bool Walk(const cFilterRoomTable& table, const D3DXVECTOR4& camera, const D3DXVECTOR4* player, VolumeTest test,
          cRegion* out)
{
    if (test == nullptr) {
        return false;
    }
    for (int s = 0; s < cFilterRoomTable::kSlotCount; ++s) {
        const cFilterRoomTable::cSlot& slot = table.Slot(s);
        if (slot.key == cFilterRoomTable::kFree || slot.state != cFilterRoomTable::kStateLoaded ||
            slot.bank == nullptr) {
            continue;
        }
        // Entries the bank has space for; the comparison comes first because the unsigned
        // subtraction would wrap on a short bank. A bank of 304 bytes fits (304 - 16) / 96 = 3
        // entries, so a header count of 5 is cut to 3.
        const std::uint32_t fit =
            slot.size > kRegionHeaderSize ? (slot.size - kRegionHeaderSize) / kRegionEntrySize : 0;
        const std::uint32_t count = Count(slot.bank, slot.size);
        const std::uint32_t n = count < fit ? count : fit;
        for (std::uint32_t i = 0; i < n; ++i) {
            cRegion r;
            if (!ReadRegion(slot.bank, slot.size, i, &r)) {
                continue;
            }
            // The flag is looked up under the room key stored in the entry, not under the key of
            // the slot that holds the bank.
            if (r.flagNumber != kAlwaysEnabled && !table.IsEnabled(r.roomKey, r.flagNumber)) {
                continue;
            }
            const D3DXVECTOR4& point = player != nullptr && r.positionMode == kPositionPlayer ? *player : camera;
            if (test(r.volume, r.volumeSize, point)) {
                *out = r;
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Keys 0 to 39 give 0, 40 to 99 give 40, and 100 upwards give 100. The result is itself the key of
// the class's default set, so it can be passed on to FindSet.
std::uint32_t KeyClass(std::uint32_t key)
{
    return key < kClassAlternate ? kClassNormal : (key < kClassBattle ? kClassAlternate : kClassBattle);
}

std::uint32_t Tag(const void* bank, std::uint32_t size)
{
    return bank != nullptr && size >= kHeaderSize ? Load32(Bytes(bank)) : 0;
}

std::uint32_t Count(const void* bank, std::uint32_t size)
{
    return bank != nullptr && size >= kHeaderSize ? Load32(Bytes(bank) + 4) : 0;
}

bool Check(const void* bank, std::uint32_t size, std::uint32_t recordSize, const char* kind)
{
    if (bank == nullptr || size < kHeaderSize) {
        HwDebugPrint("[FilterBank] %s: bank too small (%u bytes)\n", kind, size);
        return false;
    }
    const std::uint8_t* p = Bytes(bank);
    // Held in 64 bits so that n * kEntrySize cannot wrap for a huge count and then seem to fit.
    const std::uint64_t n = Load32(p + 4);
    if (kHeaderSize + n * kEntrySize > size) {
        HwDebugPrint("[FilterBank] %s: %llu entries do not fit in %u bytes\n", kind,
                     static_cast<unsigned long long>(n), size);
        return false;
    }
    // FindSet hands out sets in place as cFilterParam, so the base address has to be aligned as
    // well as each offset.
    if (reinterpret_cast<std::uintptr_t>(bank) % alignof(cFilterParam) != 0) {
        HwDebugPrint("[FilterBank] %s: bank not aligned\n", kind);
        return false;
    }
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t offset = Load32(p + kHeaderSize + i * kEntrySize + 4);
        if (offset + recordSize > size || offset % alignof(cFilterParam) != 0) {
            HwDebugPrint("[FilterBank] %s: record %llu at %llu outside the bank\n", kind,
                         static_cast<unsigned long long>(i), static_cast<unsigned long long>(offset));
            return false;
        }
    }
    return true;
}

// Covers the header and entry table only; ReadRegion tests each volume offset when it decodes the
// entry.
bool CheckRegions(const void* bank, std::uint32_t size, const char* kind)
{
    if (bank == nullptr || size < kRegionHeaderSize) {
        HwDebugPrint("[FilterBank] %s: bank too small (%u bytes)\n", kind, size);
        return false;
    }
    const std::uint64_t n = Load32(Bytes(bank) + 4);
    if (kRegionHeaderSize + n * kRegionEntrySize > size) {
        HwDebugPrint("[FilterBank] %s: %llu entries do not fit in %u bytes\n", kind,
                     static_cast<unsigned long long>(n), size);
        return false;
    }
    return true;
}

const cFilterParam* FindSet(const void* bank, std::uint32_t size, std::uint32_t key)
{
    if (bank == nullptr || size < kHeaderSize) {
        return nullptr;
    }
    const std::uint8_t* p = Bytes(bank);
    const std::uint64_t n = Load32(p + 4);
    // The bound tests the end of entry i, so an overlong count stops at the last whole entry.
    for (std::uint64_t i = 0; i < n && kHeaderSize + (i + 1) * kEntrySize <= size; ++i) {
        const std::uint8_t* entry = p + kHeaderSize + i * kEntrySize;
        if (Load32(entry) != key) {
            continue;
        }
        const std::uint64_t offset = Load32(entry + 4);
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p) + offset;
        // A bad offset ends the search; a later entry with the same key is not tried.
        if (offset + sizeof(cFilterParam) > size || address % alignof(cFilterParam) != 0) {
            HwDebugPrint("[FilterBank] set %u lies outside its bank\n", key);
            return nullptr;
        }
        return reinterpret_cast<const cFilterParam*>(p + offset);
    }
    return nullptr;
}

void* ConvertLegacyBank(const void* legacy, std::uint32_t size, Hw::cHeap* heap, std::uint32_t* outSize)
{
    if (outSize != nullptr) {
        *outSize = 0;
    }
    if (heap == nullptr || !Check(legacy, size, cFilterParam::kLegacySize, "fld")) {
        return nullptr;
    }
    const std::uint8_t* src = Bytes(legacy);
    const std::size_t n = Load32(src + 4);
    // The extra 32 bytes make room for the 8-byte header and for moving the first record up to its
    // alignment.
    const std::size_t bytes = RoundUp(sizeof(cFilterParam) * n, kConvertedAlignment) +
                              RoundUp(kEntrySize * n, kConvertedAlignment) + kConvertedAlignment;
    // Offsets and the returned size are stored in 32 bits, so a larger block could not be
    // described.
    if (bytes > 0xFFFFFFFFu) {
        HwDebugPrint("[FilterBank] fld: %zu entries are too many\n", n);
        return nullptr;
    }
    auto* bank = static_cast<std::uint8_t*>(heap->Alloc(bytes, kConvertedBlockAlignment, Hw::kAllocNormal));
    if (bank == nullptr) {
        HwDebugPrint("[FilterBank] fld: no memory for %zu bytes\n", bytes);
        return nullptr;
    }
    std::memset(bank, 0, bytes);
    Store32(bank, kTagOld);
    Store32(bank + 4, static_cast<std::uint32_t>(n));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(bank);
    // Aligns the address rather than the offset, since the block itself is only 16-byte aligned.
    // With n = 4 and a start 16 past a multiple of 32, 16 + 8 + 32 = 56 rounds to 64, so first is
    // 48.
    const std::size_t first = RoundUp(start + kHeaderSize + kEntrySize * n, kConvertedAlignment) - start;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* entry = src + kHeaderSize + i * kEntrySize;
        const std::size_t offset = first + i * sizeof(cFilterParam);
        Store32(bank + kHeaderSize + i * kEntrySize, Load32(entry));
        Store32(bank + kHeaderSize + i * kEntrySize + 4, static_cast<std::uint32_t>(offset));
        cFilterParam set;
        // Check has already shown that kLegacySize bytes lie at this offset.
        set.FromLegacy(src + Load32(entry + 4), cFilterParam::kLegacySize);
        std::memcpy(bank + offset, &set, sizeof set);
    }
    if (outSize != nullptr) {
        *outSize = static_cast<std::uint32_t>(bytes);
    }
    return bank;
}

bool ReadRegion(const void* bank, std::uint32_t size, std::uint32_t i, cRegion* out)
{
    const std::uint64_t at = kRegionHeaderSize + static_cast<std::uint64_t>(i) * kRegionEntrySize;
    if (bank == nullptr || at + kRegionEntrySize > size) {
        return false;
    }
    const std::uint8_t* e = Bytes(bank) + at;
    // The stored offset counts from the entry, not from the bank's start: entry 1 begins at 16 +
    // 96 = 112, so an offset of 200 puts its volume at byte 312.
    const std::uint64_t volume = at + Load32(e);
    if (volume >= size) {
        HwDebugPrint("[FilterBank] region %u: volume outside the bank\n", i);
        return false;
    }
    out->volume = Bytes(bank) + volume;
    out->volumeSize = static_cast<std::size_t>(size - volume);
    out->flagNumber = Load16(e + 4);
    out->roomKey = Load16(e + 8);
    out->setKey = Load16(e + 10);
    const std::uint16_t in = Load16(e + 12);
    const std::uint16_t outFrames = Load16(e + 14);
    out->fadeIn = in != 0 ? in : kDefaultFadeFrames;
    out->fadeOut = outFrames != 0 ? outFrames : kDefaultFadeFrames;
    out->positionMode = Load32(e + 20);
    return true;
}

bool FindRegion(const cFilterRoomTable& table, const D3DXVECTOR4& camera, const D3DXVECTOR4& player,
                VolumeTest test, cRegion* out)
{
    return Walk(table, camera, &player, test, out);
}

bool FindArea(const cFilterRoomTable& table, const D3DXVECTOR4& point, VolumeTest test, cRegion* out)
{
    return Walk(table, point, nullptr, test, out);
}

} // namespace FilterBank
