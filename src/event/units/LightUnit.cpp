/*
 * Hands the light track's two extra blocks to the light services at Start and takes them back at
 * End. Nothing is remembered here: End asks the track again which blocks it had, so the track must
 * still be there for them to be withdrawn.
 */
#include "event/units/LightUnit.h"

#include "event/Module.h"
#include "event/units/EventUnitServices.h"
#include "scene/SceneManager.h"

int LightUnit::IsOff() const { return module_->Config().TestFlag(ConfigUnit::kLightOff); }

void LightUnit::Start()
{
    NameUnit();
    if (IsOff() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackLight);
    BindTrack(track);
    EventUnitServices& s = GetEventUnitServices();
    s.RequestLightReset();
    const EventBlock lights = track != nullptr ? track->GetExtra() : EventBlock();
    const EventBlock context = track != nullptr ? track->GetExtra2() : EventBlock();
    if (lights)
        s.SetEventLights(lights.data, lights.size);
    // Called even without a context block, so the room number is passed on either way.
    s.SetEventContext(SceneManager::GetRoomId(), context.data, context.size);
}

void LightUnit::EndFirst()
{
    NameUnit();
    if (IsOff() != 0)
        return;
    GetEventUnitServices().RestoreActorLights();
}

void LightUnit::End()
{
    NameUnit();
    if (IsOff() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackLight);
    EventUnitServices& s = GetEventUnitServices();
    // An empty block withdraws the event's lights.
    if (track != nullptr && track->GetExtra())
        s.SetEventLights(nullptr, 0);
    if (track != nullptr && track->GetExtra2())
        s.ReleaseEventContext();
    s.ResetEventLights();
}
