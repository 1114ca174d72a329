/*
 * Plays one cue and recomputes its volume, pitch, angle and pauses at each Update. Start copies
 * the cue's record, creates the player and runs the distance, volume, pitch and angle steps once,
 * so the first values are sent before it returns. SourceStep has to come first, as the other steps
 * build on its distances, and PushParameters sends what they leave in the fields. Each reason to
 * pause is its own bit in pauseBits_, and the player stays paused while at least one is set.
 * Stopping is only a request to the player, and Release gives the player back.
 */
#include "sound/cSoundObj.h"

#include "camera/CameraManager.h"
#include "obj/AreaKind.h"
#include "obj/cObj.h"
#include "sound/SoundCuePlayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayParam.h"
#include "sound/SoundRuntime.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"
#include "sound/environment/SpatialPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// A record's pan angle below this asks for the angle to be computed from the position; -360 itself
// still counts as a fixed angle.
constexpr float kComputedAngle = -360.0f;
constexpr float kResumeFrames = 3.0f;
constexpr float kClass2Frames = 30.0f;
constexpr float kDopplerSpan = 5.6775f;
// Half of kDopplerSpan, which keeps the Doppler ratio between 1/3 and 3 and its divisor above 0.
constexpr float kDopplerLimit = 2.83875f;
constexpr float kCentsPerOctave = 1200.0f;
constexpr float kMuffleLow = 0.1f;
constexpr float kMuffleHigh = 0.6f;
constexpr std::uint32_t kCameraRegionBit = 0x80000000u;
constexpr int kSpeakerMode2 = 2;
constexpr int kCategories = 4;

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

float Duck(float fader, float depth)
{
    // Fader 0 leaves the volume alone and fader 1 scales it to depth; fader 0.5 with depth 0.4
    // gives 0.7.
    return 1.0f - fader * (1.0f - depth);
}

} // namespace

cSoundObj::~cSoundObj()
{
    Release();
}

