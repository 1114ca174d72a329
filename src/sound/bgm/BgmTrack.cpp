/*
 * Runs one music track on a cue player, from its start in a paused state to the request that stops
 * it. Requests change faders, hold bits, the route or flags, and Update turns that state into
 * player calls once per frame. Within Update the level is computed first, then the route, then the
 * sends, and the phase step comes last because it judges the finished level. Independent reasons
 * to pause share one bit mask, so the player pauses with the first and resumes with the last.
 */
#include "sound/bgm/BgmTrack.h"

#include "sound/SoundCuePlayer.h"
#include "sound/SoundRuntime.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundLog.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/EnvSendState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"
#include "sound/environment/SpatialPlacement.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kSqrt2 = 1.4142135f;
// 1/120: a blend from 0 to 1 takes about 120 updates.
constexpr float kBlendStep = 0.008333334f;
// Output speaker mode of the surround levels.
constexpr int kSurroundSpeakerMode = 2;
constexpr int kKindWide = 4;
constexpr int kKindSingle = 6;
constexpr int kKindStereo = 2;
constexpr std::int32_t kRouteDirect = 1;
constexpr std::int32_t kRoutePlaced = 2;
constexpr std::int32_t kRouteWide = 3;
// Environment routes carry an index: 17 to 24 are direct with index 0 to 7, 25 to 32 are wide with
// index 0 to 7, and 33 is the exclusive end.
constexpr std::int32_t kRouteEnvDirect = 17;
constexpr std::int32_t kRouteEnvWide = 25;
constexpr std::int32_t kRouteEnvEnd = 33;
constexpr std::int32_t kDirectRouteLimit = 16;
constexpr float kRearAngle = 180.0f;

std::int32_t KindOf(std::int32_t track)
{
    if (track == 30 || track == 31 || track == 91)
        return kKindWide;
    return track == 246 ? kKindSingle : kKindStereo;
}

// Not the same set as the wide kind: 103 has a rear pair but is of stereo kind, while 31 is wide
// without one.
bool IsRearPairTrack(std::int32_t track) { return track == 30 || track == 91 || track == 103; }

void ClearLayout(SpatialLayout& layout) { std::memset(&layout, 0, sizeof layout); }

const float* MatrixData(const LevelMatrix& m) { return &m.m[0][0]; }

// Rows 4 and 5 (rear pair) become rows 0 and 1 scaled by s.
void CopyRearRows(LevelMatrix& m, float s)
{
    // Rows 0 and 1 must be final before this runs, since the rear rows are derived from them.
    for (int c = 0; c < 12; ++c) {
        m.m[kEntryRearLeft][c] = m.m[kEntryLeft][c] * s;
        m.m[kEntryRearRight][c] = m.m[kEntryRight][c] * s;
    }
}

} // namespace

cBgmTrack::~cBgmTrack()
{
    // The track owns its player, which is why copies of the pointer must not outlive the track.
    if (player_ != nullptr)
        SoundCuePlayer::Release(player_);
}

bool cBgmTrack::Start(const BgmBankTable& table, SoundCueSheet* sheet, std::int32_t track, std::uint32_t flags)
{
    if (track < 0 || !table.Record(static_cast<std::uint32_t>(track), &record_))
        return false;
    const std::int32_t cue = table.CueId(static_cast<std::uint32_t>(track));
    // One object starts one player; a track that already has one is refused.
    if (cue == -1 || player_ != nullptr)
        return false;
    player_ = SoundCuePlayer::Create(sheet, cue, reinterpret_cast<void*>(std::uintptr_t{1}));
    if (player_ == nullptr)
        return false;
    level_ = 1.0f;
    silentCount = 0;
    silentHoldOverride = kUseRecordHold;
    stateFlags = 0;
    requestFlags_ = flags;
    trackId_ = static_cast<std::uint32_t>(SoundEnv::NextSoundId());
    trackNumber = track;
    // Negative means no blend is in use, and BlendGain then returns 1.
    blend_ = blendTarget = -1.0f;
    routeRequest = 1;
    kind_ = KindOf(track);
    // Must be zero before SetHold, which asks for a pause only when the mask goes from empty to
    // non-empty.
    holdBits = 0;
    apply_ = 1;
    // Paused until the first update finds a level above 0.
    SetHold(kHoldSilent | ((flags & kStartHeld) ? kHoldStart : 0));
    phase_ = kSilent;
    if (IsRearPairTrack(track))
        stateFlags |= kRearPair;
    // Needs kind_ and record_, both filled in above.
    ResolveRoute();
    if (SoundState::Test(SoundState::kPause) && !(requestFlags_ & kNoGlobalPause))
        SetHold(kHoldPause);
    std::memset(position_, 0, sizeof position_);
    sourceSize = kSourceSize;
    filterLowFader.Init(0.0f, 0);
    filterHighFader.Init(kFilterTop, 0);
    filterLow_ = 0.0f;
    filterHigh_ = kFilterTop;
    volumeFader.Init(1.0f, 0);
    balanceFader.Init(record_.balance, 0);
    ClearLayout(prevLayout);
    // Counting a restored track as updated keeps ApplyFadeRecord from starting its fade at 0 under
    // kFromSilentIfNew.
    if (SoundState::IsRestoring())
        stateFlags |= kUpdated;
    return true;
}

