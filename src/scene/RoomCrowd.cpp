/*
 * Fills a room's lanes with passers-by picked at random. SetWanted and SetSpawning just change
 * bits that Update acts on later, while SetFrozen also reaches the live objects at once. Update
 * requests or releases the packs, works out whether the crowd is ready, retires everyone when it
 * is not, and otherwise calls SpawnOne whenever delay runs out. A row must be bound with Init or
 * InitRow first, as Update does nothing without one.
 */
#include "scene/RoomCrowd.h"

#include "file/ObjFileManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cObj.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kPl0101 = 0x10101, kPl0102 = 0x10102, kPl0105 = 0x10105;

// Our own rows: the rooms give the ids and the lane counts; the lane points
// and the limits are ours (lanes 10 units apart along x, facing +z).
#define ZV_CROWD_LANES                                                                                             \
    {D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(10, 0, 0, 0), D3DXVECTOR4(20, 0, 0, 0), D3DXVECTOR4(30, 0, 0, 0),        \
     D3DXVECTOR4(40, 0, 0, 0), D3DXVECTOR4(50, 0, 0, 0), D3DXVECTOR4(60, 0, 0, 0), D3DXVECTOR4(70, 0, 0, 0),       \
     D3DXVECTOR4(80, 0, 0, 0), D3DXVECTOR4(90, 0, 0, 0), D3DXVECTOR4(100, 0, 0, 0), D3DXVECTOR4(110, 0, 0, 0),     \
     D3DXVECTOR4(120, 0, 0, 0), D3DXVECTOR4(130, 0, 0, 0), D3DXVECTOR4(140, 0, 0, 0), D3DXVECTOR4(150, 0, 0, 0)}
const RoomCrowdRow kCrowdRows[] = {
    {0x110, {kPl0101, kPl0102, 0, 0}, 5, ZV_CROWD_LANES, 4},
    {0x110, {kPl0101, kPl0102, 0, 0}, 3, ZV_CROWD_LANES, 3},
    {0x110, {kPl0101, kPl0102, kPl0105, 0}, 10, ZV_CROWD_LANES, 6},
    {0x120, {kPl0101, 0, 0, 0}, 13, ZV_CROWD_LANES, 8},
    {-1, {0, 0, 0, 0}, 0, ZV_CROWD_LANES, 0},
};
#undef ZV_CROWD_LANES

// Null selects the built-in rows. A bound crowd keeps a pointer to its row, so an installed table
// must outlive the crowds that use it.
const RoomCrowdRow* gCrowdRows = nullptr;

int IdCount(const RoomCrowdRow& row)
{
    int n = 0;
    while (n < RoomCrowdRow::kIds && row.ids[n] != 0)
        ++n;
    return n;
}

} // namespace

const RoomCrowdRow* RoomCrowdTable()
{
    return gCrowdRows != nullptr ? gCrowdRows : kCrowdRows;
}

int RoomCrowdRowCount()
{
    int n = 0;
    for (const RoomCrowdRow* r = RoomCrowdTable(); r->room != -1; ++r)
        ++n;
    return n;
}

void SetRoomCrowdTable(const RoomCrowdRow* rows)
{
    gCrowdRows = rows;
}

void RoomCrowd::Init(int n)
{
    // A bad number still unbinds the old row, so its passers-by and packs do not linger.
    if (n < 0 || n >= RoomCrowdRowCount()) {
        HwDebugPrint("[RoomCrowd] no crowd row %d", n);
        InitRow(nullptr);
        return;
    }
    InitRow(&RoomCrowdTable()[n]);
}

void RoomCrowd::InitRow(const RoomCrowdRow* r)
{
    // Must come before row changes: ReleasePacks reads the ids from the row that requested them.
    Release();
    row = r;
    state = 0;
    // With zero here the first spawning Update gets past the delay test and spawns without
    // waiting.
    delay = 0;
}

void RoomCrowd::SetWanted(int on)
{
    state = on != 0 ? state | kWanted : state & ~kWanted;
}

void RoomCrowd::SetSpawning(int on)
{
    state = on != 0 ? state | kSpawning : state & ~kSpawning;
}

void RoomCrowd::SetFrozen(int on)
{
    // While the bit is set Update returns before it touches delay, so the wait resumes where it
    // stopped.
    state = on != 0 ? state | kFrozen : state & ~kFrozen;
    for (cSlot& s : slots)
        if (cObj* o = s.object.Get(); o != nullptr && !o->IsRetired()) {
            if (on != 0)
                o->Disable();
            else
                o->Enable();
        }
}