bool cSoundObj::Start(const SdxTable& table, SoundCueSheet* sheet, std::int32_t cue, const SoundPlayParam& param,
                      bool secondary)
{
    // The object can be started again: the earlier player and source go first. When Start returns
    // false there is no player, and the methods that need one check for that.
    Release();
    table_ = table;
    const std::int32_t runtimeCue = cue >= 0 ? table_.RuntimeCueId(static_cast<std::uint32_t>(cue)) : -1;
    if (cue < 0 || !table_.Record(static_cast<std::uint32_t>(cue), &record_) || runtimeCue < 0)
        return false;
    player_ = SoundCuePlayer::Create(sheet, runtimeCue, nullptr);
    if (player_ == nullptr)
        return false;
    // A new player has not had the send matrix yet, so PushParameters must send it again.
    matrixSent_ = false;
    id_ = param.soundId != 0 ? param.soundId : static_cast<std::uint32_t>(SoundEnv::NextSoundId());

    angle_ = 0.0f;
    rawAngle_ = 0.0f;
    options_ = 0;
    kind3d_ = kFlat;
    pitch_ = 0.0f;
    timeCounter_ = 0;
    pauseBits_ = 0;
    volume_ = 1.0f;
    seMasterScale_ = 1.0f;
    distanceFactor_ = 1.0f;
    distanceOverride_ = -1.0f;
    areaFactor_ = 1.0f;
    nearResult_ = 1.0f;
    nearFactor_ = 1.0f;
    active_ = true;
    delay_ = 0.0f;
    ownerId_ = table_.OwnerId();
    cue_ = cue;

    // A sound started in this state is exempt from the global pause for its whole life and keeps
    // an effect master scale of 1.
    const bool noPause = SoundManager::IsNoPauseState();
    if ((param.flags & SoundPlayParam::kTagged) != 0) {
        options_ |= kTagged;
        tag_ = param.tag;
    }
    if ((param.flags & SoundPlayParam::kKeepOnStopTagged) != 0)
        options_ |= kKeepOnStopTagged;
    if ((param.flags & SoundPlayParam::kNoGlobalPause) != 0 || noPause ||
        (record_.flags & SdxFlags::kNoGlobalPause) != 0)
        options_ |= kNoGlobalPause;
    if ((param.flags & SoundPlayParam::kIgnoreMaster) != 0)
        options_ |= kIgnoreMaster;

    volumeFader_.Init(param.volume, 0);
    holdFader_.Init(1.0f, 0);
    if (!noPause)
        seMasterScale_ = SoundEnv::GetSeMasterScale();
    if ((record_.flags & SdxFlags::kLooping) != 0)
        options_ |= kLoopClass;

    // With a source, the position is passed on as an offset from it. If Attach refuses the object,
    // the sound stays flat.
    if (param.source != nullptr)
        Attach(param.source, param.part, param.position);
    else if (param.position != nullptr)
        SetPosition(param.position, param.distanceOverride);
    if (secondary && (record_.flags & SdxFlags::kNoEcho) == 0)
        options_ |= kSecondary;

    // The position must be fetched before it is measured. For records of kind 3 this is also the
    // one time the source's position is taken, because SourceStep then turns the sound into a
    // fixed one.
    FollowSource();
    SourceStep();
    // No motion at the start: the first frame's Doppler shift is 0.
    previousDistance_ = distance_;
    VolumeChain();
    PitchChain();
    // Starting the smoothing at its target keeps the sound from swinging over from angle 0.
    angle_ = rawAngle_;
    AngleStep();

    spacing_ = param.spacingMargin;
    if (spacing_ != kCounterStopped) {
        options_ |= kSpacing;
        // A negative margin is a wait that CounterStep counts up to 0. With a margin of 0 or more
        // the sound plays at once and the counter just runs on.
        if (spacing_ < 0)
            SetPauseBit(kSpacingWait, true);
    }
    PushParameters();
    GlobalPauseStep();
    SilentLoopStep();

    if ((param.flags & SoundPlayParam::kStartHeld) != 0)
        SetPauseBit(kStartHold, true);
    if (param.delay > 0.0f)
        HoldFor(param.delay);
    if ((record_.flags & SdxFlags::kAnyZero) != 0)
        player_->AddAisac("Any", 0.0f);
    SoundEnv::AddPlaying();
    return true;
}

void cSoundObj::Update()
{
    // Taken from the pause bits as the last Update left them; a bit changed by the steps below
    // counts from the next Update on. While muted the faders stand still, so a fade goes on later
    // from where it was.
    active_ = (pauseBits_ & kMuted) == 0;
    SourceStep();
    if (active_) {
        volumeFader_.Update();
        holdFader_.Update();
    }
    VolumeChain();
    PitchChain();
    AngleStep();
    CounterStep();
    PushParameters();
    GlobalPauseStep();
    SilentLoopStep();
    // volume_ is the whole product, not just the fade, so a sound that is fading out also stops
    // early when distance or a duck silences it.
    if ((options_ & kStopAtZero) != 0 && volume_ <= 0.0f && player_ != nullptr)
        player_->RequestStop();
}

void cSoundObj::Release()
{
    source_.Clear();
    if (player_ != nullptr) {
        SoundCuePlayer::Release(player_);
        player_ = nullptr;
    }
}

void cSoundObj::EndAction()
{
    // Acts only after SetRestoreOnEnd, and brings music and effects back with the frames and value
    // given there.
    if ((options_ & kRestoreOnEnd) == 0)
        return;
    BgmManager::Fade(1, 1.0f, restoreFrames_, SoundFader::kFromCurrent, restoreValue_);
    SoundMix::FadeCategory(-1, 1.0f, restoreFrames_, SoundFader::kFromCurrent, restoreValue_);
}

void cSoundObj::Fade(float target, float frames, float start)
{
    // Once a timed Stop is running, a new fade could bring the sound back up, so it is refused.
    if ((options_ & kStopAtZero) != 0 || player_ == nullptr || player_->IsStopRequested())
        return;
    volumeFader_.FadeTo(target, frames, start);
}

