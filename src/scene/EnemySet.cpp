#include "scene/EnemySet.h"

#include "file/ObjFileManager.h"
#include "hit/GroundProbePlacement.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/cEnemyObj.h"
#include "scene/BattleControl.h"
#include "scene/BattleResults.h"
#include "scene/EnemySetTable.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/SceneManager.h"
#include "scene/cEnemySetAnchor.h"

#include <algorithm>
#include <new>

using EnemySetFile::SpawnEntry;

namespace {

constexpr float kTwoDegrees = 3.14159265f / 90.0f;
constexpr float kNearestLimit = 65000.0f;
constexpr std::int16_t kNearestCooldown = 60;
constexpr std::int16_t kLastFreeCooldown = 100;
constexpr float kGroundDrop = 1.5f;
constexpr float kSpawnWait = 20.0f;
constexpr float kLongSpawnWait = 300.0f;
constexpr std::uint32_t kLongWaitEnemy = 0x20073;
constexpr std::uint32_t kAnchorEnemy = 0x20000;
constexpr std::uint8_t kAnchorParameter = 30;
constexpr int kMarkedRoom = 0x1c0;
constexpr std::uint32_t kDropKind = 0x90000;
constexpr float kScriptedRadius = 1000.0f;

D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

D3DXMATRIX YawMatrix(float yaw)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(0.0f, yaw, 0.0f), EULER_ZYX);
    return m;
}

D3DXVECTOR4 Through(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    D3DXVECTOR4 out;
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVec3Transform(&out, &v, &m);
    out.w = 1.0f;
    return out;
}

// The rotation rows of b applied to a (translation dropped).
D3DXMATRIX Rotated(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX r = b;
    r._41 = r._42 = r._43 = 0.0f;
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &a, &r);
    return out;
}

template <typename T>
T* AllocArray(Hw::cHeap* heap, int n)
{
    if (heap == nullptr || n <= 0)
        return nullptr;
    void* block = heap->Alloc(sizeof(T) * static_cast<std::size_t>(n), Hw::kObjectAlignment, Hw::kAllocNormal);
    return static_cast<T*>(block);
}

bool Defeated(cGameObj* o)
{
    return o->IsDefeated() != 0;
}

} // namespace

cGameObj* EnemySet::cNode::Object() const
{
    return static_cast<cGameObj*>(ref.Get());
}

EnemySet::EnemySet()
{
    end.entry = nullptr;
    end.flags = 0;
    end.objectId = 0;
    end.variant = 0;
    end.prev = end.next = &end;
    frames[0].Init();
    frames[1].Init();
}

int EnemySet::ComputeLimit() const
{
    const int difficulty = gGameProgress.difficulty;
    const std::uint8_t* l = record.limits;
    int n = l[EnemySetFile::SlotOfDifficulty(difficulty)];
    if (n == 0)
        n = difficulty == 0 ? l[1] : difficulty == 4 ? l[2] : l[0];
    if (n == 0)
        n = l[0];
    if (n == 0)
        n = record.lastResortLimit;
    return n;
}

int EnemySet::Init(const void* data, std::size_t size, int index, const EnemySetGroupCondition* groupCondition,
                   Hw::cHeap* heap, int ownerRoom)
{
    table = data;
    tableSize = size;
    record = EnemySetFile::ReadRecord(data, size, index);
    version = EnemySetFile::ReadHeader(data).version;
    room = ownerRoom;
    number = static_cast<std::uint16_t>(EnemySetTable::RemapSetNumber(room, record.setNumber));
    group = static_cast<std::uint16_t>(EnemySetTable::RemapGroup(room, record.group));
    limit = static_cast<std::uint16_t>(ComputeLimit());
    spawnCounter = 0;
    verseRow = FindVerseRowBySet(number, room);
    const int v = VerseNumberOf(verseRow);
    verse = v != 0 ? v : -1;
    verseDone = 0;
    hold = 0;
    flags = record.flags;
    condition = groupCondition;

    int ok = 1;
    const int slot = EnemySetFile::SlotOfDifficulty(gGameProgress.difficulty);
    entryCount = record.entryCounts[slot];
    int enemies = 0;
    if (entryCount > 0) {
        entries = AllocArray<SpawnEntry>(heap, entryCount);
        if (entries == nullptr) {
            entryCount = 0;
            ok = 0;
        }
        for (int j = 0; j < entryCount; ++j) {
            entries[j] = EnemySetFile::ReadEntry(data, record, slot, j);
            enemies += entries[j].count;
        }
    }
    ResetEntries();

    capacity = std::max(kMinNodes, enemies + 8);
    pool = AllocArray<cNode>(heap, capacity);
    if (pool == nullptr) {
        capacity = 0;
        ok = 0;
    }
    freeList = nullptr;
    for (int i = capacity - 1; i >= 0; --i) {
        cNode* n = ::new (&pool[i]) cNode;
        n->next = freeList;
        freeList = n;
    }
    nodeCount = alive = notDefeated = lost = released = 0;

    frames[0].Init();
    frames[1].Init();
    frameBound = 0;
    pointCount = record.pointCount;
    points = AllocArray<EnemySetFile::cSpawnPoint>(heap, pointCount);
    if (points == nullptr)
        pointCount = 0;
    for (int k = 0; k < pointCount; ++k)
        points[k] = EnemySetFile::ReadPoint(data, record, k);

    if (verse >= 1 && verse <= 15 && (StoredVerseRecord(verse).flags & VerseRecord::kDone) != 0) {
        flags |= kFinished;
        verseDone = 1;
    }
    return ok;
}

