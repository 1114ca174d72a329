/*
 * Hosts the room scripts in a few slots and the scenario tasks in a pool of records, both kept in
 * gHost. Init makes the pool; a room then goes through AddRoom, IsRoomReady, StartRoom and
 * ReleaseRoom, and Update runs the started scripts before the task list. A record with task id 0
 * is free, which StartTask, HasFreeTask and GetTaskCount all rely on. Reset takes everything down
 * and must come before another Init, which overwrites the slots without releasing them.
 */
#include "scene/ScenarioManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "scene/RoomTables.h"
#include "scene/SceneManager.h"
#include "scene/cRoom.h"

#include <bitset>
#include <mutex>
#include <new>

namespace ScenarioManager {
namespace {

constexpr char kTaskListName[] = "ScenarioTask";

// A null script marks a free slot; started keeps Update away from a script until StartRoom has
// run.
struct cRoomSlot {
    cRoom* script;
    int started;
};

struct cHost {
    cRoomSlot rooms[kRoomSlots] = {};
    TaskManager tasks;
    cTaskRecord* records = nullptr;
    int pendingItem = -1;
};

cHost gHost;
RoomFactoryLookup gFactory = nullptr;
// Objects start tasks from their updates on the object workers (a gate's
// trip, a ride's script): the free record and the task list are taken under
// this lock.
std::mutex gStartLock;

// Rooms whose script class was logged (ids 0-0xfff; others every time).
constexpr int kLoggedRooms = 0x1000;
std::bitset<kLoggedRooms> gLogged;

void LogClassOnce(const cRoom& script)
{
    const int room = script.roomId;
    // The range test comes first because bitset's test and set throw for an index past the end.
    if (room >= 0 && room < kLoggedRooms) {
        if (gLogged.test(static_cast<std::size_t>(room)))
            return;
        gLogged.set(static_cast<std::size_t>(room));
    }
    char label[16];
    HwDebugPrint("[ScenarioManager] %s runs %s", RoomLabel(label, sizeof label, room), script.ClassName());
}

Hw::cHeap* SceneHeap()
{
    return Hw::GetGameHeap(Hw::kHeapScene);
}

cRoomSlot* SlotOf(int room)
{
    for (cRoomSlot& s : gHost.rooms)
        if (s.script != nullptr && s.script->roomId == room)
            return &s;
    return nullptr;
}

// The slot must hold a script. It is cleared last, so no later search meets the deleted pointer.
void DropSlot(cRoomSlot& s)
{
    s.script->Release();
    Hw::Delete(s.script);
    s = cRoomSlot{};
}

} // namespace

void SetRoomFactory(RoomFactoryLookup lookup)
{
    gFactory = lookup;
}

cRoom* CreateRoomScript(int room)
{
    const RoomFactoryFunc create = gFactory != nullptr ? gFactory(room) : nullptr;
    cRoom* script = create != nullptr ? create(SceneHeap()) : nullptr;
    // The id is set only after the factory returns, so a script's constructor cannot use it.
    if (script != nullptr)
        script->roomId = room;
    return script;
}

int Init()
{
    gLogged.reset();
    for (cRoomSlot& s : gHost.rooms)
        s = cRoomSlot{};
    gHost.pendingItem = -1;
    Hw::cHeap* heap = SceneHeap();
    void* block = heap->Alloc(sizeof(cTaskRecord) * kTaskCount, Hw::kObjectAlignment, Hw::kAllocNormal);
    if (block == nullptr)
        return 0;
    gHost.records = static_cast<cTaskRecord*>(block);
    // Alloc gives raw memory; constructing the records zeroes their ids, which makes them all
    // free.
    for (int i = 0; i < kTaskCount; ++i)
        new (&gHost.records[i]) cTaskRecord{};
    if (!gHost.tasks.Startup(kTaskCount, kTaskStackSize, heap, kTaskListName)) {
        // A null records pointer tells the other functions that there is no pool, so a failed
        // start must leave it null.
        Hw::Free(gHost.records);
        gHost.records = nullptr;
        return 0;
    }
    return 1;
}

void AddRoom(int room)
{
    cRoomSlot* free = nullptr;
    for (cRoomSlot& s : gHost.rooms)
        if (s.script == nullptr) {
            free = &s;
            break;
        }
    if (free == nullptr)
        return;
    cRoom* script = CreateRoomScript(room);
    if (script == nullptr)
        return;
    LogClassOnce(*script);
    *free = cRoomSlot{script, 0};
    // Called once the slot is filled, so a lookup of the room made during BeginLoad already finds
    // the script.
    script->BeginLoad();
}

int IsRoomReady(int room)
{
    cRoomSlot* s = SlotOf(room);
    // A room without a script counts as ready, so waiting for it ends at once.
    return s != nullptr ? s->script->IsReady() : 1;
}

void StartRoom(int room)
{
    if (cRoomSlot* s = SlotOf(room)) {
        s->script->Start();
        s->started = 1;
    }
}

void Update()
{
    for (cRoomSlot& s : gHost.rooms)
        if (s.script != nullptr && s.started)
            s.script->Update();
    // Runs after the scripts, so a task started from a script's Update gets its first pass in this
    // same call.
    if (gHost.records != nullptr)
        gHost.tasks.Run();
}

void ReleaseRoom(int room)
{
    // Goes through all slots instead of stopping at the first match, so a room added twice loses
    // both scripts.
    for (cRoomSlot& s : gHost.rooms)
        if (s.script != nullptr && s.script->roomId == room)
            DropSlot(s);
}

void Reset()
{
    gHost.pendingItem = -1;
    for (cRoomSlot& s : gHost.rooms)
        if (s.script != nullptr)
            DropSlot(s);
    gHost.tasks.Shutdown();
    // The records go only after Shutdown has ended the tasks, whose work areas lie inside them.
    if (gHost.records != nullptr)
        Hw::Free(gHost.records);
    gHost.records = nullptr;
}

void SendMessage(int a, int b)
{
    // The message is dropped when the current room has no script.
    if (cRoomSlot* s = SlotOf(SceneManager::GetRoomId()))
        s->script->OnMessage(a, b);
}

cRoom* GetRoomScript(int slot)
{
    return slot >= 0 && slot < kRoomSlots ? gHost.rooms[slot].script : nullptr;
}

std::uint32_t StartTask(TaskFunc function, void* argument, int priority, int key)
{
    const std::lock_guard<std::mutex> hold(gStartLock);
    if (gHost.records == nullptr)
        return 0;
    // Id 0 finds a free record. The lock is held from here until the id is written, so two
    // starters cannot take the same record.
    cTaskRecord* record = FindTask(0);
    if (record == nullptr)
        return 0;
    const std::uint32_t id = gHost.tasks.CreateTask(function, argument, priority, key);
    // The record has not been touched yet, so a failed creation leaves it free.
    if (id == 0)
        return 0;
    *record = cTaskRecord{};
    record->taskId = id;
    record->key = key;
    return id;
}

cTaskRecord* FindTask(std::uint32_t id)
{
    // Testing records in the loop condition gives null when there is no pool.
    for (int i = 0; gHost.records != nullptr && i < kTaskCount; ++i)
        if (gHost.records[i].taskId == id)
            return &gHost.records[i];
    return nullptr;
}

cTaskRecord* GetCurrentTask()
{
    const std::uint32_t id = gHost.tasks.GetRunningTaskId();
    // Without the test for 0, a caller outside a task would be handed a free record as its own.
    return id != 0 ? FindTask(id) : nullptr;
}

int HasFreeTask()
{
    return FindTask(0) != nullptr ? 1 : 0;
}

int GetTaskCount()
{
    int n = 0;
    for (int i = 0; gHost.records != nullptr && i < kTaskCount; ++i)
        n += gHost.records[i].taskId != 0 ? 1 : 0;
    return n;
}

void Wait(int passes)
{
    TaskSleep(passes);
}

void Transfer(TaskFunc function, void* argument)
{
    // The task's record is left alone here, so its key and work area carry over to the new
    // function.
    TaskTransfer(function, argument);
}

void ExitTask()
{
    // Freed before TaskExit, which unwinds the task's stack and would never come back to do it.
    if (cTaskRecord* record = GetCurrentTask())
        *record = cTaskRecord{};
    TaskExit();
}

void SetPendingEventItem(int item)
{
    gHost.pendingItem = item;
}

int GetPendingEventItem()
{
    return gHost.pendingItem;
}

} // namespace ScenarioManager
