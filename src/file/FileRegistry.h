#pragma once
// Registry of the files loaded whole into memory, and FindFile, which turns
// "pack.dat\member" into a pointer to that member of a registered pack.

#include "file/cDatNameIndex.h"

#include <cstddef>
#include <cstdint>

struct cFileEntry {
    void* data;
    std::uint32_t size;
    char name[32];
    std::uint32_t nameHash; // cDatNameIndex::Hash of the name
    cFileEntry* next;       // registry order
    // The member names of the file as a pack: built under the registry lock
    // by the first member look-up, cleared when the file is removed.
    cDatNameIndex members;
};

class FileRegistry {
public:
    static constexpr int kStartupEntries = 256;
    static constexpr std::size_t kNameSize = sizeof(cFileEntry::name);

    static int Create(int n);
    // 0 when the registry is full or not created.
    static int Add(void* data, std::uint32_t size, const char* name);
    static void Remove(const void* data);
    static int GetName(char* dst, std::size_t dstSize, const void* pointer);
    static int GetMemberName(char* dst, std::size_t dstSize, const void* pointer);
    static void Destroy();

    // Visits the entries in registry order under the registry lock until
    // the visitor returns a non-null pointer, which is returned.
    template <typename F>
    static void* Visit(F&& visitor);

private:
    static void Lock();
    static void Unlock();
    static cFileEntry* First();
};

// Data of a registered file or of a member of a registered pack; null when
// none. The size of what was found goes to outSize when given.
void* FindFile(const char* path, std::uint32_t* outSize = nullptr);

template <typename F>
void* FileRegistry::Visit(F&& visitor)
{
    Lock();
    void* found = nullptr;
    for (cFileEntry* e = First(); e && !found; e = e->next)
        found = visitor(*e);
    Unlock();
    return found;
}
