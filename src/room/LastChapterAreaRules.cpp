/*
 * Points the rows of cR5d0's room at its placement rules; other rows stay unchanged.
 */
#include "room/LastChapterAreaRules.h"

#include "room/cR5d0.h"

void SetLastChapterAreaRules(std::vector<ObjSetArea>& rows)
{
    for (ObjSetArea& row : rows)
        if (row.room == cR5d0::kRoom)
            row.rules = cR5d0::kPlacementRules;
}
