#pragma once
// One started cue of a cue bank: owns its cue player, follows its source (an
// object, one of its bones or a fixed point), works out every frame the
// level, pitch, distance, sends and controls its cue record and the mix ask
// for, and pauses or resumes its player as the pause states change.

#include "sound/SdxTable.h"
#include "obj/cObjRef.h"
#include "sound/environment/SoundFader.h"

#include <cstdint>

class SoundCuePlayer;
class SoundCueSheet;
struct SoundPlayParam;

class cSoundObj {
public:
    // Options.
    static constexpr std::uint32_t kStopAtZero = 0x1;
    static constexpr std::uint32_t kLoopClass = 0x2;
    static constexpr std::uint32_t kTagged = 0x4;
    static constexpr std::uint32_t kKeepOnStopTagged = 0x8;
    static constexpr std::uint32_t kSpacing = 0x10;
    static constexpr std::uint32_t kSecondary = 0x40;
    static constexpr std::uint32_t kRestoreOnEnd = 0x80;
    static constexpr std::uint32_t kNoGlobalPause = 0x100;
    static constexpr std::uint32_t kDelayRuns = 0x200;
    static constexpr std::uint32_t kIgnoreMaster = 0x400;
    // Pause bits.
    static constexpr std::uint32_t kSilentLoop = 0x1;
    static constexpr std::uint32_t kClass2Hold = 0x2;
    static constexpr std::uint32_t kScenePause = 0x4;
    static constexpr std::uint32_t kSpacingWait = 0x8;
    static constexpr std::uint32_t kStartHold = 0x10;
    static constexpr std::uint32_t kMuted = 0x20;
    static constexpr std::uint32_t kGlobalPause = 0x40;
    static constexpr std::uint32_t kDelayHold = 0x80;
    static constexpr std::uint32_t kFocusPause = 0x100;
    // 3D kinds.
    enum eKind3d : std::int32_t { kFlat = 0, kKind1 = 1, kFixed = 2, kFollows = 3 };
    static constexpr std::int32_t kCounterStopped = 0x7FFFFFFF;

    cSoundObj() = default;
    cSoundObj(const cSoundObj&) = delete;
    cSoundObj& operator=(const cSoundObj&) = delete;
    ~cSoundObj();

    // False (a player made on the way is released) without a record, a
    // runtime cue id or a player.
    bool Start(const SdxTable& table, SoundCueSheet* sheet, std::int32_t cue, const SoundPlayParam& param,
               bool secondary);
    // The sound worker's step; it reads the followed object's place that
    // FollowSource last took.
    void Update();
    // A sound that follows its source takes the source's place (its bone's,
    // or its root's); on the update job, after the objects have moved.
    void FollowSource();
    // Releases the player (stopping it); the sound is dead afterwards.
    void Release();
    // Restore on end: the music and the four category faders back to 1.
    void EndAction();

    // Control.
    void Fade(float target, float frames, float start);
    void Stop(float frames);
    void HoldFor(float frames);
    void SetMuted(bool on) { SetPauseBit(kMuted, on); }
    void SetFocusPaused(bool on) { SetPauseBit(kFocusPause, on); }
    void StartHeld() { SetPauseBit(kStartHold, true); }
    void ReleaseStartHold() { SetPauseBit(kStartHold, false); }
    void SetNearFactor(float value) { nearFactor_ = value; }
    void SetAisac(const char* name, float value);
    void SetPosition(const D3DXVECTOR4* position, float distanceOverride);
    void Attach(cObj* object, std::int32_t bone, const D3DXVECTOR4* offset);
    void Detach();
    void SetRestoreOnEnd(float frames, float value);

    // Pause classes.
    void PauseClass();
    void ResumeClass();
    void HoldClass2();
    void ReleaseClass2();
    void StopIfHeld();
    void StopAtRoomEnd();

    // Queries.
    bool IsAlive() const;
    bool IsFinished() const;
    bool Matches(std::uint32_t selector) const;
    bool IsCue(std::int32_t cue) const { return cue_ == cue; }
    bool FollowsObject(const cObj* object) const;
    std::int16_t StopGroup() const;
    std::int32_t ChainedCue() const;
    std::int32_t GetPlayedFrames() const;
    float GetPlayedMs() const;
    bool IsActiveLoop() const;
    bool IsLoopRecord() const { return (record_.flags & SdxFlags::kLooping) != 0; }
    bool IsPlayerPlaying() const;

    std::uint32_t Id() const { return id_; }
    std::uint32_t Options() const { return options_; }
    std::uint32_t PauseBits() const { return pauseBits_; }
    std::int32_t Tag() const { return tag_; }
    std::int32_t Cue() const { return cue_; }
    std::int32_t Kind3d() const { return kind3d_; }
    std::int32_t SpacingCounter() const { return spacing_; }
    float Delay() const { return delay_; }
    float Volume() const { return volume_; }
    float Pitch() const { return pitch_; }
    float Angle() const { return angle_; }
    float Distance() const { return distance_; }
    float DistanceFactor() const { return distanceFactor_; }
    float NearResult() const { return nearResult_; }
    float DistanceOverride() const { return distanceOverride_; }
    const float* Position() const { return position_; }
    const SdxCueRecord& Record() const { return record_; }
    SoundCuePlayer* Player() const { return player_; }
    cObj* Source() const { return source_.Get(); }
    SoundFader& VolumeFader() { return volumeFader_; }
    SoundFader& HoldFader() { return holdFader_; }

    // The bank's list.
    cSoundObj*& Prev() { return prev_; }
    cSoundObj*& Next() { return next_; }

private:
    void SetPauseBit(std::uint32_t bit, bool on);
    void SourceStep();
    void VolumeChain();
    void PitchChain();
    void AngleStep();
    void CounterStep();
    void PushParameters();
    void GlobalPauseStep();
    void SilentLoopStep();
    float DistanceRatio() const;

    SoundCuePlayer* player_ = nullptr;
    std::uint32_t id_ = 0;
    std::uint32_t options_ = 0;
    SdxTable table_;
    SdxCueRecord record_{};
    std::int32_t ownerId_ = -1;
    std::int32_t cue_ = -1;
    float volume_ = 1.0f;
    SoundFader volumeFader_;
    SoundFader holdFader_;
    float seMasterScale_ = 1.0f;
    float angle_ = 0.0f;
    float pitch_ = 0.0f;
    float distanceFactor_ = 1.0f;
    float fixedPosition_[4] = {};
    float position_[4] = {};
    std::int32_t kind3d_ = kFlat;
    std::int32_t bone_ = -1;
    cObjRef source_;
    float delay_ = 0.0f;
    std::int32_t spacing_ = kCounterStopped;
    std::uint32_t pauseBits_ = 0;
    std::int32_t tag_ = 0;
    float distance_ = 0.0f;
    float previousDistance_ = 0.0f;
    // In x/z only: the directivity's distance.
    float horizontalDistance_ = 0.0f;
    float rawAngle_ = 0.0f;
    float distanceOverride_ = -1.0f;
    float areaFactor_ = 1.0f;
    std::uint32_t timeCounter_ = 0;
    bool active_ = true;
    bool matrixSent_ = false;
    float nearResult_ = 1.0f;
    float nearFactor_ = 1.0f;
    float restoreFrames_ = 0.0f;
    float restoreValue_ = 0.0f;
    cSoundObj* prev_ = nullptr;
    cSoundObj* next_ = nullptr;
};