bool cBgmTrack::IsAlive() const { return player_ != nullptr && !player_->IsFinished(); }

bool cBgmTrack::Matches(std::int32_t selector) const
{
    // The invert bit is taken off before the compare and applied to the result: 0x80000002 picks
    // the tracks that are not field tracks, and 0x80000000 picks every track.
    const std::uint32_t v = static_cast<std::uint32_t>(selector) & ~BgmSelect::kInvert;
    bool pick;
    switch (v) {
    case BgmSelect::kNone: pick = false; break;
    case BgmSelect::kAll: pick = true; break;
    case BgmSelect::kField: pick = (record_.flags & BgmTrackRecord::kField) != 0; break;
    case BgmSelect::kBattle: pick = (record_.flags & BgmTrackRecord::kBattle) != 0; break;
    default: pick = trackId_ == v; break;
    }
    return (static_cast<std::uint32_t>(selector) & BgmSelect::kInvert) ? !pick : pick;
}

bool cBgmTrack::IsPlaying() const { return player_ != nullptr && player_->IsPlaying(); }
bool cBgmTrack::IsRunning() const { return player_ != nullptr && !player_->IsPauseRequested(); }
std::int32_t cBgmTrack::PlayedFrames() const { return player_ != nullptr ? player_->GetPlayedFrames() : 0; }

bool cBgmTrack::AudibleTrack(std::int32_t* track) const
{
    // Uses the level of the last Update. Start sets it to 1, so a track not updated yet counts as
    // audible. The output is left untouched on false.
    if (level_ == 0.0f)
        return false;
    *track = trackNumber;
    return true;
}

void cBgmTrack::LogEntry() const
{
    if (!SoundLog::IsEnabled() || SoundLog::Count() >= SoundLog::kMaxEntries || IsStopping() ||
        phase_ == kStopped || silentCount > 0 || IsHeldAtStart() || !BgmSelector::IsLoggable(trackNumber))
        return;
    // Logs the fader's target and not its present value: a track halfway through a fade to 0.5 is
    // logged with 0.5.
    SoundLog::Append({trackNumber, requestFlags_, volumeFader.GetTarget()});
}

void cBgmTrack::Stop(float frames)
{
    // Zero frames stops the player now, a positive count fades out first, and a negative count
    // only marks the track, which then ends once its level reaches 0.
    if (frames == 0.0f) {
        if (player_ != nullptr)
            player_->RequestStop();
        phase_ = kStopped;
    } else if (frames > 0.0f) {
        // A new stop may shorten a running fade-out but not lengthen it: with 30 frames left, 60
        // is ignored and 10 takes over. This looks at the earlier stopping state, so the flag is
        // set only at the end.
        const bool keep = IsStopping() && volumeFader.GetTarget() == 0.0f && frames > volumeFader.Remaining();
        if (!keep)
            volumeFader.FadeTo(0.0f, frames, SoundFader::kFromCurrent);
    }
    stateFlags |= kStopping;
}

void cBgmTrack::Fade(float target, float frames, float from, float delay)
{
    // A stopping track ignores ordinary fades; FadeRevive is the way to call the stop off.
    if (IsStopping())
        return;
    volumeFader.FadeTo(target, frames, from);
    volumeFader.SetDelay(static_cast<std::int32_t>(delay));
}

void cBgmTrack::FadeRevive(float target, float frames, float from)
{
    // A target above 0 cancels a pending stop, while a target of 0 leaves it running. phase_ is
    // not changed, so a track already in kStopped stays there.
    if (target != 0.0f)
        stateFlags &= ~kStopping;
    if (!IsStopping())
        volumeFader.FadeTo(target, frames, from);
}