void cSoundObj::Stop(float frames)
{
    // Written as a negation so that a NaN stops at once too, like 0 and negative frames.
    if (!(frames > 0.0f)) {
        if (player_ != nullptr)
            player_->RequestStop();
        return;
    }
    // The first timed stop keeps its length; an immediate one has already got through above.
    if ((options_ & kStopAtZero) != 0)
        return;
    volumeFader_.FadeTo(0.0f, frames, SoundFader::kFromCurrent);
    options_ |= kStopAtZero;
}

void cSoundObj::HoldFor(float frames)
{
    // The delay is counted down by CounterStep. Passing 0 or less cancels a running delay and
    // lifts its hold.
    if (frames > 0.0f) {
        delay_ = frames;
        options_ |= kDelayRuns;
        SetPauseBit(kDelayHold, true);
    } else {
        delay_ = 0.0f;
        options_ &= ~kDelayRuns;
        SetPauseBit(kDelayHold, false);
    }
}

void cSoundObj::SetAisac(const char* name, float value)
{
    if (player_ != nullptr && name != nullptr)
        player_->AddAisac(name, value);
}

void cSoundObj::SetPosition(const D3DXVECTOR4* position, float distanceOverride)
{
    // A null position still makes the sound fixed: it stays at the position it last had and takes
    // only the new distance override.
    kind3d_ = kFixed;
    source_.Clear();
    if (position != nullptr) {
        const float p[4] = {position->x, position->y, position->z, position->w};
        std::copy(p, p + 4, fixedPosition_);
        std::copy(p, p + 4, position_);
    }
    distanceOverride_ = distanceOverride;
}

void cSoundObj::Attach(cObj* object, std::int32_t bone, const D3DXVECTOR4* offset)
{
    if (object == nullptr || object->HasBone(bone) == 0)
        return;
    kind3d_ = kFollows;
    // Setting the same object again would needlessly take the reference off its list and put it
    // back.
    if (source_.Get() != object)
        source_.Set(object);
    bone_ = bone;
    distanceOverride_ = -1.0f;
    if (offset != nullptr) {
        fixedPosition_[0] = offset->x;
        fixedPosition_[1] = offset->y;
        fixedPosition_[2] = offset->z;
        fixedPosition_[3] = offset->w;
    } else {
        std::fill(fixedPosition_, fixedPosition_ + 4, 0.0f);
    }
}

void cSoundObj::Detach()
{
    // The sound goes on from the last position it took from its source.
    if (kind3d_ == kFollows)
        kind3d_ = kFixed;
    source_.Clear();
}

void cSoundObj::SetRestoreOnEnd(float frames, float value)
{
    options_ |= kRestoreOnEnd;
    restoreFrames_ = frames;
    restoreValue_ = value;
}

void cSoundObj::PauseClass()
{
    if ((record_.flags & SdxFlags::kScenePause) == 0 || (record_.flags & SdxFlags::kNoScenePause) != 0)
        return;
    SetPauseBit(kScenePause, true);
    // Scene pause and class 2 hold share holdFader_. If the other one is already on, the fader is
    // left as it is.
    if ((pauseBits_ & kClass2Hold) == 0)
        holdFader_.FadeTo(0.0f, 0.0f, SoundFader::kFromCurrent);
}

void cSoundObj::ResumeClass()
{
    SetPauseBit(kScenePause, false);
    // The level comes back over 3 frames, but only once neither of the two holds is left.
    if ((pauseBits_ & kClass2Hold) == 0)
        holdFader_.FadeTo(1.0f, kResumeFrames, SoundFader::kFromCurrent);
}

void cSoundObj::HoldClass2()
{
    // Sounds of the scene pause class stop outright; the others play on, lowered to the record's
    // hold level over 30 frames. kNoScenePause is not tested here, so a cue that PauseClass skips
    // because of it is still paused by this hold.
    if ((record_.flags & SdxFlags::kScenePause) != 0) {
        SetPauseBit(kClass2Hold, true);
        if ((pauseBits_ & kScenePause) == 0)
            holdFader_.FadeTo(0.0f, 0.0f, SoundFader::kFromCurrent);
    } else {
        holdFader_.FadeTo(record_.holdLevel, kClass2Frames, SoundFader::kFromCurrent);
    }
}