void EnemySet::Release()
{
    for (cQueueSlot& s : slots)
        s = cQueueSlot{};
    condition = nullptr;
    if (cObj* a = anchor.Get())
        a->Retire();
    anchor.Clear();
    if (anchorRequested)
        ObjFileManager::Release(static_cast<int>(kAnchorId), 0, 0);
    anchorRequested = 0;
    ReleaseAllNodes();
    for (int i = 0; i < capacity; ++i)
        pool[i].~cNode();
    Hw::Free(pool);
    Hw::Free(entries);
    Hw::Free(points);
    pool = nullptr;
    entries = nullptr;
    points = nullptr;
    capacity = entryCount = pointCount = 0;
    freeList = nullptr;
}

// ---- the queue

// Released (0x40) from entry `from` up to, not including, the markers-th
// wait marker counted from there.
void EnemySet::ReleaseEntries(int from, int markers)
{
    int seen = 0;
    for (int j = std::max(from, 0); j < entryCount; ++j) {
        if (entries[j].IsWaitMarker() && ++seen == markers)
            break;
        entries[j].state |= EnemySetFile::kEntryReleased;
    }
}

void EnemySet::ResetEntries()
{
    for (int j = 0; j < entryCount; ++j) {
        entries[j].remaining = static_cast<std::int8_t>(std::min<int>(entries[j].count, 127));
        entries[j].state = 0;
    }
    ReleaseEntries(0, 2);
    for (cQueueSlot& s : slots)
        s = cQueueSlot{};
    waitTimer = 0.0f;
    nextIndex = 0;
    Fill(entryCount + 1);
}

// Up to `steps` queue steps; the number queued.
int EnemySet::Fill(int steps)
{
    int queued = 0;
    for (int step = 0; step < steps && nextIndex < entryCount; ++step) {
        if ((flags & kWaiting) != 0)
            break;
        cQueueSlot* free = nullptr;
        for (cQueueSlot& s : slots) {
            if (s.entry == nullptr) {
                free = &s;
                break;
            }
        }
        if (free == nullptr)
            break;
        SpawnEntry& e = entries[nextIndex];
        if ((flags & kWaitEnded) != 0) {
            flags &= ~kWaitEnded;
        } else {
            if ((e.flags & EnemySetFile::kEntryTellsAnchor) != 0)
                flags |= kAnchorTold;
            if (e.IsWaitMarker()) {
                flags |= kWaiting;
                waitFrames = e.waitFrames;
                waitTarget = (e.flags & EnemySetFile::kEntryWaitsOnSet) != 0 ? e.waitSet : 255;
                break;
            }
        }
        *free = cQueueSlot{&e, 0};
        ++nextIndex;
        ++queued;
    }
    return queued;
}

int EnemySet::AnySlotHasEnemies() const
{
    for (const cQueueSlot& s : slots)
        if (s.entry != nullptr && s.entry->remaining > 0)
            return 1;
    return 0;
}

void EnemySet::EndWait()
{
    if ((flags & kWaiting) == 0)
        return;
    flags |= kWaitEnded;
    flags &= ~kWaiting;
    waitTimer = static_cast<float>(waitFrames);
    gPlayerRecord.EndSlowState();
    ReleaseEntries(nextIndex, 3);
}

// ---- the member list

