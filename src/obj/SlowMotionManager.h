#pragma once
// The world slow-down: the primary slow motion (time channel 7 at 0.2,
// a screen effect by type), the secondary one (channel 6, with the slowed
// world's sounds and the sound system's slowed mode), and the timed window
// that room scripts and gimmicks open while the primary runs. One static
// record, stepped once per object frame.
//
// The running words are atomics: effects and objects on the job workers
// ask them while the game task starts and stops.

#include "state/TimeScale.h"

#include <atomic>
#include <cstdint>

// Enemies killed while slow motion runs (raised at the serial point).
extern std::int32_t gSlowMotionKillCount;

class SlowMotionManager {
public:
    static constexpr float kSlowScale = 0.2f;
    static constexpr int kPrimaryChannel = 7;
    static constexpr int kSecondaryChannel = 6;
    static constexpr int kEffectKey = 0x10000;
    static constexpr std::int32_t kChosenByType = 0x7FFFFFFF;
    static constexpr std::uint32_t kCoreEffects = 1;
    static constexpr int kEffectPrimary = 112, kEffectPrimaryClose = 113, kEffectPrimaryAlt = 114;
    static constexpr int kEffectSecondary = 116, kEffectSecondaryClose = 117;
    // Owner sound table entries of pl0010.
    static constexpr std::int32_t kSoundOwner = 0x10010;
    static constexpr int kStartSound = 7, kLoopSound = 8, kEndSound = 9;

    static std::atomic<std::int32_t> secondaryRunning;
    static std::atomic<std::int32_t> primaryRunning;
    // Bit 0: either runs (set by either start, cleared by either stop);
    // bit 1: the primary runs.
    static std::uint32_t flags;
    static std::atomic<std::int32_t> playerSlowState;
    // Raised by the player's slow state each frame it runs: with time left
    // (timed) or without (held by a script or the drain).
    static std::atomic<std::int32_t> timedRunning;
    static std::atomic<std::int32_t> plainRunning;
    static std::int32_t playerSlowDetail;
    static std::atomic<std::int32_t> gimmickSlowState;
    static std::int32_t windowPaused;
    // -1 while the primary does not run.
    static std::int32_t windowTotal, windowRemaining, windowThird;
    static TimeScaleHandle handle;
    static std::uint8_t secondaryType, primaryType;
    static std::int32_t soundPlaying, loopSound;
    // The screen effect started last (owner, number; 0 none) and how many.
    static std::uint32_t lastEffectOwner;
    static int lastEffect, effectsStarted;

    // Non-zero while any of the four runs.
    static int IsRunning();
    // Enemies that died while it ran (they count themselves, once each).
    static std::atomic<std::int32_t> slowMotionKillCount;
    // The player's mode (1 the slow state, 2 the special mode) and its end.
    static void StartPlayerSlow(int detail);
    static void EndPlayerSlow();

    // Object manager start-up: the handle on channel 6, every word cleared,
    // the window's total and countdown -1.
    static void Init();
    // Object manager shut-down: nothing to do.
    static void Shutdown() {}
    // Start of every object frame: while the primary runs the countdown
    // goes down by 1 a frame (not while held, never below 0); else the
    // window's three words are -1.
    static void UpdateFrame();
    static int Start(int type, std::int32_t effectOwner = kChosenByType, int effectNumber = 0);
    static int Stop(int closingEffect, std::int32_t effectOwner = kChosenByType, int effectNumber = 0);
    static int StartSecondary(int type);
    static int StopSecondary();
    static void StartSound();
    static void StopSound(int withEndSound);
    static void StopLoopSound();
    // The timed window: total and remaining, and the third value.
    static void SetWindow(std::int32_t total, std::int32_t remaining, std::int32_t third);

private:
    static void KillEffects();
    static void StartEffect(std::uint32_t owner, int number);
    static void StartPrimaryEffect();
};
