#pragma once
// The work words of the movement actions by name, and the thresholds and
// turn rates they share.

#include "player/pl0000.h"

namespace move_words {

enum eTimer { kA, kB, kC, kD, kE, kF, kG, kH };

constexpr float kPushed = 90000.0f;      // 300²: start to move
constexpr float kKeepWalk = 57600.0f;    // 240²
constexpr float kKeepRun = 518400.0f;    // 720²
constexpr float kStartRun = 810000.0f;   // 900²
constexpr float kTurnRate = 0.3f;
constexpr float kTurnStep = 0.5235988f;  // 30 degrees
constexpr std::uint32_t kLocomotionHeld = 0x10;
constexpr char kOwn[] = "pl0010.dat";
constexpr char kSkate[] = "wp00a5.dat";
constexpr char kGun[] = "wp00a9.dat";
constexpr int kSkateCode = 8;
// The game-state flag under which the movement actions start no effects.
constexpr int kFlagNoEffects = 23;
// The player's own cue table and the shared one.
constexpr int kPlayerCues = 0x10010;
constexpr int kSharedCues = 0x10000;

// The take-off splash of a jump: in water, or from ground that splashes
// (unless wading deep in a water class), the cue, the splash timer and the
// splash effect where the ground is.
void TakeOffSplash(pl0000& p);

// The carrying motion k (0 idle, 1 walk, 2 run, 3 jump, 4 landing, 9 fall)
// of the carried pl0045 or gm022a; the gm022a is told `event`.
void PlayCarryMotion(pl0000& p, int k, int seq, float blend, std::uint32_t flags, int event);

inline float Timer(const pl0000& p, int n) { return p.actionWork.Timer(n); }
inline void SetTimer(pl0000& p, int n, float v) { p.actionWork.SetTimer(n, v); }
// Lowered by the time scale while positive, not below 0.
inline void CountDown(pl0000& p, int n)
{
    const float v = p.actionWork.Timer(n);
    if (v > 0.0f)
        p.actionWork.SetTimer(n, v - p.timeScale > 0.0f ? v - p.timeScale : 0.0f);
}
inline bool RunOut(const pl0000& p, int n) { return p.actionWork.Timer(n) <= 0.0f; }
inline int Word(const pl0000& p, int n) { return p.actionWork.WordA(n); }
inline void SetWord(pl0000& p, int n, int v) { p.actionWork.SetWordA(n, v); }

// On the ground the action ends (preferring the stance or not), in the air
// the fall starts with the parameter.
inline void EndOrFall(pl0000& p, int preferStance, int fallParameter)
{
    if (p.IsGrounded() != 0)
        p.EndAction(preferStance);
    else
        p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, fallParameter);
}

// The motion loops by itself (its end is a wrap, not a stop).
inline bool Loops(const cMotion& m) { return (m.GetMotion().Flags() & MotLayout::kFlagLoop) != 0; }

// The pack of the hand code's weapon group, or the own pack.
inline const char* PackOr(int code, const char* own = kOwn)
{
    const char* pack = pl0000::HandWeaponPack(code);
    return pack != nullptr ? pack : own;
}

} // namespace move_words
