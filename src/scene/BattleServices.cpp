/*
 * Maps script calls onto the enemy sets of the current room and onto the battle, verse and queue
 * functions. Calls that work on a set look it up again each time, so no set pointer is kept
 * between frames. The waits test their condition first and then give up one step at a time through
 * ScenarioManager::Wait. The state held here is the start cue's flag and frame count, which the
 * begin, step and end calls share.
 */
#include "scene/BattleServices.h"

#include "hw/app/GameFlags.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cGameObj.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "scene/EnemySetTable.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundManager.h"

namespace {

constexpr int kStartCueFrames = 60;
// Spawn-point yaws are stored in steps of two degrees.
constexpr float kTwoDegreesOfSpawnPoint = 3.14159265f / 90.0f;

int gStartCue = 0;
int gStartCueFrames = 0;

EnemySet* SetOf(int number)
{
    return FindSetInCurrentRoom(number);
}

template <typename F>
void EachInGroup(int key, F f)
{
    EnemySetTable::ForEachInGroup(SceneManager::GetRoomId(), key, f);
}

// Every live member of the set.
template <typename F>
void EachLive(int set, F f)
{
    if (EnemySet* s = SetOf(set))
        s->ForEachMember([&](cGameObj* o) {
            if (!o->IsRetired())
                f(o);
        });
}

// "All out": every entry queued and spawned, or the set has ended.
int AllOut(const EnemySet& s)
{
    // A finished set counts as out even if its list was never queued; otherwise a wait on a set
    // that ended early would depend on the battle stopping.
    return s.IsFinished() || (s.flags & EnemySet::kListQueued) != 0 ? 1 : 0;
}

} // namespace

// ---- spawning

cGameObj* SpawnEnemy(std::uint32_t id, const ObjSpawnInfo& spawn, float homeRange)
{
    cObj* o = CreateEnemyWithHome(id, spawn, homeRange);
    // The flag test guards the static_cast below: an object without it is not a cGameObj, so the
    // caller gets null.
    if (o == nullptr || (o->flags.load() & cObj::kFlagGameObj) == 0)
        return nullptr;
    o->UpdateMatrices();
    return static_cast<cGameObj*>(o);
}

cGameObj* SpawnFromEnemySet(int set, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation,
                            const D3DXMATRIX* matrix, int limited)
{
    EnemySet* s = SetOf(set);
    return s != nullptr ? s->SpawnNow(limited, &position, &rotation, matrix) : nullptr;
}

cGameObj* EnemySetSpawnNext(int set, int limited)
{
    return SpawnInSet(set, limited);
}

// ---- set state

int EnemySetCount(int set)
{
    return GetSetMemberCount(set);
}

int EnemySetCountIs(int set, int n)
{
    const EnemySet* s = SetOf(set);
    // A missing set gives 0 even when n is 0, so this cannot be used to test for absence.
    return s != nullptr && s->nodeCount == n ? 1 : 0;
}

int EnemySetIsEnded(int set)
{
    const EnemySet* s = SetOf(set);
    return s == nullptr || (s->flags & EnemySet::kFinished) != 0 ? 1 : 0;
}

int EnemySetLiveCount(int set)
{
    return GetSetAliveCount(set);
}

int IsEnemySetCleared(int key)
{
    // Starts at 1, so a group with no sets counts as cleared. Results are combined bitwise: 1, 0,
    // 1 gives 0.
    int cleared = 1;
    EachInGroup(key, [&](EnemySet& s) { cleared &= s.IsCleared(); });
    return cleared;
}

int IsFirstEnemySetCleared(int key)
{
    // The walk goes through the whole group, but seen lets only the first set decide. A group with
    // no sets gives 0 here, unlike IsEnemySetCleared.
    int result = 0, seen = 0;
    EachInGroup(key, [&](EnemySet& s) {
        if (seen++ == 0)
            result = s.IsCleared();
    });
    return result;
}

void EnemySetSetEnabled(int set, int on)
{
    if (on != 0)
        EnableSet(set);
    else
        DisableSet(set);
}

void EnemySetDisableEntry(int set)
{
    DisableSet(set);
}

void EnemySetSetHold(int set, int release)
{
    SetSpawnsStopped(set, release);
}

void EnemySetStartNextWave(int key)
{
    ReleaseNextWave(key);
}

// Reads the first spawn point only. Either output may be null, and both are left untouched when
// the result is 0.
int EnemySetGetSpawnPoint(int set, D3DXVECTOR4* position, float* yaw)
{
    const EnemySet* s = SetOf(set);
    if (s == nullptr || s->pointCount <= 0 || s->points == nullptr)
        return 0;
    if (position != nullptr)
        *position = s->points[0].position;
    // Converts to radians: a stored 45 means 90 degrees and gives 45 * pi / 90 = pi / 2.
    if (yaw != nullptr)
        *yaw = static_cast<float>(s->points[0].yaw) * kTwoDegreesOfSpawnPoint;
    return 1;
}

void EnemySetMarkCount(int key, int value)
{
    EachInGroup(key, [&](EnemySet& s) { s.markCount = value; });
}

// ---- members

cGameObj* EnemySetGetEnemy(int set, int index)
{
    return GetSetMember(set, index);
}

cGameObj* EnemySetFindMemberById(int set, std::uint32_t id, int n)
{
    return FindSetMember(set, id, n);
}

void EnemySetClearFocus(const cObj* object)
{
    BattleState& b = Battle();
    // Clears only on a match, so dropping one enemy does not lose the focus on another.
    if (object != nullptr && b.focus.Get() == object)
        b.focus.Clear();
}

