#pragma once
// One enemy set of a room's table: a group of enemies that comes in waves.
// The set preloads the object packs of its next waves while the player is
// near, arms when the player enters its arming volume, spawns its enemies
// one at a time under an active-member limit, stops at wait markers
// between waves, keeps the list of its members and reports when it has
// been defeated. Runs on the game update thread; members that enemies add
// come through the battle control's locked entry.

#include "hit/TriggerVolume.h"
#include "scene/EnemySetFile.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;
class cObj;
struct ObjSpawnInfo;
struct VerseRow;
namespace Hw {
class cHeap;
}

// A room's condition on a group of sets: progress flags that must be set
// and clear, and a callback that receives each new member.
struct EnemySetGroupCondition {
    static constexpr std::uint16_t kEnd = 0xFFFF;
    static constexpr std::uint32_t kPreloadAnywhere = 0x80000000;
    std::uint16_t group;
    std::uint16_t reserved;
    std::int32_t requiredFlag;   // -1 none
    std::int32_t forbiddenFlag;  // -1 none
    std::uint32_t options;
    void (*onMember)(cGameObj* member);
};

class EnemySet {
public:
    // Flags word.
    static constexpr std::uint32_t kPaused = 0x2;
    static constexpr std::uint32_t kFinished = 0x4;
    static constexpr std::uint32_t kPreloaded = 0x80;
    static constexpr std::uint32_t kRunning = 0x100;
    static constexpr std::uint32_t kArmed = 0x200;
    static constexpr std::uint32_t kAnchorTold = 0x400;
    static constexpr std::uint32_t kAllDefeated = 0x800;
    static constexpr std::uint32_t kListQueued = 0x1000;
    static constexpr std::uint32_t kWaitEnded = 0x2000;
    static constexpr std::uint32_t kWaiting = 0x4000;
    static constexpr std::uint32_t kInUse = 0x40000;
    static constexpr std::uint32_t kSpawnsStopped = 0x80000;
    static constexpr std::uint32_t kKillOutsideC = 0x100000;
    static constexpr std::uint32_t kLastFreePoint = 0x1000000;
    static constexpr std::uint32_t kNoMusic = 0x2000000;
    static constexpr std::uint32_t kBehaviour = 0x4000000;
    static constexpr std::uint32_t kAggressive = 0x8000000;
    static constexpr std::uint32_t kVerseDefeatTest = 0x10000000;
    static constexpr std::uint32_t kDisabled = 0x80000000;
    // The one-shot defeated notice of the clear step.
    static constexpr std::uint32_t kDefeatNotice = 0x8;

    static constexpr int kQueueSlots = 32;
    static constexpr int kMinNodes = 32;
    static constexpr std::uint32_t kAnchorId = 0x6000c;
    static constexpr float kDefaultRadius = 300.0f;

    // Member node flags.
    static constexpr std::uint32_t kNodeReleased = 0x100;
    static constexpr std::uint32_t kNodeNoPack = 0x80000000;

    struct cNode {
        // Null while reserved, and once its object has gone.
        cObjRef ref;
        std::uint32_t bound = 0;             // an object took the node
        EnemySetFile::SpawnEntry* entry;    // null for a joined member
        std::uint32_t flags;
        std::uint32_t objectId;
        std::uint8_t variant;
        cNode* prev;
        cNode* next;
        cGameObj* Object() const;
    };
    struct cQueueSlot {
        EnemySetFile::SpawnEntry* entry;
        std::uint8_t state;                  // 0x40 counted, 0x80 gave the focus enemy
    };

    // The header and record it was made from (file bytes, read only).
    const void* table = nullptr;
    std::size_t tableSize = 0;
    EnemySetFile::EnemySetRecord record{};
    float version = 0.0f;
    std::uint16_t verseDone = 0;
    std::uint16_t limit = 0;
    std::int32_t room = -1;
    std::uint16_t number = 0;
    std::uint16_t group = 0;
    std::uint8_t spawnCounter = 0;
    std::uint8_t hold = 0;
    const VerseRow* verseRow = nullptr;
    std::int32_t verse = -1;
    std::uint32_t flags = 0;
    // A room script's count mark (EnemySetMarkCount).
    std::int32_t markCount = 0;

    // The spawn area: trigger frames (A and B by the first, C by the
    // second), the anchor object and the spawn points (own copies).
    TriggerFrame frames[2];
    std::int32_t frameBound = 0;
    EnemySetFile::cSpawnPoint* points = nullptr;
    int pointCount = 0;
    cObjRef anchor;
    int anchorRequested = 0;

    // The spawn queue.
    float waitTimer = 0.0f;
    std::uint8_t waitTarget = 255;
    std::uint16_t waitFrames = 0;
    int nextIndex = 0;
    cQueueSlot slots[kQueueSlots] = {};
    int entryCount = 0;
    EnemySetFile::SpawnEntry* entries = nullptr;   // own copy, with the runtime words

