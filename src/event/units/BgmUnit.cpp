/*
 * Carries out the music records of an event as its clock reaches them. Each frame the unit first
 * looks ahead and prepares the next record that asks for music, then fires the records that have
 * come due. The record tests and the prepare step treat a record's two request blocks as a pair,
 * while firing handles them one after the other.
 */
#include "event/units/BgmUnit.h"

#include "event/Module.h"
#include "event/units/EventUnitServices.h"
#include "scene/SceneManager.h"

using namespace BgmLayout;

int BgmUnit::BgmRequestHasMusic(const EventRecord& record)
{
    EventUnitServices& s = GetEventUnitServices();
    // One block asking is enough here, whereas the ready test needs both: with A ready and B not,
    // the record counts as unready and both blocks are prepared.
    return s.BgmRequestHasMusic(record.Data() + kBlockA) != 0 || s.BgmRequestHasMusic(record.Data() + kBlockB) != 0
               ? 1
               : 0;
}

int BgmUnit::BgmRequestIsReady(const EventRecord& record)
{
    EventUnitServices& s = GetEventUnitServices();
    return s.BgmRequestIsReady(record.Data() + kBlockA) != 0 && s.BgmRequestIsReady(record.Data() + kBlockB) != 0
               ? 1
               : 0;
}

void BgmUnit::BgmRequestPrepare(const EventRecord& record)
{
    EventUnitServices& s = GetEventUnitServices();
    s.BgmRequestPrepare(record.Data() + kBlockA);
    s.BgmRequestPrepare(record.Data() + kBlockB);
}

void BgmUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackBgm));
    fired = 0;
}

void BgmUnit::Update()
{
    NameUnit();
    if (module_->IsDebugSwitch(0) != 0)
        return;
    // Comes before the still test, so music ahead goes on being prepared while a still clock holds
    // back the firing.
    PrepareNext();
    if (module_->Env().IsStill() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackBgm);
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) == 0 && IsRecordFired(r, 0) != 0) {
            Fire(r);
            fired = 1;
        }
    }
}

void BgmUnit::PrepareNext()
{
    const EventTrack* track = module_->GetTrack(kTrackBgm);
    const int first = FindFirstAhead(track, EventLayout::kCameraActor, 0);
    if (first < 0)
        return;
    for (int i = first; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        // Records that only set switches or the area are passed over, so they can't hide a later
        // music record.
        if (IsRecordUntimed(r) != 0 || BgmRequestHasMusic(r) == 0)
            continue;
        if (BgmRequestIsReady(r) == 0)
            BgmRequestPrepare(r);
        // Stops at the first music record ahead, ready or not, so later ones wait their turn.
        return;
    }
}

void BgmUnit::Fire(const EventRecord& record)
{
    EventUnitServices& s = GetEventUnitServices();
    // A background Module still makes the request and sets its parameters, but with playNow 0.
    const int playNow = module_->Env().IsBackground() == 0 ? 1 : 0;
    for (const std::size_t at : {kBlockA, kBlockB}) {
        const std::uint8_t* block = record.Data() + at;
        const std::uint32_t track = s.BgmRequest(block, playNow);
        s.BgmApplyParams(track, block);
        s.BgmApplyFade(track, block);
        s.BgmApplyControlFades(track, block);
    }
    const std::uint8_t* r = record.Data();
    // The bytes are read as signed, so 0xFF reaches the sound services as -1.
    s.SoundSwitchA(static_cast<std::int8_t>(r[kSwitchA]));
    s.SoundSwitchB(static_cast<std::int8_t>(r[kSwitchB]));
    s.SoundSwitchC(static_cast<std::int8_t>(r[kSwitchC]));
    s.SoundSetMode(static_cast<std::int8_t>(r[kMode]));
    s.SoundAreaControl(SceneManager::GetRoomId(), static_cast<std::int8_t>(r[kAreaNumber]),
                       static_cast<std::int8_t>(r[kAreaCommand]));
}

void BgmUnit::End()
{
    NameUnit();
    if (module_->Env().IsBackground() == 0)
        GetEventUnitServices().ReleaseEventBgm();
}
