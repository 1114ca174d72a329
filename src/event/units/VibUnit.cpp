/*
 * Drives the pad's rumble one frame at a time. Update picks the track record due on this frame,
 * then steps up to two envelopes, turning a frame count into a low and a high strength. These go
 * out for two frames at a time, so a steady rumble needs a step on each frame. Track and sound
 * pattern keep separate pointers and counts, and a null pointer means that source is idle. Start
 * must come first, since it binds the track and clears both.
 */
#include "event/units/VibUnit.h"

#include "event/Module.h"
#include "event/units/EventUnitServices.h"

#include <cstring>

using namespace VibLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;

namespace {

void Send(float low, float high, int frames)
{
    GetEventUnitServices().SetPadVibration(kPad, low, high, frames, 0);
}

void Silence() { Send(0.0f, 0.0f, 0); }

void PutS32(std::uint8_t* out, std::size_t at, std::int32_t v) { EventLayout::StoreS32(out + at, v); }
void PutF32(std::uint8_t* out, std::size_t at, float v) { std::memcpy(out + at, &v, sizeof v); }

// The strong end pulse of pattern B.
constexpr float kPulseLow = 0.8f, kPulseHigh = 1.0f;
constexpr int kPulseFrames = 15;

} // namespace

VibEnvelope VibEnvelope::Read(const std::uint8_t* r)
{
    VibEnvelope e;
    e.attack = LoadS32(r + kAttack);
    e.hold = LoadS32(r + kHold);
    e.release = LoadS32(r + kRelease);
    e.repeats = LoadS32(r + kRepeats);
    e.startLow = LoadF32(r + kStartLow);
    e.startHigh = LoadF32(r + kStartHigh);
    e.holdLow = LoadF32(r + kHoldLow);
    e.holdHigh = LoadF32(r + kHoldHigh);
    e.endLow = LoadF32(r + kEndLow);
    e.endHigh = LoadF32(r + kEndHigh);
    return e;
}

// Negative parts count as 0. The sum is made in 64 bits and capped, so that three large counts
// cannot wrap to a negative length.
int VibEnvelope::Length() const
{
    const long long n = static_cast<long long>(attack > 0 ? attack : 0) + (hold > 0 ? hold : 0) +
                        (release > 0 ? release : 0);
    return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

void VibEnvelope::At(int n, float* low, float* high) const
{
    const int a = attack > 0 ? attack : 0;
    const int h = hold > 0 ? hold : 0;
    if (n < a) {
        // With attack 4, frame 1 gives t = 0.25 and frame 4 is the first at the hold strengths.
        // The divisor is above 0 because n counts from 0 and is below it.
        const float t = static_cast<float>(n) / static_cast<float>(a);
        *low = startLow + (holdLow - startLow) * t;
        *high = startHigh + (holdHigh - startHigh) * t;
    } else if (n < a + h || release <= 0) {
        // Also an all-zero record: the end strengths, never a release by 0.
        *low = a + h == 0 && release <= 0 ? endLow : holdLow;
        *high = a + h == 0 && release <= 0 ? endHigh : holdHigh;
    } else {
        // With attack 4, hold 2 and release 4 the last frame is 9, where t = 3/4: the end
        // strengths are approached but not sent.
        const float t = static_cast<float>(n - a - h) / static_cast<float>(release);
        *low = holdLow + (endLow - holdLow) * t;
        *high = holdHigh + (endHigh - holdHigh) * t;
    }
}

void VibUnit::WritePattern(ePattern pattern, std::uint8_t* out)
{
    std::memset(out, 0, kRecordBytes);
    PutS32(out, EventLayout::kActorId, EventLayout::kCameraActor);
    const bool a = pattern == kPatternA;
    // Attack and release stay 0 from the memset, so the strengths are constant: A runs 15 frames,
    // B runs 90.
    PutS32(out, kHold, a ? 15 : 90);
    PutF32(out, kHoldLow, a ? 0.8f : 0.11f);
    PutF32(out, kHoldHigh, a ? 1.0f : 0.11f);
    PutS32(out, kRepeats, 1);
}

void VibUnit::Start()
{
    NameUnit();
    BindTrack(module_->GetTrack(kTrackVib));
    // Clears a pattern as well, so StartSoundPattern has an effect only after Start.
    soundPattern = nullptr;
    soundFrame = soundRepeat = 0;
    strongEnd = endPulseSent = 0;
    trackRecord = nullptr;
    trackFrame = trackRepeat = 0;
}

void VibUnit::StartSoundPattern(ePattern pattern, const EventRecord& sound)
{
    WritePattern(pattern, patternBuffer);
    EventLayout::StoreS32(patternBuffer + EventLayout::kCut, sound.Cut());
    EventLayout::StoreS32(patternBuffer + EventLayout::kFrame, sound.Frame());
    // Points into the unit's own buffer, so the sound record need not outlive the call. A pattern
    // still running is overwritten and begins again from frame 0.
    soundPattern = patternBuffer;
    soundFrame = soundRepeat = 0;
    strongEnd = pattern == kPatternB ? 1 : 0;
    endPulseSent = 0;
}

void VibUnit::Update()
{
    NameUnit();
    if (module_->Env().WasRepositioned() != 0) {
        Silence();
        // Only the track's envelope is dropped; a sound pattern carries on, and PickRecord may set
        // a new record in this same update.
        trackRecord = nullptr;
    }
    if (module_->Env().IsStill() == 0)
        PickRecord();
    Step();
}

void VibUnit::PickRecord()
{
    const EventTrack* track = module_->GetTrack(kTrackVib);
    const bool skipped = module_->Env().WasSkipped() != 0;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) != 0 || IsRecordTime(r, 0) == 0)
            continue;
        const int kind = r.TimeKind();
        // After a skip, kinds 1 and 3 qualify, and kind 0 would only if FiresAfterSkip allowed it,
        // which here it does not. Without a skip, all but kind 3 do.
        const bool qualifies = skipped ? kind == 1 || kind == 3 || (kind == 0 && FiresAfterSkip(r) != 0) : kind != 3;
        if (!qualifies)
            continue;
        // No break here: when several records are due on one frame, the last in the track wins.
        // The raw pointer is kept across frames, so the record's bytes must stay in place while it
        // plays.
        trackRecord = r.Data();
        trackFrame = trackRepeat = 0;
    }
}