EnemySet::cNode* EnemySet::Reserve(SpawnEntry* entry)
{
    cNode* n = freeList;
    if (n == nullptr)
        return nullptr;
    freeList = n->next;
    n->ref.Clear();
    n->bound = 0;
    n->entry = entry;
    n->flags = 0;
    n->objectId = entry != nullptr ? entry->objectId : 0;
    n->variant = entry != nullptr ? entry->variant : 0;
    n->prev = end.prev;
    n->next = &end;
    end.prev->next = n;
    end.prev = n;
    ++nodeCount;
    countsFresh = 0;
    return n;
}

void EnemySet::ReleaseNode(cNode* n)
{
    n->prev->next = n->next;
    n->next->prev = n->prev;
    if ((n->flags & kNodeNoPack) == 0)
        ObjFileManager::Release(static_cast<int>(n->objectId), n->variant, 0);
    n->ref.Clear();
    n->bound = 0;
    n->entry = nullptr;
    n->next = freeList;
    freeList = n;
    --nodeCount;
    countsFresh = 0;
}

void EnemySet::ReleaseAllNodes()
{
    while (end.next != &end)
        ReleaseNode(end.next);
    lost = 0;
    released = 0;
    alive = notDefeated = 0;
}

int EnemySet::RequestEntry(SpawnEntry& e)
{
    if (e.IsWaitMarker() || (e.state & EnemySetFile::kEntryRequested) != 0)
        return 0;
    e.state |= EnemySetFile::kEntryRequested;
    int any = 0;
    for (int i = 0; i < e.count; ++i) {
        if (Reserve(&e) == nullptr)
            break;
        ObjFileManager::Request(static_cast<int>(e.objectId), e.variant, 0);
        any = 1;
    }
    return any;
}

void EnemySet::Recount()
{
    alive = notDefeated = 0;
    for (cNode* n = end.next; n != &end; n = n->next) {
        cGameObj* o = n->Object();
        if (o == nullptr || o->IsRetired())
            continue;
        ++alive;
        if (!Defeated(o))
            ++notDefeated;
    }
    countsFresh = 1;
}

void EnemySet::RecountWithRelease()
{
    alive = notDefeated = 0;
    for (cNode* n = end.next; n != &end;) {
        cNode* next = n->next;
        cGameObj* o = n->Object();
        if (o == nullptr) {
            // Reserved nodes stay; a released one, or one whose object has
            // gone, is let go.
            if ((n->flags & kNodeReleased) != 0 || n->bound != 0)
                ReleaseNode(n);
        } else if (!o->IsRetired()) {
            ++alive;
            if (!Defeated(o))
                ++notDefeated;
        } else {
            const auto* e = (o->flags.load() & cObj::kFlagEnemy) != 0 ? static_cast<const cEnemyObj*>(o) : nullptr;
            if (!Defeated(o) && (released != 0 || (e != nullptr && e->setWords.counted != 0)))
                ++lost;
            ReleaseNode(n);
        }
        n = next;
    }
    countsFresh = 1;
}

int EnemySet::AddMember(cGameObj* object)
{
    if (object == nullptr)
        return 0;
    cNode* n = Reserve(nullptr);
    if (n == nullptr)
        return 0;
    n->ref.Set(object);
    n->bound = 1;
    countsFresh = 0;
    n->flags = kNodeNoPack;
    n->objectId = object->objId;
    n->variant = static_cast<std::uint8_t>(object->variant);
    flags &= ~kAllDefeated;
    return 1;
}

void EnemySet::RemoveMember(const cObj* object)
{
    for (cNode* n = end.next; n != &end; n = n->next) {
        if (n->ref.Get() == object) {
            ReleaseNode(n);
            return;
        }
    }
}

int EnemySet::HasMember(const cObj* object) const
{
    if (object == nullptr)
        return 0;
    for (cNode* n = end.next; n != &end; n = n->next)
        if (n->ref.Get() == object)
            return 1;
    return 0;
}

cGameObj* EnemySet::GetMember(int index) const
{
    int i = 0;
    for (cNode* n = end.next; n != &end; n = n->next, ++i)
        if (i == index)
            return n->Object();
    return nullptr;
}

cGameObj* EnemySet::FindMember(std::uint32_t id, int index) const
{
    int i = 0;
    for (cNode* n = end.next; n != &end; n = n->next) {
        cGameObj* o = n->Object();
        if (o != nullptr && o->objId == id && i++ == index)
            return o;
    }
    return nullptr;
}

void EnemySet::KillAll()
{
    for (cNode* n = end.next; n != &end;) {
        cNode* next = n->next;
        if (cGameObj* o = n->Object()) {
            if (!o->IsRetired())
                o->Retire();
            ReleaseNode(n);
        }
        n = next;
    }
}