void cBgmTrack::ApplyFadeRecord(const BgmFadeRecord& r)
{
    float start = SoundFader::kFromCurrent;
    // Starting from silence wins over a given start when both flags are set on a new track. Kind 2
    // uses neither the start nor the target, and other kinds do nothing.
    if ((r.flags & BgmFadeRecord::kFromSilentIfNew) && !(stateFlags & kUpdated))
        start = 0.0f;
    else if (r.flags & BgmFadeRecord::kFromGiven)
        start = r.from;
    if (r.kind == 1) {
        if (!IsStopping()) {
            volumeFader.FadeTo(r.target, r.frames, start);
            volumeFader.SetDelay(0);
        }
    } else if (r.kind == 2) {
        Stop(r.frames);
    }
}

void cBgmTrack::ResetSilentHold()
{
    silentHoldOverride = kUseRecordHold;
    // With a positive record hold the count carries on: 200 silent frames against a record of 600
    // leave 400.
    if (record_.silentHold <= 0)
        silentCount = 0;
}

void cBgmTrack::RequestRoute(std::int32_t route)
{
    if (route == 0)
        return;
    routeRequest = route;
    // Low routes are resolved at once; higher ones are stored as given. Update resolves again from
    // routeRequest, which leaves a high route alone unless the track is of single kind.
    if (route <= kDirectRouteLimit)
        ResolveRoute();
    else
        route_ = route;
}

void cBgmTrack::ResetRoute()
{
    routeRequest = 1;
    ResolveRoute();
}

void cBgmTrack::SetPosition(const float position[4]) { std::memcpy(position_, position, sizeof position_); }

void cBgmTrack::SetHold(std::uint32_t bits)
{
    const std::uint32_t before = holdBits;
    holdBits |= bits;
    // Only the first reason pauses the player; further bits just join the mask, so repeated calls
    // are harmless.
    if (before == 0 && holdBits != 0 && player_ != nullptr)
        player_->RequestPause();
}

void cBgmTrack::ClearHold(std::uint32_t bits)
{
    const std::uint32_t before = holdBits;
    holdBits &= ~bits;
    // Resumes only when the last bit goes. With kHoldSilent and kHoldPause both set, clearing
    // kHoldPause leaves the player paused.
    if (before != 0 && holdBits == 0 && player_ != nullptr)
        player_->RequestResume();
}

void cBgmTrack::StopIfStoppingAndHeld()
{
    // Under kHoldAll the volume fader does not advance, so a fade-out would not finish; the track
    // is ended at once instead.
    if (IsStopping() && holdBits != 0)
        Stop(0.0f);
}

void cBgmTrack::StopIfHeld()
{
    if (holdBits != 0)
        Stop(0.0f);
}

std::int32_t cBgmTrack::SilentHold() const
{
    // As StepPhase reads it, 0 stops a track that falls silent, a positive value is the number of
    // silent updates allowed, and a negative one other than the marker waits without limit.
    return silentHoldOverride != kUseRecordHold ? silentHoldOverride : record_.silentHold;
}

// A sine curve: a blend of 0.5 gives about 0.707, not 0.5.
float cBgmTrack::BlendGain() const { return blend_ >= 0.0f ? std::sin(blend_ * kHalfPi) : 1.0f; }

float cBgmTrack::MusicVolume() const
{
    if (record_.flags & BgmTrackRecord::kEffectGroup)
        return SoundMix::Get(SoundMix::seMaster) * SoundEnv::GetSeOptionVolume();
    return SoundMix::Get(SoundMix::bgmMaster) * SoundEnv::GetBgmOptionVolume();
}