void cSoundObj::ReleaseClass2()
{
    // Goes by the bit and not by the record, so a sound that was only lowered, or that began
    // during the hold, takes the 30 frame path.
    if ((pauseBits_ & kClass2Hold) != 0) {
        SetPauseBit(kClass2Hold, false);
        if ((pauseBits_ & kScenePause) == 0)
            holdFader_.FadeTo(1.0f, kResumeFrames, SoundFader::kFromCurrent);
    } else {
        holdFader_.FadeTo(1.0f, kClass2Frames, SoundFader::kFromCurrent);
    }
}

void cSoundObj::StopIfHeld()
{
    if (pauseBits_ != 0)
        Stop(0.0f);
}

void cSoundObj::StopAtRoomEnd()
{
    // The keep flag helps only a sound that is running; with a pause bit set it is stopped anyway.
    if (pauseBits_ != 0 || (record_.flags & SdxFlags::kKeepAtRoomRelease) == 0)
        Stop(0.0f);
}

bool cSoundObj::IsAlive() const
{
    // A sound whose stop was requested but whose player has not finished is neither alive nor
    // finished, so the two tests are not opposites.
    return player_ != nullptr && !player_->IsFinished() && !player_->IsStopRequested();
}

bool cSoundObj::IsFinished() const
{
    return player_ == nullptr || player_->IsFinished();
}

bool cSoundObj::Matches(std::uint32_t selector) const
{
    // The invert bit is taken off before comparing and applied to the result: kSelectInvert with
    // an id selects every sound but that one, and with kSelectNone it selects all.
    const std::uint32_t s = selector & ~SoundManager::kSelectInvert;
    bool match = false;
    if (s == SoundManager::kSelectAll)
        match = true;
    else if (s == SoundManager::kSelectTaggedLoops)
        match = (options_ & kTagged) != 0 && (record_.flags & SdxFlags::kLooping) != 0;
    else if (s != SoundManager::kSelectNone)
        match = id_ == s;
    return (selector & SoundManager::kSelectInvert) != 0 ? !match : match;
}

bool cSoundObj::FollowsObject(const cObj* object) const
{
    // Without the null test, a sound with no source would match a null object.
    return object != nullptr && source_.Get() == object;
}

std::int16_t cSoundObj::StopGroup() const
{
    return record_.stopGroup;
}

std::int32_t cSoundObj::ChainedCue() const
{
    return record_.chainedCue;
}

std::int32_t cSoundObj::GetPlayedFrames() const
{
    return player_ != nullptr ? player_->GetPlayedFrames() : -1;
}

float cSoundObj::GetPlayedMs() const
{
    return player_ != nullptr ? player_->GetPlayedMs() : -1.0f;
}

bool cSoundObj::IsActiveLoop() const
{
    return (record_.flags & SdxFlags::kLooping) != 0 && player_ != nullptr && !player_->IsPauseRequested();
}

bool cSoundObj::IsPlayerPlaying() const
{
    return player_ != nullptr && player_->IsPlaying();
}

void cSoundObj::SetPauseBit(std::uint32_t bit, bool on)
{
    const std::uint32_t before = pauseBits_;
    pauseBits_ = on ? pauseBits_ | bit : pauseBits_ & ~bit;
    if (player_ == nullptr)
        return;
    // The player hears only of the first bit set and the last one cleared. With a delay and a
    // scene pause both on, ending the delay leaves it paused until the scene pause ends too.
    if (before == 0 && pauseBits_ != 0)
        player_->RequestPause();
    else if (before != 0 && pauseBits_ == 0)
        player_->RequestResume();
}