void EnemySetAttach(int set, cGameObj* object)
{
    if (object != nullptr)
        AddMemberToSet(set, object);
}

void EnemySetLinkObject(int set, cGameObj* object, int)
{
    EnemySetAttach(set, object);
}

void EnemySetAttachFrame(int set, cGameObj* object, int reset)
{
    if (reset != 0)
        AttachSetFrame(set, object, 0);
    else
        AttachSetFrameKeep(set, object, 0);
}

void EnemySetKillAll(int set, int all)
{
    // With all set, the set number is ignored. The declaration's defaults take this path, so a
    // call without arguments reaches every set.
    if (all != 0) {
        KillAllSetMembers(0, 1);
        return;
    }
    ForceKillSetMembers(set);
}

void EnemySetKillByKey(int set)
{
    ForceKillSetMembers(set);
}

void EnemySetEnd(int set)
{
    FinishSet(set);
}

void EnemySetRetireAll(int set)
{
    EachLive(set, [](cGameObj* o) { o->Retire(); });
}

// ---- the battle

int IsBattleIdle()
{
    return BattleIsRunning() != 0 ? 0 : 1;
}

void StartEnemySetBattle(int key)
{
    // The key enables a whole group but is then used as a set number, so the wait follows that one
    // set. If no set has that number, the wait ends at once.
    BattleBegin();
    EnemySetEnable(key);
    WaitEnemySetsSpawned(key);
}

// The caller must start seenRunning at 0 and keep it between calls. While the set still has
// enemies to come, a battle that is idle, running, then idle gives 0, 0, 1.
int EnemySetBattleWaitOver(int set, int* seenRunning)
{
    const EnemySet* s = SetOf(set);
    if (s == nullptr || AllOut(*s) != 0)
        return 1;
    // A battle that has not begun yet has not ended either.
    if (BattleIsRunning() != 0) {
        *seenRunning = 1;
        return 0;
    }
    return *seenRunning;
}

void WaitEnemySetsSpawned(int set)
{
    int seenRunning = 0;
    while (EnemySetBattleWaitOver(set, &seenRunning) == 0)
        ScenarioManager::Wait(1);
}

void WaitBattleFocusStart()
{
    WaitFocusEnemy();
}

void WaitBattleFocusEnd()
{
    WaitFocusEnemyGone();
}

void WaitBattleOver()
{
    // Returns at once if the battle has not begun, so begin it first; unlike the spawn wait, this
    // keeps no memory of having seen it run.
    while (IsBattleIdle() == 0)
        ScenarioManager::Wait(1);
}

void BattleSetScriptHold(int on)
{
    BattleFreeze(on);
}

void SetBattleFlagBit40(int on)
{
    SetBattleHookHoldSecond(on);
}

void SetBattleStateFlag4(int on)
{
    SetBattleNoFinishCamera(on);
}

void SetBattleStateFlag8(int on)
{
    SetBattleMusicDisabled(on);
}

void SetBattleStateFlag10(int on)
{
    SetBattleMusicKept(on);
}

void SetBattleStateFlag80(int on)
{
    SetBattleWideMusic(on);
}

void BattleStartCue()
{
    // The hold is taken only on the first start. Starting again while the cue is on just restarts
    // the count at 60, so a single end call still balances the hold.
    if (gStartCue == 0)
        SoundManager::HoldClass2();
    gStartCue = 1;
    gStartCueFrames = kStartCueFrames;
}

void BattleStartCueEnd()
{
    // Releases only a hold taken by the start call, so a repeated end does not release twice.
    if (gStartCue != 0)
        SoundManager::ReleaseClass2();
    gStartCue = 0;
    gStartCueFrames = 0;
}

int BattleStartCueFrames()
{
    return gStartCue != 0 ? gStartCueFrames : 0;
}

void BattleStartCueStep()
{
    // The count stops at 0 but the flag stays set, so the sound hold lasts until
    // BattleStartCueEnd.
    if (gStartCue != 0 && gStartCueFrames > 0)
        --gStartCueFrames;
}

// ---- the result sequence

int BattleResultSeqStart(int verse)
{
    const VerseRow* row = FindVerseRowByNumber(verse);
    // Refuses an unknown verse, one from another room, or the verse already current, which keeps a
    // repeated call from starting it again.
    if (row == nullptr || row->room != static_cast<std::uint16_t>(SceneManager::GetRoomId()) ||
        GetCurrentVerseRow() == row)
        return 0;
    StartVerseRow(row);
    // StartVerseRow returns nothing, so success is read back from the current row.
    return GetCurrentVerseRow() == row ? 1 : 0;
}

void BattleResultSeqEnd(int withResult)
{
    EndVerseNow(withResult);
}

void BattleResultSeqAbort()
{
    EndVerseNow(0);
}

void BattleResultSeqStep()
{
    SequencerStep();
}

void BattleResetWaves()
{
    BattleReset();
}

void EnemySetSetScripted(int set, int off)
{
    SetSpawnsStopped(set, off);
}

void BattleWaitReady()
{
    while (BattlePlayPacksReady() == 0)
        ScenarioManager::Wait(1);
}

void BattleWaitResultEnd()
{
    BattleResultSeqSetFlags();
    while (IsBattleResultSeqIdle() == 0)
        ScenarioManager::Wait(1);
}

// ---- queued enemies

int GetQueuedEnemyCount()
{
    return RegisteredEnemyList::GetCount();
}

void PurgeQueuedEnemies()
{
    RegisteredEnemyList::Purge();
}

void ReleaseQueuedEnemy(cObj* object)
{
    RegisteredEnemyList::Unregister(object);
}

void ReleaseAllQueuedEnemies()
{
    RegisteredEnemyList::UnregisterAll();
}
