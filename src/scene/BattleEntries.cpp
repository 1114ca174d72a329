/*
 * Turns set and group numbers into operations on enemy sets, and passes battle-wide requests to
 * the battle state, the result sequence and the registered enemy list. Calls by number mostly go
 * through Set(), which gives one set of the current room or null, and group calls through InGroup.
 * Battle-wide calls use InUse, which skips idle sets but does not check the room. An enemy can be
 * held by a set or by RegisteredEnemyList, so some lookups search both. Lasting changes are flags
 * and fields in the sets or words in Battle(); the waits poll those conditions and yield through
 * ScenarioManager::Wait between tries.
 */
#include "scene/BattleEntries.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cEnemyObj.h"
#include "scene/BattleControl.h"
#include "scene/BattleResults.h"
#include "scene/ComboManager.h"
#include "scene/EnemySetTable.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "scene/cBattleSpecialEnemy.h"
#include "scene/VerseHud.h"

namespace {

// Set numbers 0 to 99 are walked by SetAllSetsActive and SetGroupActive; a set numbered 100 or
// more is not reached by either.
constexpr int kWalkedNumbers = 100;
// Squared, so distances are compared without a square root: 2500 is 50 units.
constexpr float kPullDistanceSq = 2500.0f;
// The range is inclusive, 16 ids from 0x50340 to 0x5034f; kHeldWeaponOther lies outside it and is
// tested separately.
constexpr std::uint32_t kHeldWeaponFirst = 0x50340;
constexpr std::uint32_t kHeldWeaponLast = 0x5034f;
constexpr std::uint32_t kHeldWeaponOther = 0x50360;

// Null when the current room has no such set, so callers test the result before using it.
EnemySet* Set(int number)
{
    return EnemySetTable::FindByNumber(number, SceneManager::GetRoomId());
}

template <typename F>
void InGroup(int group, F f)
{
    EnemySetTable::ForEachInGroup(SceneManager::GetRoomId(), group, f);
}

// Filters on use alone; a callback that cares about the number or group compares it itself.
template <typename F>
void InUse(F f)
{
    EnemySetTable::ForEach([&](EnemySet& s) {
        if (s.IsInUse())
            f(s);
    });
}

// Every set of the number in the current room.
template <typename F>
void WithNumber(int number, F f)
{
    // ForEach takes no room, so this check does the work of the room argument in Set(): when the
    // table belongs to another room, nothing is visited.
    if (SceneManager::GetRoomId() != EnemySetTable::OwnerRoom())
        return;
    EnemySetTable::ForEach([&](EnemySet& s) {
        // The argument is cut to 16 bits before comparing, so -1 is looked up as 65535.
        if (s.number == static_cast<std::uint16_t>(number))
            f(s);
    });
}

// The flag test is what makes the static_cast valid; null and objects without the enemy flag both
// give null.
cEnemyObj* AsEnemy(cGameObj* o)
{
    return o != nullptr && (o->flags.load() & cObj::kFlagEnemy) != 0 ? static_cast<cEnemyObj*>(o) : nullptr;
}

// Members already at zero hp or retired are skipped, so a dying member is not sent a second death.
void ForceDeathLiving(EnemySet& s)
{
    s.ForEachMember([](cGameObj* o) {
        if (o->hp > 0 && !o->IsRetired())
            o->ForceDeath(0);
    });
}

// The members die and the set stops arming and spawning.
void KillAndStop(EnemySet& s)
{
    s.KillAll();
    // Only these two bits are cleared here; kDisabled and kSpawnsStopped keep their values.
    s.flags &= ~(EnemySet::kArmed | EnemySet::kRunning);
}

// Asks for the objects of an id by rising index until none is left, and looks for one whose attach
// parent is the holder. Nothing is cached, so a call can search up to 17 ids.
int HeldWeapon(const cGameObj* holder)
{
    const auto held = [&](std::uint32_t id) {
        for (int n = 0;; ++n) {
            cObj* o = ObjManager::FindByIdIndex(id, n);
            if (o == nullptr)
                return 0;
            // The flag must be tested first, because the attach parent is read through a cast to
            // cGameObj.
            if ((o->flags.load() & cObj::kFlagGameObj) != 0 && static_cast<cGameObj*>(o)->GetAttachParent() == holder)
                return 1;
        }
    };
    for (std::uint32_t id = kHeldWeaponFirst; id <= kHeldWeaponLast; ++id)
        if (held(id))
            return 1;
    return held(kHeldWeaponOther);
}

// The id alone is not enough: the object must also be neither retired nor defeated, and
// BattleSpecialEnemyDownedLast must hold for it.
int IsSpecialEnemy(const cGameObj* o)
{
    return o != nullptr && o->objId == cBattleSpecialEnemy::kId && !o->IsRetired() &&
                   !const_cast<cGameObj*>(o)->IsDefeated() && BattleSpecialEnemyDownedLast(o)
               ? 1
               : 0;
}

// Members of sets that are not in use do not count as held, which lets SendCommandAndRegister
// register them.
int HeldBySet(const cObj* object)
{
    int held = 0;
    InUse([&](EnemySet& s) { held |= s.HasMember(object); });
    return held;
}

// Reaches the living enemies in the set at the time of the call; members added afterwards do not
// receive the word from it. The index is 0 from SetMembersWordA and 1 from SetMembersWordB.
void SetMembersWord(int number, int word, int flag)
{
    if (EnemySet* s = Set(number))
        s->ForEachMember([&](cGameObj* o) {
            if (cEnemyObj* e = AsEnemy(o); e != nullptr && o->hp > 0)
                e->setWords.scriptWords[word] = static_cast<std::uint32_t>(flag);
        });
}

} // namespace

