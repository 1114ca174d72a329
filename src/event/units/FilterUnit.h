#pragma once
// The screen filter unit: the event's filter presets (set 0xffff, from
// Start to End), preset keys selected or blended, the range filter's four
// distances and strength, and switches A and B, each from the last key of
// its kind the playhead reached. Old keys are upgraded in place once.

#include "event/EventUnitBase.h"

#include <cstddef>
#include <cstdint>

class EventTrack;

namespace FilterLayout {
constexpr std::size_t kRecordBytes = 88;
constexpr std::size_t kPresetKey = 0x20, kOldPresetKey = 0x23, kPresetType = 0x24, kOldPresetType = 0x27,
                      kPresetSet = 0x28, kPresetIndex = 0x2c, kOldPresetIndex = 0x2f, kBits = 0x30,
                      kRangeKey = 0x34, kRangeExtra = 0x35, kOldRangeKey = 0x37, kRangeValues = 0x38,
                      kSwitchA = 0x4c, kSwitchB = 0x4d, kSwitchBValue = 0x4e, kSwitchAInt = 0x50,
                      kSwitchAValue = 0x54;
constexpr std::uint32_t kBlendPreset = 0x1, kBlendRange = 0x2, kOldMoved = 0x40000000u,
                        kSwitchADefaulted = 0x80000000u;
constexpr std::uint32_t kEventSet = 0xffff;
} // namespace FilterLayout

class FilterUnit : public EventUnitBase {
public:
    explicit FilterUnit(Module* module) : EventUnitBase(module, "Fade") {}

    int FiresAfterSkip(const EventRecord&) const override { return 1; }

    void Start();
    void Update();
    void End();

    // Moves the old bytes and gives 0x54 its default, each once.
    static void UpgradeKey(std::uint8_t* key);
    // The (set, index) of a preset key by its type.
    static void PresetOf(const EventRecord& key, int room, std::uint32_t* set, std::uint32_t* index);

private:
    // The last reached and the first ahead camera key whose byte at `at` is
    // nonzero.
    int FindLastKey(const EventTrack* track, std::size_t at) const;
    int FindFirstKey(const EventTrack* track, std::size_t at) const;
    float Progress(const EventRecord& a, const EventRecord& b) const;
    void UpdatePresets(const EventTrack* track, int room);
    void UpdateRange(const EventTrack* track);
    void UpdateSwitches(const EventTrack* track);
};
