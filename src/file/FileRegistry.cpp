/*
 * Keeps a fixed pool of entries describing loaded files, to find a file or a pack member by name
 * and to name the file behind a pointer. Add moves an entry from the free list to the end of the
 * used chain, and Remove puts it back; the file data itself is neither copied nor freed here.
 * Create must come first: until the lock is initialised, the other operations return 0 or null or
 * do nothing. A buffer has to be removed before it is freed, because searches read straight from
 * it.
 */
#include "file/FileRegistry.h"

#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"

#include <cstring>
#include <new>

namespace {

// Fixed blocks of entries; used entries are chained in registration order.
struct cRegistry {
    // The one allocation; freeList, first and last point into it, so it is freed as a whole.
    cFileEntry* blocks = nullptr;
    cFileEntry* freeList = nullptr;
    cFileEntry* first = nullptr;
    cFileEntry* last = nullptr;
    int capacity = 0;
    HwCriticalSection lock;
};

cRegistry gRegistry;

// Stand-in for the fixed-block heap of the registry.
cFileEntry* AllocEntries(int n) { return new (std::nothrow) cFileEntry[static_cast<std::size_t>(n)]; }
void FreeEntries(cFileEntry* blocks) { delete[] blocks; }

// Cuts names that are too long at dstSize - 1 characters and terminates them in every case where
// there is room for a byte.
void CopyName(char* dst, std::size_t dstSize, const char* name)
{
    if (!dst || dstSize == 0)
        return;
    const std::size_t n = strnlen(name, dstSize - 1);
    std::memcpy(dst, name, n);
    dst[n] = 0;
}

// The caller must hold the lock. The end is exclusive: data at 0x1000 with size 0x100 holds 0x10FF
// but not 0x1100.
cFileEntry* EntryHolding(const void* pointer)
{
    const auto* p = static_cast<const std::uint8_t*>(pointer);
    for (cFileEntry* e = gRegistry.first; e; e = e->next) {
        const auto* d = static_cast<const std::uint8_t*>(e->data);
        if (p >= d && p < d + e->size)
            return e;
    }
    return nullptr;
}

} // namespace

void FileRegistry::Lock() { gRegistry.lock.Enter(); }
void FileRegistry::Unlock() { gRegistry.lock.Leave(); }
// Takes no lock itself; a walk from here needs Lock around it, or Remove could move an entry to
// the free list midway.
cFileEntry* FileRegistry::First() { return gRegistry.first; }

int FileRegistry::Create(int n)
{
    if (n <= 0 || gRegistry.blocks)
        return 0;
    gRegistry.lock.Init();
    HwLockGuard guard(gRegistry.lock);
    gRegistry.blocks = AllocEntries(n);
    if (!gRegistry.blocks)
        return 0;
    gRegistry.capacity = n;
    gRegistry.freeList = nullptr;
    // Built from the back so that entries are handed out from index 0 upwards: n = 3 gives the
    // list 0, 1, 2.
    for (int i = n - 1; i >= 0; --i) {
        gRegistry.blocks[i].next = gRegistry.freeList;
        gRegistry.freeList = &gRegistry.blocks[i];
    }
    gRegistry.first = gRegistry.last = nullptr;
    return 1;
}

void FileRegistry::Destroy()
{
    if (!gRegistry.lock.IsInitialised())
        return;
    {
        HwLockGuard guard(gRegistry.lock);
        FreeEntries(gRegistry.blocks);
        gRegistry.blocks = gRegistry.freeList = gRegistry.first = gRegistry.last = nullptr;
        gRegistry.capacity = 0;
    }
    gRegistry.lock.Delete();
}

