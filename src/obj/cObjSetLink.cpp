/*
 * Answers for a placed object by way of its registry entry. Each query or change first resolves
 * the stored pointer and stamp through Live(), and when that gives null it returns a neutral value
 * or does nothing. The collecting and chest calls then take the registry's lock around their
 * change to the progress record, while the drop pointer and marked flag are also changed outside
 * it by ForgetDrop and ClearEntryFlag.
 */
#include "obj/cObjSetLink.h"

#include "obj/ObjSetManager.h"
#include "obj/ObjSetRules.h"
#include "obj/ObjSystemSteps.h"
#include "state/GameProgress.h"
#include "state/ScenarioPointTest.h"

namespace {

// Objects mark from the workers: the progress record changes under the
// registry's lock.
HwCriticalSection& Lock()
{
    return ObjSetManager::Get().lock;
}

// MarkCollected: the bits, the drop forgotten, et0106's collectible reported.
void Mark(ObjSetEntry& e)
{
    // The caller holds Lock(), so the discovery hook below also runs inside it; an unset hook is
    // skipped.
    ObjSetRules::MarkCollectedBits(e);
    e.dropObject = nullptr;
    if (e.fields.id == ObjSetRules::kEt0106)
        if (ObjSystemSteps().discoveryMark != nullptr)
            ObjSystemSteps().discoveryMark(e.fields.collectible);
}

} // namespace

void cObjSetLink::Set(const void* record, void* entry)
{
    record_ = record;
    entry_ = entry;
    // The stamp is taken at link time; Live() hands it back with the pointer, so a remade entry at
    // the same address is not mistaken for this one.
    stamp_ = ObjSetManager::StampOf(entry);
}

ObjSetEntry* cObjSetLink::Live() const
{
    return ObjSetManager::Resolve(entry_, stamp_);
}

const void* cObjSetLink::GetRecord() const
{
    return Live() != nullptr ? record_ : nullptr;
}

std::int32_t cObjSetLink::GetDropId() const
{
    const ObjSetEntry* e = Live();
    return e != nullptr ? ObjSetRules::DropId(*e) : -1;
}

// A 0 can mean a stored 0, no live entry or an entry without a state byte; callers cannot tell
// them apart.
int cObjSetLink::GetStateByte() const
{
    const ObjSetEntry* e = Live();
    const std::uint8_t* byte = e != nullptr ? ObjSetRules::StateByte(*e) : nullptr;
    return byte != nullptr ? *byte : 0;
}

void cObjSetLink::SetStateByte(int value)
{
    const ObjSetEntry* e = Live();
    // Only the low eight bits are kept: 257 is stored as 1.
    if (std::uint8_t* byte = e != nullptr ? ObjSetRules::StateByte(*e) : nullptr)
        *byte = static_cast<std::uint8_t>(value);
}

int cObjSetLink::HasDrop() const
{
    const ObjSetEntry* e = Live();
    if (e == nullptr || (e->fields.flags & ObiFile::kRecordHasDrop) == 0)
        return 0;
    // Tests the entry's current drop id, so the chapter exception follows the drop as it is now.
    const bool it0250 = ObjSetRules::DropId(*e) == static_cast<std::int32_t>(ObjSetRules::kIt0250);
    return it0250 && gGameProgress.chapter == ObjSetRules::kItemChapter ? 0 : 1;
}

cObj* cObjSetLink::SpawnDrop(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix)
{
    ObjSetEntry* e = Live();
    return e != nullptr ? ObjSetRules::SpawnDrop(*e, position, rotation, matrix) : nullptr;
}

void cObjSetLink::MarkCollected()
{
    if (ObjSetEntry* e = Live()) {
        HwLockGuard guard(Lock());
        Mark(*e);
    }
}

void cObjSetLink::MarkCollectedWithChapter()
{
    if (ObjSetEntry* e = Live()) {
        HwLockGuard guard(Lock());
        Mark(*e);
        if ((e->flags & ObjSetEntry::kChapterMark) != 0)
            ChapterProgressMark();
    }
}

// Unlike MarkCollected, keeps dropObject and reports no discovery.
void cObjSetLink::MarkCollectedOnly()
{
    if (ObjSetEntry* e = Live()) {
        HwLockGuard guard(Lock());
        ObjSetRules::MarkCollectedBits(*e);
    }
}

void cObjSetLink::NoteChestOpened()
{
    const ObjSetEntry* e = Live();
    // Index 0 is a valid chest; only negative values mean none.
    if (e == nullptr || e->chestIndex < 0)
        return;
    HwLockGuard guard(Lock());
    cGameProgress::CollectibleFound(e->chestIndex);
}

void cObjSetLink::ForgetDrop()
{
    if (ObjSetEntry* e = Live())
        e->dropObject = nullptr;
}

int cObjSetLink::TestEntryFlag() const
{
    const ObjSetEntry* e = Live();
    return e != nullptr && (e->flags & ObjSetEntry::kMarked) != 0 ? 1 : 0;
}

void cObjSetLink::ClearEntryFlag()
{
    if (ObjSetEntry* e = Live())
        e->flags &= ~ObjSetEntry::kMarked;
}
