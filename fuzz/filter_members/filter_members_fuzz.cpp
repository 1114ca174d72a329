// Room filter members: take a room pack as a room load does, check its "fls"
// bank (or convert its legacy "fld" bank), check its "fla" and "cta" region
// banks, register them in room tables, then look up every set, blend it, read
// every region and search the tables for a region and an area.

#include "Inside.h"
#include "file/cDatPack.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/math/D3DXMath.h"
#include "render/filter/FilterBank.h"
#include "render/filter/cFilterParam.h"
#include "render/filter/cFilterRoomTable.h"

#include <cstdint>
#include <cstring>

namespace {

// Every table registers, finds and removes under this one key, so a bank registered below is the
// one the later lookups get.
constexpr std::uint32_t kRoomKey = 0x120;
// The counts come from banks in the input, so these caps bound the work a single input can ask
// for.
constexpr std::uint32_t kMaxSets = 64;
constexpr std::uint32_t kMaxRegions = 64;

// A volume is the x range of two floats.
bool InRange(const void* volume, std::size_t size, const D3DXVECTOR4& point)
{
    // A volume's size comes from the file, so one too short for two floats is rejected before the
    // copy; memcpy also spares the volume any alignment requirement.
    if (size < 8)
        return false;
    float r[2];
    std::memcpy(r, volume, sizeof r);
    return point.x >= r[0] && point.x <= r[1];
}

// Expects a bank that has passed FilterBank::Check, since the key of each entry is read straight
// from the table by offset. Looking up keys that are in the bank drives FindSet to its found path,
// not just its misses.
void UseSets(const void* bank, std::uint32_t size)
{
    const std::uint32_t n = FilterBank::Count(bank, size);
    const auto* p = static_cast<const std::uint8_t*>(bank);
    cFilterParam from;
    from.SetDefaults();
    for (std::uint32_t i = 0; i < n && i < kMaxSets; ++i) {
        std::uint32_t key;
        std::memcpy(&key, p + FilterBank::kHeaderSize + i * FilterBank::kEntrySize, 4);
        FilterBank::KeyClass(key);
        const cFilterParam* set = FilterBank::FindSet(bank, size, key);
        if (!set)
            continue;
        // The whole struct has to lie in the bank, not just its first byte, because Blend is given
        // all of it.
        fuzzcheck::Inside(bank, size, set, sizeof *set);
        cFilterParam blended;
        blended.Blend(from, *set, 0.5f);
        blended.CurveCount();
        blended.DofMode();
    }
}

void UseRegions(const void* bank, std::uint32_t size, cFilterRoomTable& table)
{
    const std::uint32_t n = FilterBank::Count(bank, size);
    for (std::uint32_t i = 0; i < n && i < kMaxRegions; ++i) {
        FilterBank::cRegion r;
        if (!FilterBank::ReadRegion(bank, size, i, &r))
            continue;
        fuzzcheck::Inside(bank, size, r.volume, r.volumeSize);
        // The key is the one in the region's record, not kRoomKey, so it may name a room this
        // table does not hold. Enabling happens here, before FindRegion and FindArea search the
        // same tables.
        table.SetEnabled(r.roomKey, r.flagNumber, true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and kept for all inputs, so whatever an input allocates from its 4 MiB must be
    // given back before returning.
    static Hw::cHeapSystem heap;
    static const bool heapMade = heap.Create(1 << 22) == 1;
    // The pack takes a 32-bit size; a larger input would be truncated by the cast below.
    if (!heapMade || size > UINT32_MAX)
        return 0;
    const cDatPack pack(data, static_cast<std::uint32_t>(size));
    cFilterRoomTable banks, regions, areas;
    banks.Clear();
    regions.Clear();
    areas.Clear();
    void* converted = nullptr;
    // A legacy bank is looked for only when there is no "fls" member; an "fls" that fails its
    // check does not fall back to "fld".
    if (const void* fls = pack.FindByExt("fls", 0)) {
        const std::uint32_t flsSize = pack.SizeByExt("fls", 0);
        fuzzcheck::Inside(data, size, fls, flsSize);
        if (FilterBank::Check(fls, flsSize, sizeof(cFilterParam), "fls"))
            banks.Register(kRoomKey, fls, flsSize);
    } else if (const void* fld = pack.FindByExt("fld", 0)) {
        const std::uint32_t fldSize = pack.SizeByExt("fld", 0);
        fuzzcheck::Inside(data, size, fld, fldSize);
        // The legacy records one by one, as the conversion reads them.
        cFilterParam legacy;
        legacy.FromLegacy(fld, fldSize);
        std::uint32_t convertedSize = 0;
        converted = FilterBank::ConvertLegacyBank(fld, fldSize, &heap, &convertedSize);
        if (converted) {
            // Converted output has to pass the same check as a native bank; aborting makes a
            // failure show up as a crash on that input.
            if (!FilterBank::Check(converted, convertedSize, sizeof(cFilterParam), "OLD"))
                std::abort();
            banks.Register(kRoomKey, converted, convertedSize);
        }
    }
    if (const void* fla = pack.FindByExt("fla", 0)) {
        const std::uint32_t flaSize = pack.SizeByExt("fla", 0);
        if (FilterBank::CheckRegions(fla, flaSize, "fla"))
            regions.Register(kRoomKey, fla, flaSize);
    }
    if (const void* cta = pack.FindByExt("cta", 0)) {
        const std::uint32_t ctaSize = pack.SizeByExt("cta", 0);
        if (FilterBank::CheckRegions(cta, ctaSize, "cta"))
            areas.Register(kRoomKey, cta, ctaSize);
    }

    std::uint32_t bankSize = 0;
    // Nothing is found when the bank was absent or failed its check, so the walk sees checked
    // banks only, native or converted.
    if (const void* bank = banks.Find(kRoomKey, &bankSize)) {
        FilterBank::Tag(bank, bankSize);
        UseSets(bank, bankSize);
    }
    for (cFilterRoomTable* table : {&regions, &areas}) {
        std::uint32_t regionSize = 0;
        if (const void* bank = table->Find(kRoomKey, &regionSize))
            UseRegions(bank, regionSize, *table);
    }
    FilterBank::cRegion found;
    // The two points differ in x so that volumes can tell them apart: a range of 0 to 1 holds the
    // camera at 0.5 but not the player at 5, while 0 to 10 holds both.
    const D3DXVECTOR4 camera(0.5f, 0, 0, 1), player(5, 0, 0, 1);
    // A region found leads to a set by its setKey, which comes from another member and need not
    // exist in the bank.
    if (FilterBank::FindRegion(regions, camera, player, InRange, &found)) {
        std::uint32_t bankSize2 = 0;
        if (const void* bank = banks.Find(kRoomKey, &bankSize2))
            FilterBank::FindSet(bank, bankSize2, found.setKey);
    }
    FilterBank::FindArea(areas, camera, InRange, &found);
    banks.Remove(kRoomKey);
    regions.Remove(kRoomKey);
    areas.Remove(kRoomKey);
    // Freed after the table has dropped its entry for this bank; skipping it would use up the
    // shared heap over many inputs.
    if (converted)
        Hw::Free(converted);
    return 0;
}