void cSoundObj::FollowSource()
{
    cObj* source = source_.Get();
    if (kind3d_ != kFollows || source == nullptr)
        return;
    // Bone -1 stands for the object's root node. When the source or the bone is not found,
    // position_ keeps its last value.
    const cModelNode* node = bone_ != -1 ? source->FindBone(bone_) : &source->Root();
    if (node == nullptr)
        return;
    // The fourth row of the world matrix holds the translation.
    position_[0] = node->world._41;
    position_[1] = node->world._42;
    position_[2] = node->world._43;
    position_[3] = 1.0f;
}

void cSoundObj::SourceStep()
{
    // Without an owner the area factor stays at the 1 set by Start.
    if (ownerId_ != -1)
        areaFactor_ = SoundAreaManager::SoundFactor(static_cast<std::uint32_t>(ownerId_), cue_);
    if (kind3d_ == kFixed || kind3d_ == kFollows) {
        // Kept for PitchChain, which takes the change between two measurements as the speed.
        previousDistance_ = distance_;
        const std::array<float, 4> ear = SoundEnv::GetListenerPos();
        const float dx = position_[0] - ear[0];
        const float dy = position_[1] - ear[1];
        const float dz = position_[2] - ear[2];
        distance_ = std::sqrt(dx * dx + dy * dy + dz * dz);
        horizontalDistance_ = std::sqrt(dx * dx + dz * dz);
        rawAngle_ = record_.panAngle < kComputedAngle ? SoundEnv::PanAngle(position_) : record_.panAngle;
    }
    // The record has the last word on the kind. This runs after the measuring, so a positioned
    // sound of record kind 1 is measured once and then becomes kKind1; its distances and raw angle
    // stay at those values from then on.
    switch (record_.kind3d) {
    case 0:
        if (kind3d_ != kKind1)
            kind3d_ = kFlat;
        break;
    case 1:
        if (kind3d_ != kFlat)
            kind3d_ = kKind1;
        break;
    case 3:
        if (kind3d_ != kFlat && kind3d_ != kKind1)
            kind3d_ = kFixed;
        break;
    default:
        break;
    }
    // When the object has gone, the sound stays where it was last heard.
    if (kind3d_ == kFollows && source_.Get() == nullptr)
        kind3d_ = kFixed;
}

float cSoundObj::DistanceRatio() const
{
    const float maxDistance = record_.maxDistance;
    // No range counts as fully out of range: the falloff in VolumeChain then gives silence, and
    // the division is avoided.
    if (maxDistance == 0.0f)
        return 1.0f;
    // The override is a nearness, not a distance: 0.75 gives a ratio of 0.25, and 1 puts the sound
    // at the listener. A negative value means the measured distance is used.
    const float ratio = distanceOverride_ < 0.0f ? distance_ / maxDistance
                                                 : (1.0f - distanceOverride_) * maxDistance / maxDistance;
    return Clamp01(ratio);
}

