/*
 * Holds an installed array of sound tables and hands out entries by index, null outside its count.
 */
#include "scene/ObjectSoundTable.h"

#include <atomic>

namespace {

std::atomic<const ObjectSoundTable*> gTables{nullptr};
std::atomic<int> gCount{0};

} // namespace

const ObjectSoundTable* SoundTableForObject(const void*, int tableIndex)
{
    const ObjectSoundTable* tables = gTables.load();
    return tables != nullptr && tableIndex >= 0 && tableIndex < gCount.load() ? &tables[tableIndex] : nullptr;
}

void InstallObjectSoundTables(const ObjectSoundTable* tables, int count)
{
    // Zero goes in first: a lookup that reads the count mid-swap gets null.
    gCount.store(0);
    gTables.store(tables);
    gCount.store(tables != nullptr && count > 0 ? count : 0);
}
