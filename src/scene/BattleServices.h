#pragma once
// The battle services of room scripts under their script names: enemy-set
// operations by set number ("set") or by group ("key": every set of the
// group), battle start and end, the battle state words, the result
// sequence and the queued (registered) enemies. They forward to the battle
// entries (BattleEntries.h) and the enemy sets; a set that does not exist
// gives nothing (and 0) unless said otherwise. Game task; the waits only
// in scenario tasks.

#include "platform/math/D3DXMath.h"
#include "scene/EnemySet.h"

#include <cstdint>

class cGameObj;
class cObj;
struct ObjSpawnInfo;

// The enemy-set callback table's row: {group, -1, -1, 0, spawn hook},
// ended by group 0xFFFF; the battle calls the hook with each object the
// set produces. Rooms list theirs per room (RoomGroupConditionRow).
using EnemySetHookRow = EnemySetGroupCondition;

// ---- spawning
// Created through ObjManager::Create; home position and rotation from the
// new object, home range stored, matrices updated. Null when refused.
cGameObj* SpawnEnemy(std::uint32_t id, const ObjSpawnInfo& spawn, float homeRange);
// From set n at the position and rotation (matrix null: from the
// rotation); limited refuses once the set's live members reach its limit.
cGameObj* SpawnFromEnemySet(int set, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation,
                            const D3DXMATRIX* matrix, int limited);
cGameObj* EnemySetSpawnNext(int set, int limited);

// ---- set state
int EnemySetCount(int set);
// 1 when set n exists and its count equals n.
int EnemySetCountIs(int set, int n);
// 1 when the set has ended (state bit 4) or does not exist.
int EnemySetIsEnded(int set);
int EnemySetLiveCount(int set);
int IsEnemySetCleared(int key);
int IsFirstEnemySetCleared(int key);
void EnemySetSetEnabled(int set, int on);
void EnemySetDisableEntry(int set);
// release 1 lets the set spawn, 0 holds it.
void EnemySetSetHold(int set, int release);
// The set's hold flag: 1 holds it, 0 lets it spawn.
inline void EnemySetSetHoldFlag(int set, int hold)
{
    EnemySetSetHold(set, hold != 0 ? 0 : 1);
}
void EnemySetStartNextWave(int key);
int EnemySetGetSpawnPoint(int set, D3DXVECTOR4* position, float* yaw);
// Every set of the key keeps the count mark.
void EnemySetMarkCount(int key, int value);

// ---- members
cGameObj* EnemySetGetEnemy(int set, int index);
cGameObj* EnemySetFindMemberById(int set, std::uint32_t id, int n);
inline cGameObj* EnemySetFindMember(int set, std::uint32_t id, int n) { return EnemySetFindMemberById(set, id, n); }
void EnemySetAttach(int set, cGameObj* object);
// The battle forgets its focus enemy when it is that object.
void EnemySetClearFocus(const cObj* object);
// The object joins set n of the current room (parameter kept in its node).
void EnemySetLinkObject(int set, cGameObj* object, int parameter);
// The later rooms' name: the object joins set n (parameter 0).
inline void EnemySetAddObject(int set, cGameObj* object)
{
    EnemySetLinkObject(set, object, 0);
}
void EnemySetAttachFrame(int set, cGameObj* object, int reset);
// Forced deaths of every live member of set n, or of every set in use.
void EnemySetKillAll(int set = 0, int all = 1);
void EnemySetKillByKey(int set);
void EnemySetEnd(int set);
void EnemySetRetireAll(int set);

// ---- the battle
int IsBattleIdle();
// The later rooms' names of three calls.
inline int IsBattleInactive()
{
    return IsBattleIdle();
}
inline int IsEnemySetDone(int key)
{
    return IsEnemySetCleared(key);
}
// The arena's names: the reset of every set (BattleReset, in
// BattleEntries.h), and a set's spawn hold (flag 0x80000: off 0 sets it, 1
// clears it; SetSpawnsStopped).
void BattleResetWaves();
void EnemySetSetScripted(int set, int off);
// Waits frame by frame until the sets in the player's reach have their
// packs in (or failed).
void BattleWaitReady();
inline void EnemySetSetDisabled(int set, int disabled)
{
    EnemySetSetEnabled(set, disabled != 0 ? 0 : 1);
}
// BattleBegin, the key's sets enabled, then waits until set `key` has all
// its enemies out or the battle has ended.
void StartEnemySetBattle(int key);
void WaitEnemySetsSpawned(int set);
// The waits' test: 1 when set n is absent or has all its enemies out, or
// the battle seen running (seenRunning, kept by the caller) has ended.
int EnemySetBattleWaitOver(int set, int* seenRunning);
void WaitBattleFocusStart();
void WaitBattleFocusEnd();
void WaitBattleOver();
namespace ScenarioManager {
// The scenario pool's names of the two battle steps.
inline void BeginSetBattle(int key)
{
    StartEnemySetBattle(key);
}
inline void WaitBattleInactive()
{
    WaitBattleOver();
}
} // namespace ScenarioManager
// Battle flag 0x100 and the hold of every set in use.
void BattleSetScriptHold(int on);
void SetBattleFlagBit40(int on);
void SetBattleStateFlag4(int on);
void SetBattleStateFlag8(int on);
// The rocket room's name of it (bit 8 of the battle flag word).
inline void SetBattleFlag8(int on) { SetBattleStateFlag8(on); }
void SetBattleStateFlag10(int on);
void SetBattleStateFlag80(int on);
inline void SetBattleFlag7(int on) { SetBattleStateFlag80(on); }
// The battle-start cue: a flag with a 60-frame count; sound group 2 paused.
void BattleStartCue();
void BattleStartCueEnd();
int BattleStartCueFrames();
// One step of the cue's count (the battle frame).
void BattleStartCueStep();

// ---- the result sequence
// The verse of that number of the current area room becomes the current
// graded verse; 1 when it started.
int BattleResultSeqStart(int verse);
// 0 ends the running verse without a result.
void BattleResultSeqEnd(int withResult);
void BattleResultSeqAbort();
void BattleResultSeqStep();
void BattleWaitResultEnd();

// ---- queued enemies
int GetQueuedEnemyCount();
void PurgeQueuedEnemies();
void ReleaseQueuedEnemy(cObj* object);
void ReleaseAllQueuedEnemies();
