#include "room/RoomFactoryTable.h"

#include "room/DebugArenaRooms.h"
#include "room/cR0f1.h"
#include "room/cR0ff.h"
#include "room/cR100.h"
#include "scene/ScenarioManager.h"

namespace {

// The rows whose scripts do not exist yet make the fallback class.
cRoom* CreateFallback(Hw::cHeap* heap)
{
    return RoomNew<cR0ff>(heap);
}

constexpr RoomFactoryRow kRows[kRoomFactoryRows] = {
    {0x000, CreateFallback}, {0x001, CreateFallback}, {0x002, CreateFallback}, {0x003, RoomNew<cR003>},
    {0x004, CreateFallback}, {0x005, CreateFallback}, {0x006, CreateFallback}, {0x007, CreateFallback},
    {0x008, CreateFallback}, {0x009, CreateFallback}, {0x00a, RoomNew<cR00a>}, {0x00b, CreateFallback},
    {0x00c, CreateFallback}, {0x00d, CreateFallback}, {0x00e, CreateFallback}, {0x00f, CreateFallback},
    {0x010, RoomNew<cR010>}, {0x011, RoomNew<cR011>}, {0x012, RoomNew<cR012>}, {0x013, RoomNew<cR003>},
    {0x014, RoomNew<cR003>}, {0x015, RoomNew<cR003>}, {0x017, RoomNew<cR012>}, {0x020, CreateFallback},
    {0x021, CreateFallback}, {0x026, CreateFallback}, {0x027, CreateFallback}, {0x028, RoomNew<cR028>},
    {0x030, CreateFallback}, {0x035, CreateFallback}, {0x039, RoomNew<cR003>}, {0x052, CreateFallback},
    {0x057, CreateFallback}, {0x070, CreateFallback}, {0x080, CreateFallback}, {0x092, CreateFallback},
    {0x095, RoomNew<cR003>}, {0x0a0, CreateFallback}, {0x0e0, CreateFallback}, {0x0e1, CreateFallback},
    {0x0e2, CreateFallback}, {0x0e3, CreateFallback}, {0x0e4, CreateFallback}, {0x0f1, RoomNew<cR0f1>},
    {0x100, RoomNew<cR100>}, {0x110, CreateFallback}, {0x107, CreateFallback}, {0x120, CreateFallback},
    {0x130, CreateFallback}, {0x140, CreateFallback}, {0x150, CreateFallback}, {0x1a0, CreateFallback},
    {0x1b0, CreateFallback}, {0x1c0, CreateFallback}, {0x1d0, CreateFallback}, {0x200, CreateFallback},
    {0x210, CreateFallback}, {0x300, CreateFallback}, {0x310, CreateFallback}, {0x320, CreateFallback},
    {0x400, CreateFallback}, {0x420, CreateFallback}, {0x500, CreateFallback}, {0x510, CreateFallback},
    {0x520, CreateFallback}, {0x530, CreateFallback}, {0x5a0, CreateFallback}, {0x5b0, CreateFallback},
    {0x5c0, CreateFallback}, {0x5d0, CreateFallback}, {0x5e0, CreateFallback}, {0x5f0, CreateFallback},
    {0xa00, CreateFallback}, {0xa10, CreateFallback}, {0xa20, CreateFallback}, {0xa30, CreateFallback},
    {0xa40, CreateFallback}, {0xa50, CreateFallback}, {0xa60, CreateFallback}, {0xa70, CreateFallback},
    {0xa80, CreateFallback}, {0xb00, CreateFallback}, {0xc00, CreateFallback}, {0xf00, CreateFallback},
    {kFallbackRoom, CreateFallback},
};

} // namespace

const RoomFactoryRow* RoomFactoryTable()
{
    return kRows;
}

const RoomFactoryRow& FindRoomFactory(int room)
{
    for (const RoomFactoryRow& row : kRows)
        if (row.room == room)
            return row;
    return kRows[kRoomFactoryRows - 1];
}

void InstallRoomFactory()
{
    ScenarioManager::SetRoomFactory([](int room) { return FindRoomFactory(room).create; });
}
