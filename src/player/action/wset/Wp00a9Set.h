#pragma once
// The set of hand codes 2 and 16 (pack "wp00a9.dat", actions 95-115): its
// constants, the sequence variant and the check rows.

#include "player/action/wset/WsetFrame.h"

namespace wset::gun {

constexpr char kPack[] = "wp00a9.dat";
constexpr char kOwnPack[] = "pl0010.dat";
constexpr int kFirst = 95;
constexpr int kLast = 115;
constexpr int kCodeA = 2;
constexpr int kCodeB = 16;
constexpr int kCues = 0x30009;
constexpr int kHoldLoopCue = 10;
constexpr int kHoldEffect = 34;
constexpr int kHoldKey = 8;
constexpr int kStanceKey = 10;
constexpr int kHeldGround = 99;
constexpr int kAirHeld = 107;
constexpr int kAirHeldResume = 2;
constexpr int kEvadeAction = 17;

// Work words of the set's actions (12 is the hold count of the own moves).
enum eWork {
    kPressCount = 0,
    kStrikeIndex = 1,
    kRiseActive = 2,
    kHitEffectFlag = 3,
    kIdleCount = 4,
    kFallFrames = 6,    // also 100's strike budget
    kSecondTimer = 7,   // 100's extra budget, 99's vibration, 110's spin
    kLimit = 8,         // 107's flight time, 115's limit, 104's dash
    kCompanionDelay = 9,
    kPulseCount = 10,
    kDiveFactor = 11,
    kLunge = 13,
    kRiseSpeed = 14,
    kWhoosh = 15,
    kPropTimer = 16,
};

// Stops the ground hold's loop sound over 3 frames and forgets it.
void StopHoldSound(pl0000& p);

// K of a three-variant sequence: 0 with code 2; with code 16, 2 while the
// weapon's timer runs, else 1.
int SeqK(pl0000& p);
// The special-prop condition: the special mode (companion mode 1) or
// accessory 11 outside a room battle, with any code but 16.
bool PropsAllowed(pl0000& p);

// The check rule of an action of the set (null outside).
const own_moves::cCheckRule* CheckRuleOf(int action);

} // namespace wset::gun
