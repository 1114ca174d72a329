/*
 * Builds a copy of the placement registry's area rows with the rooms' rules and preload points
 * filled in, and hands it back to the registry as its index. The copy is made on the first call
 * and reused by later ones, while the two hand-overs at the end run on every call. Both tables
 * handed out are static, because the receivers are given bare pointers to them.
 */
#include "room/RoomAreaRules.h"

#include "room/LastChapterAreaRules.h"

#include "obj/ObjSetTables.h"
#include "room/cR110.h"
#include "room/cR120.h"
#include "room/cR130.h"
#include "room/cR140.h"
#include "room/cR1b0.h"
#include "room/cR1c0.h"
#include "room/cR200.h"
#include "room/cR210.h"
#include "room/cR300.h"
// Room 0x510.
#include "room/cR510.h"
// Rooms 0x520 and 0x530.
#include "room/cR520.h"
#include "room/cR530.h"
#include "room/cR320.h"
#include "room/cR420.h"
#include "room/cR400.h"
#include "room/cR5a0.h"
#include "scene/MessageAreaManager.h"

#include <vector>

void InstallRoomAreaRules()
{
    static std::vector<ObjSetArea> rows;
    // An empty vector marks the first call. Later calls skip the building, so installing again
    // after an uninstall neither appends rows twice nor asks the rooms for their rules again.
    if (rows.empty()) {
        // Null selects the built-in rows, so the copy starts from them and not from an index set
        // earlier.
        ObjSetTables::SetAreaIndex(nullptr);
        const ObjSetArea* a = ObjSetTables::AreaIndex();
        for (; a->room != -1; ++a) {
            ObjSetArea row = *a;
            if (row.room == cR110::kRoom)
                row.rules = cR110::PlacementRules();
            else if (row.room == cR120::kRoom) {
                row.rules = cR120::PlacementRules();
                row.points = cR120::PreloadPoints();
            } else if (row.room == cR130::kRoom) {
                row.rules = cR130::PlacementRules();
            } else if (row.room == cR140::kRoom) {
                row.rules = cR140::kPlacementRules;
                row.points = cR140::preloadPoints;
            } else if (row.room == cR210::kRoom) {
                row.rules = cR210::kPlacementRules;
            } else if (row.room == cR300::kRoom) {
                row.rules = cR300::PlacementRules();
            } else if (row.room == cR320::kRoom) {
                row.rules = cR320::kPlacementRules;
            } else if (row.room == cR420::kRoom) {
                row.rules = cR420::kPlacementRules;
            } else if (row.room == cR5a0::kRoom) {
                row.rules = cR5a0::PlacementRules();
            }
            // Room 0x510.
            if (row.room == cR510::kRoom)
                row.rules = cR510::PlacementRules();
            // Rooms 0x520 and 0x530.
            if (row.room == cR520::kRoom)
                row.rules = cR520::PlacementRules();
            else if (row.room == cR530::kRoom)
                row.rules = cR530::PlacementRules();
            if (row.room == cR400::kRoom)
                row.rules = cR400::PlacementRules();
            // The prologue's rooms.
            if (row.room == cR1b0::kRoom)
                row.rules = cR1b0::PlacementRules();
            else if (row.room == cR1c0::kRoom)
                row.rules = cR1c0::kPlacementRules;
            // Room 0x200's rules.
            if (row.room == cR200::kRoom)
                row.rules = cR200::kPlacementRules;
            // Rows of rooms not named above are copied unchanged, so the new index still covers
            // them.
            rows.push_back(row);
        }
        // Runs before the end row is added, so it is given real rooms only. The end row, room -1,
        // must stay last: a reader that walks the index as the loop above does stops there.
        SetLastChapterAreaRules(rows);
        rows.push_back(*a);
    }
    // The address is taken after the last push_back, since growing the vector could move its rows
    // and leave the registry with a dangling pointer.
    ObjSetTables::SetAreaIndex(rows.data());
    static const MessageAreaManager::cRoomConditions RoomTalkConditions[] = {
        {cR110::kRoom, cR110::TalkPoints()}, {cR120::kRoom, cR120::TalkPoints()},
        {cR130::kRoom, cR130::TalkPoints()},
        // Room 0x520.
        {cR520::kRoom, cR520::kTalkPoints},
        {cR140::kRoom, cR140::kTalkPoints}, {-1, nullptr}};
    MessageAreaManager::SetConditions(RoomTalkConditions);
}
