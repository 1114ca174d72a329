/*
 * Fills, joins, searches and prunes a fixed array of leaf and mesh instance pairs. Push stores the
 * instance's number beside its pointer, and Revalidate later uses it to ask ColMeshManager which
 * entries still stand. Pushes beyond kEntries are dropped without notice.
 */
#include "hit/ColLeafList.h"

#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"

void ColLeafList::Push(std::uint32_t leaf, cHitScrBase* instance)
{
    if (count >= kEntries)
        return;
    entries[count++] = {leaf, instance, instance != nullptr ? instance->GetNumber() : -1};
}

void ColLeafList::CopyFrom(const ColLeafList& other)
{
    count = other.count;
    capacity = other.capacity;
    for (int i = 0; i < count; ++i)
        entries[i] = other.entries[i];
}

// Duplicates are kept. The total is cut to this list's own capacity, not the other's: 6 entries
// plus 5 with a capacity of 8 leave the first 8.
void ColLeafList::Append(const ColLeafList& other)
{
    for (int i = 0; i < other.count && count < kEntries; ++i)
        entries[count++] = other.entries[i];
    if (count > capacity)
        count = capacity;
}

bool ColLeafList::HasLeaf(std::uint32_t leaf, const cHitScrBase* instance) const
{
    for (int i = 0; i < count; ++i)
        if (entries[i].leaf == leaf && entries[i].instance == instance)
            return true;
    return false;
}

bool ColLeafList::HasInstance(const cHitScrBase* instance) const
{
    for (int i = 0; i < count; ++i)
        if (entries[i].instance == instance)
            return true;
    return false;
}

void ColLeafList::Revalidate()
{
    if (count > 1) {
        // Compacts in place and in order; kept never passes i, so no entry is overwritten before
        // it is checked.
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (ColMeshManager::HasEntry(entries[i].number, entries[i].instance))
                entries[kept++] = entries[i];
        count = kept;
    }
    if (count == 1 && !ColMeshManager::HasNumber(entries[0].number))
        count = 0;
}
