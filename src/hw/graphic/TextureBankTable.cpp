/*
 * Turns texture banks in memory into device textures, made once per bank address and kept in a
 * fixed table. Startup must come first, as it creates the heap that record arrays are taken from
 * and the lock that guards the entries. Bind then finds or builds an entry, and ReleaseRange or
 * ReleaseAll destroys it along with its records. A second, smaller table holds rows of cube face
 * textures; its entries go from free to held to counting down, and a tick per frame frees them
 * when the count runs out.
 */
#include "hw/graphic/TextureBankTable.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/cWtbView.h"

#include <new>

namespace {

struct cTableState {
    TextureBankTable::cEntry entries[TextureBankTable::kEntries];
    HwCriticalSection lock;
    bool lockReady = false;
    Hw::cHeapVariable heap;
};

cTableState& Table()
{
    // Built on first use, so the state does not depend on the initialisation order of other
    // globals.
    static cTableState state;
    return state;
}

DeferredTextureRelease::cEntry g_deferred[DeferredTextureRelease::kEntries];

constexpr std::size_t kRecordAlignment = 32;

// The array was built with placement new in a raw heap block, so each destructor has to be called
// by hand before the block is freed.
void DestroyRecords(Hw::cTextureRecord* records, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        records[i].~cTextureRecord();
    }
    Hw::Free(records);
}

// Does nothing while the lock is not initialised, so calls before Startup or after ReleaseAll do
// not enter an unusable section.
class cTableLock {
public:
    cTableLock()
    {
        if (Table().lockReady) {
            Table().lock.Enter();
        }
    }
    ~cTableLock()
    {
        if (Table().lockReady) {
            Table().lock.Leave();
        }
    }
    cTableLock(const cTableLock&) = delete;
    cTableLock& operator=(const cTableLock&) = delete;
};

} // namespace

bool TextureBankTable::Startup(Hw::cHeap* parent)
{
    cTableState& t = Table();
    if (t.heap.IsCreated() == 0 && t.heap.Create(kHeapSize, parent) == 0) {
        HwDebugPrint("[TextureBankTable] texture heap could not be created\n");
        return false;
    }
    if (!t.lockReady) {
        t.lock.Init();
        t.lockReady = true;
    }
    for (cEntry& e : t.entries) {
        e = cEntry{};
    }
    DeferredTextureRelease::Startup();
    return true;
}

void TextureBankTable::ReleaseAll()
{
    cTableState& t = Table();
    {
        // The inner scope ends this guard before the lock is deleted below; otherwise the lock
        // would be deleted while still entered.
        cTableLock guard;
        for (cEntry& e : t.entries) {
            if (e.bank != nullptr) {
                ReleaseEntry(e);
            }
        }
    }
    DeferredTextureRelease::ReleaseAll();
    if (t.lockReady) {
        t.lock.Delete();
        t.lockReady = false;
    }
    if (t.heap.IsCreated() != 0) {
        // Comes last because the records released above live in this heap.
        t.heap.Destroy();
    }
}

const TextureBankTable::cEntry* TextureBankTable::Bind(const void* bank, std::size_t size, int lockable)
{
    cTableLock guard;
    return Acquire(bank, size, lockable);
}

// Inputs: bank data and its size, whether the textures are to be lockable.
// State: the entries and the record heap. Output: the bank's entry (made on
// first use, with one record per texture) or null; on failure nothing stays.
const TextureBankTable::cEntry* TextureBankTable::Acquire(const void* bank, std::size_t size, int lockable)
{
    cTableState& t = Table();
    if (bank == nullptr) {
        return nullptr;
    }
    cEntry* freeEntry = nullptr;
    // Runs on after a free slot turns up, because the bank may still be found further along. The
    // address alone decides a match: size and lockable of a repeated bind are not compared.
    for (cEntry& e : t.entries) {
        if (e.bank == bank) {
            return &e;
        }
        if (freeEntry == nullptr && e.bank == nullptr) {
            freeEntry = &e;
        }
    }
    if (freeEntry == nullptr) {
        HwDebugPrint("[TextureBankTable] table full\n");
        return nullptr;
    }
    cWtbView view;
    if (!view.Attach(const_cast<void*>(bank), size) || view.GetCount() == 0) {
        HwDebugPrint("[TextureBankTable] bank %p (%zu bytes) refused\n", bank, size);
        return nullptr;
    }
    const std::uint32_t count = view.GetCount();
    if (t.heap.IsCreated() == 0) {
        HwDebugPrint("[TextureBankTable] not started\n");
        return nullptr;
    }
    void* block = t.heap.Alloc(sizeof(Hw::cTextureRecord) * count, kRecordAlignment, Hw::kAllocNormal);
    if (block == nullptr) {
        HwDebugPrint("[TextureBankTable] no room for %u texture records\n", count);
        return nullptr;
    }
    auto* records = static_cast<Hw::cTextureRecord*>(block);
    // All records are constructed before any texture is made, because a failure at any index
    // destroys the full array.
    for (std::uint32_t i = 0; i < count; ++i) {
        ::new (&records[i]) Hw::cTextureRecord();
    }
    std::int64_t videoMemory = 0;
    bool ok = true;
    for (std::uint32_t i = 0; i < count && ok; ++i) {
        Hw::cTextureRecord& r = records[i];
        const std::uint32_t flags = view.GetFlags(i);
        r.flagA = (flags & kWtbFlagA) != 0 ? 1 : 0;
        r.flagB = (flags & kWtbFlagB) != 0 ? 1 : 0;
        if ((flags & kWtbFlagNoTexture) != 0) {
            // Not an error: the record stays without a texture so that record indices keep
            // matching the bank's.
            r.unavailable = 1;
            continue;
        }
        if ((flags & kWtbFlagNotOwned) != 0) {
            HwDebugPrint("[TextureBankTable] texture %u: flag 0x%08x not supported\n", i, flags);
            ok = false;
            break;
        }
        const std::uint8_t* data = view.GetData(i);
        const std::uint32_t bytes = view.GetSize(i);
        if (data == nullptr || bytes == 0) {
            HwDebugPrint("[TextureBankTable] texture %u lies outside the bank\n", i);
            ok = false;
            break;
        }
        if ((flags & kWtbFlagCube) != 0) {
            ok = r.CreateCubeFromFileKind(Hw::cTextureRecord::kBankCube, data, bytes);
            if (ok) {
                // A cube file of 1000 bytes counts as 8000. The running sum lets a failure further
                // on, or the later release, take back exactly what was added here.
                const std::int64_t counted = static_cast<std::int64_t>(bytes) * kCubeBytesFactor;
                Hw::AddVideoMemory(counted);
                videoMemory += counted;
            }
        } else {
            ok = r.CreateFromFileKind(Hw::cTextureRecord::kBank2D, data, bytes,
                                      (flags & kWtbFlagOneLevel) != 0 ? 1 : 0, lockable);
        }
        if (!ok) {
            HwDebugPrint("[TextureBankTable] texture %u of bank %p could not be created\n", i, bank);
        }
    }
    if (!ok) {
        Hw::SubVideoMemory(videoMemory);
        DestroyRecords(records, count);
        return nullptr;
    }
    *freeEntry = cEntry{bank, size, records, count, videoMemory};
    return freeEntry;
}

