/*
 * Turns an owner id or a table row into a bank and a cue list, and plays cues from it. A lookup
 * first swaps the player and hand-weapon owners for their variants according to the current game
 * progress; the object lookups add a second swap based on the id the installed hook reports. The
 * play calls go through the id lookup and CueOf, and return 0 when no cue is found.
 */
#include "obj/OwnerSoundTable.h"

#include "state/GameProgress.h"
#include "obj/ObjSoundPort.h"

#include <atomic>

namespace {

constexpr std::int32_t kPlayerBody = 0x10000;
constexpr std::int32_t kPlayerVariantBody = 0x10020;
constexpr std::int32_t kPlayerLastVariantBody = 0x10023;
constexpr std::int32_t kHandWeapon = 0x30009;
constexpr std::int32_t kHandWeaponVariant = 0x30033;
// Zero-based rows of OwnerSoundTable; these numbers must change whenever those rows move.
constexpr int kPlayerBodyIndex = 8;
constexpr int kPlayerVariantIndex = 9;
constexpr int kPlayerLastVariantIndex = 99;
constexpr int kHandWeaponIndex = 96;
constexpr int kHandWeaponVariantIndex = 106;
constexpr int kVariantWeapon = 16;
constexpr int kDefaultSoundPart = 0;
constexpr float kPointParameter = -1.0f;

struct cFamily {
    std::uint32_t first, last;   // object ids, inclusive
    std::uint32_t skip;          // an id inside the range that is not a member (0: none)
    std::int32_t base, variant;
};
// Id 0x200d4 lies inside the third range but is skipped, so such an object keeps the 0x20300 row.
constexpr cFamily kFamilies[] = {
    {0x200b0, 0x200b5, 0, 0x20100, 0x200b0}, {0x200c0, 0x200c5, 0, 0x20200, 0x200c0},
    {0x200d0, 0x200d5, 0x200d4, 0x20300, 0x200d0}, {0x200e0, 0x200e0, 0, 0x20400, 0x200e0},
    {0x20510, 0x20510, 0, 0x20500, 0x20510},
};

// Atomic, so the hook can be installed while other threads look up sounds.
std::atomic<OwnerSoundObjectId> gObjectId{nullptr};

const OwnerSounds* FirstWithOwner(std::int32_t ownerId)
{
    for (const OwnerSounds& e : OwnerSoundTable)
        if (e.ownerId == ownerId)
            return &e;
    return nullptr;
}

bool ActiveHandIsVariant()
{
    return gGameProgress.weaponSets.GetActiveWeapon(0) == kVariantWeapon;
}

// Redirects only an entry that is the family's base: an object with id 0x200b3 and the 0x20100
// entry gets the 0x200b0 row, while with a different entry it gets that entry back.
const OwnerSounds* ForObject(const void* object, const OwnerSounds* entry)
{
    const OwnerSoundObjectId hook = gObjectId.load();
    if (entry == nullptr || hook == nullptr)
        return entry;
    const std::uint32_t id = hook(object);
    for (const cFamily& f : kFamilies)
        if (id >= f.first && id <= f.last && id != f.skip && entry->ownerId == f.base) {
            const OwnerSounds* variant = FirstWithOwner(f.variant);
            return variant != nullptr ? variant : entry;
        }
    return entry;
}

// Null covers a missing owner, an empty list and a position outside 0 to count - 1. A cue that is
// not null also proves the entry is not null, which the play calls rely on when they read
// bankName.
const OwnerSoundCue* CueOf(const OwnerSounds* entry, int n)
{
    if (entry == nullptr || entry->cues == nullptr || n < 0 || n >= entry->count)
        return nullptr;
    return &entry->cues[n];
}

} // namespace

void SetOwnerSoundObjectIdHook(OwnerSoundObjectId hook)
{
    gObjectId.store(hook);
}

const OwnerSounds* FindOwnerSounds(std::int32_t ownerId)
{
    if (ownerId == kPlayerBody) {
        const int variantClass = cGameProgress::GetVariantClass(gGameProgress.variant);
        if (variantClass == 1)
            ownerId = kPlayerVariantBody;
        else if (variantClass == 2)
            ownerId = kPlayerLastVariantBody;
    } else if (ownerId == kHandWeapon && ActiveHandIsVariant()) {
        ownerId = kHandWeaponVariant;
    }
    return FirstWithOwner(ownerId);
}

// The bounds test comes before the redirect, whose targets are fixed rows inside the table.
const OwnerSounds* GetOwnerSoundsByIndex(int index)
{
    if (index < 0 || index >= kOwnerSoundEntries)
        return nullptr;
    if (index == kPlayerBodyIndex) {
        const int variantClass = cGameProgress::GetVariantClass(gGameProgress.variant);
        if (variantClass == 1)
            index = kPlayerVariantIndex;
        else if (variantClass == 2)
            index = kPlayerLastVariantIndex;
    } else if (index == kHandWeaponIndex && ActiveHandIsVariant()) {
        index = kHandWeaponVariantIndex;
    }
    return &OwnerSoundTable[index];
}

// A null object gives null here, even with a valid index.
const OwnerSounds* FindOwnerSoundsForObject(const void* object, int index)
{
    return object != nullptr ? ForObject(object, GetOwnerSoundsByIndex(index)) : nullptr;
}

const OwnerSounds* FindOwnerSoundsForObjectId(const void* object, std::int32_t ownerId)
{
    return object != nullptr ? ForObject(object, FindOwnerSounds(ownerId)) : nullptr;
}

// The object only decides where the sound plays; it does not select a variant row.
int PlaySeByOwner(int n, std::int32_t ownerId, const cObj* object)
{
    const OwnerSounds* entry = FindOwnerSounds(ownerId);
    const OwnerSoundCue* cue = CueOf(entry, n);
    if (cue == nullptr)
        return 0;
    if (object != nullptr)
        return ObjSoundPlaySeOnObject(entry->bankName, static_cast<int>(cue->cue), object, kDefaultSoundPart);
    return ObjSoundPlaySe(entry->bankName, static_cast<int>(cue->cue));
}

int PlaySeByOwnerAt(int n, std::int32_t ownerId, const D3DXVECTOR4* position)
{
    const OwnerSounds* entry = FindOwnerSounds(ownerId);
    const OwnerSoundCue* cue = CueOf(entry, n);
    if (cue == nullptr)
        return 0;
    return ObjSoundPlaySeAt(entry->bankName, static_cast<int>(cue->cue), position, kPointParameter);
}

int PlayCoreSeByIndex(int n, const cObj* object)
{
    return PlaySeByOwner(n, kCoreSoundOwner, object);
}

int PlayCoreSeByIndexAt(int n, const D3DXVECTOR4* position)
{
    return PlaySeByOwnerAt(n, kCoreSoundOwner, position);
}
