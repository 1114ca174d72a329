/*
 * Runs a fixed table of voices through their life: Create claims an entry, Request drives it, and
 * Free gives it back. A real voice comes from VoicePool::Acquire and is lost whenever the pool
 * releases its slot, which reaches the voice through the OnRelease callback; that callback and
 * Attach keep the group counts in step. Request starts the player paused through StartPlayer, and
 * later calls push changed parameters through Apply, which may also park or end a voice that
 * turned silent. The voices share gTable and gStepDelta, so InitializeTable has to succeed before
 * Create can return a voice.
 */
#include "cue/SoundVoice.h"

#include "cue/CriAtomMonitor.h"
#include "cue/ParameterSet.h"
#include "cue/Positioning3d.h"
#include "platform/kit/Kit.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

// The table of sound voices and the global voice-limit groups.
struct cSoundVoiceTable {
    SoundVoice* voices = nullptr;
    std::int32_t count = 0;
    // Index where Create starts its search; Free points it at the entry just given back.
    std::int32_t nextFree = 0;
    std::int32_t inUse = 0;
    SoundVoiceGroup* groups = nullptr;
    std::int32_t groupCount = 0;
    // Upper bound for the frequency ratio sent to players; 0 means no bound.
    float maxRatio = 0.0f;
    // Counts up with each creation and each try to resume a parked voice. The value becomes the
    // voice's time stamp, by which the pools tell older voices from newer ones.
    std::uint32_t allocations = 0;
};

namespace {

cSoundVoiceTable gTable;

// Parameter groups read here.
constexpr std::uint32_t kGroupPitch = 0x4, kGroupPan0 = 0x2, kGroupBandPass = 0x10, kGroupBiquad = 0x20,
                        kGroupSends = 0x200, kGroupSendOffsets = 0x400, kGroupStart = 0x800,
                        kGroupEffect14 = 0x1000, kGroupPriority = 0x4000, kGroupVolumeFactors = 0x8000,
                        kGroupSilentMode = 0x10000, kGroupEffect18 = 0x80000, kGroupEffect15 = 0x2000;
// Without a change in one of these groups SilenceTest answers -1 and leaves the parked flag alone.
constexpr std::uint32_t kVolumeGroups = kGroupVolume | kGroupVolumeFactors | kGroupSilentMode;
// A change in one of these groups makes Apply rebuild and resend the whole send matrix.
constexpr std::uint32_t kMatrixGroups = kGroupPan | kGroupSendMatrix | kGroup3d | kGroupSpeakerLevels;
constexpr int kOutputChannels = Platform::kMixerChannels;

// Two of these ids start a run: five values are read from 115 on and eight from 120 on. Id 118 is
// therefore the fourth value of the first run, effect14[3].
enum : std::uint16_t {
    kP130 = 130, kP110 = 110, kP111 = 111, kP115 = 115, kP118 = 118, kP120 = 120, kP128 = 128, kP131 = 131,
    kP136 = 136,
};

// Shared by all voices and read at the start of Apply, so it has to be set before the Request
// calls of a step.
std::uint64_t gStepDelta = 0;

// Maps parameter values 2 to 6 onto types 1 to 5; anything else gives 0, which keeps the biquad
// off.
int BiquadType(std::uint32_t v) { return v >= 2 && v <= 6 ? static_cast<int>(v) - 1 : 0; }

} // namespace

// Voices come first and groups directly behind them. The extra alignof term is slack for work
// memory that does not start on a voice boundary. A negative count gives 0.
std::size_t SoundVoice::TableWorkSize(std::int32_t count, std::int32_t groups)
{
    if (count < 0 || groups < 0)
        return 0;
    return std::size_t(count) * sizeof(SoundVoice) + std::size_t(groups) * sizeof(SoundVoiceGroup) +
           alignof(SoundVoice) + 8;
}

