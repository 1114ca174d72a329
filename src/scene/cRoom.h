#pragma once
// The room script base: every loaded room has one object of a class derived
// from cRoom. The host creates it when the room's data is in, calls
// BeginLoad at once, polls IsReady, calls Start once, Update every frame
// after that and Release once before deleting it.
//
// Room scripts are made by RoomNew (zero-filled block from the scene heap,
// then the constructor) and deleted by Hw::Delete.

#include "hw/memory/HwHeap.h"
#include "platform/math/D3DXMath.h"
#include "scene/ScenarioManager.h"

#include <cstdint>
#include <type_traits>

class cGameObj;
class cObj;


class cRoom {
public:
    virtual ~cRoom() = default;

    virtual void Start() = 0;
    virtual void BeginLoad() {}
    virtual int IsReady() { return 1; }
    virtual void Update() = 0;
    virtual void Release() = 0;
    virtual void OnMessage(int a, int b)
    {
        static_cast<void>(a);
        static_cast<void>(b);
    }

    // The class name the host logs when it creates the script.
    virtual const char* ClassName() const { return "cRoom"; }

    int roomId = 0;

    // ---- room scripts as scenario tasks (RoomScript.cpp). The member runs
    // in the task's first pass, never inside the call.
    // Script control taken with the flags, then the task; null when no
    // record was free, control then given back.
    ScenarioManager::cTaskRecord* StartScript(RoomScriptFunc script, int argument, std::uint32_t controlFlags);
    // Without script control; data is handed to the task untouched, key -1
    // for none. The task's id, or 0 when no record was free.
    std::uint32_t StartScriptTask(RoomScriptFunc script, int argument, void* data = nullptr, int key = -1);
    // From a running room task: the task goes on with another member of this
    // room in the same record; does not return (outside a task the task
    // list reports the call and it returns).
    void ChainScript(RoomScriptFunc script, int argument);
    template <typename R>
    ScenarioManager::cTaskRecord* StartScript(void (R::*script)(int), int argument, std::uint32_t controlFlags);
    template <typename R>
    std::uint32_t StartScriptTask(void (R::*script)(int), int argument, void* data = nullptr, int key = -1);
    template <typename R>
    void ChainScript(void (R::*script)(int), int argument);
    // The later rooms' name: the member started under the control flags.
    template <typename R>
    ScenarioManager::cTaskRecord* RoomStartControlledTask(std::uint32_t controlFlags, void (R::*script)(int))
    {
        return StartScript(script, 0, controlFlags);
    }