void VibUnit::Step()
{
    if (module_->Env().IsStill() != 0) {
        // Counts are left alone while still, so the envelopes resume where they stopped.
        Silence();
        return;
    }
    const EventTrack* track = module_->GetTrack(kTrackVib);
    if ((track == nullptr || track->Count() == 0) && soundPattern == nullptr)
        return;
    if (trackRecord != nullptr)
        StepTrack();
    else if (soundPattern == nullptr) {
        // After pattern B, silence would cut its end pulse short, so the pulse is left to run out.
        if (endPulseSent == 0)
            Silence();
        return;
    }
    if (soundPattern != nullptr)
        StepSound();
}

// The envelope's frame and repeat counts advance with at-least tests, so a
// record of no frames or no repeats ends after one frame.
void VibUnit::StepTrack()
{
    const VibEnvelope e = VibEnvelope::Read(trackRecord);
    float low = 0.0f, high = 0.0f;
    e.At(trackFrame, &low, &high);
    // A muted track envelope still advances, so it comes back at its current position, not where
    // it was interrupted.
    if (soundPattern == nullptr)
        Send(low, high, kFrames);
    // Length 3 with 2 repeats plays frames 0, 1, 2 twice, then goes idle.
    if (++trackFrame >= e.Length()) {
        trackFrame = 0;
        if (++trackRepeat >= e.repeats)
            trackRecord = nullptr;
    }
}

void VibUnit::StepSound()
{
    const VibEnvelope e = VibEnvelope::Read(soundPattern);
    float low = 0.0f, high = 0.0f;
    e.At(soundFrame, &low, &high);
    Send(low, high, kFrames);
    if (++soundFrame < e.Length())
        return;
    soundFrame = 0;
    if (++soundRepeat < e.repeats)
        return;
    if (strongEnd != 0) {
        // Sent after the pattern's last frame in the same step, so it replaces those strengths.
        Send(kPulseLow, kPulseHigh, kPulseFrames);
        strongEnd = 0;
        endPulseSent = 1;
    }
    soundPattern = nullptr;
}

void VibUnit::End()
{
    NameUnit();
    if (module_->Env().GetSkippedToEnd() != 0)
        GetEventUnitServices().ClearPadVibration(kPad);
}