// The old table is finalized before the arguments are checked, so a refused call also leaves no
// table. Finalizing resets the pitch bound, and the new groups start with limit 0, so SetMaxPitch
// and SetGroupLimits belong after this call. The work memory stays the caller's and must outlive
// the table.
bool SoundVoice::InitializeTable(std::int32_t count, std::int32_t groups, void* work, std::size_t size)
{
    FinalizeTable();
    void* at = work;
    std::size_t space = size;
    const std::size_t voices = std::size_t(count > 0 ? count : 0) * sizeof(SoundVoice);
    if (count < 0 || groups < 0 || !work || size < TableWorkSize(count, groups) ||
        !std::align(alignof(SoundVoice), voices + std::size_t(groups) * sizeof(SoundVoiceGroup), at, space))
        return false;
    gTable.voices = static_cast<SoundVoice*>(at);
    for (std::int32_t i = 0; i < count; ++i)
        new (&gTable.voices[i]) SoundVoice();
    gTable.count = count;
    gTable.groups = reinterpret_cast<SoundVoiceGroup*>(static_cast<std::uint8_t*>(at) + voices);
    for (std::int32_t i = 0; i < groups; ++i)
        new (&gTable.groups[i]) SoundVoiceGroup();
    gTable.groupCount = groups;
    return true;
}

// Frees the voices in use first, so that their pool slots are released while the entries can still
// take the OnRelease callback. The work memory is only forgotten, not freed.
void SoundVoice::FinalizeTable()
{
    for (std::int32_t i = 0; i < gTable.count; ++i)
        if (gTable.voices[i].inUse_)
            Free(&gTable.voices[i]);
    gTable = cSoundVoiceTable{};
}

// Also true for a table of zero voices, because both pointers are set into the work memory
// whatever the counts are.
bool SoundVoice::TableReady() { return gTable.voices != nullptr || gTable.groups != nullptr; }

bool SoundVoice::SetMaxPitch(float cents)
{
    if (cents < 0.0f) {
        Kit::ReportReason("E2011051101", -2);
        return false;
    }
    // 1200 cents are one octave: 1200 gives a ratio of 2, and 0 gives 1, which forbids raising the
    // pitch but still bounds it.
    gTable.maxRatio = std::pow(2.0f, cents / 1200.0f);
    return true;
}

float SoundVoice::MaxFrequencyRatio() { return gTable.maxRatio; }

bool SoundVoice::SetGroupLimits(std::int32_t count, const std::int32_t* limits)
{
    if (count > gTable.groupCount) {
        Kit::Report("E2010022701:Too many groups. (Increase max_voice_limit_groups of CriAtomExConfig.)");
        return false;
    }
    if (count > 0 && !limits) {
        Kit::ReportReason("E2010022702", -2);
        return false;
    }
    // Groups past the given count drop to 0 and so refuse new voices: limits 8 and 3 on a table of
    // four become 8, 3, 0, 0. Counts stay as they are, so voices above a lowered limit play on,
    // and the next Acquire finds the group full.
    for (std::int32_t i = 0; i < gTable.groupCount; ++i)
        gTable.groups[i].limit = i < count ? limits[i] : 0;
    return true;
}

std::int32_t SoundVoice::GroupCount() { return gTable.groupCount; }

SoundVoiceGroup* SoundVoice::GlobalGroup(std::int32_t group)
{
    return group >= 0 && group < gTable.groupCount ? &gTable.groups[group] : nullptr;
}

SoundVoiceGroup* SoundVoice::GetGroup(std::int32_t group) const
{
    // The range is that of the global table even when the voice has its own one; a number beyond
    // the voice's own table falls back to the global record.
    if (group < 0 || group >= gTable.groupCount) {
        Kit::Report("E2010022740:Invalid group number.");
        return nullptr;
    }
    if (groups_ && group < groupCount_)
        return &groups_[group];
    return &gTable.groups[group];
}

std::int32_t SoundVoice::Handle() const
{
    if (!gTable.voices || this < gTable.voices || this >= gTable.voices + gTable.count)
        return -1;
    // Index in the upper half, serial in the lower: entry 3 with serial 5 gives 3 * 65536 + 5 =
    // 196613.
    return static_cast<std::int32_t>(((this - gTable.voices) << 16) | serial_);
}