// ---- the battle

void BattleBegin()
{
    Battle().focus.Clear();
    Battle().control |= BattleState::kBegun;
}

std::uint32_t BattleControlFlags()
{
    return Battle().control;
}

cObj* BattleFocusEnemy()
{
    return Battle().Focus();
}

void BattleStateClear()
{
    Battle().Reset();
}

// Reads nothing but the in-progress bit, so the answer is also 1 before a battle has started.
int BattleIsOver()
{
    return GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kInProgress) ? 0 : 1;
}

void BattleAbort()
{
    InUse([](EnemySet& s) { KillAndStop(s); });
    VerseHud::BattleAbortHook();
}

void BattleCancel(int mode)
{
    static_cast<void>(mode);
    BattleAbort();
}

// Unlike BattleAbort, this visits the sets that are not in use too and resets them after the kill.
// Registered enemies are retired while the list still holds them, and the list is emptied last.
void BattleReset()
{
    EnemySetTable::ForEach([](EnemySet& s) {
        s.KillAll();
        s.Reset();
    });
    RegisteredEnemyList::RetireAll();
    RegisteredEnemyList::UnregisterAll();
}

void BattleFreeze(int flag)
{
    if (flag != 0)
        Battle().progress |= BattleState::kFrozen;
    else
        Battle().progress &= ~BattleState::kFrozen;
    // Covers the members present now in sets in use; enemies held only by RegisteredEnemyList are
    // not disabled or enabled here.
    InUse([&](EnemySet& s) {
        s.ForEachMember([&](cGameObj* o) {
            if (flag != 0)
                o->Disable();
            else
                o->Enable();
        });
    });
}

void BattleResultSeqSetFlag4()
{
    SequencerForceGrade();
}

void BattleResultSeqSetFlags()
{
    SequencerForceGrade();
    SequencerForceClose();
}

int IsBattleResultSeqIdle()
{
    return SequencerState() == 0 ? 1 : 0;
}

