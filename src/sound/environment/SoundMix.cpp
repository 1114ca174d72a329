/*
 * Runs a bank of faders whose targets follow from the current sound situation. A scene function
 * such as SlowEnter calls Targets, which feeds the situation bits, the music effect word and the
 * special mode to EvaluateRules, and then starts fades towards the results through Retarget.
 * Update steps the faders once a frame, and other sound code reads them through Get. Since the
 * scenes read the live bits, the bit that triggered a scene has to be changed before the call.
 */
#include "sound/environment/SoundMix.h"

#include "sound/SoundSceneCalls.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/SoundEnv.h"

#include <algorithm>
#include <atomic>

namespace SoundMix {
namespace {

constexpr float kFilterOpenLow = BgmEnvTable::kFilterOpenLow;
constexpr float kFilterOpenHigh = BgmEnvTable::kFilterOpenHigh;
constexpr int kKeep = -1;
constexpr std::int32_t kHoldFrames = 240;
constexpr float kPartialDuck = 0.75f;

// Initial values by fader: F0, F1, A0-A19, the filter blend.
constexpr float kInitial[kFaderCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};

// The faders stepped whatever the menus, in their order, then those the
// menus hold (A14-A19).
constexpr int kFreeFaders[] = {MixFaderA(0), MixFaderA(1), MixFaderA(2), MixFaderA(3), seMaster,
                               bgmMaster, MixFaderA(4), MixFaderA(5), MixFaderA(6), MixFaderA(7),
                               MixFaderA(9), MixFaderA(8), MixFaderA(13), MixFaderA(10), MixFaderA(11),
                               MixFaderA(12), bgmFilterBlend};
// Update walks this range by index, so A14 to A19 must stay consecutive in the enum.
constexpr int kFirstHeld = MixFaderA(14), kLastHeld = MixFaderA(19);

struct cMix {
    SoundFader faders[kFaderCount];
    std::atomic<float> bgmFilterLow{kFilterOpenLow};
    std::atomic<float> bgmFilterHigh{kFilterOpenHigh};
    std::int32_t holdCountdown = 0;
    std::uint32_t frozen = 0;
};

cMix gMix;

bool Any(std::uint32_t bits, std::uint32_t mask) { return (bits & mask) != 0; }

SoundMixTargets Targets()
{
    return EvaluateRules(SoundState::GetBits(), SoundState::GetMusicEffectWord(), SoundSpecialGameMode() != 0,
                         SoundEnv::GetBgmEnvTable());
}

// Starts from the fader's present value, so a scene that interrupts another causes no jump unless
// frames is 0. A delay of kKeep leaves a running delay in place, while 0 cancels it.
void Retarget(int fader, float target, float frames, int delay, bool extend = false)
{
    SoundFader& f = gMix.faders[fader];
    // Keeps a slower fade from being cut short: with 200 frames left and 120 asked for, the new
    // fade takes 200. Remaining includes the delay.
    if (extend)
        frames = std::max(frames, f.Remaining());
    f.FadeTo(target, frames, SoundFader::kFromCurrent);
    f.SetDelay(delay);
}

// A5 R5, A6 R6, A7 R7, A9 R9 and A8 R8.
void RetargetMusic(const SoundMixTargets& t, float frames, int delay, bool extend = false)
{
    Retarget(MixFaderA(5), t.r5, frames, delay, extend);
    Retarget(MixFaderA(6), t.r6, frames, delay, extend);
    Retarget(MixFaderA(7), t.r7, frames, delay, extend);
    Retarget(MixFaderA(9), t.r9, frames, delay, extend);
    Retarget(MixFaderA(8), t.r8, frames, delay, extend);
}

void RefreshFilter(const SoundMixTargets& t, float frames)
{
    // The cutoffs change at once; only the blend between unfiltered and filtered moves gradually.
    gMix.bgmFilterLow.store(t.filterLow, std::memory_order_relaxed);
    gMix.bgmFilterHigh.store(t.filterHigh, std::memory_order_relaxed);
    Retarget(bgmFilterBlend, t.filterBlend, frames, kKeep);
}

void Fade(int fader, float target, float frames) { Retarget(fader, target, frames, kKeep); }

} // namespace

void Init()
{
    for (int i = 0; i < kFaderCount; ++i)
        gMix.faders[i].Init(kInitial[i], 0);
    gMix.bgmFilterLow.store(kFilterOpenLow, std::memory_order_relaxed);
    gMix.bgmFilterHigh.store(kFilterOpenHigh, std::memory_order_relaxed);
    gMix.holdCountdown = 0;
    gMix.frozen = 0;
}

void Update()
{
    // Freezing stops the hold countdown along with the faders.
    if (gMix.frozen != 0)
        return;
    for (int fader : kFreeFaders)
        gMix.faders[fader].Update();
    if (gMix.holdCountdown > 0)
        --gMix.holdCountdown;
    // In a menu A14 to A19 pause in mid-fade and go on from there afterwards. The countdown above
    // still runs.
    if (Any(SoundState::GetBits(), SoundState::kMenuBits))
        return;
    for (int fader = kFirstHeld; fader <= kLastHeld; ++fader)
        gMix.faders[fader].Update();
}

SoundFader& Fader(int index) { return gMix.faders[std::clamp(index, 0, kFaderCount - 1)]; }
float Get(int index) { return Fader(index).Get(); }
float GetFilterLow() { return gMix.bgmFilterLow.load(std::memory_order_relaxed); }
float GetFilterHigh() { return gMix.bgmFilterHigh.load(std::memory_order_relaxed); }
std::int32_t GetHoldCountdown() { return gMix.holdCountdown; }

void SetFrozen(int on)
{
    if (on)
        gMix.frozen |= 1u;
    else
        gMix.frozen &= ~1u;
}

void FadeSeMaster(float target, float frames, float from) { gMix.faders[seMaster].FadeTo(target, frames, from); }
void FadeBgmMaster(float target, float frames, float from) { gMix.faders[bgmMaster].FadeTo(target, frames, from); }

void FadeCategory(int k, float target, float frames, float from, float delay)
{
    if (k > 3)
        return;
    // A negative k widens the range to A0 to A3; otherwise first and last are the same fader.
    const int first = k < 0 ? 0 : k, last = k < 0 ? 3 : k;
    for (int i = first; i <= last; ++i) {
        SoundFader& f = gMix.faders[MixFaderA(i)];
        f.FadeTo(target, frames, from);
        f.SetDelay(static_cast<std::int32_t>(delay));
    }
}

// Works from its arguments alone and changes no fader, so it can be evaluated for any situation.
SoundMixTargets EvaluateRules(std::uint32_t s, std::int32_t effectWord, bool special, const BgmEnvTable& env)
{
    using namespace SoundState;
    const bool menu = Any(s, kMenuBits);
    const bool slow = Any(s, kSlow);
    SoundMixTargets t{};
    // The special mode overrides everything with full level. Under slow, a menu takes its own
    // table level whatever the effect word, while outside menus a nonzero effect word keeps the
    // music at 1. Without slow, game over or water halves it.
    if (special)
        t.music = 1.0f;
    else if (slow)
        t.music = menu ? env.Levels().musicLevelSlowMenu : effectWord == 0 ? env.Levels().musicLevelSlow : 1.0f;
    else
        t.music = menu ? env.Levels().musicLevelMenu : Any(s, kGameOver | kWater) ? 0.5f : 1.0f;
    t.half = Any(s, kSlow | kMenuBits | kGameOver | kWater) ? 0.5f : 1.0f;
    // In a plain battle r5 and r6 are 0 while r7, r8 and r9 are 1. Adding water lowers the music
    // level to 0.5, and with it r7, r8 and r9. Adding slow instead silences r7 and halves r8.
    // Replay sets r8 to 1 and the other four to 0.
    t.r5 = Any(s, kReplay | kBattle | kBarrier) ? 0.0f : t.music;
    t.r6 = Any(s, kReplay | kSlow | kBattle | kBarrier) ? 0.0f : t.music;
    t.r7 = Any(s, kReplay | kSlow) ? 0.0f : t.music;
    t.r9 = Any(s, kBattle) && !Any(s, kReplay) ? t.music : 0.0f;
    t.r8 = Any(s, kReplay) ? 1.0f : Any(s, kBattle) ? t.half : 0.0f;
    t.filterLow = kFilterOpenLow;
    t.filterHigh = kFilterOpenHigh;
    // With the special mode or a nonzero effect word the filter stays open even under slow,
    // although the blend below still goes to 1.
    if (!special && slow && effectWord == 0) {
        t.filterLow = menu ? env.Levels().filterLowSlowMenu : env.Levels().filterLowSlow;
        t.filterHigh = menu ? env.Levels().filterHighSlowMenu : env.Levels().filterHighSlow;
    }
    t.filterBlend = slow ? 1.0f : 0.0f;
    return t;
}

void SlowEnter()
{
    const SoundMixTargets t = Targets();
    Fade(MixFaderA(14), 1.0f, 20);
    Fade(MixFaderA(15), 1.0f, 15);
    // Takes back what WorldSlowEnter may have raised, since slow has precedence over world slow
    // for A16.
    Fade(MixFaderA(16), 0.0f, 20);
    Fade(MixFaderA(18), 1.0f, 20);
    Fade(MixFaderA(19), 1.0f, 15);
    Retarget(MixFaderA(4), t.music, 20, kKeep);
    RetargetMusic(t, 20, kKeep);
    RefreshFilter(t, 20);
}

void SlowLeave()
{
    const SoundMixTargets t = Targets();
    Fade(MixFaderA(14), 0.0f, 3);
    Fade(MixFaderA(15), 0.0f, 3);
    // With the finish bit set A18 and A19 keep their slow values and A16 comes up; otherwise both
    // return to 0 and A16 stays at the 0 that SlowEnter gave it.
    if (Any(SoundState::GetBits(), SoundState::kFinish)) {
        Fade(MixFaderA(16), 1.0f, 3);
    } else {
        Fade(MixFaderA(18), 0.0f, 3);
        Fade(MixFaderA(19), 0.0f, 3);
    }
    Retarget(MixFaderA(4), t.music, 3, kKeep);
    // Within 240 frames of a long battle leave the music is still returning. A 3-frame fade would
    // make it jump in, so it gets at least 120 frames.
    if (gMix.holdCountdown > 0)
        RetargetMusic(t, 120, kKeep, true);
    else
        RetargetMusic(t, 3, kKeep);
    RefreshFilter(t, 20);
}

void WorldSlowEnter()
{
    Fade(MixFaderA(17), 1.0f, 30);
    // During slow SlowEnter has already set A16, A18 and A19, so only A17 follows the world slow.
    if (Any(SoundState::GetBits(), SoundState::kSlow))
        return;
    Fade(MixFaderA(16), 1.0f, 20);
    Fade(MixFaderA(18), 1.0f, 20);
    Fade(MixFaderA(19), 1.0f, 15);
}

void WorldSlowLeave()
{
    Fade(MixFaderA(17), 0.0f, 30);
    // Ending the world slow must not undo the faders that an ongoing slow still holds.
    if (Any(SoundState::GetBits(), SoundState::kSlow))
        return;
    for (int n : {16, 18, 19})
        Fade(MixFaderA(n), 0.0f, 30);
}

void BarrierEnter()
{
    const SoundMixTargets t = Targets();
    Retarget(MixFaderA(5), t.r5, 240, 0);
    Retarget(MixFaderA(6), t.r6, 240, 0);
    Retarget(MixFaderA(7), t.r7, 240, 0);
}

void BattleMusicEnter(bool longFade)
{
    const SoundMixTargets t = Targets();
    const float n = longFade ? 240.0f : 60.0f;
    Retarget(MixFaderA(5), t.r5, n, 0);
    Retarget(MixFaderA(6), t.r6, n, 0);
    Retarget(MixFaderA(7), t.r7, n, 0);
    // The short entry snaps A9 to its target while the other music faders take 60 frames; the long
    // one fades it over 240 like the rest.
    Retarget(MixFaderA(9), t.r9, longFade ? n : 0.0f, 0);
    Retarget(MixFaderA(8), t.r8, n, 0);
    Fade(MixFaderA(13), 1.0f, n);
}

void BattleMusicLeave(bool longFade)
{
    const SoundMixTargets t = Targets();
    const bool barrier = Any(SoundState::GetBits(), SoundState::kBarrier);
    // The long leave fades over 240 frames, A5 after 100; the short one
    // snaps the field faders and fades the rest over 60.
    const float fieldFrames = longFade ? 240.0f : 0.0f;
    const float frames = longFade ? 240.0f : 60.0f;
    // Inside a barrier A5, A6 and A7 are left as they are, including any fade under way.
    if (!barrier) {
        Retarget(MixFaderA(5), t.r5, fieldFrames, longFade ? 100 : 0);
        Retarget(MixFaderA(6), t.r6, fieldFrames, 0);
        Retarget(MixFaderA(7), t.r7, fieldFrames, 0);
    }
    Retarget(MixFaderA(9), t.r9, frames, 0);
    Retarget(MixFaderA(8), t.r8, frames, 0);
    Fade(MixFaderA(13), 0.0f, frames);
    // Read by SlowLeave; the short leave neither starts nor clears it.
    if (longFade)
        gMix.holdCountdown = kHoldFrames;
}

void MenuChange()
{
    const SoundMixTargets t = Targets();
    Retarget(MixFaderA(4), t.music, 30, kKeep);
    RetargetMusic(t, 30, kKeep);
    RefreshFilter(t, 30);
}

void CameraRegionChange()
{
    const SoundMixTargets t = Targets();
    Retarget(MixFaderA(4), t.music, 10, kKeep);
    RetargetMusic(t, 10, kKeep);
}

void StateEnd()
{
    // The delay of 0 also cancels a wait left by BattleMusicLeave, so A5 starts moving with the
    // others.
    RetargetMusic(Targets(), 240, 0);
    Fade(MixFaderA(12), 1.0f, 240);
}

void ReplayEnter()
{
    RetargetMusic(Targets(), 10, 0);
    Fade(MixFaderA(12), 0.0f, 10);
}

void SpecialDuckEnter() { Fade(MixFaderA(10), 0.0f, 15); }
void SpecialDuckLeave() { Fade(MixFaderA(10), 1.0f, 120); }
void PartialDuckEnter() { Fade(MixFaderA(11), kPartialDuck, 30); }
void PartialDuckLeave() { Fade(MixFaderA(11), 1.0f, 30); }

} // namespace SoundMix