SoundVoice* SoundVoice::FromHandle(std::int32_t handle)
{
    const std::int32_t index = handle >> 16;
    if (handle < 0 || index >= gTable.count)
        return nullptr;
    SoundVoice* v = &gTable.voices[index];
    // Free raises the serial, so a handle kept from an earlier use of the entry no longer matches.
    return v->inUse_ && v->serial_ == static_cast<std::uint16_t>(handle & 0xFFFF) ? v : nullptr;
}

std::int32_t SoundVoice::InUseCount() { return gTable.inUse; }

// The curve results of a sound's AISACs reach the set's parameters through
// the graphs themselves, so the base priority is 0 and the volume and
// pitch factors are 1.
std::int32_t SoundVoice::BasePriority() const { return 0; }

// Inputs: the creator's context, the slot info, the sound's parameters.
// Output: a sound voice with a real voice, or parked (or to end at its
// next request) when it starts inaudible; none when refused.
SoundVoice* SoundVoice::Create(const SoundVoiceContext& context, const SlotInfo& slot, ParameterSet* set)
{
    if (!gTable.voices || !set)
        return nullptr;
    if (slot.group >= 0) {
        if (slot.group >= gTable.groupCount) {
            Kit::Report("E2009120702:Invalid group number.");
            return nullptr;
        }
        if (gTable.groups[slot.group].limit < 1) {
            Kit::Report("W2011012702:Specified group is limiting the number of voices to 0.");
            return nullptr;
        }
    }
    // Without the parameter the offset counts as 0.
    std::int32_t priority = 0;
    std::int32_t offset = 0;
    if (set->GetSigned(kParam129, &offset))
        priority = offset;
    SoundVoice* v = nullptr;
    // Searches one full round from the last freed entry: with four entries and nextFree 2 the
    // order is 2, 3, 0, 1.
    for (std::int32_t n = 0; n < gTable.count && !v; ++n) {
        SoundVoice& at = gTable.voices[(gTable.nextFree + n) % gTable.count];
        if (!at.inUse_)
            v = &at;
    }
    if (!v)
        return nullptr;
    // The serial survives the reset; starting again from 0 would make handles of earlier uses
    // match the new voice.
    const std::uint16_t serial = v->serial_;
    *v = SoundVoice();
    v->serial_ = serial;
    v->inUse_ = true;
    v->group_ = slot.group;
    v->source_ = slot.source;
    v->poolIdentifier_ = context.poolIdentifier;
    v->mixerId_ = context.mixerId;
    v->rackId_ = context.rackId;
    v->groups_ = context.groups;
    v->groupCount_ = context.groupCount;
    v->priority_ = v->BasePriority() + priority;
    v->format_ = slot.format;
    v->spec_ = slot.spec;
    v->set_ = set;
    v->owner_ = context.owner;
    v->method_ = slot.controlMethod;
    v->channels_ = SpecChannels(slot.spec);
    v->timeStamp_ = ++gTable.allocations;
    ++gTable.inUse;
    // Asked before a real voice is requested, so that a sound starting inaudible does not steal
    // one. Answer 1 leaves the voice parked; answer 2 leaves it with neither slot nor parked flag,
    // which the next Request reports as finished.
    const int silent = v->SilenceTest();
    if (silent == 1 || silent == 2)
        return v;
    // A refusal needs no group correction, because only Attach raises the count and it runs on
    // success alone.
    if (!v->Acquire(v->method_)) {
        Free(v);
        return nullptr;
    }
    return v;
}

// Gives back the real voice and the entry. The parameter set is not touched; the voice holds no
// more than a pointer to it. Null or an entry already free is ignored.
void SoundVoice::Free(SoundVoice* v)
{
    if (!v || !v->inUse_)
        return;
    if (v->slot_)
        VoicePool::ReleaseAndLog(v->slot_);
    v->slot_ = nullptr;
    v->parked_ = false;
    v->inUse_ = false;
    --gTable.inUse;
    gTable.nextFree = static_cast<std::int32_t>(v - gTable.voices);
    // Logged before the serial goes up, so the log shows the handle the voice had while in use.
    MonitorLog(kMonitorHandle, "criatomsoundvoice_FreeVoice, %d", v->Handle());
    ++v->serial_;
}

