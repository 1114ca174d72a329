// The registry's queries and the changes that scripts make to entries found
// by key.

#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSetRules.h"
#include "obj/cEnemyObj.h"
#include "obj/cItemObj.h"
#include "obj/cObj.h"

#include <new>

namespace {

using ObjSetManager::Find;
using ObjSetManager::ForEachEntry;
using ObjSetManager::ResolveRoom;

// The id compared is the record's own, which stays as it was when Substitute changes objectId, so
// a script's key still finds a substituted entry. The room is compared as it stands, so it must
// already have gone through ResolveRoom.
struct cKey {
    std::uint32_t id;
    int number;
    int room;
    bool operator()(const ObjSetEntry& e) const
    {
        return e.fields.id == id && e.fields.number == number && e.room == room;
    }
};
// Matches on the record's label instead of its number; the room must be resolved here too.
struct cLabelKey {
    std::uint32_t id;
    int label;
    int room;
    bool operator()(const ObjSetEntry& e) const
    {
        return e.fields.id == id && e.fields.label == label && e.room == room;
    }
};
struct cIdKey {
    std::uint32_t id;
    int room;
    bool operator()(const ObjSetEntry& e) const { return e.fields.id == id && e.room == room; }
};
// The id plays no part, so entries of different ids that share a number in the room all match.
struct cNumberKey {
    int number;
    int room;
    bool operator()(const ObjSetEntry& e) const { return e.fields.number == number && e.room == room; }
};

// Resolves the room once, before the walk, so that each comparison is a plain integer test.
cKey Key(std::uint32_t id, int number, int room) { return {id, number, ResolveRoom(room)}; }

// There is no early exit: when several entries share a key, f runs on each of them. When nothing
// matches, nothing happens and the caller is not told.
template <typename Match, typename F>
void ForMatches(const Match& match, F f)
{
    ForEachEntry([&](ObjSetEntry& e) {
        if (match(e))
            f(e);
    });
}

// The walk cannot be stopped from inside the lambda, so it runs to its end; the null test is what
// keeps the first match rather than the last. Returns null when nothing matches.
template <typename Match>
ObjSetEntry* First(const Match& match)
{
    ObjSetEntry* found = nullptr;
    ForMatches(match, [&](ObjSetEntry& e) {
        if (found == nullptr)
            found = &e;
    });
    return found;
}

// A nonzero value of on sets the flag and zero clears it. Only the entry's bits change here:
// LoadStep, FrameStep and Create read them later, so a call does not itself create or retire an
// object.
template <typename Match>
void SetFlag(const Match& match, std::uint32_t flag, int on)
{
    ForMatches(match, [&](ObjSetEntry& e) { e.flags = on != 0 ? e.flags | flag : e.flags & ~flag; });
}

// A substituted entry may hold an object of another id than the one the script named, so the
// queries treat it as having no object. Substitute also sets the flag when a table row exists but
// its swap was not applied, and such entries are hidden as well.
bool Unsubstituted(const ObjSetEntry& e)
{
    return (e.flags & ObjSetEntry::kSubstituted) == 0;
}

// The entry's override block, made on first use; null when the private
// heap is full.
ObjSetOverride* Override(ObjSetEntry& e)
{
    if (e.override == nullptr) {
        cObjSetRegistry& r = ObjSetManager::Get();
        void* block = r.heap.Alloc(sizeof(ObjSetOverride), alignof(ObjSetOverride), Hw::kAllocNormal);
        if (block == nullptr)
            return nullptr;
        // The heap returns raw memory, hence the placement new. The defaults that follow have no
        // effect by themselves, because FillSpawn reads a member of the block only when the
        // matching flag is set.
        auto* o = ::new (block) ObjSetOverride{};
        D3DXMatrixIdentity(&o->matrix);
        o->position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        o->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        e.override = o;
    }
    return e.override;
}

// The position (and the matrix, when given) for the entry's next object;
// its live object moves at once.
void Place(ObjSetEntry& e, const D3DXVECTOR4& position, const D3DXMATRIX* matrix = nullptr)
{
    // With the private heap full nothing is stored, yet a live object still moves below; the next
    // object then starts from the record's position again.
    if (ObjSetOverride* o = Override(e)) {
        o->position = position;
        o->flags |= ObjSetOverride::kPosition;
        // Without a matrix, one stored by an earlier call stays in force together with its flag.
        if (matrix != nullptr) {
            o->matrix = *matrix;
            o->flags |= ObjSetOverride::kMatrix;
        }
    }
    // Only the position reaches a live object. The matrix waits for the next Create, which gets it
    // through FillSpawn.
    if (e.object != nullptr)
        e.object->Position() = position;
}

// Carries out a pending tag on an object that is already live. With no object the flag stays set
// and Create does the tagging; otherwise the flag is cleared even if the object is not an item, so
// the request is used once.
void TagNow(ObjSetEntry& e)
{
    if (e.object == nullptr)
        return;
    // An id such as 0x90000, whose low 16 bits are zero, is passed over.
    if (ObjSetRules::IsItem(static_cast<std::uint32_t>(e.objectId)) && (e.objectId & 0xFFFF) != 0)
        if (cItemObj* item = AsItem(e.object))
            item->SetAutoCollect();
    e.flags &= ~ObjSetEntry::kReleaseWithTag;
}

} // namespace