// ---- the area

int EnemySet::ConditionPasses() const
{
    if (condition == nullptr)
        return 1;
    if (condition->requiredFlag != -1 && !IsProgressFlagSet(condition->requiredFlag))
        return 0;
    if (condition->forbiddenFlag != -1 && IsProgressFlagSet(condition->forbiddenFlag))
        return 0;
    return 1;
}

namespace {
int VolumeTest(const EnemySetFile::cVolume& v, const D3DXVECTOR4& p, const TriggerFrame& frame)
{
    if (v.data == nullptr)
        return 0;
    const D3DXVECTOR3 point(p.x, p.y, p.z);
    if (frame.object != nullptr)
        return TriggerVolume::ContainsPointAttached(v.data, v.size, point, frame);
    return TriggerVolume::ContainsPoint(v.data, v.size, point);
}
} // namespace

int EnemySet::InVolumeA(const D3DXVECTOR4& p) const
{
    return VolumeTest(record.volumeA, p, frames[0]);
}

int EnemySet::InVolumeB(const D3DXVECTOR4& p) const
{
    return (flags & kDisabled) != 0 ? 0 : VolumeTest(record.volumeB, p, frames[0]);
}

int EnemySet::InVolumeC(const D3DXVECTOR4& p) const
{
    return (flags & kDisabled) != 0 ? 0 : VolumeTest(record.volumeC, p, frames[1]);
}

D3DXMATRIX EnemySet::FrameMotion() const
{
    const TriggerFrame& f = frames[0];
    const D3DXMATRIX* bone = f.object != nullptr ? f.object->GetBoneMatrix(f.bone) : nullptr;
    if (bone == nullptr)
        return Identity();
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &f.inverseBone, bone);
    return out;
}

void EnemySet::UnbindFrames()
{
    frames[0].Init();
    frames[1].Init();
    frameBound = 0;
}

void EnemySet::BindFrames(cGameObj* object, int bone, int keep)
{
    if (object == nullptr)
        return;
    const cHitOwner* owner = &object->colOwner;
    const EnemySetFile::cVolume* volumes[2] = {&record.volumeA, &record.volumeC};
    for (int i = 0; i < 2; ++i) {
        if (keep != 0)
            frames[i].AttachCentred(owner, bone);
        else
            frames[i].Attach(volumes[i]->data, volumes[i]->size, owner, bone);
    }
    frameBound = 1;
}

// ---- per-frame steps

void EnemySet::UpdateTrigger(const D3DXVECTOR4* player)
{
    countsFresh = 0;
    if ((flags & kKillOutsideC) != 0 && player != nullptr && !InVolumeC(*player)) {
        KillAll();
        return;
    }
    flags &= ~kAllDefeated;
    RecountWithRelease();
    if (lost == 0 && !AnySlotHasEnemies() && nodeCount > 0 && alive - notDefeated == nodeCount) {
        if (clearReported == 0)
            HwDebugPrint("[EnemySet] room %x: set %u cleared\n", static_cast<unsigned>(room), number);
        clearReported = 1;
        flags |= kAllDefeated;
    }
}

void EnemySet::UpdatePreload(const D3DXVECTOR4* player)
{
    const bool anywhere = condition != nullptr && (condition->options & EnemySetGroupCondition::kPreloadAnywhere) != 0;
    const bool may = verseDone == 0 && (flags & kPaused) == 0 && ConditionPasses() &&
                     (anywhere || (player != nullptr && InVolumeA(*player)));
    if (may) {
        if ((flags & kPreloaded) != 0)
            return;
        flags |= kPreloaded;
        int any = 0;
        for (int j = 0; j < entryCount; ++j)
            if ((entries[j].state & EnemySetFile::kEntryReleased) != 0)
                any |= RequestEntry(entries[j]);
        if (any)
            flags &= ~kAllDefeated;
        return;
    }
    if ((flags & kInUse) == 0 && (flags & kPreloaded) != 0) {
        flags &= ~kPreloaded;
        for (int j = 0; j < entryCount; ++j)
            entries[j].state &= static_cast<std::uint8_t>(~EnemySetFile::kEntryRequested);
        // A set armed by its table's flags spawns before it is in use: the
        // members still standing go with the list, else nothing would ever
        // retire them (defeated ones retire themselves).
        for (cNode* n = end.next; n != &end; n = n->next) {
            cGameObj* o = n->Object();
            if (o != nullptr && !o->IsRetired() && !Defeated(o))
                o->Retire();
        }
        ReleaseAllNodes();
    }
}