    // The member list.
    cNode* pool = nullptr;
    int capacity = 0;
    int nodeCount = 0;
    cNode* freeList = nullptr;
    cNode end;
    int alive = 0;
    int notDefeated = 0;
    int lost = 0;
    // The clear was logged since the set was armed.
    int clearReported = 0;
    int released = 0;
    // The two counts hold for the list as it is: no node has changed since
    // the last recount within this frame's battle step.
    int countsFresh = 0;

    const EnemySetGroupCondition* condition = nullptr;

    EnemySet();
    EnemySet(const EnemySet&) = delete;
    EnemySet& operator=(const EnemySet&) = delete;

    // Binds the set to its record: numbers, limit, verse, queue, member
    // pool (from heap), area. 0 when an allocation failed (the set then
    // spawns nothing).
    int Init(const void* data, std::size_t size, int index, const EnemySetGroupCondition* groupCondition,
             Hw::cHeap* heap, int ownerRoom);
    // Everything the set owns released (members' packs, anchor).
    void Release();
    void Reset();
    void UpdateTrigger(const D3DXVECTOR4* player);
    void UpdatePreload(const D3DXVECTOR4* player);
    void UpdateRun(const D3DXVECTOR4* player);
    void SpawnTick();
    // Scripted spawn from the first slot's entry; null when refused.
    cGameObj* SpawnNow(int respectLimit, const D3DXVECTOR4* position, const D3DXVECTOR4* rotation,
                       const D3DXMATRIX* matrix);
    int AddMember(cGameObj* object);
    void RemoveMember(const cObj* object);
    void KillAll();
    void CreateAnchor();
    // Ends the wait as the queue advance does.
    void EndWait();

    int IsDefeated() const { return (flags & kListQueued) != 0 && (flags & kAllDefeated) != 0 ? 1 : 0; }
    int IsFinished() const { return (flags & kFinished) != 0 || hold != 0 || IsDefeated() ? 1 : 0; }
    int IsCleared() const { return (flags & kRunning) != 0 ? (nodeCount == 0 ? 1 : 0) : ((flags & kFinished) != 0 ? 1 : 0); }
    int IsInUse() const { return (flags & kInUse) != 0 ? 1 : 0; }

    // Member access: nodes with objects, in list order.
    cGameObj* GetMember(int n) const;
    cGameObj* FindMember(std::uint32_t id, int n) const;
    int HasMember(const cObj* object) const;
    template <typename F>
    void ForEachMember(F f) const
    {
        for (cNode* n = end.next; n != &end; n = n->next)
            if (cGameObj* o = n->Object())
                f(o);
    }
    // Recounts the alive and not-defeated members.
    void Recount();
    // Group condition: no row, or its required flag set and its forbidden
    // flag clear.
    int ConditionPasses() const;
    int InVolumeA(const D3DXVECTOR4& p) const;
    int InVolumeB(const D3DXVECTOR4& p) const;
    int InVolumeC(const D3DXVECTOR4& p) const;
    // The frame's motion since it was bound (identity when unbound).
    D3DXMATRIX FrameMotion() const;
    void UnbindFrames();
    void BindFrames(cGameObj* object, int bone, int keep);

    // The spawn record of an entry: variant, drop and the spawn words.
    static ObjSpawnInfo SpawnInfoOf(const EnemySetFile::SpawnEntry& entry, std::uint32_t wordA);

private:
    void ResetEntries();
    void ReleaseEntries(int from, int markers);
    int Fill(int steps);
    cNode* Reserve(EnemySetFile::SpawnEntry* entry);
    void ReleaseNode(cNode* node);
    void ReleaseAllNodes();
    int RequestEntry(EnemySetFile::SpawnEntry& entry);
    // The set-wide spawn conditions (armed, timer, battle flags, limit),
    // then the slot's own (its entry and its packs).
    int MaySpawn() const;
    int CanSpawn(const cQueueSlot& slot) const;
    cGameObj* Spawn(cQueueSlot& slot);
    // Created from the record with its home and radius, the options applied;
    // null when the creation fails.
    cGameObj* CreateMember(EnemySetFile::SpawnEntry& entry, const ObjSpawnInfo& info, float radius);
    // The spawn counter raised once per slot and the entry's node taken.
    void CountAndTake(cQueueSlot& slot, cGameObj* enemy);
    int Place(const EnemySetFile::SpawnEntry& entry, D3DXVECTOR4* position, D3DXVECTOR4* rotation, D3DXMATRIX* matrix);
    void ApplyOptions(cGameObj* enemy, const EnemySetFile::SpawnEntry* entry);
    void TakeNode(cGameObj* enemy, EnemySetFile::SpawnEntry* entry);
    void AdoptRegistered(cGameObj* enemy);
    int AnySlotHasEnemies() const;
    void StopAnchorEffect();
    void RecountWithRelease();
    int ComputeLimit() const;
};
