#pragma once
// The room script host and the scenario tasks. Up to four room scripts, one
// per loaded room, are created from the room factory table, readied,
// started, updated every scene frame and released with their rooms. Their
// sequences run as scenario tasks: up to 16 tasks of the "ScenarioTask"
// list, on the scene heap, each on its own thread (1 MiB stack), resumed
// one at a time with a semaphore hand-over.
//
// A task yields only through Wait and the waits built on it. Transfer,
// ExitTask and the kill of Reset end a task by unwinding its stack with an
// exception of the task list. So a task body must not catch every
// exception (no catch (...) without rethrow), and must not hold a lock
// (or anything a destructor would have to release under another thread)
// across a Wait.
//
// Everything here runs on the game task or on a scenario task; only one of
// them runs at a time, so nothing takes a lock.

#include "hw/thread/TaskManager.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cRoom;
class cObj;

namespace Hw {
class cHeap;
}

// A factory: a new room script from the heap, or null.
using RoomFactoryFunc = cRoom* (*)(Hw::cHeap* heap);

// A room script's member run as a scenario task (RoomScriptTaskBody): a
// member function of the room taking one integer. A derived room's member
// converts with RoomScript (cRoom.h).
using RoomScriptFunc = void (cRoom::*)(int);

namespace ScenarioManager {

constexpr int kRoomSlots = 4;
constexpr int kTaskCount = 16;
constexpr std::size_t kTaskStackSize = 1024 * 1024;
constexpr std::size_t kWorkSize = 256;

struct cTaskRecord {
    // 0: the record is free.
    std::uint32_t taskId;
    int key;
    // What RoomScriptTaskBody runs: the room, its member and the argument
    // (null room: nothing).
    cRoom* room;
    RoomScriptFunc script;
    int argument;
    alignas(16) std::uint8_t work[kWorkSize];
};

// ---- room scripts ----
// The factory of a room's script class: the room scripts' table, which
// their code installs (InstallRoomFactory); without it no script is made.
using RoomFactoryLookup = RoomFactoryFunc (*)(int room);
void SetRoomFactory(RoomFactoryLookup lookup);
// A new script of the room's class from the scene heap, room id set; null
// when the heap is full.
cRoom* CreateRoomScript(int room);
// The scene initialisation: the task pool, the room slots, the pending item.
int Init();
void AddRoom(int room);
int IsRoomReady(int room);
void StartRoom(int room);
// Started scripts in slot order, then one pass of the task list.
void Update();
void ReleaseRoom(int room);
// The scene reset: every script released and deleted, every task killed.
void Reset();
// To the script of the current area room.
void SendMessage(int a, int b);
// The script of slot i, or null.
cRoom* GetRoomScript(int slot);

// ---- scenario tasks ----
// The new task's id, or 0 (no free record or task). Its work area is clear
// and it first runs in the next pass.
std::uint32_t StartTask(TaskFunc function, void* argument, int priority, int key);
cTaskRecord* FindTask(std::uint32_t id);
// The record of the calling task, or null.
cTaskRecord* GetCurrentTask();
int GetTaskCount();
// 1 while a record is free for StartTask.
int HasFreeTask();
void Wait(int passes);
void Transfer(TaskFunc function, void* argument);
// The rooms' name: the calling task goes on with a new entry function.
inline void HandOverTask(TaskFunc function, void* argument)
{
    Transfer(function, argument);
}
inline void TransferTask(TaskFunc function, void* argument)
{
    Transfer(function, argument);
}
// Frees the calling task's record and ends the task; returns only when
// called outside a scenario task.
void ExitTask();

// ---- cut-scene events ----
int StartEvent(int kind, int number);
int StartSoftEvent(int kind, int number);
int WaitEvent(int kind);
int PlayEventAndWait(int kind, int number);
int PlaySoftEventAndWait(int kind, int number);
void SetPendingEventItem(int item);
void ApplyPendingEventItem();
int GetPendingEventItem();

// ---- script control ----
// 1 while a script holds control (GameFlags word 2 bit 31).
int IsScriptControlHeld();
// The words a script takes control with (cRoom::BeginScriptControlEx); the
// fifth is INT_MAX.
struct cScriptControlRecord {
    int words[5];
};
const cScriptControlRecord& GetScriptControlRecord();
void SetScriptControlRecord(int a, int b, int c, int d);
void BeginScriptControl(std::uint32_t flags);
void BeginScriptControlWhenReady(std::uint32_t flags);
// mode < 0 gives control back without putting the camera back to follow.
void EndScriptControl(int mode);
void HoldPlayer(int frames);
void StopPlayer();
// The room scripts' name of the same call: the player's command stopped,
// the HUD target cleared.
inline void StopPlayerAndClearTarget() { StopPlayer(); }
void PlacePlayer(const D3DXVECTOR4& position, const D3DXVECTOR4& placement, int action, int resetOrientation,
                 int parameter);
// The player's warp from its position to the object's (none without both).
void WarpPlayerToward(cObj* object, int a, int b);
int GetPlayerHeldObjectId();
void ResetCamera(int behindPlayer, float frames);

// ---- battles and intros ----
// The barrier closed (unless -1), BattleBegin, the set enabled and let spawn.
void StartBattle(int set, int barrier = -1, int barrierFlags = 0);
int WaitBattleEnd();
// The room intro started with no opening and no closing condition / stopped.
void StartRoomIntro();
void StopRoomIntro();

} // namespace ScenarioManager
