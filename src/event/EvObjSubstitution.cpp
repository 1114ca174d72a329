/*
 * Holds the choice for one actor at a time: Start picks the event's list and drops the old row,
 * then Select searches that list.
 */
#include "event/EvObjSubstitution.h"

#include "file/ObjectId.h"

void EvObjSubstitution::Start(int room, int kind, int number)
{
    list_ = FindActorSubstitutionList(room, kind, number);
    row_ = nullptr;
    rowId_ = rowIndex_ = -1;
}

void EvObjSubstitution::Select(int id, int index)
{
    row_ = FindActorSubstitutionRow(id, index, list_, switch_);
    if (row_ == nullptr)
        row_ = FindActorSubstitutionRow(id, index, DefaultActorSubstitutions, switch_);
    // Set even when neither list had a row, so HasRow tells whether one was found.
    rowId_ = RemapObjectId(id);
    rowIndex_ = index;
}