void EnemySet::UpdateRun(const D3DXVECTOR4* player)
{
    if (player != nullptr && InVolumeB(*player) && (flags & kInUse) == 0 && (flags & kFinished) == 0 && hold == 0 &&
        ConditionPasses()) {
        flags |= kInUse | kArmed;
        flags &= ~kRunning;
        HwDebugPrint("[EnemySet] room %x: set %u armed\n", static_cast<unsigned>(room), number);
        clearReported = 0;
        StartVerseIfSetArmed(verseRow);
    }
    if ((flags & kInUse) != 0) {
        if (lost != 0)
            AbortVerseForRow(verseRow);
        if ((flags & kRunning) != 0 && player != nullptr && !InVolumeA(*player)) {
            if (notDefeated > 0)
                AbortVerseForRow(verseRow);
            KillAll();
        }
    }
    const bool running = (flags & kRunning) != 0;
    if ((running && nodeCount > 0) || (!running && (flags & kFinished) == 0)) {
        SpawnTick();
    } else if (running && !IsFinished()) {
        AbortVerseForRow(verseRow);
        Reset();
    } else {
        VerseMarkDone(verseRow);
        flags &= ~kInUse;
    }
    if ((flags & kInUse) != 0 && (flags & kArmed) != 0 && (flags & kRunning) == 0 && (flags & kFinished) == 0 &&
        hold == 0 && !IsDefeated() && verseRow != nullptr && (verseRow->options & VerseRow::kStrict) != 0 &&
        player != nullptr && !InVolumeC(*player)) {
        for (cNode* n = end.next; n != &end; n = n->next) {
            n->flags |= kNodeReleased;
            cGameObj* o = n->Object();
            if (o != nullptr && (o->flags.load() & cObj::kFlagEnemy) != 0)
                static_cast<cEnemyObj*>(o)->setWords.setLock = 0;
        }
        released = 1;
        flags |= kRunning;
        flags &= ~kArmed;
    }
}

void EnemySet::Reset()
{
    flags &= ~(kWaiting | kWaitEnded | kListQueued | kAllDefeated | kArmed | kRunning | kFinished | kPreloaded | kInUse);
    hold = 0;
    limit = static_cast<std::uint16_t>(ComputeLimit());
    ReleaseAllNodes();
    ResetEntries();
    for (int k = 0; k < pointCount; ++k)
        points[k].cooldown = 0;
}

void EnemySet::StopAnchorEffect()
{
    if (cEnemySetAnchor* a = AsEnemySetAnchor(anchor.Get()))
        a->StopEffect();
}

int EnemySet::MaySpawn() const
{
    if ((flags & kArmed) == 0 || waitTimer > 0.0f)
        return 0;
    if (GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kFocusPresent) ||
        GameFlags::Test(BattleFlags::kSceneWord, BattleFlags::kEventKind0))
        return 0;
    return notDefeated < limit ? 1 : 0;
}

int EnemySet::CanSpawn(const cQueueSlot& slot) const
{
    const SpawnEntry* e = slot.entry;
    if (e == nullptr || e->remaining <= 0 || e->IsWaitMarker())
        return 0;
    if ((e->state & EnemySetFile::kEntryRequested) == 0)
        return 0;
    const int id = static_cast<int>(e->objectId);
    return ObjFileManager::IsReady(id, e->variant) && ObjFileManager::IsLoaded(id, e->variant) ? 1 : 0;
}

