#pragma once
// The vibration unit: pad 0 rumbles along an envelope (an attack from the
// start strengths to the hold strengths, a hold, a release to the end
// strengths, repeated) from the track's records, or from one of the sound
// unit's two built-in patterns, which mute the track's envelope while they
// run. Pattern B ends with a strong 15-frame pulse.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

namespace VibLayout {
constexpr std::size_t kRecordBytes = 96;
constexpr std::size_t kAttack = 0x28, kStartLow = 0x2c, kStartHigh = 0x30, kHold = 0x34, kHoldLow = 0x38,
                      kHoldHigh = 0x3c, kRelease = 0x40, kEndLow = 0x44, kEndHigh = 0x48, kRepeats = 0x5c;
constexpr int kPad = 0;
constexpr int kFrames = 2;
} // namespace VibLayout

// One envelope's values, read from a record with byte-safe loads.
struct VibEnvelope {
    int attack = 0, hold = 0, release = 0, repeats = 0;
    float startLow = 0, startHigh = 0, holdLow = 0, holdHigh = 0, endLow = 0, endHigh = 0;

    static VibEnvelope Read(const std::uint8_t* record);
    int Length() const;
    // The strengths at frame n of a repeat.
    void At(int n, float* low, float* high) const;
};

class VibUnit : public EventUnitBase {
public:
    enum ePattern : int { kPatternA, kPatternB };

    explicit VibUnit(Module* module) : EventUnitBase(module, "Vib") {}

    int FiresAfterSkip(const EventRecord&) const override { return 0; }

    void Start();
    void Update();
    void End();

    // A built-in pattern started at the sound record's time.
    void StartSoundPattern(ePattern pattern, const EventRecord& sound);
    // The 96-byte record of a pattern (camera actor, one repeat).
    static void WritePattern(ePattern pattern, std::uint8_t* out);

    std::uint8_t patternBuffer[VibLayout::kRecordBytes] = {};
    const std::uint8_t* soundPattern = nullptr;
    int soundFrame = 0;
    int soundRepeat = 0;
    int strongEnd = 0;
    int endPulseSent = 0;
    const std::uint8_t* trackRecord = nullptr;
    int trackFrame = 0;
    int trackRepeat = 0;

private:
    void PickRecord();
    void Step();
    void StepTrack();
    void StepSound();
};