void cBgmTrack::LevelChain()
{
    // Frozen under kHoldAll, so a fade continues from the same point after the hold.
    if (apply_)
        volumeFader.Update();
    const bool alt = (requestFlags_ & (kAltLevel | kAltLevelLoopOut)) != 0;
    const bool surround = SoundOutputModeGet() == kSurroundSpeakerMode;
    const float base = alt ? (surround ? record_.levelAltSurround : record_.levelAlt)
                           : (surround ? record_.levelSurround : record_.level);
    // Rebuilt from the record on each update, so the factors that Update and SendRouteOne multiply
    // in later do not pile up. For example, base 0.8, fader 0.5 and a full duck of 0.5 give 0.2
    // when the other factors are 1.
    level_ = base * volumeFader.Get();
    const std::uint32_t f = record_.flags;
    if (!(requestFlags_ & (kNoGroup | kAltLevel | kAltLevelLoopOut | kNoGroupB)) && !(holdBits & kHoldStart)) {
        // One group applies and the first match wins: a record with both kBattle and kNoSlow
        // follows bgmBattleOnly.
        int group = SoundMix::bgmNormal;
        if ((requestFlags_ & kGroupAlways) || (f & BgmTrackRecord::kAlways))
            group = SoundMix::bgmAlways;
        else if (f & BgmTrackRecord::kBattle)
            group = SoundMix::bgmBattleOnly;
        else if (f & BgmTrackRecord::kNoSlow)
            group = SoundMix::bgmNoSlow;
        else if (f & BgmTrackRecord::kKeepBattle)
            group = SoundMix::bgmKeepBattle;
        level_ *= SoundMix::Get(group);
    }
    // Only the record's flag exempts a track from the partial duck. kGroupAlways in the request
    // changes the group above but not this.
    if (!(f & BgmTrackRecord::kAlways))
        level_ *= SoundMix::Get(SoundMix::bgmDuckPartial);
    if (!(requestFlags_ & kNoDuckFull))
        level_ *= SoundMix::Get(SoundMix::bgmDuckFull);
}

void cBgmTrack::StepBlend()
{
    // Entering or leaving the no-blend state is a jump; ramps run only between two values of 0 or
    // more, and fmin and fmax stop them at the target.
    if (blend_ < 0.0f || blendTarget < 0.0f) {
        blend_ = blendTarget;
    } else if (blend_ < blendTarget) {
        blend_ = std::fmin(blend_ + kBlendStep, blendTarget);
    } else if (blend_ > blendTarget) {
        blend_ = std::fmax(blend_ - kBlendStep, blendTarget);
    }
}

void cBgmTrack::ResolveRoute()
{
    // Starts again from the request each time, so a change of output mode is followed and later
    // reversed. With environment index 3, request 1 becomes 20 and request 3 becomes 28; without
    // surround mode request 3 first falls to 1 and also ends at 20.
    route_ = routeRequest;
    if (kind_ == kKindSingle)
        route_ = kRouteDirect;
    if (!SoundEnv::IsSurroundMode() && (route_ == kRoutePlaced || route_ == kRouteWide))
        route_ = kRouteDirect;
    if (record_.envIndex < 0)
        return;
    const std::int32_t e = SoundEnv::GetOutputClass() == kOutputSurroundHeadphones ? record_.envIndexClass4
                                                                                      : record_.envIndex;
    // A class-4 index of -1 is "none" as well: route 16 would send nothing.
    if (e < 0)
        return;
    // The placed route has no environment form and passes through unchanged.
    if (route_ == kRouteDirect)
        route_ = e + kRouteEnvDirect;
    else if (route_ == kRouteWide)
        route_ = e + kRouteEnvWide;
}

void cBgmTrack::SendRouteOne(float v)
{
    balanceFader.Update();
    const float b = balanceFader.Get();
    const int outputClass = SoundEnv::GetOutputClass();
    if (outputClass == kOutputSurround || outputClass == kOutputSurroundHeadphones) {
        // The balance is split into size and side: -0.4 sends 0.4 with the angle at 180, and 0.4
        // sends 0.4 with the angle at 0.
        player_->SetPair5(std::fabs(b), 0.0f);
        player_->SetPair4(b >= 0.0f ? 0.0f : kRearAngle, 0.0f);
    } else {
        player_->SetPair5(1.0f, 0.0f);
        player_->SetPair4(0.0f, 0.0f);
    }
    // Changes level_ itself, so later readers see the raised value; a level of 0 stays 0 and the
    // phase step is not affected.
    if (outputClass >= kOutputStereo && outputClass <= kOutputSurroundHeadphones)
        level_ *= kSqrt2;
    // This route carries its level through the pair or volume calls, so the matrix is emptied. The
    // matrix routes do the reverse and zero pair 6, which keeps the two paths from sounding
    // together after a route change.
    const LevelMatrix zero{};
    player_->SetSendMatrix(MatrixData(zero));
    if (kind_ == kKindSingle) {
        player_->SetVolume(0.0f, level_ * v);
        player_->SetPair6(0.0f, 1.0f);
    } else {
        player_->SetPair6(0.0f, level_ * v);
    }
    // An old placement must not be handed to the next placed or wide send as its previous layout.
    ClearLayout(prevLayout);
}