// EnemySet::SpawnTick: the spawn queue's frame.
// In: the battle flags, the packs, the members' states. State: the queue
// slots, the wait marker and timer, the spawn points' cooldowns. Out: at
// most one new enemy, the queue advanced past finished entries, waits
// ended, the set finished when its list is done.
void EnemySet::SpawnTick()
{
    if (entries == nullptr)
        return;
    for (int k = 0; k < pointCount; ++k)
        if (points[k].cooldown > 0)
            --points[k].cooldown;
    // The trigger step of this frame counted the list already unless a node
    // has changed since.
    if (countsFresh == 0)
        Recount();
    int any = 0;
    for (int j = 0; j < entryCount; ++j)
        if ((entries[j].state & EnemySetFile::kEntryReleased) != 0)
            any |= RequestEntry(entries[j]);
    if (any)
        flags &= ~kAllDefeated;
    if ((flags & kSpawnsStopped) == 0 && MaySpawn()) {
        for (cQueueSlot& s : slots) {
            if (CanSpawn(s)) {
                Spawn(s);
                Recount();
                break;
            }
        }
    }
    if (!AnySlotHasEnemies()) {
        if ((flags & kAnchorTold) != 0) {
            flags &= ~kAnchorTold;
            StopAnchorEffect();
        }
        if ((flags & kWaiting) == 0) {
            if (nextIndex >= entryCount)
                flags |= kListQueued;
            StopAnchorEffect();
        } else {
            bool waitGoesOn;
            if (waitTarget == 255) {
                waitGoesOn = notDefeated > 0;
            } else {
                const EnemySet* target = EnemySetTable::FindByNumber(waitTarget, room);
                waitGoesOn = target != nullptr && !target->IsDefeated();
            }
            if (!waitGoesOn)
                EndWait();
        }
        if ((flags & kWaiting) == 0 && nodeCount == 0 && (flags & kListQueued) != 0) {
            flags &= ~kArmed;
            flags |= kFinished;
            if (cEnemySetAnchor* a = AsEnemySetAnchor(anchor.Get()))
                a->Finish();
            if ((flags & kRunning) == 0)
                VerseMarkDone(verseRow);
        }
    }
    for (int i = 0; i < kQueueSlots; ++i) {
        SpawnEntry* e = slots[i].entry;
        if (e != nullptr && e->remaining <= 0) {
            for (int k = i; k + 1 < kQueueSlots; ++k)
                slots[k] = slots[k + 1];
            slots[kQueueSlots - 1] = cQueueSlot{};
            --i;
        }
        if (nextIndex < entryCount && (flags & kWaiting) == 0)
            Fill(1);
    }
    if (gPlayerRecord.battleTimerHold.load() == 0)
        waitTimer = waitTimer > 0.0f ? waitTimer - 1.0f : -1.0f;
}

// ---- spawning

int EnemySet::Place(const SpawnEntry& e, D3DXVECTOR4* position, D3DXVECTOR4* rotation, D3DXMATRIX* matrix)
{
    cObj* anchorObject = anchor.Get();
    cEnemySetAnchor* a = AsEnemySetAnchor(anchorObject);
    const D3DXMATRIX motion = FrameMotion();
    const auto anchorPlacement = [&]() -> int {
        if (a == nullptr)
            return 0;
        a->GetPlacement(position, matrix);
        *rotation = anchorObject->Angles();
        if (frameBound) {
            *position = Through(*position, motion);
            *matrix = Rotated(*matrix, motion);
        }
        return 1;
    };
    if (e.objectId == kAnchorEnemy && e.param08 == kAnchorParameter)
        return anchorPlacement();
    if ((e.flags & EnemySetFile::kEntryOwnPlacement) != 0) {
        *position = D3DXVECTOR4(e.position[0], e.position[1], e.position[2], 1.0f);
        *rotation = D3DXVECTOR4(0.0f, static_cast<float>(e.yaw) * kTwoDegrees, 0.0f, 1.0f);
        if ((e.flags & EnemySetFile::kEntryAnchorMatrix) != 0) {
            D3DXVECTOR4 ignored;
            *matrix = Identity();
            if (a != nullptr)
                a->GetPlacement(&ignored, matrix);
            matrix->_41 = matrix->_42 = matrix->_43 = 0.0f;
        } else {
            MatrixRotationEuler(matrix, D3DXVECTOR3(e.euler[0], e.euler[1], 0.0f), EULER_ZYX);
        }
        if (frameBound) {
            *position = Through(*position, motion);
            *matrix = Rotated(*matrix, motion);
            return 1;
        }
        D3DXVECTOR4 ground;
        D3DXMATRIX groundMatrix;
        if (GroundProbePlacement(&ground, *position, &groundMatrix, kGroundDrop)) {
            *position = ground;
            *matrix = groundMatrix;
        }
        return 1;
    }
    *matrix = Identity();
    if ((e.flags & EnemySetFile::kEntryAnchorMatrix) != 0 && a != nullptr) {
        D3DXVECTOR4 ignored;
        a->GetPlacement(&ignored, matrix);
        matrix->_41 = matrix->_42 = matrix->_43 = 0.0f;
    }
    int chosen = -1;
    const cGameObj* player = gPlayer;
    if ((flags & kLastFreePoint) != 0) {
        if (pointCount == 0 || player == nullptr)
            return 0;
        for (int k = 0; k < pointCount; ++k)
            if (points[k].cooldown == 0)
                chosen = k;
        if (chosen < 0)
            chosen = static_cast<int>(gRandom.RangeUInt(0, static_cast<std::uint32_t>(pointCount - 1)));
        points[chosen].cooldown = kLastFreeCooldown;
    } else {
        if (pointCount > 0 && player != nullptr) {
            float best = kNearestLimit;
            for (int k = 0; k < pointCount; ++k) {
                if (points[k].cooldown > 0)
                    continue;
                const D3DXVECTOR4& p = points[k].position;
                const float dx = p.x - player->centre.x, dy = p.y - player->centre.y, dz = p.z - player->centre.z;
                const float d = dx * dx + dy * dy + dz * dz;
                if (d <= best) {
                    best = d;
                    chosen = k;
                }
            }
        }
        if (chosen < 0)
            return anchorPlacement();
        points[chosen].cooldown = kNearestCooldown;
    }
    *position = points[chosen].position;
    position->w = 1.0f;
    if (frameBound)
        *position = Through(*position, motion);
    *rotation = D3DXVECTOR4(0.0f, static_cast<float>(points[chosen].yaw) * kTwoDegrees, 0.0f, 1.0f);
    return 1;
}

