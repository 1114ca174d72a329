/*
 * Gives the rows of four rooms their room class's RegisterSceneFlags. No row is added: a room
 * missing from the table is passed over, and other rooms' rows keep what they had.
 */
#include "room/LastChapterPhaseRows.h"

#include "room/cR5b0.h"
#include "room/cR5c0.h"
#include "room/cR5d0.h"
#include "room/cRb00.h"

void SetLastChapterPhaseRows(std::vector<cRoomPhaseRow>& rows)
{
    for (cRoomPhaseRow& row : rows) {
        if (row.room == cR5b0::kRoom)
            row.phases = cR5b0::RegisterSceneFlags;
        else if (row.room == cR5c0::kRoom)
            row.phases = cR5c0::RegisterSceneFlags;
        else if (row.room == cR5d0::kRoom)
            row.phases = cR5d0::RegisterSceneFlags;
        else if (row.room == cRb00::kRoom)
            row.phases = cRb00::RegisterSceneFlags;
    }
}