// Called by VoicePool::Release, also when another request steals the slot. The voice then has no
// real voice, and unless it is parked its next Request ends it.
void SoundVoice::OnRelease(void* owner, VoiceSlot* slot)
{
    auto* v = static_cast<SoundVoice*>(owner);
    // A slot the voice no longer holds must not lower the group count a second time.
    if (!v || v->slot_ != slot)
        return;
    v->slot_ = nullptr;
    if (v->group_ >= 0)
        if (SoundVoiceGroup* g = v->GetGroup(v->group_))
            --g->count;
}

// Counterpart of OnRelease: each slot taken adds one to the group, each slot lost takes one away.
void SoundVoice::Attach(VoiceSlot* slot)
{
    slot_ = slot;
    if (group_ >= 0)
        if (SoundVoiceGroup* g = GetGroup(group_))
            ++g->count;
}

bool SoundVoice::Acquire(int method)
{
    SoundVoiceGroup* g = group_ >= 0 ? GetGroup(group_) : nullptr;
    VoiceRequest r;
    r.identifier = poolIdentifier_;
    // A full group does not refuse by itself; the pool then looks for a victim inside the group.
    // With limit 2 and count 2, the victim's OnRelease brings the count to 1 and Attach brings it
    // back to 2.
    r.groupFull = g && g->count >= g->limit;
    r.groupKey = group_;
    // The table's address is part of the group's identity, so group 0 of one cue sheet's table
    // does not steal from group 0 of another.
    r.groupTable = reinterpret_cast<std::uintptr_t>(groups_);
    r.priority = priority_;
    r.timeStamp = timeStamp_;
    r.controlMethod = method;
    r.format = format_;
    r.spec = spec_;
    r.release = OnRelease;
    r.owner = this;
    VoiceSlot* s = VoicePool::Acquire(r);
    MonitorLogApi(kMonitorHandle, kApiPlayerPoolPlayerInfo, "%d, %d, %p", Handle(),
                  s && s->pool ? s->pool->Handle(s) : -1, static_cast<void*>(s));
    if (!s)
        return false;
    effects_.effect14On = false;
    // Request starts a player only when it reports the stop state, so a player handed over must
    // not still be running.
    if (s->player)
        s->player->Stop();
    Attach(s);
    return true;
}

// Mode 0 changes nothing. For silence, mode 1 asks for the end, and modes 2 and 3 give the real
// voice back and park. An audible volume, or a mode outside 1 to 3, clears the parked flag and
// lets the sound go on.
int SoundVoice::SilentStep(int mode, float volume)
{
    if (mode == 0)
        return 0;
    silentMode_ = static_cast<std::uint8_t>(mode);
    if (volume <= kSilenceLevel) {
        switch (mode) {
        case 1:
            return 2;
        case 3:
            // Forgetting the first start makes a mode 3 sound begin anew when it returns, while
            // mode 2 returns at its elapsed position.
            firstStart_ = -1;
            [[fallthrough]];
        case 2:
            // The release callback clears slot_, so a Player() pointer fetched earlier is stale
            // after this step.
            if (slot_)
                VoicePool::Release(slot_);
            parked_ = true;
            return 1;
        default:
            break;
        }
    }
    parked_ = false;
    return 0;
}

// -1 when the test does not run (no silent mode, or nothing of the volume
// changed); else the silent-mode step's answer.
int SoundVoice::SilenceTest()
{
    std::uint32_t mode = 0;
    if (!set_->GetUnsigned(kP131, &mode) || mode == 0 || !(set_->ChangedMask() & kVolumeGroups))
        return -1;
    float volume = 1.0f;
    set_->GetFloat(kParamVolume, &volume);
    return SilentStep(static_cast<int>(mode), volume);
}

