#include "room/RoomFactoryTable.h"

#include "room/cR000.h"
#include "room/ViewerRooms.h"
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
    {0x000, RoomNew<cR000>}, {0x001, CreateFallback}, {0x002, CreateFallback}, {0x003, CreateFallback},
    {0x004, CreateFallback}, {0x005, CreateFallback}, {0x006, CreateFallback}, {0x007, CreateFallback},
    {0x008, CreateFallback}, {0x009, CreateFallback}, {0x00a, CreateFallback}, {0x00b, CreateFallback},
    {0x00c, CreateFallback}, {0x00d, CreateFallback}, {0x00e, CreateFallback}, {0x00f, CreateFallback},
    {0x010, CreateFallback}, {0x011, CreateFallback}, {0x012, CreateFallback}, {0x013, CreateFallback},
    {0x014, CreateFallback}, {0x015, CreateFallback}, {0x017, CreateFallback}, {0x020, CreateFallback},
    {0x021, CreateFallback}, {0x026, CreateFallback}, {0x027, CreateFallback}, {0x028, CreateFallback},
    {0x030, CreateFallback}, {0x035, CreateFallback}, {0x039, CreateFallback}, {0x052, CreateFallback},
    {0x057, CreateFallback}, {0x070, CreateFallback}, {0x080, CreateFallback}, {0x092, CreateFallback},
    {0x095, CreateFallback}, {0x0a0, CreateFallback}, {0x0e0, RoomNew<cR0e0>}, {0x0e1, RoomNew<cR0e1>},
    {0x0e2, RoomNew<cR0e2>}, {0x0e3, RoomNew<cR0e3>}, {0x0e4, CreateFallback}, {0x0f1, RoomNew<cR0f1>},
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
