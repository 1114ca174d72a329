#include "obj/ObjectSoundTable.h"

#include "obj/OwnerSoundTable.h"
#include "obj/cObj.h"

#include <array>
#include <atomic>
#include <vector>

namespace {

std::atomic<const ObjectSoundTable*> gTables{nullptr};
std::atomic<int> gCount{0};
std::atomic<bool> gOwnerTables{false};

// The owner sound table's entries in the object table's form, made once:
// the voice-list flag is the stop-with-motion word.
struct cOwnerTables {
    std::array<ObjectSoundTable, kOwnerSoundEntries> tables{};
    std::vector<ObjectSoundCue> cues;

    cOwnerTables()
    {
        std::size_t total = 0;
        for (const OwnerSounds& e : OwnerSoundTable)
            total += e.cues != nullptr && e.count > 0 ? static_cast<std::size_t>(e.count) : 0;
        cues.reserve(total);
        for (int i = 0; i < kOwnerSoundEntries; ++i) {
            const OwnerSounds& e = OwnerSoundTable[i];
            const int count = e.cues != nullptr && e.count > 0 ? e.count : 0;
            const std::size_t first = cues.size();
            for (int c = 0; c < count; ++c)
                cues.push_back({static_cast<std::int32_t>(e.cues[c].cue), static_cast<std::int32_t>(e.cues[c].flag), 0});
            tables[static_cast<std::size_t>(i)] = {static_cast<std::uint32_t>(e.ownerId), e.bankName,
                                                   count > 0 ? cues.data() + first : nullptr, count};
        }
    }
};

// The object table form of an owner sound table entry.
const ObjectSoundTable* Converted(const OwnerSounds* e)
{
    static const cOwnerTables converted;
    if (e == nullptr)
        return nullptr;
    const std::ptrdiff_t i = e - OwnerSoundTable;
    return i >= 0 && i < kOwnerSoundEntries ? &converted.tables[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace

const ObjectSoundTable* SoundTableForObject(const void* object, int tableIndex)
{
    const ObjectSoundTable* tables = gTables.load();
    if (tables != nullptr)
        return tableIndex >= 0 && tableIndex < gCount.load() ? &tables[tableIndex] : nullptr;
    return gOwnerTables.load() ? Converted(FindOwnerSoundsForObject(object, tableIndex)) : nullptr;
}

// Found by the owner id asked for: a variant form's table answers under
// its base form's id.
const ObjectSoundTable* GetObjectSoundTable(const void* object, std::uint32_t ownerId)
{
    if (const ObjectSoundTable* tables = gTables.load()) {
        const int count = gCount.load();
        for (int i = 0; i < count; ++i)
            if (tables[i].ownerId == ownerId)
                return &tables[i];
        return nullptr;
    }
    if (!gOwnerTables.load())
        return nullptr;
    return Converted(FindOwnerSoundsForObjectId(object, static_cast<std::int32_t>(ownerId)));
}

void InstallObjectSoundTables(const ObjectSoundTable* tables, int count)
{
    gCount.store(0);
    gTables.store(tables);
    gCount.store(tables != nullptr && count > 0 ? count : 0);
}

namespace {

// The object ids the owner tables redirect variant objects by.
std::uint32_t ObjIdOfSoundObject(const void* object)
{
    return static_cast<const cObj*>(object)->objId;
}

} // namespace

void UseOwnerSoundTables(bool on)
{
    SetOwnerSoundObjectIdHook(on ? ObjIdOfSoundObject : nullptr);
    gOwnerTables.store(on);
}