int RoomCrowd::Limit() const
{
    if (row == nullptr)
        return 0;
    // A lane holds one passer-by, so the lane count caps the limit too: limit 4 with 5 lanes gives
    // 4, limit 6 with 3 lanes would give 3.
    return std::clamp(std::min(row->limit, row->laneCount), 0, kSlots);
}

int RoomCrowd::LiveCount() const
{
    int n = 0;
    for (const cSlot& s : slots)
        if (cObj* o = s.object.Get(); o != nullptr && !o->IsRetired())
            ++n;
    return n;
}

void RoomCrowd::RequestPacks()
{
    // Update calls this on each frame the crowd is wanted; requested makes it one request per
    // pack, matched by one release.
    if (requested != 0 || row == nullptr)
        return;
    for (int i = 0, n = IdCount(*row); i < n; ++i)
        ObjFileManager::Request(static_cast<int>(row->ids[i]), 0, 0);
    requested = 1;
}

void RoomCrowd::ReleasePacks()
{
    if (requested == 0 || row == nullptr)
        return;
    for (int i = 0, n = IdCount(*row); i < n; ++i)
        ObjFileManager::Release(static_cast<int>(row->ids[i]), 0, 0);
    requested = 0;
}

int RoomCrowd::PacksReady() const
{
    // A row without ids is never ready, which also keeps SpawnOne from drawing an id out of an
    // empty range.
    if (requested == 0 || row == nullptr || IdCount(*row) == 0)
        return 0;
    for (int i = 0, n = IdCount(*row); i < n; ++i)
        if (ObjFileManager::IsReady(static_cast<int>(row->ids[i]), 0) == 0)
            return 0;
    return 1;
}

void RoomCrowd::RetireAll()
{
    for (cSlot& s : slots) {
        if (cObj* o = s.object.Get(); o != nullptr && !o->IsRetired())
            o->Retire();
        s.object.Clear();
        s.countdown = 0;
    }
}

void RoomCrowd::SpawnOne()
{
    if (LiveCount() >= Limit())
        return;
    // Gathers the free lanes first so that one draw is enough. A lane whose object has retired
    // counts as free even though its slot was not cleared.
    int free[kSlots];
    int freeCount = 0;
    for (int lane = 0; lane < std::min(row->laneCount, kSlots); ++lane) {
        cObj* o = slots[lane].object.Get();
        if (o == nullptr || o->IsRetired())
            free[freeCount++] = lane;
    }
    if (freeCount == 0)
        return;
    const int lane = free[gRandom.RangeInt(0, freeCount - 1)];
    const std::uint32_t id = row->ids[gRandom.RangeInt(0, IdCount(*row) - 1)];
    ObjSpawnInfo info;
    info.position = D3DXVECTOR4(row->lanes[lane].x, row->lanes[lane].y, row->lanes[lane].z, 1.0f);
    info.angles[1] = row->lanes[lane].w;
    cObj* o = ObjManager::Create(id, &info, -1);
    // The lane stays free after a failed creation; Update still draws a new delay, so the next try
    // waits its turn.
    if (o == nullptr)
        return;
    slots[lane].object.Set(o);
    slots[lane].countdown = 0;
}

void RoomCrowd::Update()
{
    if (row == nullptr)
        return;
    if ((state & kWanted) != 0)
        RequestPacks();
    else
        ReleasePacks();
    state = PacksReady() ? state | kLoaded : state & ~kLoaded;
    const bool ready = (state & (kWanted | kLoaded)) == (kWanted | kLoaded);
    state = ready ? state | kReady : state & ~kReady;
    if (!ready) {
        RetireAll();
        return;
    }
    if ((state & kSpawning) == 0 || (state & kFrozen) != 0)
        return;
    // After a draw of 60 the next 59 updates return here and the 60th brings delay to 0 and
    // spawns.
    if (--delay > 0)
        return;
    SpawnOne();
    delay = gRandom.RangeInt(kMinDelay, kMaxDelay);
}

void RoomCrowd::Release()
{
    RetireAll();
    ReleasePacks();
    // The wanted, spawning and frozen bits stay, so a later Update with the row still bound
    // requests the packs again.
    state &= ~(kLoaded | kReady);
}