// ---- queries ----

cObj* ObjSetFindObj(std::uint32_t id, int number, int room)
{
    const ObjSetEntry* e = Find(id, number, room);
    // Null has three causes: no such entry, a substituted entry, or an entry whose object is not
    // live at the moment.
    return e != nullptr && Unsubstituted(*e) ? e->object : nullptr;
}

cObj* ObjSetFindObjByLabel(std::uint32_t id, int label, int room)
{
    const ObjSetEntry* e = First(cLabelKey{id, label, ResolveRoom(room)});
    return e != nullptr && Unsubstituted(*e) ? e->object : nullptr;
}

int ObjSetGetNumberOfObj(const cObj* object)
{
    // A null pointer is refused before the search because it would equal the object field of each
    // entry that has no live object.
    const ObjSetEntry* e = object != nullptr ? First([&](const ObjSetEntry& x) {
        return x.object == object && Unsubstituted(x);
    })
                                             : nullptr;
    // -1 is also the number of an unnumbered record, so this result alone does not prove that the
    // object has no entry.
    return e != nullptr ? e->fields.number : -1;
}

// Reports the entry, not its object: it is 1 even while nothing is live, and for substituted
// entries too.
int ObjSetExists(std::uint32_t id, int number, int room)
{
    return Find(id, number, room) != nullptr ? 1 : 0;
}

int ObjSetExistsByLabel(std::uint32_t id, int label, int room)
{
    return First(cLabelKey{id, label, ResolveRoom(room)}) != nullptr ? 1 : 0;
}

int ObjSetIsConsumed(std::uint32_t id, int number, int room)
{
    const ObjSetEntry* e = Find(id, number, room);
    // A missing entry also gives 0, the same answer as one not yet consumed.
    return e != nullptr && (e->flags & ObjSetEntry::kConsumed) != 0 ? 1 : 0;
}

int ObjSetGetPosition(D3DXVECTOR4* out, std::uint32_t id, int number, int room)
{
    const ObjSetEntry* e = Find(id, number, room);
    // On failure out is left untouched. On success it gets the entry's own position, which
    // FollowParent may move but a script's override does not change.
    if (e == nullptr)
        return 0;
    *out = e->position;
    return 1;
}

int ObjSetApply(ObjSpawnInfo* spawn, std::uint32_t id, int number, int room)
{
    const ObjSetEntry* e = Find(id, number, room);
    if (e == nullptr)
        return 0;
    // Gives the same spawn data that Create would use, overrides included. FillSpawn initialises
    // the structure first, so earlier contents are lost; when the entry is missing the structure
    // is not touched.
    ObjSetRules::FillSpawn(*e, spawn);
    return 1;
}

int ObjSetIsPinned(std::uint32_t id, int number, int room)
{
    const ObjSetEntry* e = Find(id, number, room);
    return e != nullptr && (e->flags & ObjSetEntry::kPinned) != 0 ? 1 : 0;
}

// ---- changes by key ----

void ObjSetSetActive(std::uint32_t id, int number, int active, int room)
{
    // The choice is stored for later objects and applied to the live one at once. If no override
    // block can be made, only the live object is affected.
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) {
        if (ObjSetOverride* o = Override(e))
            o->flags = active == 0 ? o->flags | ObjSetOverride::kDeactivate : o->flags & ~ObjSetOverride::kDeactivate;
        if (e.object != nullptr) {
            if (active != 0)
                e.object->Activate();
            else
                e.object->Deactivate();
        }
    });
}

