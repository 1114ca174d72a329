#include "event/EventUnitBase.h"

#include "event/Module.h"
#include "file/ObjectId.h"
#include "hw/debug/HwDebug.h"

int EventUnitBase::FiresAfterSkip(const EventRecord&) const { return 0; }

void EventUnitBase::NameUnit() const { module_->SetUnitName(name_); }

int EventUnitBase::IsRecordTime(const EventRecord& record, int mode) const
{
    return record.IsCamera() ? module_->Camera().IsRecordDue(record, mode) : module_->Obj().IsRecordDue(record, mode);
}

int EventUnitBase::IsRecordFired(const EventRecord& record, int mode) const
{
    if (IsRecordTime(record, mode) == 0)
        return 0;
    const bool skipped = module_->Env().WasSkipped() != 0;
    switch (record.FireMode()) {
    case 1:
        return 1;
    case 2:
        return skipped ? 0 : 1;
    case 3:
        return skipped ? 1 : 0;
    default:
        return skipped ? FiresAfterSkip(record) : 1;
    }
}

int EventUnitBase::IsRecordAhead(const EventRecord& record) const
{
    const EnvUnit& env = module_->Env();
    const int cut = record.Cut();
    return cut > env.GetCut() || (cut == env.GetCut() && static_cast<float>(record.Frame()) >= env.GetFrame());
}

int EventUnitBase::IsRecordReached(const EventRecord& record) const
{
    const EnvUnit& env = module_->Env();
    const int cut = record.Cut();
    return cut < env.GetCut() || (cut == env.GetCut() && static_cast<float>(record.Frame()) <= env.GetFrame());
}

int EventUnitBase::FindLastReached(const EventTrack* track, int id, int actor) const
{
    if (track == nullptr)
        return -1;
    int found = -1;
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (r.ActorId() == id && r.ActorNumber() == actor && IsRecordReached(r))
            found = i;
    }
    return found;
}

int EventUnitBase::FindFirstAhead(const EventTrack* track, int id, int actor) const
{
    if (track == nullptr)
        return -1;
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (r.ActorId() == id && r.ActorNumber() == actor && IsRecordAhead(r))
            return i;
    }
    return -1;
}

float EventUnitBase::GetTimeBetween(const EventRecord& a, const EventRecord& b) const
{
    const EnvUnit& env = module_->Env();
    const float ta = env.GetCutRow(a.Cut()).start + static_cast<float>(a.Frame());
    const float tb = env.GetCutRow(b.Cut()).start + static_cast<float>(b.Frame());
    return ta - tb;
}

float EventUnitBase::GetTimeSince(const EventRecord& record) const
{
    const EnvUnit& env = module_->Env();
    return env.GetAbsoluteFrame() - (env.GetCutRow(record.Cut()).start + static_cast<float>(record.Frame()));
}

void EventUnitBase::BindTrack(const EventTrack* track) const
{
    if (track == nullptr)
        return;
    const ActorTable* actors = module_->GetActorTable();
    const CameraCutSet* cutSet = module_->GetCutSet();
    const int count = track->Count();
    for (int i = 0; i < count; ++i) {
        const EventRecord r = track->GetKey(i);
        const int id = r.ActorId();
        r.SetActorNumber(id == EventLayout::kCameraActor ? r.ActorIndex()
                         : actors != nullptr                ? actors->Find(id, r.ActorIndex())
                                                            : -1);
    }
    const bool soft = module_->GetKind() != 0;
    for (int i = 0; i < count; ++i) {
        const EventRecord r = track->GetKey(i);
        r.SetDisabled(false);
        int valid = 0;
        if (soft)
            valid = cutSet != nullptr && cutSet->IsSoftRecordValid(r);
        else if (r.IsCamera())
            valid = cutSet != nullptr && cutSet->IsRecordValid(r);
        else
            valid = actors != nullptr && actors->IsRecordValid(r);
        if (valid)
            continue;
        r.SetDisabled(true);
        if (!r.IsCamera()) {
            char name[16] = "?";
            MakeObjectName(name, sizeof name, r.ActorId());
            HwDebugPrint("[%s] record %d of actor %s (index %d) disabled", name_, i, name, r.ActorIndex());
        }
    }
}
