/*
 * Drives the screen filter from actor 0's camera keys. Start registers the event's presets,
 * upgrades the keys in the track's own memory and saves the filter state. Update then handles
 * presets, range and switches apart, each with its own last reached key, because a zero selector
 * byte means that the key says nothing about that part. End turns the range filter and switch B
 * off and releases the presets.
 */
#include "event/units/FilterUnit.h"

#include "event/Module.h"
#include "event/units/EventUnitServices.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cstring>

using namespace FilterLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;
using EventLayout::LoadU32;

namespace {

constexpr float kOldSwitchAValue = 1.0f;
// The old positions and their new places.
constexpr std::size_t kMoved[4][2] = {
    {kOldPresetKey, kPresetKey}, {kOldPresetType, kPresetType}, {kOldPresetIndex, kPresetIndex},
    {kOldRangeKey, kRangeKey}};

bool IsCameraKey(const EventRecord& r) { return r.IsCamera() && r.ActorNumber() == 0; }

} // namespace

// The marker bits are written back into the key, so a second call on the same memory changes
// nothing.
void FilterUnit::UpgradeKey(std::uint8_t* key)
{
    std::uint32_t bits = LoadU32(key + kBits);
    if ((bits & kSwitchADefaulted) == 0) {
        std::memcpy(key + kSwitchAValue, &kOldSwitchAValue, sizeof kOldSwitchAValue);
        bits |= kSwitchADefaulted;
    }
    if ((bits & kOldMoved) == 0) {
        for (const auto& m : kMoved) {
            // Each old place is the last byte of the four-byte word that begins at the new one.
            // With 2 at 0x23, 0x20 becomes 2 and 0x23 becomes 0; an old byte of 0 leaves the new
            // place as it was.
            if (key[m[0]] != 0)
                key[m[1]] = key[m[0]];
            key[m[0]] = 0;
        }
        bits |= kOldMoved;
    }
    EventLayout::StoreU32(key + kBits, bits);
}

void FilterUnit::PresetOf(const EventRecord& key, int room, std::uint32_t* set, std::uint32_t* index)
{
    const std::uint8_t* r = key.Data();
    const auto given = static_cast<std::uint32_t>(LoadS32(r + kPresetSet));
    const std::uint32_t n = r[kPresetIndex];
    // The type is read as signed, so bytes from 0x80 up are negative and, like 6 and above, fall
    // to the room's own set. Index 7 with set 5 gives (5, 7) for type 0 and (5, 107) for type 1;
    // type 3 picks from the presets that Start registered.
    switch (static_cast<std::int8_t>(r[kPresetType])) {
    case 0: *set = given, *index = n; break;
    case 1: *set = given, *index = n + 100; break;
    case 2: *set = 0xfffe, *index = 0; break;
    case 3: *set = 0xffff, *index = n; break;
    case 4: *set = 0xfffd, *index = n; break;
    case 5: *set = 0xfffd, *index = n + 100; break;
    default: *set = static_cast<std::uint32_t>(room), *index = 0; break;
    }
}

// Goes through the whole track without stopping, so the reached key with the highest index wins;
// -1 when there is none.
int FilterUnit::FindLastKey(const EventTrack* track, std::size_t at) const
{
    int found = -1;
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsCameraKey(r) && r.Data()[at] != 0 && IsRecordReached(r))
            found = i;
    }
    return found;
}

// Stops at the first match in track order, which is the nearest in time only if the keys are
// stored in time order.
int FilterUnit::FindFirstKey(const EventTrack* track, std::size_t at) const
{
    for (int i = 0; track != nullptr && i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsCameraKey(r) && r.Data()[at] != 0 && IsRecordAhead(r))
            return i;
    }
    return -1;
}

float FilterUnit::Progress(const EventRecord& a, const EventRecord& b) const
{
    // Keys less than 1 apart are treated as 1 apart, which avoids a division by zero.
    return GetTimeSince(a) / std::max(GetTimeBetween(b, a), 1.0f);
}

void FilterUnit::Start()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackFilter);
    BindTrack(track);
    EventUnitServices& s = GetEventUnitServices();
    if (track != nullptr) {
        if (const EventBlock presets = track->GetExtra())
            s.RegisterFilterPresets(kEventSet, presets.data, presets.size);
        for (int i = 0; i < track->Count(); ++i)
            if (IsRecordUntimed(track->GetKey(i)) == 0)
                UpgradeKey(track->GetRecord(i));
    }
    s.SaveFilterState();
    // The event begins with the range filter off; only a reached key whose range byte is 1 turns
    // it on.
    s.EnableRangeFilter(0);
    s.SetFilterMode(0);
}

