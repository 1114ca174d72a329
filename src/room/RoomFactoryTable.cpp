/*
 * Maps room ids to the functions that create their scripts, and connects the rooms with the
 * systems that call into them. The scenario manager gets a lookup function and not the table
 * itself, so each request goes through FindRoomFactory and its fallback. Installing also sets the
 * enemy-set hooks, phase rows, area rules and the queries that effects and gimmicks make;
 * uninstalling passes null to setters so that these systems no longer point at the rooms.
 */
#include "room/RoomFactoryTable.h"

#include "effectobj/et001e.h"
#include "gimmick/gm00/gm00d0.h"
#include "gimmick/gm02/gm0212.h"
#include "room/DebugArenaRooms.h"
#include "room/DemoGameRoom.h"
#include "obj/PadVibration.h"
#include "room/SmallDebugRooms.h"
#include "room/RoomAreaRules.h"
#include "room/RoomEnemySetHooks.h"
#include "room/RoomPhaseRows.h"
#include "room/RoomPointSets.h"
#include "room/ViewerRooms.h"
#include "room/cR000.h"
#include "room/cR107.h"
#include "room/cR110.h"
#include "room/cR120.h"
#include "room/cR130.h"
#include "room/cR140.h"
#include "room/cR150.h"
#include "room/cR300.h"
#include "room/cR310.h"
#include "room/cR320.h"
#include "room/cR400.h"
#include "room/cR420.h"
#include "room/cR500.h"
#include "room/cR510.h"
#include "room/cR520.h"
#include "room/cR530.h"
// Rooms 0x500 and 0x510.
#include "room/cR1a0.h"
#include "room/cR1b0.h"
#include "room/cR200.h"
#include "room/cR210.h"
#include "room/cR1c0.h"
#include "room/cR1d0.h"
#include "room/cR0f1.h"
#include "room/cR0ff.h"
#include "room/cR100.h"
#include "room/cR5a0.h"
#include "room/cR5b0.h"
#include "room/cR5c0.h"
#include "room/cR5d0.h"
#include "room/cR5e0.h"
#include "room/cRa00.h"
#include "room/cRa10.h"
#include "room/cRa20.h"
#include "room/cRa30.h"
#include "room/cRa40.h"
#include "room/cRa50.h"
#include "room/cRa60.h"
#include "room/cRa70.h"
#include "room/cRa80.h"
#include "room/cRb00.h"
#include "room/cRc00.h"
#include "room/cRf00.h"
#include "hit/cColck.h"
#include "obj/ObjSetTables.h"
#include "scene/EnemySetTable.h"
#include "scene/RoomPhases.h"
#include "scene/ScenarioManager.h"