void cBgmTrack::SendRearPair(float v)
{
    balanceFader.Update();
    const float b = balanceFader.Get();
    const float l = level_ * v;
    const float s = BlendGain();
    constexpr int kL = 0, kR = 1, kLs = 4, kRs = 5;
    LevelMatrix m{};
    const int outputClass = SoundEnv::GetOutputClass();
    if (outputClass == kOutputSurround || outputClass == kOutputSurroundHeadphones) {
        // Constant-power split, as the squares of f and r add up to 1: balance 1 is front only, 0
        // gives about 0.707 to both, and -1 is rear only. The balance must stay within -1 to 1 for
        // both roots to exist.
        const float f = std::sqrt((b + 1.0f) * 0.5f);
        const float r = std::sqrt((1.0f - b) * 0.5f);
        m.m[0][kL] = f * l;
        m.m[0][kLs] = r * l;
        m.m[1][kR] = f * l;
        m.m[1][kRs] = r * l;
        // The second pair repeats the first, scaled by the blend gain, so the blend fades this
        // pair alone.
        m.m[4][kL] = f * l * s;
        m.m[4][kLs] = r * l * s;
        m.m[5][kR] = f * l * s;
        m.m[5][kRs] = r * l * s;
    } else {
        m.m[0][kL] = l;
        m.m[1][kR] = l;
        m.m[4][kL] = l * s;
        m.m[5][kR] = l * s;
    }
    player_->SetSendMatrix(MatrixData(m));
    player_->SetPair6(0.0f, 0.0f);
    ClearLayout(prevLayout);
}

void cBgmTrack::SendOutput(float v)
{
    const bool rear = (stateFlags & kRearPair) != 0;
    // Rear-pair tracks are laid out as stereo even when their kind is wide; their second pair is
    // then copied from the first. Without a blend value that copy is skipped.
    const int k = rear ? kKindStereo : kind_;
    const bool rearBlend = rear && blend_ >= 0.0f;
    const float s = BlendGain();
    // A route that fits none of the branches, such as 4 to 16, sends nothing in this update.
    if (route_ == kRouteDirect) {
        if (rear)
            SendRearPair(v);
        else
            SendRouteOne(v);
    } else if (route_ == kRoutePlaced) {
        SpatialLayout layout{};
        // On failure nothing is sent and prevLayout keeps the last good placement.
        if (!PlaceWide(layout, prevLayout, level_, position_, sourceSize, k))
            return;
        if (rearBlend) {
            layout.channel[kEntryRearLeft] = layout.channel[kEntryLeft];
            layout.channel[kEntryRearRight] = layout.channel[kEntryRight];
            layout.channel[kEntryRearLeft].gain *= s;
            layout.channel[kEntryRearRight].gain *= s;
        }
        // Placement already contains level_, so only the option and mix volume is passed here; the
        // matrix routes take the product of both.
        player_->SetSendFromPan(layout.channel, v);
        player_->SetPair6(0.0f, 0.0f);
        prevLayout = layout;
    } else if (route_ >= kRouteEnvDirect && route_ < kRouteEnvWide) {
        LevelMatrix m{};
        if (!StereoDirect(m, level_ * v, route_ - kRouteEnvDirect, k))
            return;
        if (rearBlend)
            CopyRearRows(m, s);
        player_->SetSendMatrix(MatrixData(m));
        player_->SetPair6(0.0f, 0.0f);
        ClearLayout(prevLayout);
    } else if (route_ >= kRouteEnvWide && route_ < kRouteEnvEnd) {
        LevelMatrix m{};
        SpatialLayout layout{};
        const auto listener = SoundEnv::GetListenerPos();
        if (!WideMatrixStereo(m, layout, prevLayout, level_ * v, route_ - kRouteEnvWide, listener.data(),
                              sourceSize, k))
            return;
        if (rearBlend)
            CopyRearRows(m, s);
        player_->SetSendMatrix(MatrixData(m));
        player_->SetPair6(0.0f, 0.0f);
        prevLayout = layout;
    }
}