void TextureBankTable::ReleaseEntry(cEntry& entry)
{
    // The bank memory may hold other data by now: everything needed here
    // was kept in the entry and its records.
    Hw::SubVideoMemory(entry.videoMemory);
    DestroyRecords(entry.records, entry.count);
    entry = cEntry{};
}

void TextureBankTable::ReleaseRange(const void* start, std::size_t bytes)
{
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    cTableLock guard;
    for (cEntry& e : Table().entries) {
        const auto at = reinterpret_cast<std::uintptr_t>(e.bank);
        // Subtracting avoids an overflow of start + bytes. With start 0x1000 and 0x100 bytes, a
        // bank at 0x10FF is released and one at 0x1100 stays; one that begins before start stays
        // too, even if it reaches into the range.
        if (e.bank != nullptr && at >= from && at - from < bytes) {
            ReleaseEntry(e);
        }
    }
}

int TextureBankTable::CountUsed()
{
    cTableLock guard;
    int used = 0;
    for (const cEntry& e : Table().entries) {
        used += e.bank != nullptr ? 1 : 0;
    }
    return used;
}

Hw::cHeap* TextureBankTable::GetHeap()
{
    return Table().heap.IsCreated() != 0 ? &Table().heap : nullptr;
}

void DeferredTextureRelease::Startup()
{
    for (cEntry& e : g_deferred) {
        e = cEntry{};
    }
}

DeferredTextureRelease::cEntry* DeferredTextureRelease::AcquireCubeFaces(std::uint32_t count)
{
    for (cEntry& e : g_deferred) {
        if (e.countdown == -1) {
            // Marks the entry as held: TickCubeFaces passes over it until a positive count is set.
            // The row array stays null for the caller to supply.
            e.countdown = 0;
            e.count = count;
            e.rows = nullptr;
            return &e;
        }
    }
    HwDebugPrint("[DeferredTextureRelease] table full\n");
    return nullptr;
}

void DeferredTextureRelease::Free(cEntry& entry)
{
    if (entry.rows != nullptr) {
        for (std::uint32_t i = 0; i < entry.count; ++i) {
            cCubeFaceRow* row = entry.rows[i];
            if (row == nullptr) {
                continue;
            }
            // Only the faces made for this row are deleted; the overrides are lent and stay
            // untouched.
            for (Hw::cTexture*& face : row->faces) {
                Hw::Delete(face);
                face = nullptr;
            }
            Hw::Free(row);
        }
        Hw::Free(entry.rows);
    }
    entry = cEntry{};
}

void DeferredTextureRelease::TickCubeFaces()
{
    for (cEntry& e : g_deferred) {
        // Free entries at -1 and held ones at 0 fail the first test and are not decremented. An
        // entry set to 3 drops to 2, then 1, and is freed on the third tick.
        if (e.countdown > 0 && --e.countdown == 0) {
            Free(e);
        }
    }
}

void DeferredTextureRelease::ReleaseAll()
{
    for (cEntry& e : g_deferred) {
        if (e.countdown != -1) {
            Free(e);
        }
    }
}

int DeferredTextureRelease::CountUsed()
{
    int used = 0;
    for (const cEntry& e : g_deferred) {
        used += e.countdown != -1 ? 1 : 0;
    }
    return used;
}