// The force calls are made once, then the sequence is polled a frame at a time. The result is read
// after the loop so that it includes the verse graded by this call.
int BattleResultSeqWait()
{
    BattleResultSeqSetFlags();
    while (!IsBattleResultSeqIdle())
        ScenarioManager::Wait(1);
    VerseRecord last{};
    GetLastVerseResult(&last, nullptr);
    return last.rank;
}

// The conditions are tested before the first wait, so the call returns without yielding when a set
// is in use or an enemy is registered already.
void WaitBattleStart()
{
    for (;;) {
        int inUse = 0;
        InUse([&](EnemySet&) { inUse = 1; });
        if (inUse || RegisteredEnemyList::GetCount() > 0)
            return;
        ScenarioManager::Wait(1);
    }
}

// There is no timeout: the calling task stays here until the focus bit is set.
void WaitFocusEnemy()
{
    while (!GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kFocusPresent))
        ScenarioManager::Wait(1);
}

void WaitFocusEnemyGone()
{
    while (GameFlags::Test(BattleFlags::kBattleWord, BattleFlags::kFocusPresent))
        ScenarioManager::Wait(1);
}

int IsGroupInBattle(int group)
{
    if (BattleIsOver())
        return 0;
    int found = 0;
    InUse([&](EnemySet& s) { found |= s.group == static_cast<std::uint16_t>(group) ? 1 : 0; });
    return found;
}

int IsSetInBattle(int number)
{
    if (BattleIsOver())
        return 0;
    int found = 0;
    InUse([&](EnemySet& s) { found |= s.number == static_cast<std::uint16_t>(number) ? 1 : 0; });
    return found;
}

// ---- set state

int IsSetFinished(int number)
{
    const EnemySet* s = Set(number);
    return s == nullptr || (s->flags & EnemySet::kFinished) != 0 ? 1 : 0;
}

// Starts from 1 and ANDs the answers, so a group without sets counts as finished and a single 0
// decides the result.
int AreGroupSetsFinished(int group)
{
    int all = 1;
    InGroup(group, [&](EnemySet& s) { all &= s.IsFinished(); });
    return all;
}

int IsSetFinishedFirst(int number)
{
    const EnemySet* s = Set(number);
    return s != nullptr ? s->IsFinished() : 0;
}

// A missing set counts as cleared, the opposite of IsSetDefeated, which answers 0 for it.
int IsSetCleared(int number)
{
    const EnemySet* s = Set(number);
    return s != nullptr ? s->IsCleared() : 1;
}

int IsSetDefeated(int number)
{
    const EnemySet* s = Set(number);
    return s != nullptr ? s->IsDefeated() : 0;
}

int IsSetEnabled(int number)
{
    const EnemySet* s = Set(number);
    return s != nullptr && (s->flags & EnemySet::kDisabled) == 0 ? 1 : 0;
}

int IsEnemySetActive(int number)
{
    if (!GameFlags::TestBit(0))
        return 0;
    const EnemySet* s = Set(number);
    return s != nullptr && (s->flags & EnemySet::kInUse) != 0 ? 1 : 0;
}

int SetExists(int number)
{
    return Set(number) != nullptr ? 1 : 0;
}

EnemySet* FindSetInCurrentRoom(int number)
{
    return Set(number);
}

// Tests for equality, not for a minimum: with a counter of 3, asking for 2 answers 0.
int IsSpawnCount(int number, int n)
{
    const EnemySet* s = Set(number);
    return s != nullptr && s->spawnCounter == n ? 1 : 0;
}

void EnemySetEnable(int group)
{
    InGroup(group, [](EnemySet& s) { s.flags &= ~EnemySet::kDisabled; });
}

void EnemySetDisable(int group)
{
    InGroup(group, [](EnemySet& s) { s.flags |= EnemySet::kDisabled; });
}

void EnableSet(int number)
{
    if (EnemySet* s = Set(number))
        s->flags &= ~EnemySet::kDisabled;
}

void DisableSet(int number)
{
    if (EnemySet* s = Set(number))
        s->flags |= EnemySet::kDisabled;
}

