#pragma once
// Sound voices: the cue runtime's handle on one sounding waveform, from the
// moment a sound element plays it until it ends, with or without a real
// voice (an Atom player of a voice pool) attached. Voice-limit groups cap
// the real voices a group holds; an inaudible sound may park as a virtual
// voice that keeps its time and comes back where it would have been. Used
// inside the server pass or under the cue layer's lock.

#include "cue/AtomPlayer.h"
#include "cue/CriList.h"
#include "cue/VoicePool.h"

#include <cstddef>
#include <cstdint>

class ParameterSet;

// Where a waveform's data comes from.
enum eSoundSource : int { kSourceNoData = 0, kSourceData = 1, kSourceFile = 2, kSourceContent = 3, kSourceWave = 4 };
struct SoundSource {
    int kind = kSourceNoData;
    // Kind 1: the data's address; 4: the wave bank.
    const void* object = nullptr;
    // Kind 1: the size; 4: the wave id.
    std::uint64_t detail = 0;
};

// A waveform to play, described before a start (pooled by the sound player).
struct SlotInfo {
    CriListNode link;
    SoundSource source;
    std::int32_t group = -1;
    std::uint8_t controlMethod = 0;
    std::uint8_t tag = 0;
    std::uint32_t format = 0x1;
    std::uint32_t spec = PackPlayerSpec(1, 24000, false, 0);
    ParameterSet* parameters = nullptr;
};

struct SoundVoiceGroup {
    std::int32_t limit = 0;
    std::int32_t count = 0;
};

// What the creator of sound voices supplies: the owner, the pool and
// mixer ids, and a cue sheet's own group table (none: the global one).
struct SoundVoiceContext {
    void* owner = nullptr;
    std::uint32_t poolIdentifier = 0;
    std::uint8_t mixerId = 0;
    std::uint8_t rackId = 0;
    SoundVoiceGroup* groups = nullptr;
    std::int32_t groupCount = 0;
};

// The output settings that have no player call: bus sends and the voice
// output's effects (1 biquad, 2 band-pass, 14, 15, 18).
struct SoundVoiceEffects {
    float sends[8] = {};
    bool biquadOn = false, bandPassOn = false, effect14On = false, effect18On = false;
    int biquadType = 0;
    float biquad[3] = {};
    float bandPass[2] = {};
    float effect14[5] = {};
    float effect15 = 0.0f;
    float effect18[8] = {};
};

enum eSoundVoiceRequest : int { kVoiceStatus = 1, kVoicePrepare = 2, kVoiceUpdate = 3, kVoiceUpdateStop = 4 };
enum eSoundVoiceAnswer : int { kVoiceKeep = 0, kVoiceActive = 1, kVoiceFinished = 2 };

// Effective volumes at or below this are silence.
constexpr float kSilenceLevel = 1.0f / 65536.0f;

class SoundVoice {
public:
    static std::size_t TableWorkSize(std::int32_t count, std::int32_t groups);
    static bool InitializeTable(std::int32_t count, std::int32_t groups, void* work, std::size_t size);
    static void FinalizeTable();
    static bool TableReady();
    // Negative cents are refused.
    static bool SetMaxPitch(float cents);
    static float MaxFrequencyRatio();
    static bool SetGroupLimits(std::int32_t count, const std::int32_t* limits);
    static std::int32_t GroupCount();
    // The record of a global group; null outside the table.
    static SoundVoiceGroup* GlobalGroup(std::int32_t group);
    // The cue sheet's record when it has a table, else the global one.
    SoundVoiceGroup* GetGroup(std::int32_t group) const;

    static SoundVoice* Create(const SoundVoiceContext& context, const SlotInfo& slot, ParameterSet* set);
    static void Free(SoundVoice* voice);
    // 0 keep, 1 active, 2 finished; a player error sets *error.
    int Request(int request, bool timeUp, bool pause, std::int64_t elapsedMs, bool* error);
    bool IsAlive() const { return slot_ != nullptr || parked_; }
    static void DropVoicesOfWaveBank(CriAtomAwbHn bank);
    std::int32_t Handle() const;
    static SoundVoice* FromHandle(std::int32_t handle);
    static std::int32_t InUseCount();

    VoiceSlot* Slot() const { return slot_; }
    AtomPlayer* Player() const { return slot_ ? slot_->player : nullptr; }
    std::int32_t Priority() const { return priority_; }
    bool Parked() const { return parked_; }
    std::int64_t FirstStart() const { return firstStart_; }
    int Channels() const { return channels_; }
    std::int32_t Group() const { return group_; }
    const SoundVoiceEffects& Effects() const { return effects_; }
    float SentVolume() const { return volume_; }

private:
    friend struct cSoundVoiceTable;
    static void OnRelease(void* owner, VoiceSlot* slot);
    bool Acquire(int method);
    void Attach(VoiceSlot* slot);
    // 0, 1 parked, 2 stop.
    int SilentStep(int mode, float volume);
    int SilenceTest();
    void StartPlayer(std::int64_t elapsedMs);
    int Apply(bool pause);
    float CurrentVolume(bool* sent, std::uint32_t changed);
    std::int32_t BasePriority() const;

    std::int32_t group_ = -1;
    VoiceSlot* slot_ = nullptr;
    SoundSource source_;
    std::uint32_t poolIdentifier_ = 0;
    std::int32_t priority_ = 0;
    std::uint32_t format_ = 0;
    std::uint32_t spec_ = 0;
    ParameterSet* set_ = nullptr;
    std::int64_t firstStart_ = -1;
    std::int64_t virtualLimit_ = -1;
    std::uint32_t timeStamp_ = 0;
    std::uint8_t mixerId_ = 0, rackId_ = 0;
    bool inUse_ = false;
    std::uint8_t method_ = 0;
    bool parked_ = false;
    std::uint8_t silentMode_ = 0;
    int channels_ = 0;
    std::uint16_t serial_ = 0;
    void* owner_ = nullptr;
    SoundVoiceGroup* groups_ = nullptr;
    std::int32_t groupCount_ = 0;
    float volume_ = 1.0f;
    SoundVoiceEffects effects_;
};

// The time the current server step advances parameter sets by.
void SoundVoice_SetStepDelta(std::uint64_t us);
