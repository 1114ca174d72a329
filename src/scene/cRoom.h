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

#include <cstdint>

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

    int roomId = 0;

    // ---- the room script library (RoomScriptLibrary.cpp): placements
    // addressed by (object id, entry number, room); room -1 is this room.
    // The waits run only in scenario tasks.
    cObj* FindSetObject(std::uint32_t id, int number, int room = -1) const;
    // Null at once when the entry does not exist.
    cObj* SpawnSetObjectAndWait(std::uint32_t id, int number, int room = -1) const;
    cObj* ForceSpawnSetObjectAndWait(std::uint32_t id, int number, int room = -1) const;
    void SetPlacementHold(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementHoldById(std::uint32_t id, int on, int room = -1) const;
    void SetPlacementHoldByNumber(int number, int on, int room = -1) const;
    void SetPlacementBlock(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementBlockById(std::uint32_t id, int on, int room = -1) const;
    void SetPlacementBlockByNumber(int number, int on, int room = -1) const;
    void SetPlacementForce(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementForceById(std::uint32_t id, int on, int room = -1) const;
    void SetPlacementForceByNumber(int number, int on, int room = -1) const;
    void SetPlacementActive(std::uint32_t id, int number, int on, int room = -1) const;
    void SetPlacementPosition(std::uint32_t id, int number, const D3DXVECTOR4& position, int room = -1) const;
    void SetPlacementPositionXYZ(std::uint32_t id, int number, float x, float y, float z, int room = -1) const;
    void ForEachPlacementObject(std::uint32_t id, int number, void (*function)(cObj*), int room = -1) const;
    void ResetPlacementObjects(std::uint32_t id, int number, int room = -1) const;
    // The enemy objects' notification with -1.
    void NotifyPlacementObjects(std::uint32_t id, int number, int room = -1) const;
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
    int IsObjectInFlagArea(cObj* object, int flag) const;
    int IsPointInFlagArea(const D3DXVECTOR4& point, int flag) const;
    // Battles of this room's sets (current room).
    void StartEnemySet(int group) const;
    void RunEnemySet(int group) const;
    int ResolveRoom(int room) const { return room == -1 ? roomId : room; }
};

// A factory: a new room script from the heap, or null.
using RoomFactoryFunc = cRoom* (*)(Hw::cHeap* heap);

template <typename T>
cRoom* RoomNew(Hw::cHeap* heap)
{
    return Hw::NewZeroed<T>(heap);
}