void SetSpawnsStopped(int number, int flag)
{
    if (EnemySet* s = Set(number)) {
        if (flag != 0)
            s->flags &= ~EnemySet::kSpawnsStopped;
        else
            s->flags |= EnemySet::kSpawnsStopped;
    }
}

// Goes through WithNumber instead of Set(), so that sets sharing a number are all switched. The
// flag is the inverse of the bit: nonzero clears kPaused, 0 raises it.
void SetSetActive(int number, int flag)
{
    WithNumber(number, [&](EnemySet& s) {
        if (flag != 0)
            s.flags &= ~EnemySet::kPaused;
        else
            s.flags |= EnemySet::kPaused;
    });
}

void SetAllSetsActive(int flag)
{
    for (int n = 0; n < kWalkedNumbers; ++n)
        SetSetActive(n, flag);
}

void SetGroupActive(int group, int flag)
{
    // The group is read from the one set that Set(n) finds; SetSetActive then applies to all sets
    // with that number.
    for (int n = 0; n < kWalkedNumbers; ++n)
        if (EnemySet* s = Set(n); s != nullptr && s->group == static_cast<std::uint16_t>(group))
            SetSetActive(n, flag);
}

// Stored in 16 bits: 65537 becomes 1 and -1 becomes 65535.
void SetActiveLimit(int number, int n)
{
    if (EnemySet* s = Set(number))
        s->limit = static_cast<std::uint16_t>(n);
}

void ReleaseNextWave(int group)
{
    InGroup(group, [](EnemySet& s) { s.EndWait(); });
}

// ---- members

void KillAllSetMembers(int group, int all)
{
    InUse([&](EnemySet& s) {
        if (all != 0 || s.group == static_cast<std::uint16_t>(group))
            ForceDeathLiving(s);
    });
}

// Reaches sets in use without a room check and also disarms them; KillSetMembers instead takes the
// current room's set, in use or not, and leaves its flags alone.
void KillSetMembersOf(int number)
{
    InUse([&](EnemySet& s) {
        if (s.number == static_cast<std::uint16_t>(number))
            KillAndStop(s);
    });
}

void KillSetMembers(int number)
{
    if (EnemySet* s = Set(number))
        s->KillAll();
}

void ForceKillSetMembers(int number)
{
    if (EnemySet* s = Set(number))
        ForceDeathLiving(*s);
}

// Re-enables the set while stopping its spawns; kFinished is not written here.
void FinishSet(int number)
{
    if (EnemySet* s = Set(number)) {
        ForceDeathLiving(*s);
        s->flags &= ~EnemySet::kDisabled;
        s->flags |= EnemySet::kSpawnsStopped;
    }
}

// Either output may be null. When the set or its anchor is missing, the outputs are left
// untouched.
int GetSetAnchorPosition(int number, D3DXVECTOR4* position, float* yaw)
{
    EnemySet* s = Set(number);
    cObj* a = s != nullptr ? s->anchor.Get() : nullptr;
    if (a == nullptr)
        return 0;
    if (position != nullptr)
        *position = a->Position();
    if (yaw != nullptr)
        *yaw = a->Angles().y;
    return 1;
}

// A disabled set contains no point, whatever its volume.
int IsPointInSetArea(int number, const D3DXVECTOR4& point)
{
    const EnemySet* s = Set(number);
    return s != nullptr && (s->flags & EnemySet::kDisabled) == 0 ? s->InVolumeA(point) : 0;
}

void AttachSetFrame(int number, cGameObj* object, int bone)
{
    if (EnemySet* s = Set(number))
        s->BindFrames(object, bone, 0);
}

void AttachSetFrameKeep(int number, cGameObj* object, int bone)
{
    if (EnemySet* s = Set(number))
        s->BindFrames(object, bone, 1);
}

void AddMemberToSet(int number, cGameObj* object)
{
    if (EnemySet* s = Set(number))
        s->AddMember(object);
}

