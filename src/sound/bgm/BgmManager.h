#pragma once
// The background music: the music banks (one per loaded track table, each
// with its cue sheet), play requests with their restart rules, the fan-out
// of every control request to the tracks a selector picks, the queries, the
// focus and sub-screen gate, the per-frame update that retires finished
// tracks, the snapshot of the audible tracks and the sound log refresh.
//
// Threads: requests come from the update worker and room scripts, the
// update from the sound worker; one lock covers the bank and track lists
// and every operation on them.

#include "sound/bgm/BgmBankTable.h"
#include "sound/bgm/BgmTrack.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SoundCueSheet;

// One music bank: its number, table, cue sheet and tracks in start order.
class cBgmBank {
public:
    cBgmBank() = default;
    cBgmBank(const cBgmBank&) = delete;
    cBgmBank& operator=(const cBgmBank&) = delete;
    ~cBgmBank();

    std::int32_t Number() const { return bankNumber; }
    const BgmBankTable& Table() const { return table_; }
    SoundCueSheet* CueSheet() const { return cueSheet; }
    bool IsLoaded() const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    cBgmTrack* TrackAt(int i) const { return i >= 0 && i < TrackCount() ? tracks_[static_cast<std::size_t>(i)] : nullptr; }

private:
    friend struct BgmBankAccess;
    std::int32_t bankNumber = -1;
    SoundCueSheet* cueSheet = nullptr;
    BgmBankTable table_;
    std::vector<cBgmTrack*> tracks_;
};

namespace BgmManager {

constexpr const char* kTableNames[2] = {"bgm\\BGM000.bdx", "bgm\\BGM001.bdx"};
constexpr const char* kWaveBankNames[2] = {"bgm\\BGM000.awb", "bgm\\BGM001.awb"};
constexpr int kSavedTracks = 8;
// Bank 2 in a situation pair: not set.
constexpr std::int32_t kNoBank = 2;
constexpr std::int32_t kSpecialModeTrack = 159;
constexpr std::int32_t kJingleTrack = 109;
constexpr std::uint32_t kJingleFlags = 0x184;

// Sound start-up.
void Init();
// Common data in: both track tables from the files.
void LoadBanks();
// A bank from a loaded table (which must stay loaded); 0 when the table is
// refused, the number is taken or the cue sheet cannot be made.
cBgmBank* AddBank(const void* table, std::uint32_t size, const char* waveBank, std::int32_t number);
// Sound shut-down: every bank released.
void ReleaseAll();
cBgmBank* FindBank(std::int32_t number);
cBgmBank* BankAt(int i);

// The track id, 0 when nothing plays.
std::uint32_t Play(std::int32_t bank, std::int32_t track, std::uint32_t flags);

// Fan-out to the alive tracks the selector picks.
void Fade(std::int32_t selector, float target, float frames, float from, float delay);
void FadeRevive(std::int32_t selector, float target, float frames, float from);
void ApplyFadeRecord(std::int32_t selector, const BgmFadeRecord& record);
void Stop(std::int32_t selector, float frames);
void FadeBalance(std::int32_t selector, float target, float frames, float from);
void ResetBalance(std::int32_t selector, float frames, float from);
void FadeFilterLow(std::int32_t selector, float target, float frames, float from);
void FadeFilterHigh(std::int32_t selector, float target, float frames, float from);
void SetSilentHold(std::int32_t selector, std::int32_t frames);
void ResetSilentHold(std::int32_t selector);
void RequestRoute(std::int32_t selector, std::int32_t route);
void ResetRoute(std::int32_t selector);
void SetPosition(std::int32_t selector, const float position[4]);
void SetBlendTarget(std::int32_t selector, float value);
void OrRequestFlags(std::int32_t selector, std::uint32_t bits);
void ClearRequestFlags(std::int32_t selector, std::uint32_t bits);
void SetRequestFlags(std::int32_t selector, std::uint32_t bits);

// Every track, whatever the selector.
void SetHoldAll(bool on);
void SubScreenHold(bool on);
void StopHeld();
void ClearFlag1();
// Field tracks of the bank, then of bank 1, other than keep1 and keep2
// (-1: no exclusion).
void StopOthers(std::int32_t bank, std::int32_t keep1, std::int32_t keep2, float frames);

int AnyHasRequestFlags(std::int32_t selector, std::uint32_t bits);
int Exists(std::int32_t selector);
int IsHeldAtStart(std::int32_t selector);
std::int32_t PlayedFrames(std::int32_t selector);
std::uint32_t TrackIdOf(std::int32_t bank, std::int32_t track);
int IsTrackPlaying(std::int32_t bank, std::int32_t track);
int IsTrackStarted(std::int32_t bank, std::int32_t track);
int IsBattleTrack(std::int32_t bank, std::int32_t track);
const char* TrackName(std::int32_t bank, std::int32_t track);
// The bank whose table holds the track (the number's, else bank 1) or null.
cBgmBank* ChooseBank(std::int32_t bank, std::int32_t track);
int CountPlaying();
int CountRunning();

// The audible track numbers (the first eight), and their replay.
void SnapshotAudible();
void RestoreSnapshot();
int SavedCount();
std::int32_t SavedTrack(int i);
// The sound log's entries from the alive tracks.
void LogSnapshot();

// Sound worker, every frame.
void Update();
// Scene end.
void EndScene();

} // namespace BgmManager