// With the factor group present, the result is volume times parameter 130 times fade: 0.8 * 0.5 *
// 0.5 = 0.2. A nonzero mute mask replaces the fade by 0. *sent tells whether one of the groups
// involved changed, so Apply can skip an unchanged volume.
float SoundVoice::CurrentVolume(bool* sent, std::uint32_t changed)
{
    const float volume = set_->FloatOr(kParamVolume);
    if (set_->GroupMask() & kGroupVolumeFactors) {
        std::uint32_t mute = 0;
        set_->GetUnsigned(kParamMuteMask, &mute);
        float third = 1.0f;
        if (mute != 0)
            third = 0.0f;
        else
            set_->GetFloat(kParamFade, &third);
        *sent = (changed & (kGroupVolume | kGroupVolumeFactors)) != 0;
        return volume * set_->FloatOr(kP130) * third;
    }
    *sent = (changed & kGroupVolume) != 0;
    return volume;
}

// Sets up a stopped player from scratch: parameters and effects are reset first, so nothing of the
// slot's previous sound carries over. The caller must hold a slot.
void SoundVoice::StartPlayer(std::int64_t elapsedMs)
{
    AtomPlayer* p = Player();
    p->ResetParameters();
    effects_ = SoundVoiceEffects{};
    std::uint32_t offset = 0;
    const bool hasOffset = (set_->GroupMask() & kGroupStart) && set_->GetUnsigned(kP110, &offset);
    if (hasOffset)
        p->SetStartTime(offset);
    std::int32_t loops = 0;
    if (set_->GetSigned(kP136, &loops))
        p->SetLoopLimit(loops);
    set_->GetFloat(kP128, &effects_.effect15);
    for (int i = 0; i < 5; ++i)
        effects_.effect14On |= set_->GetFloat(static_cast<std::uint16_t>(kP115 + i), &effects_.effect14[i]);
    if (source_.kind == kSourceWave)
        p->SetWaveId(static_cast<CriAtomAwbHn>(const_cast<void*>(source_.object)),
                     static_cast<std::uint32_t>(source_.detail));
    else if (source_.kind == kSourceData)
        p->SetData(source_.object, static_cast<std::size_t>(source_.detail));
    std::uint32_t mode = 0;
    if (set_->GetUnsigned(kP131, &mode))
        silentMode_ = static_cast<std::uint8_t>(mode);
    if (silentMode_ > 1) {
        // A first start in mode 3 notes the elapsed time and plays from the sound's own start.
        if (firstStart_ == -1 && silentMode_ != 2) {
            firstStart_ = elapsedMs;
        } else {
            // Mode 2 measures from 0: a sound parked from the beginning and audible again at 1500
            // ms starts at 1500. This start time is set after the one from parameter 110 and so
            // takes its place.
            if (firstStart_ == -1)
                firstStart_ = 0;
            // Resumes where the sound would be by now; the playback's
            // elapsed time already counts its start offset.
            p->SetStartTime(elapsedMs - firstStart_ > 0 ? elapsedMs - firstStart_ : 0);
        }
    }
    p->SetHcaMxMixerId(mixerId_);
    p->SetAsrRackId(rackId_);
    // Paused before the start, so nothing is heard until Apply has sent volume, levels and pitch;
    // an update without pause then lets it run.
    p->Pause(true);
    p->Start();
}