void RemoveMemberFromSet(int number, const cObj* object)
{
    if (EnemySet* s = Set(number))
        s->RemoveMember(object);
}

void UnregisterEnemy(const cObj* object)
{
    RegisteredEnemyList::Unregister(object);
}

void UnregisterAllEnemies()
{
    RegisteredEnemyList::UnregisterAll();
}

void PurgeRegisteredEnemies()
{
    RegisteredEnemyList::Purge();
}

// Registered enemies take precedence, then the first set in use that has a match. The same n is
// passed to the list and to each set; it is not reduced by matches passed over earlier.
cGameObj* FindEnemyInSet(std::uint32_t id, int n)
{
    if (cGameObj* o = RegisteredEnemyList::Find(id, n))
        return o;
    cGameObj* found = nullptr;
    InUse([&](EnemySet& s) {
        if (found == nullptr)
            found = s.FindMember(id, n);
    });
    return found;
}

cGameObj* FindSetMember(int number, std::uint32_t id, int n)
{
    const EnemySet* s = Set(number);
    return s != nullptr ? s->FindMember(id, n) : nullptr;
}

cGameObj* GetQueuedEnemy(int n)
{
    return RegisteredEnemyList::Get(n);
}

cGameObj* GetSetMember(int number, int n)
{
    const EnemySet* s = Set(number);
    return s != nullptr ? s->GetMember(n) : nullptr;
}

int GetRegisteredCount()
{
    return RegisteredEnemyList::GetCount();
}

int GetSetAliveCount(int number)
{
    EnemySet* s = Set(number);
    if (s == nullptr)
        return 0;
    // Refreshes the count first, since notDefeated is a stored value; GetSetMemberCount reads
    // nodeCount without such a step.
    s->Recount();
    return s->notDefeated;
}

int GetSetMemberCount(int number)
{
    const EnemySet* s = Set(number);
    return s != nullptr ? s->nodeCount : 0;
}

// An object without the enemy flag is still returned, just without home data. The home is taken
// from the created object, not from info.
cObj* CreateEnemyWithHome(std::uint32_t id, const ObjSpawnInfo& info, float radius)
{
    cObj* o = ObjManager::Create(id, &info, -1);
    if (o == nullptr || (o->flags.load() & cObj::kFlagEnemy) == 0)
        return o;
    cEnemyObj* e = static_cast<cEnemyObj*>(o);
    e->homePoint = e->Position();
    e->setWords.homeMatrix = e->RotationMatrix();
    e->territoryRadius = radius;
    return o;
}

cGameObj* SpawnInSet(int number, int respectLimit)
{
    EnemySet* s = Set(number);
    return s != nullptr ? s->SpawnNow(respectLimit, nullptr, nullptr, nullptr) : nullptr;
}

cGameObj* SpawnInSetAt(int number, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix,
                       int respectLimit)
{
    EnemySet* s = Set(number);
    return s != nullptr ? s->SpawnNow(respectLimit, &position, &rotation, &matrix) : nullptr;
}

int GetSpawnEntryInfo(cSpawnEntryInfo* out, int number, int index, int room)
{
    const EnemySet* s = EnemySetTable::FindByNumber(number, ResolveRoom(room));
    // With 3 entries, indexes 0 to 2 are accepted. On failure out keeps its old contents.
    if (out == nullptr || s == nullptr || index < 0 || index >= s->entryCount)
        return 0;
    const EnemySetFile::SpawnEntry& e = s->entries[index];
    *out = {e.variant, e.param08, e.param0b, e.param2c, e.dropItem};
    return 1;
}

// The record's own spawnWordA is read before the assignment replaces the record, so the caller
// must have filled it in beforehand.
void FillSpawnFromEnemySet(ObjSpawnInfo* spawn, int number, int index, int)
{
    const EnemySet* s = EnemySetTable::FindByNumber(number, ResolveRoom(-1));
    if (spawn == nullptr || s == nullptr || index < 0 || index >= s->entryCount)
        return;
    *spawn = EnemySet::SpawnInfoOf(s->entries[index], spawn->spawnWordA);
}