void FilterUnit::Update()
{
    NameUnit();
    if (module_->IsDebugSwitch(0) != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackFilter);
    UpdatePresets(track, SceneManager::GetRoomId());
    UpdateRange(track);
    UpdateSwitches(track);
}

void FilterUnit::UpdatePresets(const EventTrack* track, int room)
{
    const int ia = FindLastKey(track, kPresetKey);
    // Before the first preset key the current preset is left alone, whereas the range filter is
    // switched off in the same situation.
    if (ia < 0)
        return;
    const int ib = FindFirstKey(track, kPresetKey);
    const EventRecord a = track->GetKey(ia);
    std::uint32_t setA = 0, indexA = 0;
    PresetOf(a, room, &setA, &indexA);
    EventUnitServices& s = GetEventUnitServices();
    const EventRecord b = track->GetKey(ib);
    // The blend bit belongs to the coming key. Without it the reached key's preset holds until the
    // next one is reached, and then changes at once. The index may be -1 here, so the record is
    // tested before its bytes are read.
    if (b && ib != ia && (LoadU32(b.Data() + kBits) & kBlendPreset) != 0) {
        std::uint32_t setB = 0, indexB = 0;
        PresetOf(b, room, &setB, &indexB);
        s.BlendFilterPresets(setA, indexA, setB, indexB, Progress(a, b));
    } else {
        s.SelectFilterPreset(setA, indexA);
    }
}

void FilterUnit::UpdateRange(const EventTrack* track)
{
    EventUnitServices& s = GetEventUnitServices();
    const int ia = FindLastKey(track, kRangeKey);
    if (ia < 0) {
        s.EnableRangeFilter(0);
        return;
    }
    const EventRecord a = track->GetKey(ia);
    // A nonzero byte other than 1 is how a key ends the range filter.
    if (a.Data()[kRangeKey] != 1) {
        s.EnableRangeFilter(0);
        return;
    }
    s.EnableRangeFilter(1);
    s.SetRangeExtra(a.Data()[kRangeExtra]);
    float values[5];
    for (int k = 0; k < 5; ++k)
        values[k] = LoadF32(a.Data() + kRangeValues + 4 * k);
    const int ib = FindFirstKey(track, kRangeKey);
    const EventRecord b = track->GetKey(ib);
    // Blending also needs the coming key to be an "on" key; ahead of one that ends the range, the
    // values hold steady.
    if (b && ib != ia && (LoadU32(b.Data() + kBits) & kBlendRange) != 0 && b.Data()[kRangeKey] == 1) {
        const float t = Progress(a, b);
        // From 10 to 30 at t 0.25 this gives 10 * 0.75 + 30 * 0.25 = 15.
        for (int k = 0; k < 5; ++k)
            values[k] = values[k] * (1.0f - t) + LoadF32(b.Data() + kRangeValues + 4 * k) * t;
    }
    s.SetRangeFilter(values);
}

void FilterUnit::UpdateSwitches(const EventTrack* track)
{
    EventUnitServices& s = GetEventUnitServices();
    const int ia = FindLastKey(track, kSwitchA);
    // For both switches 1 turns on and 2 turns off, while other values send nothing. There is no
    // blending, and the reached key is sent again on each update.
    if (ia >= 0) {
        const std::uint8_t* r = track->GetRecord(ia);
        if (r[kSwitchA] == 1)
            s.SetFilterSwitchA(1, LoadS32(r + kSwitchAInt), LoadF32(r + kSwitchAValue));
        else if (r[kSwitchA] == 2)
            s.SetFilterSwitchA(0, 0, 0.0f);
    }
    const int ib = FindLastKey(track, kSwitchB);
    if (ib >= 0) {
        const std::uint8_t* r = track->GetRecord(ib);
        // Read as signed, so a byte of 0xff is passed on as -1.
        if (r[kSwitchB] == 1)
            s.SetFilterSwitchB(1, static_cast<std::int8_t>(r[kSwitchBValue]));
        else if (r[kSwitchB] == 2)
            s.SetFilterSwitchB(0, 0);
    }
}

void FilterUnit::End()
{
    NameUnit();
    EventUnitServices& s = GetEventUnitServices();
    s.EnableRangeFilter(0);
    s.SetFilterMode(1);
    s.SetFilterSwitchB(0, 0);
    const EventTrack* track = module_->GetTrack(kTrackFilter);
    // The same condition under which Start registered the presets.
    if (track != nullptr && track->GetExtra())
        s.ReleaseFilterPresets();
}
