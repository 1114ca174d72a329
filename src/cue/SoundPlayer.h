#pragma once
// The sound player: between the cue-level player and the sound voices. Its
// owner lists the waveforms to play as slot infos, then starts them
// together as one playback (a complex info holding one sound element per
// slot info); every server step advances each playback through its
// preparation states and keeps its time. Also the pools of slot infos and
// complex infos. Used inside the server pass or under the cue layer's lock.

#include "cue/CriList.h"
#include "cue/SoundElement.h"
#include "cue/SoundVoice.h"

#include <cstddef>
#include <cstdint>

class ParameterSet;

// Playback states: 0 free, 1 waiting for idle voices, 2 preparing,
// 3 starting, 4 playing.
enum eComplexState : int { kComplexFree = 0, kComplexWaiting = 1, kComplexPreparing = 2, kComplexStarting = 3,
                           kComplexPlaying = 4 };
enum eSoundPlayerStatus : int { kSoundStop = 0, kSoundPreparing = 1, kSoundPlaying = 2, kSoundPlayEnd = 3,
                                kSoundError = 4 };

class SoundPlayer;

struct ComplexInfo {
    CriListNode link;
    // Odd while in use.
    std::uint16_t serial = 0;
    CriList elements;
    int state = kComplexFree;
    bool pause = false, previousPause = false, timeUp = false;
    // Library time in microseconds.
    std::uint64_t start = 0, current = 0;
    std::int64_t accumulatedMs = 0;
    std::int64_t startOffsetMs = 0;
    std::int64_t timeLimitMs = -1;
    ParameterSet* set = nullptr;
    SoundPlayer* owner = nullptr;

    std::int64_t ElapsedMs() const;

    // The pool: count entries, each with a parameter set of `categories`
    // category slots. Finalize is false (with a message, the pool left as
    // it is) while players hold entries.
    static std::size_t PoolWorkSize(std::int32_t count, std::int32_t categories);
    static bool InitializePool(std::int32_t count, std::int32_t categories, void* work, std::size_t size);
    static bool FinalizePool();
};

class SoundPlayer {
public:
    static void Create(std::uint32_t option, SoundPlayer* record);
    void Destroy();
    static void DestroyAll();
    static std::int32_t Count();

    // The creation context of its elements and its own parameter set.
    SoundVoiceContext& Context() { return context_; }
    void SetParameters(ParameterSet* set) { set_ = set; }
    ParameterSet* Parameters() const { return set_; }
    void SetDefaultPause(bool on) { defaultPause_ = on; }

    // Slot infos.
    SlotInfo* AddSlot();
    std::int32_t AddWave(CriAtomAwbHn bank, std::uint32_t waveId);
    std::int32_t AddData(const void* data, std::size_t size);
    SlotInfo* GetSlot(std::int32_t index) const;
    std::int32_t SlotCount() const { return slots_.count; }
    void SetSlotFormat(std::int32_t index, std::uint32_t format);
    void SetSlotChannels(std::int32_t index, int channels);
    void SetSlotSamplingRate(std::int32_t index, int rate);
    void SetSlotRenderer(std::int32_t index, int renderer);
    void SetSlotGroup(std::int32_t index, std::int32_t group);
    void SetSlotVoiceControlMethod(std::int32_t index, int method);
    void SetSlotTag(std::int32_t index, std::uint8_t tag);
    // A bad index frees the set back to the cue parameter pool.
    void SetSlotParameters(std::int32_t index, ParameterSet* set);
    void ClearSlots();

    std::int32_t Start();
    std::int32_t Prepare();
    void StopPlayback(std::int32_t id);
    bool FreePlayback(std::int32_t id);
    int GetStatus() const;
    int GetPlaybackStatus(std::int32_t id) const;
    std::int64_t GetPlaybackTime(std::int32_t id) const;
    void UpdatePlayback(std::int32_t id);
    bool IsElementAlive(std::int32_t id, std::int32_t number) const;
    void StopElement(std::int32_t id, std::int32_t number);
    void SetElementMute(std::int32_t id, std::int32_t number, std::uint32_t bits, std::uint8_t tag, bool on);
    // Hands an action to every element of the playback: the mute bits on or
    // off, and the values (and fade) of its set merged into the element's.
    void ForEachElement(std::int32_t id, std::uint32_t bits, bool on, const ParameterSet* action);
    // The sound voice handle of the playback's element number, or -1.
    std::int32_t ElementVoiceHandle(std::int32_t id, std::int32_t number) const;
    std::int32_t PlaybackCount() const { return playbacks_.count; }
    ComplexInfo* Playback(std::int32_t id) const;
    void SetStartTime(std::int64_t ms);
    std::int32_t StartTime() const { return startTime_; }
    void ClearError() { error_ = false; }

    // Every player's playbacks with the library time and the step's delta
    // (microseconds).
    static void ExecuteAll(std::uint64_t nowUs, std::uint64_t deltaUs);

private:
    // 1 keep, 2 the playback ends.
    int Advance(ComplexInfo& c, std::uint64_t now, std::uint64_t delta);
    void Execute(std::uint64_t now, std::uint64_t delta);
    void Release(ComplexInfo* c);

    SoundPlayer* next_ = nullptr;
    CriList slots_;
    CriList playbacks_;
    SoundVoiceContext context_;
    ParameterSet* set_ = nullptr;
    std::int32_t lastUpdated_ = -1;
    bool started_ = false, defaultPause_ = false, error_ = false;
    std::int32_t startTime_ = 0;
    std::uint32_t option_ = 0;
    bool linked_ = false;
    friend struct cPlayers;
    friend std::int32_t SoundPlayer_Start(SoundPlayer& player, bool pause);
    friend void SoundPlayer_Stop(SoundPlayer& player);
    friend void SoundPlayer_StopWithoutRelease(SoundPlayer& player);
};

// A start with the given pause flag: the playback's id, or -1 when nothing
// starts.
std::int32_t SoundPlayer_Start(SoundPlayer& player, bool pause);
// Every element of every playback stops through its release.
void SoundPlayer_Stop(SoundPlayer& player);
// Every playback is freed at once.
void SoundPlayer_StopWithoutRelease(SoundPlayer& player);
void SoundPlayer_PausePlayback(SoundPlayer& player, std::int32_t id, bool on);

// Complex infos by id: (pool index << 16) | odd serial.
ComplexInfo* ComplexInfo_FromId(std::int32_t id);
std::int32_t ComplexInfo_Id(const ComplexInfo* c);
std::int32_t ComplexInfo_FreeCount();
std::int32_t SlotInfo_FreeCount();
// The slot-info pool, laid out and finalised as the complex infos' pool.
std::size_t SlotInfo_PoolWorkSize(std::int32_t count);
bool SlotInfo_InitializePool(std::int32_t count, void* work, std::size_t size);
bool SlotInfo_FinalizePool();