// Applies what changed; the silent-mode step's answer (0 when it did not
// run).
int SoundVoice::Apply(bool pause)
{
    // Time moves on before the changed mask is read, so a change made by the tick is sent in the
    // same pass.
    set_->Tick(gStepDelta);
    AtomPlayer* p = Player();
    std::uint32_t paused = 0;
    set_->GetUnsigned(kParamPause, &paused);
    p->Pause(pause || paused != 0);
    const std::uint32_t changed = set_->ChangedMask();
    bool sent = false;
    const float volume = CurrentVolume(&sent, changed);
    if (sent) {
        p->SetVolume(volume);
        volume_ = volume;
        MonitorLog(kMonitorHandle, "soundvoice_parameter_update_on_changed:volume, %d, %f", Handle(), volume);
    }
    int result = 0;
    std::uint32_t mode = 0;
    // Uses the last volume sent, so a change of the silent mode alone is judged too. The answer
    // doubles as Request's answer: 0 keep, 1 active though parked, 2 finished.
    if (set_->GetUnsigned(kP131, &mode) && (sent || (changed & kGroupSilentMode)))
        result = SilentStep(static_cast<int>(mode), volume_);
    // Fetched again because parking has released the slot. The changes can be dropped then, since
    // an update that restarts the voice marks everything changed.
    p = Player();
    if (!p) {
        set_->ClearChanged();
        return result;
    }
    float f = 0.0f;
    if (changed & kMatrixGroups) {
        PanRecord pan;
        Ex3dOutputs outputs;
        ComputePan(*set_, &pan, &outputs);
        LevelMatrix matrix = {};
        // One row per source channel, capped at what the matrix can hold.
        const int rows = channels_ < kMatrixSize ? channels_ : kMatrixSize;
        BuildMatrix(*set_, &pan, LayoutForChannels(kOutputChannels), rows, kOutputChannels, matrix);
        for (int row = 0; row < rows; ++row)
            p->SetSendLevels(row, kOutputChannels, matrix[row]);
    }
    if ((changed & kGroupPan0) && set_->GetFloat(1, &f))
        p->SetChannelPan(0, f);
    if ((changed & kGroupPan0) && channels_ >= 2 && set_->GetFloat(2, &f))
        p->SetChannelPan(1, f);
    if (changed & kGroupPitch) {
        // +1200 cents give ratio 2, -1200 give 0.5; with a bound of 1.5 the first is cut to 1.5.
        float ratio = std::pow(2.0f, set_->FloatOr(kParamPitch) / 1200.0f);
        if (gTable.maxRatio > 0.0f && ratio > gTable.maxRatio)
            ratio = gTable.maxRatio;
        p->SetFrequencyRatio(ratio);
    }
    if (changed & kGroupPriority) {
        std::int32_t offset = 0;
        set_->GetSigned(kParam129, &offset);
        priority_ = BasePriority() + offset;
        // The pool compares the slot's own copy when it looks for a victim, so both must change
        // together.
        slot_->priority = priority_;
    }
    // Each send is a sum, so a change on either side recomputes it: send 0.5 with offset 0.2 gives
    // 0.7.
    if (changed & (kGroupSends | kGroupSendOffsets)) {
        for (int i = 0; i < 8; ++i) {
            float add = 0.0f;
            effects_.sends[i] = set_->FloatOr(static_cast<std::uint16_t>(kParamBusSend + i));
            if (set_->GetFloat(static_cast<std::uint16_t>(102 + i), &add))
                effects_.sends[i] += add;
        }
    }
    if (changed & kGroupBandPass) {
        const bool low = set_->GetFloat(kParamBandLow, &effects_.bandPass[0]);
        const bool high = set_->GetFloat(kParamBandHigh, &effects_.bandPass[1]);
        // One band edge is enough to switch the filter on; the other keeps its earlier value.
        effects_.bandPassOn = low || high;
    }
    if (changed & kGroupBiquad) {
        std::uint32_t type = 0;
        bool any = set_->GetUnsigned(kParamFilterType, &type);
        effects_.biquadType = BiquadType(type);
        for (int i = 0; i < 3; ++i)
            any |= set_->GetFloat(static_cast<std::uint16_t>(kParamFilterFrequency + i), &effects_.biquad[i]);
        // Needs both a parameter of the group and a type that BiquadType accepts; type 0 switches
        // the filter off again.
        effects_.biquadOn = any && effects_.biquadType != 0;
    }
    if (changed & kGroupEffect18) {
        bool any = false;
        for (int i = 0; i < 8; ++i)
            any |= set_->GetFloat(static_cast<std::uint16_t>(kP120 + i), &effects_.effect18[i]);
        // Once on, the flag stays on until StartPlayer resets the effects.
        effects_.effect18On |= any;
    }
    if ((changed & kGroupEffect14) && set_->GetFloat(kP118, &effects_.effect14[3]))
        effects_.effect14On = true;
    if (changed & kGroupEffect15)
        set_->GetFloat(kP128, &effects_.effect15);
    set_->ClearChanged();
    return result;
}

