#pragma once
// The game's wrapper of one cue-runtime player. Game threads write a
// request block of parameters; once a frame the main thread copies it into
// the worker block (the snapshot) and publishes the worker's state; the
// sound worker then creates, starts, polls, pauses and stops the runtime
// player from the worker block and sends what changed. Wrappers live in the
// player list's heap and are freed by the snapshot pass once released.
//
// Locks, in order: the wrapper's, the player list's, the cue runtime's.
// Setters, queries of the request block, the snapshot, the worker step and
// Release take the wrapper's lock.

#include "hw/sound/SoundPlayerList.h"
#include "hw/thread/HwCriticalSection.h"
#include "cue/CriAtomExPlayer.h"
#include "sound/environment/SpatialLayout.h"

#include <atomic>
#include <cstdint>

class SoundCueSheet;

struct SoundCueAisacNode {
    static constexpr int kNameSize = 16;
    char name[kNameSize];
    float value;
    SoundCueAisacNode* next;
};

enum eSoundCuePair : int {
    kCuePairVolume = 0,
    kCuePair3,
    kCuePair4,
    kCuePair5,
    kCuePair6,
    kCuePairBand,
    kCuePairSend1,
    kCuePairSend2,
    kCuePairCount,
};

struct SoundCuePlayerParams {
    static constexpr std::uint32_t kStart = 0x1;
    static constexpr std::uint32_t kStopRequested = 0x2;
    static constexpr std::uint32_t kPauseRequested = 0x4;
    // Change bit of pair p: kPairChanged << p.
    static constexpr std::uint32_t kPairChanged = 0x10000;
    static constexpr std::uint32_t kAisacChanged = 0x1000000;
    static constexpr std::uint32_t kMatrixChanged = 0x2000000;
    static constexpr std::uint32_t kChangeBits = 0xFFFF0000;
    static constexpr int kMatrixRows = 6;
    static constexpr int kMatrixColumns = 12;
    static constexpr int kSentColumns = 6;
    static constexpr float kBandTop = 48000.0f;

    std::uint32_t flags;
    float pairs[kCuePairCount][2];
    float matrix[kMatrixRows][kMatrixColumns];
    SoundCueAisacNode* aisacFirst;
    SoundCueAisacNode* aisacLast;

    // Every pair (0, 1), the band (0, 48000), the matrix zero, no AISACs.
    void Reset();
};

// Played frames (60 a second, whole) and milliseconds of a sample count at
// a rate; both 0 unless both are positive.
struct SoundPlayedTime {
    std::int32_t frames;
    float ms;
};
SoundPlayedTime SoundPlayedTimeOf(std::int64_t samples, std::int32_t rate);

class SoundCuePlayer final : public cSoundListRecord {
public:
    enum eState : std::int32_t {
        kFree = 0,
        kStartRequested = 1,
        kStarting = 2,
        kPlaying = 3,
        kStopping = 4,
        kEnded = 5,
    };
    // Applied flags of the worker.
    static constexpr std::uint32_t kPauseApplied = 0x2;
    static constexpr std::uint32_t kStopIssued = 0x4;

    // Null when the runtime is not set up, the heap is full, the sheet is
    // not loaded or the cue id is -1. The wrapper waits on the pending list
    // until the next merge.
    static SoundCuePlayer* Create(SoundCueSheet* sheet, std::int32_t cueId, void* owner);
    // Stops and destroys the runtime player; the wrapper is freed at the
    // next snapshot and must not be used after this call.
    static void Release(SoundCuePlayer* player);

    // Request setters (any game thread).
    void SetVolume(float a, float b) { SetPair(kCuePairVolume, a, b); }
    void SetPair3(float a, float b) { SetPair(kCuePair3, a, b); }
    void SetPair4(float a, float b) { SetPair(kCuePair4, a, b); }
    void SetPair5(float a, float b) { SetPair(kCuePair5, a, b); }
    void SetPair6(float a, float b) { SetPair(kCuePair6, a, b); }
    // (0, 0) is stored as (0, 48000).
    void SetBand(float a, float b);
    // The pairs whose bit (1 << pair) is in mask, under one lock (the band
    // as SetBand stores it).
    void SetPairs(const float pairs[kCuePairCount][2], std::uint32_t mask);
    void SetSend1(float a, float b) { SetPair(kCuePairSend1, a, b); }
    void SetSend2(float a, float b) { SetPair(kCuePairSend2, a, b); }
    // a on the diagonal, b on the diagonal of each row's second half.
    void SetSendDiagonal(float a, float b);
    void SetSendMatrix(const float values[SoundCuePlayerParams::kMatrixRows * SoundCuePlayerParams::kMatrixColumns]);
    // Row c = the four speaker gains of (angle c, spread c) x gain c x level.
    void SetSendFromPan(const SpatialChannel channels[kSpatialChannels], float level);
    // Dropped when the heap is full.
    void AddAisac(const char* name, float value);
    void RequestPause();
    void RequestResume();
    void RequestStop();

    // Queries (any game thread).
    bool IsFinished() const;
    bool IsPlaying() const;
    bool IsPauseRequested() const;
    bool IsStopRequested() const;
    // A copy of the request block (its AISAC list is not copied).
    SoundCuePlayerParams RequestCopy() const;
    std::int32_t GetPlayedFrames() const { return publishedFrames_.load(std::memory_order_acquire); }
    float GetPlayedMs() const { return publishedMs_.load(std::memory_order_acquire); }
    std::int32_t GetPublishedState() const { return publishedState_.load(std::memory_order_acquire); }

    // Main thread between frames.
    void Snapshot();
    // Sound worker.
    void WorkerStep();
    void PushParameters();

    void* Owner() const { return owner_; }
    SoundCueSheet* Sheet() const { return sheet_; }
    std::int32_t CueId() const { return cueId_; }
    int Channels() const { return channels_; }
    CriAtomExPlayerHn RuntimePlayer() const { return player_; }
    CriAtomExPlaybackId PlaybackId() const { return playbackId_; }

    // The list's passes.
    void Update() override { WorkerStep(); }
    void StateStep() override { Snapshot(); }
    bool IsFreed() const override;
    void FreeParts() override;

private:
    SoundCuePlayer() = default;
    ~SoundCuePlayer() override = default;

    void SetPair(int pair, float a, float b);
    void ApplyPause();
    void ReadStatus(bool prepStays);
    void End();

    CriAtomExPlayerHn player_ = nullptr;
    CriAtomExPlaybackId playbackId_ = kCriAtomExInvalidPlaybackId;
    void* owner_ = nullptr;
    SoundCueSheet* sheet_ = nullptr;
    std::int32_t cueId_ = -1;
    int channels_ = 0;
    std::atomic<std::int32_t> publishedState_{kFree};
    std::atomic<std::int32_t> publishedFrames_{0};
    std::atomic<float> publishedMs_{0.0f};
    SoundCuePlayerParams request_{};
    std::int32_t workerState_ = kFree;
    std::int32_t workerFrames_ = 0;
    float workerMs_ = 0.0f;
    std::uint32_t applied_ = 0;
    SoundCuePlayerParams worker_{};
    // The send levels last given to the runtime player.
    float sentMatrix_[SoundCuePlayerParams::kMatrixRows][SoundCuePlayerParams::kSentColumns] = {};
    bool matrixSent_ = false;
    mutable HwCriticalSection lock_;
};