void cSoundObj::VolumeChain()
{
    const std::uint32_t flags = record_.flags;
    // The factors are multiplied without limits on the way and clamped to 0..1 only at the end, so
    // a product above 1 can still be brought down by a later factor.
    float v = SoundOutputModeGet() == kSpeakerMode2 ? record_.volumeMode2 : record_.volume;
    v *= volumeFader_.Get() * holdFader_.Get() * seMasterScale_ * areaFactor_;
    // A category outside the four faders is not scaled.
    if (record_.category < kCategories)
        v *= SoundMix::Get(SoundMix::MixFaderA(record_.category));
    if ((flags & SdxFlags::kNoPartialDuck) == 0)
        v *= SoundMix::Get(SoundMix::bgmDuckPartial);
    if ((options_ & kSecondary) != 0)
        v *= SoundMix::Get(SoundMix::seFlaggedLevel);
    if (record_.battleDuck != 1.0f)
        v *= Duck(SoundMix::Get(SoundMix::seDuckBattle), record_.battleDuck);
    if (record_.slowDuck != 1.0f)
        v *= Duck(SoundMix::Get(SoundMix::seDuckSlow), record_.slowDuck);
    if ((flags & SdxFlags::kSlowOnly) != 0) {
        v *= SoundMix::Get(SoundMix::seSlowOnly);
    } else {
        // A negative world slow pitch forces the depth to 0, so the sound fades out completely as
        // the world slow fader reaches 1.
        const float depth = record_.worldSlowPitch < 0.0f ? 0.0f : record_.worldSlowDuck;
        if (depth != 1.0f)
            v *= Duck(SoundMix::Get(SoundMix::seDuckWorldSlow), depth);
    }
    if (kind3d_ == kFixed || kind3d_ == kFollows) {
        const float ratio = DistanceRatio();
        // Such a cue gets the ratio as a control value and its volume is left alone here. The
        // others fall off by the square root: a ratio of 0.75 gives half the volume.
        if ((flags & SdxFlags::kDistControl) != 0 && player_ != nullptr)
            player_->AddAisac("dist", ratio);
        else
            v *= std::sqrt(1.0f - ratio);
        // Both tests keep the divisors from being 0. With nearFactor_ at 1, as Start sets it, the
        // result is 1 for each ratio below 1. With 0.5, a ratio of 0.25 gives 0.25 / 0.5 / 0.75,
        // about 0.67, and ratios from 0.5 up give 0.
        if (ratio != 1.0f && nearFactor_ != 0.0f)
            nearResult_ = Clamp01(((1.0f - ratio) - (1.0f - nearFactor_)) / nearFactor_ / (1.0f - ratio));
        else
            nearResult_ = 0.0f;
    }
    const bool music = (flags & SdxFlags::kMusic) != 0;
    // The option skips only the master fader; the player's volume setting below still applies.
    if ((options_ & kIgnoreMaster) == 0)
        v *= music ? SoundMix::Get(SoundMix::bgmMaster) : SoundMix::Get(SoundMix::seMaster);
    v *= music ? SoundEnv::GetBgmOptionVolume() : SoundEnv::GetSeOptionVolume();
    volume_ = Clamp01(v);
}

void cSoundObj::PitchChain()
{
    float pitch = 0.0f;
    const int mode = SoundManager::GetStateMode();
    const cObj* source = source_.Get();
    // The lock takes out only the slow time part of the pitch; world slow and Doppler still count.
    const bool locked = mode == 1 || mode == 4 ||
                        (mode == 2 && source != nullptr && SoundManager::IsPitchLocked(source));
    if (!locked)
        pitch += SoundMix::Get(SoundMix::sePitchSlow) * record_.slowPitch;
    pitch += SoundMix::Get(SoundMix::sePitchWorldSlow) * record_.worldSlowPitch;
    if ((kind3d_ == kFixed || kind3d_ == kFollows) && record_.doppler != 0.0f) {
        // Positive while the sound comes closer. Closing in by 2 units gives v = 1 and 2 / 4.6775
        // * 1200, about 513 cents, before the record's Doppler scale. The clamp limits the shift
        // to +2400 and -800 cents.
        const float v = std::clamp((previousDistance_ - distance_) * 0.5f, -kDopplerLimit, kDopplerLimit);
        pitch += ((kDopplerSpan + v) / (kDopplerSpan - v) - 1.0f) * record_.doppler * kCentsPerOctave;
    }
    pitch_ = pitch;
}

void cSoundObj::AngleStep()
{
    if (kind3d_ == kFlat) {
        distanceFactor_ = 1.0f;
        angle_ = 0.0f;
    } else if (SoundEnv::GetOutputClass() == kOutputMono) {
        // Mono output has no direction, but the distance still shapes the directivity.
        angle_ = 0.0f;
        distanceFactor_ = SoundEnv::Directivity(horizontalDistance_);
    } else {
        angle_ = LimitAngleStep(rawAngle_, angle_);
        distanceFactor_ = SoundEnv::Directivity(horizontalDistance_);
    }
}

