#pragma once
// The actor substitution selector: the substitution list of an event's
// (room, kind, number), and the entry chosen for the actor being bound (the
// event's own list first, then the default list).

#include "event/EventActorTables.h"

class EvObjSubstitution {
public:
    void Start(int room, int kind, int number);
    // row = the entry for (id, index); rowId = RemapObjectId(id).
    void Select(int id, int index);
    int HasRow() const { return row_ != nullptr ? 1 : 0; }
    const ActorSubstitution* GetRow() const { return row_; }
    int GetRowId() const { return rowId_; }
    int GetRowIndex() const { return rowIndex_; }

private:
    const ActorSubstitution* list_ = nullptr;
    const ActorSubstitution* row_ = nullptr;
    int rowId_ = -1;
    int rowIndex_ = -1;
    // Always off in this program.
    int switch_ = 0;
};
