#pragma once
// The mixing desk: the faders through which the game ducks, mutes, filters
// and re-pitches whole groups of sounds, the music filter, and the scenes
// that re-target them when the sound situation changes. Playing sounds,
// music tracks and the environment sends read the faders and multiply
// their own levels by them; nothing here talks to the cue runtime.

#include "sound/environment/SoundFader.h"

#include <cstdint>

class BgmEnvTable;


// The targets the rules give for a sound situation.
struct SoundMixTargets {
    float music;  // L
    float half;   // H
    float r5, r6, r7, r8, r9;
    float filterLow, filterHigh;
    float filterBlend;
};

namespace SoundMix {

// The faders: F0, F1, then A0-A19, then the music filter's blend.
enum eFader : int {
    seMaster = 0,     // F0
    bgmMaster,        // F1
    seCategory,       // A0-A3: sound objects by their cue's category
    bgmAlways = seCategory + 4, // A4
    bgmNormal,        // A5
    bgmNoSlow,        // A6
    bgmKeepBattle,    // A7
    seDuckBattle,     // A8
    bgmBattleOnly,    // A9
    bgmDuckFull,      // A10
    bgmDuckPartial,   // A11
    seFlaggedLevel,   // A12
    envBattleWeight,  // A13
    seDuckSlow,       // A14
    sePitchSlow,      // A15
    seDuckWorldSlow,  // A16
    sePitchWorldSlow, // A17
    seSlowOnly,       // A18
    envSlowWeight,    // A19
    bgmFilterBlend,
    kFaderCount,
};

// Fader An.
constexpr int MixFaderA(int n) { return seCategory + n; }

// Every fader to its initial value, the filter open, nothing frozen.
void Init();
// Once a frame in the scene's sound update.
void Update();

SoundFader& Fader(int index);
float Get(int index);
float GetFilterLow();
float GetFilterHigh();
std::int32_t GetHoldCountdown();
void SetFrozen(int on);

void FadeSeMaster(float target, float frames, float from);
void FadeBgmMaster(float target, float frames, float from);
// k 0-3 fades A[k], k < 0 all four, k > 3 nothing; the delay in whole frames.
void FadeCategory(int k, float target, float frames, float from, float delay);

// The rules of the situation bits, the music effect word and the special
// game mode, over the music-environment table.
SoundMixTargets EvaluateRules(std::uint32_t bits, std::int32_t musicEffectWord, bool specialMode,
                              const BgmEnvTable& env);

// Scenes, run after the triggering situation bit changed.
void SlowEnter();
void SlowLeave();
void WorldSlowEnter();
void WorldSlowLeave();
void BarrierEnter();
void BattleMusicEnter(bool longFade);
void BattleMusicLeave(bool longFade);
void MenuChange();
void CameraRegionChange();
void StateEnd();
void ReplayEnter();
void SpecialDuckEnter();
void SpecialDuckLeave();
void PartialDuckEnter();
void PartialDuckLeave();

} // namespace SoundMix