void cSoundObj::CounterStep()
{
    // Only the scene pause and the class 2 hold freeze the counters. The waits' own bits must not,
    // or a wait would hold up its own end.
    const bool held = (pauseBits_ & (kClass2Hold | kScenePause)) != 0;
    if ((options_ & kSpacing) != 0 && !held && spacing_ != kCounterStopped) {
        const std::int32_t before = spacing_++;
        // A margin of -3 steps to -2, -1 and 0, so the third counted Update lets the sound go.
        if (before == -1)
            SetPauseBit(kSpacingWait, false);
    }
    if ((options_ & kDelayRuns) != 0 && !held && delay_ != 0.0f) {
        delay_ -= 1.0f;
        if (delay_ <= 0.0f) {
            delay_ = 0.0f;
            options_ &= ~kDelayRuns;
            SetPauseBit(kDelayHold, false);
        }
    }
}

void cSoundObj::PushParameters()
{
    if (player_ == nullptr)
        return;
    float pairs[kCuePairCount][2] = {};
    std::uint32_t mask = 0;
    const auto set = [&](int pair, float a, float b) {
        pairs[pair][0] = a;
        pairs[pair][1] = b;
        // The mask tells the player which pairs were filled in; the zeros of the others are not
        // meant as values.
        mask |= 1u << pair;
    };
    set(kCuePairVolume, 0.0f, volume_);
    set(kCuePair6, 0.0f, nearResult_);
    // The smoothed angle goes out as the first value so the runtime sees it.
    set(kCuePair4, angle_, 0.0f);
    set(kCuePair3, pitch_, 1.0f);
    set(kCuePair5, 0.0f, distanceFactor_);
    // While muted, the band and send pairs stay out of the mask and the area lookup is not made.
    if (active_) {
        // Muffled when the camera's region word has its top bit or the sound lies in an area of
        // kind 1, but not during slow time.
        const bool muffled =
            (record_.flags & SdxFlags::kMuffled) != 0 && !SoundState::Test(SoundState::kSlow) &&
            ((CameraManager::MainCamera().areaWords[0] & kCameraRegionBit) != 0 ||
             AreaKindAt(nullptr, D3DXVECTOR4(position_[0], position_[1], position_[2], 1.0f)) == 1);
        if (muffled)
            set(kCuePairBand, kMuffleLow, kMuffleHigh);
        else
            set(kCuePairBand, 0.0f, 0.0f);
        // Normally both sends take the record's sendA; under the slow preset the second takes
        // sendB and the first drops to 0.
        const bool slowPreset = EnvSendState::GetPresetIndex() == EnvSendState::kSlowPreset;
        set(kCuePairSend2, EnvSendState::GetSendA() * (slowPreset ? record_.sendB : record_.sendA), 1.0f);
        set(kCuePairSend1, EnvSendState::GetSendB() * (slowPreset ? 0.0f : record_.sendA), 1.0f);
    }
    player_->SetPairs(pairs, mask);
    if (!matrixSent_) {
        // Every send level of the matrix is 0, and stays so.
        static const float kNoSends[SoundCuePlayerParams::kMatrixRows * SoundCuePlayerParams::kMatrixColumns] = {};
        player_->SetSendMatrix(kNoSends);
        matrixSent_ = true;
    }
    if (active_ && (record_.flags & SdxFlags::kTimeControl) != 0 && record_.timeLength != 0) {
        // Sends 0 at Start and then rises by one step per active Update: with a length of 120, the
        // sixtieth sends 0.5. The counter is not capped, so the value passes 1 after the length.
        player_->AddAisac("time", static_cast<float>(timeCounter_) / static_cast<float>(record_.timeLength));
        ++timeCounter_;
    }
}

void cSoundObj::GlobalPauseStep()
{
    // The bit is copied from the sound state each time, so the sound resumes by itself when the
    // global pause ends.
    if ((options_ & kNoGlobalPause) == 0)
        SetPauseBit(kGlobalPause, SoundState::Test(SoundState::kPause));
}

void cSoundObj::SilentLoopStep()
{
    // An untagged loop is paused while it cannot be heard and resumes when its volume rises again.
    // For that, VolumeChain has to keep running during the pause, as it does in Update.
    if ((options_ & kLoopClass) != 0 && (options_ & kTagged) == 0)
        SetPauseBit(kSilentLoop, volume_ <= 0.0f);
}