void ObjSetSetPosition(std::uint32_t id, int number, const D3DXVECTOR4& position, int room)
{
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) { Place(e, position); });
}

void ObjSetSetPositionXyz(std::uint32_t id, int number, float x, float y, float z, int room)
{
    ObjSetSetPosition(id, number, D3DXVECTOR4(x, y, z, 1.0f), room);
}

void ObjSetSetPlacement(std::uint32_t id, int number, const D3DXVECTOR4& position, const D3DXMATRIX& matrix,
                        std::uint32_t word, int room)
{
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) {
        Place(e, position, &matrix);
        // Place has normally made the block already, so this call just fetches it. The word
        // replaces the record's parameter at the next Create; a live object does not receive it.
        if (ObjSetOverride* o = Override(e)) {
            o->word = word;
            o->flags |= ObjSetOverride::kWord;
        }
    });
}

void ObjSetReleaseAt(std::uint32_t id, int number, const D3DXVECTOR4& position, const D3DXMATRIX& matrix, int room)
{
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) {
        // The placement is stored before the hold is lifted, since a cleared kHeld is what lets
        // LoadStep allow creation, and the new object must start at the given place.
        Place(e, position, &matrix);
        e.flags &= ~ObjSetEntry::kHeld;
    });
}

void ObjSetSetFollow(std::uint32_t id, int number, int on, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kFollowsParent, on);
}

void ObjSetRunRuleCallback(std::uint32_t id, int number, int room)
{
    ForMatches(Key(id, number, room), [](ObjSetEntry& e) {
        // Create already runs this callback once on a new object, with the same exclusion of
        // substituted entries, so the callback must tolerate being run again on the same object.
        if (e.rule != nullptr && e.rule->callback != nullptr && e.object != nullptr && Unsubstituted(e))
            e.rule->callback(e.object);
    });
}

void ObjSetForEachMatch(std::uint32_t id, int number, ObjSetObjectFunc function, int room)
{
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) {
        // The function pointer is called without a test and must not be null once an entry
        // matches.
        if (e.object != nullptr && Unsubstituted(e))
            function(e.object);
    });
}

void ObjSetForEachOfId(std::uint32_t id, ObjSetObjectFunc function, int room)
{
    ForMatches(cIdKey{id, ResolveRoom(room)}, [&](ObjSetEntry& e) {
        if (e.object != nullptr && Unsubstituted(e))
            function(e.object);
    });
}

void ObjSetBreakAll(std::uint32_t id, int number, int room)
{
    // Read once for the whole walk; when the service is not installed the call does nothing.
    const auto breakPieces = ObjSetManager::Get().services.breakPieces;
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) {
        if (e.object != nullptr && breakPieces != nullptr)
            breakPieces(e.object, -1);
    });
}

void ObjSetCallReleasePieces(std::uint32_t id, int number, int room)
{
    const auto releasePieces = ObjSetManager::Get().services.releasePieces;
    ForMatches(Key(id, number, room), [&](ObjSetEntry& e) {
        if (e.object != nullptr && releasePieces != nullptr)
            releasePieces(e.object, -1);
    });
}

void ObjSetResetObjects(std::uint32_t id, int number, int room)
{
    ForMatches(Key(id, number, room), [](ObjSetEntry& e) {
        if (e.object != nullptr)
            e.object->ResetTransform();
    });
}

void ObjSetNotifyObjects(std::uint32_t id, int number, int room)
{
    ForMatches(Key(id, number, room), [](ObjSetEntry& e) {
        // The static_cast checks nothing by itself, so the enemy flag must be tested first;
        // without it an object of another class would be used as a cEnemyObj.
        if (e.object != nullptr && (e.object->flags.load() & cObj::kFlagEnemy) != 0)
            static_cast<cEnemyObj*>(e.object)->SpecialReactionD(-1);
    });
}

// MayExist refuses a disabled entry, which counts as out of range and loses its object and files.
// kForcedNear is tested earlier there and wins over this flag.
void ObjSetDisable(std::uint32_t id, int number, int on, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kDisabled, on);
}

void ObjSetDisableOfId(std::uint32_t id, int on, int room)
{
    SetFlag(cIdKey{id, ResolveRoom(room)}, ObjSetEntry::kDisabled, on);
}

void ObjSetDisableWithNumber(int number, int on, int room)
{
    SetFlag(cNumberKey{number, ResolveRoom(room)}, ObjSetEntry::kDisabled, on);
}

