#pragma once
// One playing piece of background music: one track of one music bank on
// its own cue player. Every frame it turns its track record, its four
// faders, the mix faders and the music volume into the player's level or
// pan, send matrix, band filter and environment send; it pauses itself
// while silent or held and stops itself by its record's silent-hold rule
// or after two passes through its loop window. Created, updated and
// deleted by its bank (BgmManager).

#include "sound/bgm/BgmBankTable.h"
#include "sound/bgm/BgmSelect.h"
#include "sound/environment/SoundFader.h"
#include "sound/environment/SpatialLayout.h"

#include <cstdint>

class SoundCuePlayer;
class SoundCueSheet;

class cBgmTrack {
public:
    // State flags.
    static constexpr std::uint32_t kStopping = 0x1;
    static constexpr std::uint32_t kUpdated = 0x2;
    static constexpr std::uint32_t kRearPair = 0x4;
    // Request flags.
    static constexpr std::uint32_t kNoGroup = 0x1;
    static constexpr std::uint32_t kGroupAlways = 0x2 | 0x4;
    static constexpr std::uint32_t kStopBattleFirst = 0x8;
    static constexpr std::uint32_t kStartHeld = 0x10;
    static constexpr std::uint32_t kAltLevel = 0x20;
    static constexpr std::uint32_t kAltLevelLoopOut = 0x40;
    static constexpr std::uint32_t kNoGroupB = 0x80;
    static constexpr std::uint32_t kNoBand = 0x100;
    static constexpr std::uint32_t kNoDuckFull = 0x200;
    static constexpr std::uint32_t kNoGlobalPause = 0x400;
    // Hold bits.
    static constexpr std::uint32_t kHoldSilent = 0x1;
    static constexpr std::uint32_t kHoldAll = 0x2;
    static constexpr std::uint32_t kHoldStart = 0x4;
    static constexpr std::uint32_t kHoldPause = 0x8;
    static constexpr std::uint32_t kHoldSubScreen = 0x10;
    static constexpr std::uint32_t kHoldFocus = 0x100;
    // Phases.
    static constexpr std::int32_t kAudible = 0;
    static constexpr std::int32_t kSilent = 1;
    static constexpr std::int32_t kStopped = 2;
    static constexpr std::int32_t kUseRecordHold = -255;
    static constexpr float kSourceSize = 8.0f;
    static constexpr float kFilterTop = 48000.0f;
    static constexpr float kLoopOutFrames = 300.0f;

    cBgmTrack() = default;
    cBgmTrack(const cBgmTrack&) = delete;
    cBgmTrack& operator=(const cBgmTrack&) = delete;
    // Releases the player.
    virtual ~cBgmTrack();

    // False without a record, with cue -1, with a player already made, or
    // when no player can be made.
    bool Start(const BgmBankTable& table, SoundCueSheet* sheet, std::int32_t track, std::uint32_t flags);
    // Once a frame (sound worker).
    void Update();
    bool IsAlive() const;
    bool Matches(std::int32_t selector) const;
    bool IsTrack(std::int32_t track) const { return trackNumber == track; }
    void Stop(float frames);

    void Fade(float target, float frames, float from, float delay);
    void FadeRevive(float target, float frames, float from);
    void ApplyFadeRecord(const BgmFadeRecord& record);
    void FadeBalance(float target, float frames, float from) { balanceFader.FadeTo(target, frames, from); }
    void ResetBalance(float frames, float from) { balanceFader.FadeTo(record_.balance, frames, from); }
    void FadeFilterLow(float target, float frames, float from) { filterLowFader.FadeTo(target, frames, from); }
    void FadeFilterHigh(float target, float frames, float from) { filterHighFader.FadeTo(target, frames, from); }
    void SetSilentHold(std::int32_t frames) { silentHoldOverride = frames; }
    void ResetSilentHold();
    void RequestRoute(std::int32_t route);
    void ResetRoute();
    void SetPosition(const float position[4]);
    void SetBlendTarget(float value) { blendTarget = value; }
    void SetRequestFlags(std::uint32_t bits) { requestFlags_ = bits; }
    void OrRequestFlags(std::uint32_t bits) { requestFlags_ |= bits; }
    void ClearRequestFlags(std::uint32_t bits) { requestFlags_ &= ~bits; }
    void SetHold(std::uint32_t bits);
    void ClearHold(std::uint32_t bits);
    void StopIfStoppingAndHeld();
    void StopIfHeld();

    bool IsHeldAtStart() const { return (holdBits & kHoldStart) != 0; }
    bool IsStopping() const { return (stateFlags & kStopping) != 0; }
    bool HasRequestFlags(std::uint32_t bits) const { return (requestFlags_ & bits) != 0; }
    bool IsPlaying() const;
    bool IsRunning() const;
    std::int32_t PlayedFrames() const;
    bool AudibleTrack(std::int32_t* track) const;
    // Appends the track to the sound log when it is worth restoring.
    void LogEntry() const;

    std::uint32_t TrackId() const { return trackId_; }
    std::int32_t TrackNumber() const { return trackNumber; }
    std::uint32_t RecordFlags() const { return record_.flags; }
    std::uint32_t StateFlags() const { return stateFlags; }
    std::uint32_t RequestFlags() const { return requestFlags_; }
    std::uint32_t HoldBits() const { return holdBits; }
    std::int32_t Phase() const { return phase_; }
    std::int32_t Kind() const { return kind_; }
    std::int32_t Route() const { return route_; }
    std::int32_t SilentCount() const { return silentCount; }
    float Level() const { return level_; }
    float Blend() const { return blend_; }
    float VolumeTarget() const { return volumeFader.GetTarget(); }
    float Volume() const { return volumeFader.Get(); }
    float FilterLow() const { return filterLow_; }
    float FilterHigh() const { return filterHigh_; }
    float FilterLowTarget() const { return filterLowFader.GetTarget(); }
    float FilterHighTarget() const { return filterHighFader.GetTarget(); }
    const float* Position() const { return position_; }
    SoundCuePlayer* Player() const { return player_; }

private:
    void LevelChain();
    void StepBlend();
    void ResolveRoute();
    void SendOutput(float musicVolume);
    void SendRouteOne(float musicVolume);
    void SendRearPair(float musicVolume);
    void StepBand();
    void StepPhase();
    std::int32_t SilentHold() const;
    float BlendGain() const;
    float MusicVolume() const;

    SoundCuePlayer* player_ = nullptr;
    std::uint32_t trackId_ = 0;
    std::uint32_t stateFlags = 0;
    std::uint32_t requestFlags_ = 0;
    std::int32_t phase_ = kSilent;
    BgmTrackRecord record_{};
    std::int32_t trackNumber = -1;
    std::int32_t kind_ = 2;
    std::int32_t silentCount = 0;
    std::int32_t silentHoldOverride = kUseRecordHold;
    float level_ = 1.0f;
    SoundFader volumeFader;
    SoundFader balanceFader;
    SoundFader filterLowFader;
    SoundFader filterHighFader;
    float filterLow_ = 0.0f;
    float filterHigh_ = kFilterTop;
    float blend_ = -1.0f;
    float blendTarget = -1.0f;
    float position_[4] = {};
    std::int32_t routeRequest = 1;
    std::int32_t route_ = 1;
    float sourceSize = kSourceSize;
    std::uint32_t holdBits = 0;
    std::int32_t apply_ = 1;
    SpatialLayout prevLayout{};
};