    // ---- the room script library (RoomScriptLibrary.cpp): placements
    // addressed by (object id, entry number, room); room -1 is this room.
    // The waits run only in scenario tasks.
    cObj* FindSetObject(std::uint32_t id, int number, int room = -1) const;
    // Null at once when the entry does not exist.
    cObj* SpawnSetObjectAndWait(std::uint32_t id, int number, int room = -1) const;
    cObj* ForceSpawnSetObjectAndWait(std::uint32_t id, int number, int room = -1) const;
    void SetPlacementHold(std::uint32_t id, int number, int on, int room = -1) const;
    // An item placement let out: its hold released.
    void ReleaseItemPlacement(std::uint32_t id, int number, int room = -1) const { SetPlacementHold(id, number, 0, room); }
    void SetPlacementHoldById(std::uint32_t id, int on, int room = -1) const;
    void SetPlacementHoldByNumber(int number, int on, int room = -1) const;
    void SetPlacementBlock(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementBlockById(std::uint32_t id, int on, int room = -1) const;
    void SetPlacementBlockByNumber(int number, int on, int room = -1) const;
    // The names some room scripts use for the two above.
    void BlockPlacementsByEntry(int number, int on, int room = -1) const { SetPlacementBlockByNumber(number, on, room); }
    void SetPlacementBlockedMatch(std::uint32_t id, int number, int on, int room = -1) const
    {
        SetPlacementBlock(id, number, on, room);
    }
    void SetPlacementForce(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementForceById(std::uint32_t id, int on, int room = -1) const;
    void SetPlacementForcedById(std::uint32_t id, int on, int room = -1) const { SetPlacementForceById(id, on, room); }
    void SetPlacementForceByNumber(int number, int on, int room = -1) const;
    void SetPlacementActive(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementPosition(std::uint32_t id, int number, const D3DXVECTOR4& position, int room = -1) const;
    void SetPlacementPositionXYZ(std::uint32_t id, int number, float x, float y, float z, int room = -1) const;
    void ForEachPlacementObject(std::uint32_t id, int number, void (*function)(cObj*), int room = -1) const;
    // Every live matching placement's condition hook again, with its object.
    void RunPlacementHooks(std::uint32_t id, int number, int room = -1) const;
    void ResetPlacementObjects(std::uint32_t id, int number, int room = -1) const;
    // The enemy objects' notification with -1.
    void NotifyPlacementObjects(std::uint32_t id, int number, int room = -1) const;
    // Other names of the calls above (the block is placement suppression).
    void SetPlacementSuppressedById(std::uint32_t id, int on, int room = -1) const { SetPlacementBlockById(id, on, room); }
    void SetPlacementSuppressedByNumber(int number, int on, int room = -1) const
    {
        SetPlacementBlockByNumber(number, on, room);
    }
    void SetPlacementForceSpawn(std::uint32_t id, int number, int on, int room = -1) const
    {
        SetPlacementForce(id, number, on, room);
    }
    void SetPlacementForced(std::uint32_t id, int number, int on, int room = -1) const
    {
        SetPlacementForce(id, number, on, room);
    }
    void RunPlacementCallback(std::uint32_t id, int number, int room = -1) const { RunPlacementHooks(id, number, room); }
    void RunSetObjectHook(std::uint32_t id, int number, int room = -1) const { RunPlacementHooks(id, number, room); }
    void ForEachSetObject(std::uint32_t id, int number, void (*function)(cObj*), int room = -1) const
    {
        ForEachPlacementObject(id, number, function, room);
    }
    void BeginScriptControlWhenAlive(std::uint32_t flags) const { ScenarioManager::BeginScriptControlWhenReady(flags); }
    // The highway and chapter 9 rooms' names of calls above and below.
    void SetPlacementBlocked(std::uint32_t id, int on, int room = -1) const { SetPlacementBlockById(id, on, room); }
    void BeginScriptControlWhenFree(std::uint32_t flags) const { BeginScriptControlWhenAlive(flags); }
    int SceneFlagAreaOf(cObj* object, int flag) const { return IsObjectInFlagArea(object, flag); }
    // When the gate (RoomGate::kObjectId) of the entry exists and is open:
    // the player put at the position facing the yaw (or on the jump spot);
    // 1 then, else 0 and the player stays.
    int PlacePlayerAtGate(int entry, const D3DXVECTOR4& position, float yaw, int room = -1) const;
    int WarpPlayerViaGate(int entry, int jumpEntry, int room = -1) const;
    // The player's script control words: 0-1 are 1 unlocked and 0 locked,
    // 2-5 the opposite; nothing without a player.
    void SetPlayerScriptLock(int lock) const;
    // Control taken with the flags, then a scenario task shows the message
    // in the style (kNoMessage: none), plays the event (kind 0 or 1; -1:
    // none), removes the message, restores the style and gives control
    // back. The task's id, or 0 when none was free (control given back).
    std::uint32_t PlayMessageEvent(int kind, int event, std::uint32_t controlFlags, int message, int style) const;
    // Unless the item is usable or has no placed pick-up: the pick-up forced
    // to spawn and awaited, the event played, the force cleared. Waits.
    struct cItemEvent {
        int item;
        int eventKind;
        int eventNumber;
    };
    void ShowItemAndPlayEvent(const cItemEvent& e) const;
    // Scene flag areas of this room: the state bits in the mask of the
    // flag's first area, or 1 when an area of the key has one of them.
    int TestSceneFlag(int flag, std::uint32_t mask) const;
    int TestSceneFlagKey(int key, std::uint32_t mask) const;
    // 1 when an area of the key, or the flag's area, holds the point or the
    // object's position now; 0 for a null object.
    int IsObjectInFlagGroup(cObj* object, int key) const;
    int IsPointInFlagGroup(const D3DXVECTOR4& point, int key) const;
    int IsPointInArea(const D3DXVECTOR4& point, int key) const { return IsPointInFlagGroup(point, key); }
    int IsObjectInFlagArea(cObj* object, int flag) const;
    int IsPointInFlagArea(const D3DXVECTOR4& point, int flag) const;
    int TestPositionInArea(const D3DXVECTOR4& point, int flag) const { return IsPointInFlagArea(point, flag); }
    // Script control with the flags; a, b, c and d kept in the control
    // record (ScenarioManager::GetScriptControlRecord).
    void BeginScriptControlEx(int a, int b, std::uint32_t flags, int c, int d) const;
    // An event in the second module, not waited for.
    int PlayParallelEvent(int kind, int number) const;
    // Battles of this room's sets (current room).
    void StartEnemySet(int group) const;
    void RunEnemySet(int group) const;
    // The battle of the key's sets: started (returns when set `key` has its
    // enemies out or the battle ended); run (then waits until no battle
    // runs); the wait alone; the n-th enemy of the id, waited for.
    void StartEnemySetBattle(int key) const;
    void RunEnemySetBattle(int key) const;
    void WaitBattleOver() const;
    cGameObj* WaitForEnemy(std::uint32_t id, int n) const;
    int ResolveRoom(int room) const { return room == -1 ? roomId : room; }
};

// A room class's member as a room script. The conversion needs cRoom to be
// an unambiguous, non-virtual base of R (the cast refuses anything else).
template <typename R>
constexpr RoomScriptFunc RoomScript(void (R::*script)(int))
{
    static_assert(std::is_base_of_v<cRoom, R>, "a room script is a member of a room class");
    return static_cast<RoomScriptFunc>(script);
}
// The same for a member named in a constant table (RoomScript<&cR::Step>()):
// gcc evaluates the conversion only on a constant operand.
template <auto kScript>
constexpr RoomScriptFunc RoomScript()
{
    return static_cast<RoomScriptFunc>(kScript);
}

template <typename R>
ScenarioManager::cTaskRecord* cRoom::StartScript(void (R::*script)(int), int argument, std::uint32_t controlFlags)
{
    return StartScript(RoomScript(script), argument, controlFlags);
}

template <typename R>
std::uint32_t cRoom::StartScriptTask(void (R::*script)(int), int argument, void* data, int key)
{
    return StartScriptTask(RoomScript(script), argument, data, key);
}

template <typename R>
void cRoom::ChainScript(void (R::*script)(int), int argument)
{
    ChainScript(RoomScript(script), argument);
}

// The task function of room scripts: the current record's member on its
// room with its argument, then the task ends.
void RoomScriptTaskBody(void* data);
// The later rooms' name of it.
inline void RoomTaskTrampoline(void* data)
{
    RoomScriptTaskBody(data);
}

template <typename T>
cRoom* RoomNew(Hw::cHeap* heap)
{
    return Hw::NewZeroed<T>(heap);
}