// A held entry may load but not create, unless it is pinned. Holding one that is live retires its
// object in FrameStep while its files stay requested, so lifting the hold brings it back without a
// new request.
void ObjSetHold(std::uint32_t id, int number, int on, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kHeld, on);
}

void ObjSetHoldOfId(std::uint32_t id, int on, int room)
{
    SetFlag(cIdKey{id, ResolveRoom(room)}, ObjSetEntry::kHeld, on);
}

void ObjSetHoldWithNumber(int number, int on, int room)
{
    SetFlag(cNumberKey{number, ResolveRoom(room)}, ObjSetEntry::kHeld, on);
}

void ObjSetHoldByLabel(std::uint32_t id, int label, int on, int room)
{
    SetFlag(cLabelKey{id, label, ResolveRoom(room)}, ObjSetEntry::kHeld, on);
}

// Beyond forcing the entry into range, the flag makes MayExist skip the disabled, progress and
// memory shortage tests. Consumed and excluded entries stay out.
void ObjSetForceNear(std::uint32_t id, int number, int on, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kForcedNear, on);
}

void ObjSetForceNearOfId(std::uint32_t id, int on, int room)
{
    SetFlag(cIdKey{id, ResolveRoom(room)}, ObjSetEntry::kForcedNear, on);
}

void ObjSetForceNearWithNumber(int number, int on, int room)
{
    SetFlag(cNumberKey{number, ResolveRoom(room)}, ObjSetEntry::kForcedNear, on);
}

void ObjSetForceNearByLabel(std::uint32_t id, int label, int on, int room)
{
    SetFlag(cLabelKey{id, label, ResolveRoom(room)}, ObjSetEntry::kForcedNear, on);
}

void ObjSetForceNearAround(const D3DXVECTOR4& point)
{
    // Only adds the flag: entries outside their range of the point keep whatever an earlier call
    // gave them.
    SetFlag([&](const ObjSetEntry& e) { return ObjSetRules::Within(e, point); }, ObjSetEntry::kForcedNear, 1);
}

// Clears the flag on entries forced by key, label or number as well as those forced around a
// point.
void ObjSetClearForceNear()
{
    SetFlag([](const ObjSetEntry&) { return true; }, ObjSetEntry::kForcedNear, 0);
}

void ObjSetReleaseWithAction(std::uint32_t id, int number, int room)
{
    ForMatches(Key(id, number, room), [](ObjSetEntry& e) {
        // The action is carried out by the next Create. Unlike ObjSetReleaseWithTag, nothing is
        // done to an object that is already live.
        e.flags = (e.flags & ~ObjSetEntry::kHeld) | ObjSetEntry::kReleaseWithAction;
    });
}

void ObjSetReleaseWithTag(std::uint32_t id, int number, int room)
{
    ForMatches(Key(id, number, room), [](ObjSetEntry& e) {
        e.flags = (e.flags & ~ObjSetEntry::kHeld) | ObjSetEntry::kReleaseWithTag;
        // Create will not run again for an entry that is already live, so its object is tagged
        // here.
        TagNow(e);
    });
}

void ObjSetTagDrops(std::uint32_t id, int number, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kDropsTagged, 1);
}

void ObjSetSetChapterMark(std::uint32_t id, int number, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kChapterMark, 1);
}

void ObjSetMark(std::uint32_t id, int number, int room)
{
    ObjSetMarkEntry(id, number, 1, room);
}

void ObjSetMarkEntry(std::uint32_t id, int number, int on, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kMarked, on != 0 ? 1 : 0);
}

// A pin overrides kHeld when LoadStep decides whether the object is allowed.
void ObjSetPin(std::uint32_t id, int number, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kPinned, 1);
}

void ObjSetUnpin(std::uint32_t id, int number, int room)
{
    SetFlag(Key(id, number, room), ObjSetEntry::kPinned, 0);
}

void ObjSetPinIfLive(std::uint32_t id, int number, int room)
{
    const cKey key = Key(id, number, room);
    SetFlag([&](const ObjSetEntry& e) { return key(e) && e.object != nullptr; }, ObjSetEntry::kPinned, 1);
}

// An entry whose object has gone since it was pinned keeps its pin; ObjSetUnpin clears it
// regardless.
void ObjSetUnpinIfLive(std::uint32_t id, int number, int room)
{
    const cKey key = Key(id, number, room);
    SetFlag([&](const ObjSetEntry& e) { return key(e) && e.object != nullptr; }, ObjSetEntry::kPinned, 0);
}