namespace {

// The rows whose scripts do not exist yet make the fallback class.
cRoom* CreateFallback(Hw::cHeap* heap)
{
    return RoomNew<cR0ff>(heap);
}

// The number of rows must equal kRoomFactoryRows. With a larger constant the tail would be
// zero-filled, and the last row, which serves unknown rooms, would hold a null create. Several ids
// may share a class, as 0x013, 0x014 and 0x015 share cR003 with 0x003. A new row goes above the
// fallback row.
constexpr RoomFactoryRow kRows[kRoomFactoryRows] = {
    {0x000, RoomNew<cR000>}, {0x001, RoomNew<cR001>}, {0x002, RoomNew<cR002>}, {0x003, RoomNew<cR003>},
    {0x004, RoomNew<cEmptyDebugRoom<0x004>>}, {0x005, RoomNew<cR005>}, {0x006, RoomNew<cR006>}, {0x007, RoomNew<cR007>},
    {0x008, RoomNew<cEmptyDebugRoom<0x008>>}, {0x009, RoomNew<cEmptyDebugRoom<0x009>>}, {0x00a, RoomNew<cR00a>}, {0x00b, RoomNew<cEmptyDebugRoom<0x00b>>},
    {0x00c, RoomNew<cR006>}, {0x00d, RoomNew<cEmptyDebugRoom<0x00d>>}, {0x00e, RoomNew<cEmptyDebugRoom<0x00e>>}, {0x00f, RoomNew<cEmptyDebugRoom<0x00f>>},
    {0x010, RoomNew<cR010>}, {0x011, RoomNew<cR011>}, {0x012, RoomNew<cR012>}, {0x013, RoomNew<cR003>},
    {0x014, RoomNew<cR003>}, {0x015, RoomNew<cR003>}, {0x017, RoomNew<cR012>}, {0x020, RoomNew<cR020>},
    {0x021, RoomNew<cEmptyDebugRoom<0x021>>}, {0x026, RoomNew<cR026>}, {0x027, RoomNew<cR006>}, {0x028, RoomNew<cR028>},
    {0x030, RoomNew<cR030>}, {0x035, RoomNew<cR006>}, {0x039, RoomNew<cR003>}, {0x052, RoomNew<cR052>},
    {0x057, RoomNew<cEmptyDebugRoom<0x057>>}, {0x070, RoomNew<cR070>}, {0x080, RoomNew<cR080>}, {0x092, RoomNew<cEmptyDebugRoom<0x092>>},
    {0x095, RoomNew<cR003>}, {0x0a0, RoomNew<cR0a0>}, {0x0e0, RoomNew<cR0e0>}, {0x0e1, RoomNew<cR0e1>},
    {0x0e2, RoomNew<cR0e2>}, {0x0e3, RoomNew<cR0e3>}, {0x0e4, CreateFallback}, {0x0f1, RoomNew<cR0f1>},
    {0x100, RoomNew<cR100>}, {0x110, RoomNew<cR110>}, {0x107, RoomNew<cR107>}, {0x120, RoomNew<cR120>},
    {0x130, RoomNew<cR130>}, {0x140, RoomNew<cR140>}, {0x150, RoomNew<cR150>}, {0x1a0, RoomNew<cR1a0>},
    {0x1b0, RoomNew<cR1b0>}, {0x1c0, RoomNew<cR1c0>}, {0x1d0, RoomNew<cR1d0>}, {0x200, RoomNew<cR200>},
    {0x210, RoomNew<cR210>}, {0x300, RoomNew<cR300>}, {0x310, RoomNew<cR310>}, {0x320, RoomNew<cR320>},
    {0x400, RoomNew<cR400>}, {0x420, RoomNew<cR420>}, {0x500, RoomNew<cR500>}, {0x510, RoomNew<cR510>},
    {0x520, RoomNew<cR520>}, {0x530, RoomNew<cR530>}, {0x5a0, RoomNew<cR5a0>}, {0x5b0, RoomNew<cR5b0>},
    {0x5c0, RoomNew<cR5c0>}, {0x5d0, RoomNew<cR5d0>}, {0x5e0, RoomNew<cR5e0>}, {0x5f0, RoomNew<cR5f0>},
    {0xa00, RoomNew<cRa00>}, {0xa10, RoomNew<cRa10>}, {0xa20, RoomNew<cRa20>}, {0xa30, RoomNew<cRa30>},
    {0xa40, RoomNew<cRa40>}, {0xa50, RoomNew<cRa50>}, {0xa60, RoomNew<cRa60>}, {0xa70, RoomNew<cRa70>},
    {0xa80, RoomNew<cRa80>}, {0xb00, RoomNew<cRb00>}, {0xc00, RoomNew<cRc00>}, {0xf00, RoomNew<cRf00>},
    // The demo's own rooms, in no chapter of the game.
    {kDemoBattleRoom, RoomNew<cDemoBattleRoom>}, {kDemoGameRoom, RoomNew<cDemoGameRoom>},
    {kFallbackRoom, CreateFallback},
};

} // namespace

const RoomFactoryRow* RoomFactoryTable()
{
    return kRows;
}

// A linear search, because the rows are not sorted: 0x107 stands after 0x110, so a binary search
// could miss it. An id without a row gets the last one, whose create makes a cR0ff. The reference
// points into the constant table and stays valid.
const RoomFactoryRow& FindRoomFactory(int room)
{
    for (const RoomFactoryRow& row : kRows)
        if (row.room == room)
            return row;
    return kRows[kRoomFactoryRows - 1];
}

void InstallRoomFactory()
{
    // The lambdas here capture nothing, so they convert to plain function pointers and leave no
    // state to keep alive.
    ScenarioManager::SetRoomFactory([](int room) { return FindRoomFactory(room).create; });
    InstallRoomEnemySetHooks();
    cR300::InstallServices();
    InstallRoomPhaseRows();
    InstallRoomAreaRules();
    et001e::SetRumble([](unsigned type, int frames, const D3DXVECTOR4* at) {
        // The caller chooses type, length and place; the remaining arguments are the same for
        // every rumble from this effect.
        return PadVibrateAtPosition(type, frames, at, 0, 0, 1.0f);
    });
    // What the gimmicks ask of the rooms.
    gm0212::SetScriptedModeQuery(cR320::IsScriptedMode);
    // One call answers with two values: the set's points through the out pointer, which must not
    // be null, and their count as the result.
    gm00d0::SetPointSetQuery([](int room, int set, const D3DXVECTOR4** points) {
        *points = RoomPointSets::GetPoints(room, set);
        return RoomPointSets::GetCount(room, set);
    });
}

// Can be followed by another InstallRoomFactory, which sets these entries again.
void UninstallRoomFactory()
{
    ScenarioManager::SetRoomFactory(nullptr);
    EnemySetTable::SetGroupConditionTable(nullptr);
    ColckList::SetSpecialSceneQuery(nullptr);
    RoomPhases::SetTable(nullptr);
    // Only the registry's pointer is dropped; the rows InstallRoomAreaRules built stay in memory
    // and serve the next installation.
    ObjSetTables::SetAreaIndex(nullptr);
    gm0212::SetScriptedModeQuery(nullptr);
    gm00d0::SetPointSetQuery(nullptr);
}