int SendCommandAndRegister(cGameObj* object, int command)
{
    if (object == nullptr)
        return 0;
    // The command is sent before membership is looked at, so it has taken place even when the
    // registration then answers 0.
    object->OnCommand(command);
    if (HeldBySet(object))
        return 1;
    return RegisteredEnemyList::Register(object, nullptr);
}

void RetireEnemy(cObj* object)
{
    if (object != nullptr)
        object->Retire();
}

void SetMembersWordA(int number, int flag)
{
    SetMembersWord(number, 0, flag);
}

void SetMembersWordB(int number, int flag)
{
    SetMembersWord(number, 1, flag);
}

// Handles living members only. Weapon holders are killed even without a player, but the distance
// test needs one.
void PullSetMembers(int number)
{
    EnemySet* s = Set(number);
    if (s == nullptr)
        return;
    s->ForEachMember([](cGameObj* o) {
        if (o->hp <= 0 || o->IsRetired())
            return;
        if (HeldWeapon(o))
            o->ForceDeath(1);
        if (gPlayer == nullptr)
            return;
        // An offset of (30, 0, 40) gives 900 + 1600 = 2500, which is not above the limit, so that
        // member is left alone; (30, 0, 41) gives 2581 and triggers the return action.
        const D3DXVECTOR4 d = o->Position() - gPlayer->Position();
        if (d.x * d.x + d.y * d.y + d.z * d.z > kPullDistanceSq)
            if (cEnemyObj* e = AsEnemy(o))
                EnemyReturnAction(e);
    });
}

// Sets are searched whether in use or not; the registered list is walked only if they gave no hit.
int IsSpecialEnemyPresent()
{
    int found = 0;
    EnemySetTable::ForEach([&](EnemySet& s) { s.ForEachMember([&](cGameObj* o) { found |= IsSpecialEnemy(o); }); });
    for (int n = 0, count = RegisteredEnemyList::GetCount(); n < count && !found; ++n)
        found |= IsSpecialEnemy(RegisteredEnemyList::Get(n));
    return found;
}

int ResolveRoom(int room)
{
    return room == -1 ? SceneManager::GetRoomId() : room;
}

// ---- control flags

namespace {
void SetControl(std::uint32_t bit, int flag)
{
    if (flag != 0)
        Battle().control |= bit;
    else
        Battle().control &= ~bit;
}
} // namespace

void SetBattleHookHoldSecond(int flag)
{
    SetControl(BattleState::kHookHoldSecond, flag);
}

// Not symmetric: raising sets the bit, while releasing goes through BattleReleasePlayerHold
// because the player hooks have to run as well.
void SetBattleHookHold(int flag)
{
    if (flag != 0)
        SetControl(BattleState::kHookHold, 1);
    else
        BattleReleasePlayerHold();
}

void SetBattleMusicDisabled(int flag)
{
    SetControl(BattleState::kMusicDisabled, flag);
}

void SetBattleMusicKept(int flag)
{
    SetControl(BattleState::kMusicKept, flag);
}

void SetBattleWideMusic(int flag)
{
    SetControl(BattleState::kWideMusic, flag);
}

void SetBattleNoFinishCamera(int flag)
{
    SetControl(BattleState::kNoFinishCamera, flag);
}

// The separate flag marks the value as given, so an override of 0 frames can be told from none at
// all.
void SetBattleEndDelay(int frames)
{
    Battle().endDelayOverride = static_cast<std::uint32_t>(frames);
    Battle().progress |= BattleState::kDelayOverride;
}

void SetComboScoring(int on)
{
    if (on != 0)
        ComboManager::CommitAndClearCounter();
    else
        ComboManager::ResetFor(1);
}
