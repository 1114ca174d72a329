/*
 * Draws the event's fade afresh on each update from the camera keys on either side of the
 * playhead. Start binds the track, Update sets or removes the fade, and End leaves one key's
 * colour standing or removes it. No state is kept between calls, and all three test the off option
 * before they touch the fade.
 */
#include "event/units/FadeUnit.h"

#include "event/Module.h"
#include "event/units/EventUnitServices.h"
#include "hw/debug/HwDebug.h"

#include <algorithm>

using namespace FadeLayout;

namespace {

void SetFade(std::uint32_t from, std::uint32_t to, float t)
{
    EventUnitServices& s = GetEventUnitServices();
    // The length is 0 frames because the progress is explicit: the next call supplies it, once the
    // fade has been set up.
    s.SetFade(kFadeId, from, to, 0, kFlags, 0, kOrderingTable, -1);
    s.SetFadeProgress(kFadeId, t);
}

} // namespace

std::uint32_t FadeUnit::KeyColour(const EventRecord& key)
{
    const std::uint8_t* r = key.Data();
    // Alpha 0x80, red 0xff, green 0x40 and blue 0 give 0x80ff4000.
    return std::uint32_t(r[kAlpha]) << 24 | std::uint32_t(r[kRed]) << 16 | std::uint32_t(r[kGreen]) << 8 | r[kBlue];
}

int FadeUnit::IsOff() const { return module_->Config().TestFlag(ConfigUnit::kFadeOff); }

void FadeUnit::Start()
{
    NameUnit();
    if (IsOff() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackFade);
    BindTrack(track);
    if (track != nullptr && track->Count() > 0)
        HwDebugPrint("[Fade] fade %d from %d keys", kFadeId, track->Count());
}

void FadeUnit::Update()
{
    NameUnit();
    if (IsOff() != 0)
        return;
    ApplyKeys();
}

void FadeUnit::ApplyKeys()
{
    const EventTrack* track = module_->GetTrack(kTrackFade);
    const int ia = FindLastReached(track, EventLayout::kCameraActor, 0);
    const int ib = FindFirstAhead(track, EventLayout::kCameraActor, 0);
    const EventRecord a = track != nullptr ? track->GetKey(ia) : EventRecord();
    const EventRecord b = track != nullptr ? track->GetKey(ib) : EventRecord();
    // When both searches give the same key, its colour is used for both ends and its no-fade bit
    // is not consulted.
    if (a && (ia == ib || ((a.Data()[kBits] & kNoFadeAfter) == 0 && b))) {
        const float span = b ? GetTimeBetween(b, a) : 0.0f;
        // The divisor is at least 1, so keys at the same time cannot divide by zero; 15 into a
        // span of 60 gives 0.25.
        SetFade(KeyColour(a), b ? KeyColour(b) : KeyColour(a), GetTimeSince(a) / std::max(span, 1.0f));
        return;
    }
    GetEventUnitServices().RemoveFade(kFadeId);
}

void FadeUnit::End()
{
    NameUnit();
    if (IsOff() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackFade);
    EventRecord kept;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        // The last flagged key in track order wins, whether or not the playhead reached it.
        if (IsRecordUntimed(r) == 0 && (r.Data()[kBits] & kKeepAfterEvent) != 0)
            kept = r;
    }
    if (kept) {
        SetFade(KeyColour(kept), KeyColour(kept), 1.0f);
        HwDebugPrint("[Fade] fade %d kept after the event", kFadeId);
    } else {
        GetEventUnitServices().RemoveFade(kFadeId);
    }
}
