#pragma once
// A crowd of passers-by held by a room script: a row of the crowd table
// (room, passer-by ids, lanes with their spawn points, a limit) and up to
// 16 passers-by, one per lane at a time. The packs are requested while the
// crowd is wanted; passers-by appear only while it is spawning and the
// packs are in, one every 60 to 360 frames on a free lane, never more than
// the limit; a crowd that is not ready retires them. Game task.

#include "platform/math/D3DXMath.h"
#include "obj/cObjRef.h"

#include <cstdint>

// One crowd of the table. The crowd table is our own: the rooms that name
// crowds give only their ids and lane counts.
struct RoomCrowdRow {
    static constexpr int kIds = 4;
    static constexpr int kLanes = 16;
    std::int32_t room;
    std::uint32_t ids[kIds];        // 0 ends the list
    std::int32_t laneCount;
    D3DXVECTOR4 lanes[kLanes];      // spawn point of each lane, w the yaw
    std::int32_t limit;
};

class RoomCrowd {
public:
    static constexpr int kSlots = 16;
    static constexpr int kMinDelay = 60;
    static constexpr int kMaxDelay = 360;
    // State bits.
    static constexpr std::uint32_t kWanted = 0x1;
    static constexpr std::uint32_t kLoaded = 0x2;
    static constexpr std::uint32_t kSpawning = 0x4;
    static constexpr std::uint32_t kReady = 0x8;
    static constexpr std::uint32_t kFrozen = 0x10;

    struct cSlot {
        cObjRef object;
        std::int32_t countdown = 0;
    };

    // Row n of the crowd table (RoomCrowdTable); a bad row binds nothing.
    void Init(int row);
    void InitRow(const RoomCrowdRow* row);
    void SetWanted(int on);
    void SetSpawning(int on);
    // Every live passer-by disabled (on) or enabled; no new ones while on.
    void SetFrozen(int on);
    void Update();
    // The passers-by retired and the packs released.
    void Release();

    int LiveCount() const;
    std::uint32_t State() const { return state; }
    const RoomCrowdRow* Row() const { return row; }

    const RoomCrowdRow* row = nullptr;
    cSlot slots[kSlots];
    std::uint32_t state = 0;
    std::int32_t delay = 0;
    std::int32_t requested = 0;

private:
    void RequestPacks();
    void ReleasePacks();
    int PacksReady() const;
    void RetireAll();
    void SpawnOne();
    int Limit() const;
};

// The crowd table (ended by room -1) and its row count; tests install
// their own (null: ours).
const RoomCrowdRow* RoomCrowdTable();
int RoomCrowdRowCount();
void SetRoomCrowdTable(const RoomCrowdRow* rows);
