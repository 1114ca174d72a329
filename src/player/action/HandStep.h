#pragma once
// The step machine of the single hand hits (actions 55-63): the hit, the
// shooting stance with hold-to-fire, the follow-through, the return and
// the charge stance of the charge-shot hand weapon. One row per hit says
// what differs: motions, effects, armed shots, aim targets and the lunge.

#include "player/action/OwnMoves.h"

#include <cstdint>

namespace hand_step {

constexpr int kNone = -1;
constexpr int kChargeCode = 17;
constexpr float kStanceFrames = 60.0f;
constexpr float kChargeLevel1 = 15.0f;
constexpr float kChargeLevel2 = 45.0f;
constexpr float kFollowFrames = 12.0f;
constexpr float kChargedFollowFrames = 30.0f;
constexpr float kAimLimitA = 70.0f;
constexpr float kAimLimitB = 60.0f;

// Work words.
enum eWord {
    kCharged = 7,
    kStanceTimer = 8,
    kFlagDelay = 9,  // the charge time in the charge branch
    kFiring = 10,
    kHoldCount = 12,
    kPoseDelay = 13,
    kCompanionDelay = 14,
    kHoming = 13,  // 59: the homing time
    kPowered = 1,  // 60
};

// What a step does; the rows map steps to phases.
enum ePhase : std::uint8_t {
    kHitStart, kHit, kStanceStart, kStance, kFollowStart, kFollow, kReturnStart, kReturn, kChargeStart, kCharge,
    kPhases
};

// Which slots a shot set arms (slot kNone: none).
struct cShot {
    std::int8_t slot = kNone;
    std::int16_t delay = 0;
    float yaw = 0.0f;
    float pitch = 0.0f;
};
struct cShots {
    cShot shot[2];
};
// Whose the aim target of a slot in the hold loop is.
enum eAimAt : std::uint8_t { kAtTarget, kAtBehind };
struct cAim {
    std::int8_t slot = kNone;
    eAimAt at = kAtTarget;
};

// Ground and air motion numbers of a role (air kNone: the ground one).
struct cMotions {
    std::int16_t ground = kNone;
    std::int16_t air = kNone;
};

enum class eLayout : std::uint8_t {
    kGround,  // 55: hit, stance, follow-through, return, charge 8-9
    kAir,     // 56: hit, stance, follow-through, charge 6-7
    kSingle,  // 57-63: hit, stance, return, charge 6-7
};

struct cHandHit {
    eLayout layout;
    cMotions hit;
    float hitBlend;
    // The sequence the hit binds ("_0"; 60 picks "_1" itself).
    cMotions stance;
    bool stanceSeq;
    cMotions follow;
    cMotions ret;
    float returnBlend;
    cShots hitShots;
    // Armed again at the stance for the hold-fire hand codes (or every
    // code); the charge stance's shots (56: the hit shots as they are).
    cShots stanceShots;
    bool stanceShotsAlways;
    cShots chargeShots;
    cAim aims[2];
    // Forward lunge speed while B0 is open (0: no lunge velocity); attack
    // face timer at the start (0 with turnAlways: the player turns toward
    // the target every frame).
    float lunge;
    float faceTimer;
    bool turnAlways;
    std::int8_t turnMode;
    // Without a hold at A4/A6 the hit goes on at once (else only at the
    // motion's end).
    bool leaveAtCancel;
    // The combo buffer is kept every frame.
    bool keepBuffer;
    // The hit's armed shots fire while the button is held (62 and 63 not),
    // then the gun hold timer (not 55).
    bool hitAims;
    bool gunHoldAfterHitAims;
    // The weapons' string-hit call at the start.
    bool stringHit;
    // Sequence flags B set in the frame the follow-through's flag delay
    // runs out, or (single hits) right after the return starts.
    std::uint32_t followFlags;
    // Hand codes 2, 3 and 16 skip the stance.
    bool skipStanceCodes;
    // Extras of the single actions: at the start (after the common start)
    // and every frame after the step switch.
    void (*onStart)(pl0000& p, const struct cHandHit& row);
    void (*eachFrame)(pl0000& p);
    // Every frame of the hit (before its motion update), and once as the
    // hit goes on to the stance, the charge or the return.
    void (*inHit)(pl0000& p);
    void (*onLeaveHit)(pl0000& p);
    // The start effect: by the hand code (owner, number ground / air).
    void (*effect)(pl0000& p, bool grounded);
    // The hit's sequence (null: "_0").
    int (*hitSeq)(pl0000& p);
    // Within 2 units of the target the B0 lunge slows to 0.15, and B0 ends
    // the attack face timer (the dash punch).
    bool lungeNear;
};

// The repel parameters, windows and end rules of the string actions.
extern const own_moves::cCheckRule kCheckRules[];
// The rule of action 55-69 (null outside).
const own_moves::cCheckRule* CheckRuleOf(int action);

// One frame of the machine for the row.
void Run(pl0000& p, const cHandHit& row);

// The rows of actions 57-63 (null outside).
const cHandHit* SingleHitOf(int action);

} // namespace hand_step
