#pragma once
// The set of hand code 3, the long-reach weapon (pack "wp00ab.dat",
// actions 116-131): its constants, work words and the helpers its files
// share.

#include "player/action/wset/WsetFrame.h"

namespace wset::reach {

constexpr char kPack[] = "wp00ab.dat";
constexpr char kOwnPack[] = "pl0010.dat";
constexpr char kPairPack[] = "em000e.dat";
constexpr int kFirst = 116;
constexpr int kLast = 131;
constexpr int kCode = 3;
constexpr int kWeaponCues = 0x3000b;
constexpr int kTetherEffect = 7;
constexpr int kTetherBone = 10;
constexpr float kTetherFrames = 15.0f;
constexpr int kAimOwnBone = 2;
constexpr int kAimTargetBone = 0;
constexpr float kFlickPush = 810000.0f;
constexpr int kCatchStatistic = 62;

// Actions.
constexpr int kGroundString = 116;
constexpr int kAirString = 117;
constexpr int kFlurry = 118;
constexpr int kRising = 119;
constexpr int kFling = 124;
constexpr int kLeap = 125;
constexpr int kPull = 126;
constexpr int kMissed = 127;
constexpr int kFarCatch = 128;
constexpr int kCarryGround = 129;
constexpr int kCarryAir = 130;
constexpr int kPairedFinisher = 131;

// Sequence flags of word A this set reads beside the shared ones.
constexpr int kFlightWindow = 14;
constexpr int kSwingWindow = 23;

// Work words of the set's actions (12 is the hold count of the own moves).
enum eWork {
    kCount = 0,      // 118's repeats, 124's swings, 131's presses
    kHolding = 1,    // 124: the throw may come early
    kFlightClass = 2,
    kPressWindow = 6,
    kTether = 7,
    kFlingTimer = 8,  // also 127's recoil timer, 128's phase timer
    kSoundTimer = 9,
    kPitch = 10,      // 128's flight pitch, 124's swing angle
    kSpeed = 11,      // 128's flight speed, 131's mash rate
    kDelay = 13,      // 131's delay and mash timer
    kTurnBack = 14,
};

// The motion "wp00ab.dat\pl0010_NNN" with sequence seq (-1: none).
void Play(pl0000& p, int number, int seq, float blend, std::uint32_t flags = 0);
// The two aim layers of the running motion (weight 0); null when missing.
void AddAimLayers(pl0000& p, int layerA, int layerB);
// aimValue into the layer weights: layer A for 0 and below, B above.
void ApplyAim(pl0000& p);
// The vector from the player's bone 2 to the point in the player's frame;
// false without the bone.
bool AimVector(pl0000& p, const D3DXVECTOR4& point, D3DXVECTOR3* d);
// The elevation of a vector: -atan2(y, horizontal length).
float Elevation(const D3DXVECTOR3& d);
// The tether from the player's bone 10 to the partner's lock-on bone, for
// 15 frames, and the action's tether timer.
void StartTether(pl0000& p);
// The tether timer and, while partner and weapon exist, the weapon's workH.
void RunTether(pl0000& p);
// Button 0 down and holdFlag, or (allowAuto) autoCatch: TryCatch with
// the aim; true when an action started.
bool CatchWindow(pl0000& p, bool allowAuto);

// The check rule of an action of the set (null outside).
const own_moves::cCheckRule* CheckRuleOf(int action);

} // namespace wset::reach