void cBgmTrack::StepBand()
{
    filterLowFader.Update();
    filterHighFader.Update();
    const float w = SoundMix::Get(SoundMix::bgmFilterBlend);
    // The mix weight w leans from the track's own filter at 0 to the shared one at 1: with w 0.25,
    // a track value of 0 and a shared value of 0.4, the goal is 0.1. The current value then moves
    // towards that goal.
    filterLow_ = ApproachByRatio((1.0f - w) * filterLowFader.Get() + w * SoundMix::GetFilterLow(), filterLow_);
    filterHigh_ = ApproachByRatio((1.0f - w) * filterHighFader.Get() + w * SoundMix::GetFilterHigh(), filterHigh_);
    player_->SetBand(filterLow_, filterHigh_);
}

void cBgmTrack::StepPhase()
{
    const std::int32_t h = SilentHold();
    switch (phase_) {
    case kAudible:
        if (level_ > 0.0f)
            return;
        // A stopping track does not wait in silence, whatever its hold.
        if (h != 0 && !IsStopping()) {
            SetHold(kHoldSilent);
            silentCount = 0;
            phase_ = kSilent;
        } else {
            player_->RequestStop();
            phase_ = kStopped;
        }
        return;
    case kSilent:
        // New tracks begin in this phase, so a hold of 0 does not end them before their first
        // sound: the count below needs a hold above 0.
        if (IsStopping()) {
            player_->RequestStop();
            phase_ = kStopped;
        } else if (level_ > 0.0f) {
            // Removes only the silence reason; the player stays paused while another hold bit is
            // set.
            ClearHold(kHoldSilent);
            silentCount = 0;
            phase_ = kAudible;
        } else if ((holdBits & kHoldStart) ||
                   SoundState::Test(SoundState::kSpecialDuck | SoundState::kSpecialDuckEnding)) {
            // Waiting for the start or sitting under the special duck does not use up the silent
            // hold.
            silentCount = 0;
        } else if (h > 0 && ++silentCount >= h) {
            // With a hold of 600, the 600th silent update in a row ends the track.
            player_->RequestStop();
            phase_ = kStopped;
        }
        return;
    default:
        return;
    }
}

// Update.
// In: the track record, the request and hold bits, the four faders, the
// mix faders, the option volumes, the output class and mode, the sound
// state's pause bit and music effect word. Out: the player's level or pan,
// send matrix, band and environment send; pause, resume and stop requests.
void cBgmTrack::Update()
{
    if (player_ == nullptr)
        return;
    // Set before LevelChain, which reads it for the volume fader; the band and environment sends
    // below depend on it too.
    apply_ = (holdBits & kHoldAll) ? 0 : 1;
    LevelChain();
    StepBlend();
    // Rear-pair tracks are left out because their blend goes into the second pair during the send.
    if (!(stateFlags & kRearPair) && blend_ >= 0.0f)
        level_ *= std::sin(blend_ * kHalfPi);
    const float v = MusicVolume();
    ResolveRoute();
    SendOutput(v);
    if (apply_ && !(requestFlags_ & kNoBand))
        StepBand();
    if (apply_) {
        const float g =
            EnvSendState::GetPresetIndex() == EnvSendState::kSlowPreset && SoundState::GetMusicEffectWord() == 0
                ? 1.0f
                : 0.0f;
        player_->SetSend1(v * EnvSendState::GetSendB() * g, 1.0f);
    }
    // The pause state is polled on each update, so a track started before or during a pause
    // follows it equally.
    if (SoundState::Test(SoundState::kPause) && !(requestFlags_ & kNoGlobalPause))
        SetHold(kHoldPause);
    else
        ClearHold(kHoldPause);
    if ((requestFlags_ & kAltLevelLoopOut) && !IsStopping() && record_.loopEnd != 0 &&
        record_.loopStart < record_.loopEnd) {
        // Lets the loop play twice: start 1000 and end 5000 give 1000 + 2 * 4000 = 9000 frames.
        // The 64-bit sum cannot wrap as a 32-bit one could. The stopping test above keeps the fade
        // from being requested again on later updates.
        const std::uint64_t out = std::uint64_t(record_.loopStart) + 2 * std::uint64_t(record_.loopEnd - record_.loopStart);
        if (static_cast<std::int64_t>(player_->GetPlayedFrames()) > static_cast<std::int64_t>(out))
            Stop(kLoopOutFrames);
    }
    StepPhase();
    // Set at the end of the first full update; from then on kFromSilentIfNew no longer forces a
    // start from 0.
    stateFlags |= kUpdated;
}
