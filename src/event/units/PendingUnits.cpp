/*
 * Answers whether a record is due, after checking its actor number against the table's full
 * capacity, and whether the action track has any records, a missing track counting as none.
 */
#include "event/units/PendingUnits.h"

#include "event/Module.h"
#include "hw/debug/HwDebug.h"

int ObjUnit::IsRecordDue(const EventRecord& record, int mode) const
{
    const int actor = record.ActorNumber();
    if (actor < 0 || actor >= kActors) {
        HwDebugPrint("[ObjUnit] actor number %d out of range in %s", actor, module_->GetUnitName());
        return 0;
    }
    return module_->Env().IsRecordDue(record, mode);
}

int ActionUnit::HasRecords() const
{
    const EventTrack* track = module_->GetTrack(kTrackAction);
    return track != nullptr && track->Count() > 0 ? 1 : 0;
}
