#pragma once
// The flat entries that room scripts and enemies call with set numbers and
// group numbers. A set argument is the set with that number in the current
// room (SceneManager::GetRoomId), a group argument every set of that group;
// entries that find no set do nothing and answer 0 unless told otherwise.
// Game update thread (scenario tasks for the waits) unless told otherwise.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cObj;
class EnemySet;
struct ObjSpawnInfo;

constexpr std::uint32_t kBattleBegun = 0x1;

// ---- the battle
// Forgets the focus enemy and sets the begun control flag.
void BattleBegin();
std::uint32_t BattleControlFlags();
cObj* BattleFocusEnemy();
// The battle words back to their start values (scene start and end).
void BattleStateClear();
int BattleIsOver();
void BattleAbort();
// A room left in mid-battle: the battle's sets killed and stopped (as
// BattleAbort); the mode is 0 for every caller so far.
void BattleCancel(int mode);
void BattleReset();
void BattleFreeze(int flag);
// Scenario waits, one frame at a time.
void WaitBattleStart();
void WaitFocusEnemy();
void WaitFocusEnemyGone();
int IsGroupInBattle(int group);
int IsSetInBattle(int number);

// ---- the result sequence (room scripts)
// Grade now; grade and close now.
void BattleResultSeqSetFlag4();
void BattleResultSeqSetFlags();
int IsBattleResultSeqIdle();
// Grade and close now, then waits until the sequence has stopped; the rank
// of the last graded verse.
int BattleResultSeqWait();

// ---- set state
int IsSetFinished(int number);
int AreGroupSetsFinished(int group);
int IsSetFinishedFirst(int number);
int IsSetCleared(int number);
int IsSetDefeated(int number);
int IsSetEnabled(int number);
// 1 while a battle runs (flag 0) and set `number` is in use.
int IsEnemySetActive(int number);
int SetExists(int number);
EnemySet* FindSetInCurrentRoom(int number);
int IsSpawnCount(int number, int n);
void EnemySetEnable(int group);
// The later rooms' name: the sets of the group in the current room.
inline void EnemySetEnableHere(int group) { EnemySetEnable(group); }
void EnemySetDisable(int group);
void EnableSet(int number);
void DisableSet(int number);
// flag 1 lets the set spawn, flag 0 stops it.
void SetSpawnsStopped(int number, int flag);
void SetAllSetsActive(int flag);
void SetGroupActive(int group, int flag);
void SetSetActive(int number, int flag);
// Flag 0x2 (paused) of set n raised (clear 0) or lowered (clear 1).
inline void EnemySetSetFlag2Here(int number, int clear) { SetSetActive(number, clear); }
void SetActiveLimit(int number, int n);
void ReleaseNextWave(int group);

// ---- members
void KillAllSetMembers(int group, int all);
void KillSetMembersOf(int number);
void KillSetMembers(int number);
void ForceKillSetMembers(int number);
void FinishSet(int number);
// The anchor's position and yaw; 1 when written.
int GetSetAnchorPosition(int number, D3DXVECTOR4* position, float* yaw);
int IsPointInSetArea(int number, const D3DXVECTOR4& point);
void AttachSetFrame(int number, cGameObj* object, int bone);
void AttachSetFrameKeep(int number, cGameObj* object, int bone);
void AddMemberToSet(int number, cGameObj* object);
void RemoveMemberFromSet(int number, const cObj* object);
void UnregisterEnemy(const cObj* object);
void UnregisterAllEnemies();
void PurgeRegisteredEnemies();
cGameObj* FindEnemyInSet(std::uint32_t id, int n);
cGameObj* FindSetMember(int number, std::uint32_t id, int n);
cGameObj* GetQueuedEnemy(int n);
cGameObj* GetSetMember(int number, int n);
int GetRegisteredCount();
int GetSetAliveCount(int number);
int GetSetMemberCount(int number);
cObj* CreateEnemyWithHome(std::uint32_t id, const ObjSpawnInfo& info, float radius);
cGameObj* SpawnInSet(int number, int respectLimit);
cGameObj* SpawnInSetAt(int number, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX& matrix,
                       int respectLimit);

struct cSpawnEntryInfo {
    std::uint8_t variant;
    std::uint8_t param08;
    std::int8_t param0b;
    std::uint32_t param2c;
    std::int16_t dropItem;
};
// Entry `index` of the set's spawn list in room (-1: the current one).
int GetSpawnEntryInfo(cSpawnEntryInfo* out, int number, int index, int room);
// The spawn record from entry `index` of set `number` of the current room
// when the set has it (variant, drop item, spawn words); nothing otherwise.
// The option word is not read.
void FillSpawnFromEnemySet(ObjSpawnInfo* spawn, int number, int index, int option);
// The object's command, then registered unless a set holds it; 1 when it
// is a set member or was registered.
int SendCommandAndRegister(cGameObj* object, int command);
void RetireEnemy(cObj* object);
void SetMembersWordA(int number, int flag);
void SetMembersWordB(int number, int flag);
void PullSetMembers(int number);
int IsSpecialEnemyPresent();
int ResolveRoom(int room);

// ---- control flags
void SetBattleHookHoldSecond(int flag);
// Releasing runs the player hooks.
void SetBattleHookHold(int flag);
void SetBattleMusicDisabled(int flag);
void SetBattleMusicKept(int flag);
void SetBattleWideMusic(int flag);
void SetBattleNoFinishCamera(int flag);
void SetBattleEndDelay(int frames);
// The combo score switch: on commits the running combo and starts the
// scoring afresh (frame counter 0); off clears it (every slot closed, the
// score total 0).
void SetComboScoring(int on);