void EnemySet::ApplyOptions(cGameObj* enemy, const SpawnEntry* entry)
{
    if ((enemy->flags.load() & cObj::kFlagEnemy) == 0) {
        if (condition != nullptr && condition->onMember != nullptr)
            condition->onMember(enemy);
        return;
    }
    auto* e = static_cast<cEnemyObj*>(enemy);
    const std::uint16_t entryFlags = entry != nullptr ? entry->flags : 0;
    if ((entryFlags & EnemySetFile::kEntrySetSpawned) != 0)
        e->setWords.setSpawned = 1;
    else if ((flags & kAggressive) != 0 && (entryFlags & EnemySetFile::kEntryNotAggressive) == 0)
        e->setWords.aggressive = 1;
    if ((flags & kBehaviour) != 0)
        e->setWords.behaviour[0] = e->setWords.behaviour[1] = e->setWords.behaviour[2] = 1;
    if ((flags & kNoMusic) != 0)
        e->setWords.lockOn = 0;
    const std::uint32_t id = e->objId;
    bool member = id != 0x20007 && id != 0x20010 && id != 0x20030;
    if (id == kAnchorEnemy)
        member = (e->variant >= 13 && e->variant <= 16) || e->variant == 19;
    if (member)
        e->setWords.setMember = 1;
    if (room == kMarkedRoom && SceneManager::IsChapterMarked()) {
        if (id == kAnchorEnemy)
            e->setWords.roomWords[0] = 1;
        else if (id == 0x20010)
            e->setWords.roomWords[1] = 0;
    }
    if (frameBound && gPlayer != nullptr && (entryFlags & EnemySetFile::kEntryNoGroundCopy) == 0)
        e->CopyGround(gPlayer);
    if (condition != nullptr && condition->onMember != nullptr)
        condition->onMember(enemy);
}

void EnemySet::TakeNode(cGameObj* enemy, SpawnEntry* entry)
{
    for (cNode* n = end.next; n != &end; n = n->next) {
        if (n->entry == entry && n->bound == 0 && (n->flags & kNodeReleased) == 0) {
            n->ref.Set(enemy);
            n->bound = 1;
            countsFresh = 0;
            n->objectId = enemy->objId;
            break;
        }
    }
    if (entry != nullptr && entry->remaining > 0)
        --entry->remaining;
}

void EnemySet::AdoptRegistered(cGameObj* enemy)
{
    while (cGameObj* o = RegisteredEnemyList::TakeByOwner(enemy))
        AddMember(o);
}

ObjSpawnInfo EnemySet::SpawnInfoOf(const SpawnEntry& e, std::uint32_t wordA)
{
    ObjSpawnInfo info;
    info.variant = e.variant;
    info.dropItem = e.dropItem >= 0 ? static_cast<std::int32_t>(kDropKind + static_cast<std::uint32_t>(e.dropItem)) : -1;
    info.spawnWordA = wordA;
    info.spawnWordB = static_cast<std::uint32_t>(static_cast<std::int32_t>(e.param0b));
    info.spawnWordC = e.param2c;
    return info;
}

cGameObj* EnemySet::CreateMember(SpawnEntry& e, const ObjSpawnInfo& info, float radius)
{
    auto* enemy = static_cast<cGameObj*>(ObjManager::Create(e.objectId, &info, -1));
    if (enemy == nullptr)
        return nullptr;
    if ((enemy->flags.load() & cObj::kFlagEnemy) != 0) {
        auto* en = static_cast<cEnemyObj*>(enemy);
        en->homePoint = info.position;
        en->setWords.homeMatrix = info.rotation;
        en->territoryRadius = radius;
    }
    ApplyOptions(enemy, &e);
    return enemy;
}