int FileRegistry::Add(void* data, std::uint32_t size, const char* name)
{
    if (!gRegistry.lock.IsInitialised())
        return 0;
    HwLockGuard guard(gRegistry.lock);
    cFileEntry* e = gRegistry.freeList;
    if (!e)
        return 0;
    gRegistry.freeList = e->next;
    e->data = data;
    e->size = size;
    e->next = nullptr;
    std::memset(e->name, 0, sizeof(e->name));
    CopyName(e->name, sizeof(e->name), name ? name : "");
    // Hashes the stored name, not the argument, so that hash and text still agree when the name
    // was cut.
    e->nameHash = cDatNameIndex::Hash(e->name, std::strlen(e->name));
    if (gRegistry.last)
        gRegistry.last->next = e;
    else
        gRegistry.first = e;
    // Appending keeps registration order, which decides between equal names: FindFile meets the
    // older file first.
    gRegistry.last = e;
    return 1;
}

void FileRegistry::Remove(const void* data)
{
    if (!gRegistry.lock.IsInitialised())
        return;
    HwLockGuard guard(gRegistry.lock);
    cFileEntry* previous = nullptr;
    for (cFileEntry* e = gRegistry.first; e; previous = e, e = e->next) {
        if (e->data != data)
            continue;
        (previous ? previous->next : gRegistry.first) = e->next;
        // When the only entry goes, previous is null and the chain ends up empty at both ends.
        if (gRegistry.last == e)
            gRegistry.last = previous;
        // The member index was built from this file's data; left in place, it would answer for the
        // next file to use the entry.
        e->members.Clear();
        e->next = gRegistry.freeList;
        gRegistry.freeList = e;
        return;
    }
}

int FileRegistry::GetName(char* dst, std::size_t dstSize, const void* pointer)
{
    if (!gRegistry.lock.IsInitialised())
        return 0;
    HwLockGuard guard(gRegistry.lock);
    const cFileEntry* e = EntryHolding(pointer);
    if (!e || !dst || dstSize == 0)
        return 0;
    CopyName(dst, dstSize, e->name);
    return 1;
}

// Finds the file around the pointer first, then lets the pack name the member; 0 if no registered
// file holds the pointer.
int FileRegistry::GetMemberName(char* dst, std::size_t dstSize, const void* pointer)
{
    if (!gRegistry.lock.IsInitialised())
        return 0;
    HwLockGuard guard(gRegistry.lock);
    const cFileEntry* e = EntryHolding(pointer);
    return e ? cDatPack(e->data, e->size).NameOf(dst, dstSize, pointer) : 0;
}

// Input: "pack" or "pack\member" (one level; the member part is a whole
// name). State: the registry in registration order. Output: the file, the
// member, or null; a pack without the member lets the search go on.
void* FindFile(const char* path, std::uint32_t* outSize)
{
    if (outSize)
        *outSize = 0;
    if (!path || !gRegistry.lock.IsInitialised())
        return nullptr;
    const char* slash = std::strchr(path, '\\');
    // Only the first backslash splits: "em01.dat\body.wmb" gives a pack length of 8, and all that
    // follows is the member name.
    const std::size_t packLength = slash ? static_cast<std::size_t>(slash - path) : std::strlen(path);
    if (packLength >= FileRegistry::kNameSize)
        return nullptr;
    const std::uint32_t packHash = cDatNameIndex::Hash(path, packLength);
    std::uint32_t size = 0;
    void* found = FileRegistry::Visit([&](cFileEntry& e) -> void* {
        // The hash rejects most entries cheaply. The terminator test then rules out longer names
        // with the same beginning, and the byte comparison settles hash collisions, with case
        // counting.
        if (e.nameHash != packHash || e.name[packLength] != 0 || std::memcmp(e.name, path, packLength) != 0)
            return nullptr;
        if (!slash) {
            size = e.size;
            return e.data;
        }
        const cDatPack pack(e.data, e.size);
        // A path ending in a backslash is looked up directly in the pack, without building the
        // index.
        if (slash[1] == 0)
            return pack.FindByName(slash + 1, &size);
        // The index is built on the first member search and kept in the entry until Remove, so
        // later searches in the same pack skip that work.
        if (!e.members.Built())
            e.members.Build(pack);
        return pack.MemberAt(e.members.Find(pack, slash + 1), &size);
    });
    if (outSize)
        *outSize = size;
    return found;
}
