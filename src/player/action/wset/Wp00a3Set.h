#pragma once
// The set of hand code 9 (pack "wp00a3.dat", actions 195-214): its
// constants, work words and the pieces its actions share.

#include "player/action/wset/WsetFrame.h"

#include <cstdint>

class wp0003;

namespace wset::wp3 {

constexpr char kPack[] = "wp00a3.dat";
constexpr int kFirst = 195;
constexpr int kLast = 214;
constexpr int kCode = 9;
// The weapon's bank and cue table (registered by the set pack).
constexpr std::uint32_t kBank = 0x30003;
constexpr int kCues = 0x30003;
constexpr std::uint32_t kOwnBank = 0x10000;
constexpr float kAimYaw = 1.2217305f;    // 70 degrees
constexpr float kAimPitch = 1.0471976f;  // 60 degrees
constexpr float kLungeDecay = 0.3f;
constexpr float kCompanionFollowTime = 60.0f;
constexpr int kCompanionEffect = 180;

// Work words (12 is the hold count of the own moves; 16-19 the lunge).
enum eWork {
    kCompanionDelay = 0,  // strings; the dives' yaw
    kChargeTime = 1,      // also 214's delay
    kReleaseTimer = 2,    // also 214's mash timer
    kChargeStage = 3,     // int
    kMashRate = 4,
    kPressHold = 5,
    kIgnore = 6,          // int
    kMinTime = 7,
    kAimTime = 8,
    kSoundTimer = 9,
    kPropTimer = 10,
    kPropCount = 11,      // int
    kFallFrames = 13,
    kLoopTimer = 14,
    kKeepDelay = 15,
    kLunge = 16,          // 16-19: the lunge vector, the amount at 18
};
constexpr int kLungeAmount = kLunge + 2;

// The hand weapon as the thrown-copy weapon, or null.
wp0003* Weapon(pl0000& p);

// The lunge vector to (0, 0, 0, 1), its amount, the lunge at the target
// with the amount and the decay of all four (1 - 0.3 x time scale).
void ResetLunge(pl0000& p);
void SetLungeAmount(pl0000& p, float amount);
void LungeAndDecay(pl0000& p);

// The weapon's bank pair of an effect on a handle (0-1): once with the
// player (sub-variant 0), once with the weapon (3); sub forms go through
// the sub-variant calls, the others through the full call.
void Pair(pl0000& p, int handle, int effect, bool sub);
// An effect of the player's own bank on the first handle.
void OwnEffect(pl0000& p, int effect);
// With a companion: its follow offset (60, mode); effect 180 and the
// close-target note.
void CompanionJoin(pl0000& p, int mode);
// The autoReturn of the hand weapon cleared (it holds its motion).
void HoldWeaponMotion(pl0000& p);
// The two slot aims at the set's angles.
void Aim(pl0000& p, int slot, float time);
// Damping of a ground action (target, -0.1) or an air one (by target).
void Damp(pl0000& p, bool air);
// The charged shot's level by the frames charged (30: 1, 60: 2).
int ShotLevelOf(float frames);
// The special-prop condition: companion mode 1, or accessory 11 outside a
// room battle.
bool PropsOn(const pl0000& p);
// The hit feedback: attackLanded, 3 frames without volumes, vibration 1.
void HitFeedback(pl0000& p);

} // namespace wset::wp3