void EnemySet::CountAndTake(cQueueSlot& slot, cGameObj* enemy)
{
    if ((slot.entry->flags & EnemySetFile::kEntryCounts) != 0 && (slot.state & 0x40) == 0) {
        ++spawnCounter;
        slot.state |= 0x40;
    }
    TakeNode(enemy, slot.entry);
}

cGameObj* EnemySet::Spawn(cQueueSlot& slot)
{
    SpawnEntry& e = *slot.entry;
    const int id = static_cast<int>(e.objectId);
    if (!ObjFileManager::IsLoaded(id, e.variant))
        return nullptr;
    D3DXVECTOR4 position(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXVECTOR4 rotation(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX matrix = Identity();
    if (!Place(e, &position, &rotation, &matrix))
        return nullptr;
    ObjSpawnInfo info = SpawnInfoOf(e, (slot.state & 0x80) != 0 ? 0 : e.param08);
    info.position = position;
    info.angles[0] = rotation.x;
    info.angles[1] = rotation.y;
    info.angles[2] = rotation.z;
    info.rotation = matrix;
    cGameObj* enemy = CreateMember(e, info, e.radius != 0 ? static_cast<float>(e.radius) : kDefaultRadius);
    if (enemy == nullptr)
        return nullptr;
    if ((enemy->flags.load() & cObj::kFlagEnemy) != 0 && static_cast<cEnemyObj*>(enemy)->setWords.focus != 0) {
        BattleSetFocusEnemy(enemy);
        slot.state |= 0x80;
    }
    CountAndTake(slot, enemy);
    waitTimer = e.objectId == kLongWaitEnemy ? kLongSpawnWait : kSpawnWait;
    AdoptRegistered(enemy);
    Recount();
    return enemy;
}

cGameObj* EnemySet::SpawnNow(int respectLimit, const D3DXVECTOR4* position, const D3DXVECTOR4* rotation,
                             const D3DXMATRIX* matrix)
{
    cQueueSlot& slot = slots[0];
    if (slot.entry == nullptr)
        return nullptr;
    Recount();
    if (respectLimit != 0 && notDefeated >= limit)
        return nullptr;
    SpawnEntry& e = *slot.entry;
    ObjSpawnInfo info = SpawnInfoOf(e, e.param08);
    float radius = static_cast<float>(e.radius != 0 ? e.radius : static_cast<std::uint16_t>(kDefaultRadius));
    if (position != nullptr) {
        info.position = *position;
        if (rotation != nullptr) {
            info.angles[0] = rotation->x;
            info.angles[1] = rotation->y;
            info.angles[2] = rotation->z;
        }
        if (matrix != nullptr)
            info.rotation = *matrix;
    } else if (gPlayer != nullptr) {
        info.position = gPlayer->Position();
        info.rotation = gPlayer->RotationMatrix();
        radius = kScriptedRadius;
    }
    cGameObj* enemy = CreateMember(e, info, radius);
    if (enemy == nullptr)
        return nullptr;
    CountAndTake(slot, enemy);
    Recount();
    return enemy;
}

void EnemySet::CreateAnchor()
{
    if (anchor.Get() != nullptr)
        return;
    ObjSpawnInfo info;
    if (record.HasAnchorMatrix()) {
        D3DXMATRIX m;
        for (int i = 0; i < 16; ++i)
            m.m[i / 4][i % 4] = record.anchorMatrix[i];
        info.position = D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
        m._41 = m._42 = m._43 = 0.0f;
        m._44 = 1.0f;
        info.rotation = m;
    } else {
        info.position = D3DXVECTOR4(record.anchorPosition[0], record.anchorPosition[1], record.anchorPosition[2], 1.0f);
        const float yaw = static_cast<float>(record.anchorYaw) * kTwoDegrees;
        info.angles[1] = yaw;
        info.rotation = YawMatrix(yaw);
    }
    if (!anchorRequested) {
        ObjFileManager::Request(static_cast<int>(kAnchorId), 0, 0);
        anchorRequested = 1;
    }
    cObj* a = ObjManager::Create(kAnchorId, &info, -1);
    if (a == nullptr)
        return;
    anchor.Set(a);
    a->SetAction(cObj::kModeNormal,
                 (flags & kDisabled) != 0 ? cEnemySetAnchor::kActionDisabled : cEnemySetAnchor::kActionEnabled, 0, 0);
}