// Inputs: the request, the playback's time-up and pause flags and its
// elapsed ms. State: the real voice, the parked flag, the first start.
// Output: 0 keep, 1 active, 2 finished.
int SoundVoice::Request(int request, bool timeUp, bool pause, std::int64_t elapsedMs, bool* error)
{
    if (request < kVoiceStatus || request > kVoiceUpdateStop) {
        Kit::Report("E2011051899:Invalid server request.");
        return kVoiceFinished;
    }
    // No real voice: only a parked voice may go on, and only while its time is not up. The time-up
    // flag has no effect once a slot is attached.
    if (!slot_) {
        if (timeUp || request == kVoiceUpdateStop || !parked_)
            return kVoiceFinished;
        const int silent = SilenceTest();
        if (silent == 2)
            return kVoiceFinished;
        // Still silent, or no volume change to judge by.
        if (parked_)
            return kVoiceKeep;
        // A returning voice counts as the newest, so it is the last choice among voices of equal
        // priority.
        timeStamp_ = ++gTable.allocations;
        // Method 1 steals only from strictly lower priorities, so a returning voice does not push
        // out an equal one.
        if (!Acquire(1)) {
            if (virtualLimit_ == -1) {
                std::uint32_t limit = 0xFFFFFFFFu;
                set_->GetUnsigned(kP111, &limit);
                // Read once; without the parameter the limit is 0xFFFFFFFF ms, about 49.7 days.
                virtualLimit_ = limit;
            }
            return static_cast<std::uint64_t>(virtualLimit_) < static_cast<std::uint64_t>(elapsedMs)
                       ? kVoiceFinished
                       : kVoiceKeep;
        }
    }
    AtomPlayer* p = Player();
    const int status = p->GetStatus();
    if (status == kAtomPlayerPlayEnd)
        return kVoiceFinished;
    if (status == kAtomPlayerError) {
        if (error)
            *error = true;
        return kVoiceFinished;
    }
    switch (request) {
    case kVoiceStatus:
        return status != kAtomPlayerStop ? kVoiceActive : kVoiceKeep;
    case kVoicePrepare: {
        if (status == kAtomPlayerStop) {
            StartPlayer(elapsedMs);
            return kVoiceActive;
        }
        if (status == kAtomPlayerPreparing)
            return kVoiceActive;
        AtomPlayerFormatInfo info;
        // The count found in the data replaces the one from the slot's spec, before Apply uses it
        // for the matrix rows.
        if (p->GetFormatInfo(&info) && info.channels > 0)
            channels_ = info.channels;
        return Apply(true);
    }
    case kVoiceUpdate:
        if (status != kAtomPlayerStop)
            return Apply(pause);
        if (!parked_ && SilenceTest() <= 0) {
            // Earlier passes have cleared the mask, yet the player starts from reset parameters;
            // marking everything makes the next Apply send every value the set holds.
            set_->MarkChanged(0xFFFFFFFFu);
            StartPlayer(elapsedMs);
        }
        return kVoiceActive;
    // The stop request applies the parameters a last time before stopping. Apply may have parked
    // the voice, so the player is fetched again and may be null.
    default: {
        const int result = Apply(pause);
        if (!Player() || Player()->GetStatus() == kAtomPlayerStop)
            return kVoiceFinished;
        Player()->Stop();
        return result;
    }
    }
}

// Takes the real voice and the parked flag from voices playing out of the bank, so none goes on or
// resumes from it. The entries stay in use: the next Request answers finished, and Free is still
// needed.
void SoundVoice::DropVoicesOfWaveBank(CriAtomAwbHn bank)
{
    for (std::int32_t i = 0; i < gTable.count; ++i) {
        SoundVoice& v = gTable.voices[i];
        if (!v.inUse_ || v.source_.kind != kSourceWave || v.source_.object != bank)
            continue;
        if (v.slot_)
            VoicePool::Release(v.slot_);
        v.parked_ = false;
    }
}

void SoundVoice_SetStepDelta(std::uint64_t us) { gStepDelta = us; }
