#include "event/units/PendingUnits.h"

#include "event/Module.h"

int ActionUnit::HasRecords() const
{
    const EventTrack* track = module_->GetTrack(kTrackAction);
    return track != nullptr && track->Count() > 0 ? 1 : 0;
}
