#pragma once
// What the player's own kicks (actions 70-94) share: their check rules,
// the per-frame words and buffer lengths, the foot weapon's choices, and
// the hold-to-fire step machine that most string kicks run over one row
// each.

#include "player/action/MoveWords.h"
#include "player/action/OwnMoves.h"

#include <cstdint>

namespace kick_step {

constexpr int kFirst = 70;
constexpr int kLast = 94;
constexpr int kNone = -1;
constexpr float kHoldTimer = 60.0f;
// The sequence window kind that scores the hover kick and 80.
constexpr int kScoreWindowKind = 6;
constexpr float kAimLimitA = 70.0f;
constexpr float kAimLimitB = 60.0f;
using own_moves::kOwnBank;
using own_moves::kStringBank;
// The foot weapons' effect banks.
constexpr std::uint32_t kBlade6Bank = 0x30041;
constexpr std::uint32_t kGunBladeBank = 0x30045;
constexpr std::uint32_t kSkateBank = 0x30005;
constexpr float kNearFoot = 0.0f;

// Work words.
enum eWord {
    kCounter = 0,
    kPresses = 1,
    kHoldTimerWord = 8,
    kFallTime = 9,
    kShotTimer = 10,
    kVibration = 11,
    kHoldCount = 12,
    kCoolDown = 13,
    kCompanionTimer = 14,
    kLungeZ = 18,
};

// The foot weapon's group for the kicks that choose by it.
enum class eFoot : std::uint8_t { kOwn, kGunBlade, kSkate, kBlade6, kBlade6Alt, kCode18 };
eFoot FootGroup(const pl0000& p);
bool FootIsGun(const pl0000& p);
bool HandIsGun(const pl0000& p);

// The check of an action 70-94 (nothing outside).
void RunCheck(pl0000& p);

// The words every kick raises: attacking, the boost, the slot aims, the
// kept targets (holdTargets), and the buffer lengths when above 0.
void RaiseKickWords(pl0000& p, bool holdTargets, int bufferFrames);
// Hold counting on the foot button: 10 frames held raise the hold.
inline void CountHold(pl0000& p) { own_moves::CountHold(p, own_moves::kFootButton); }
inline bool HoldOrAuto(pl0000& p) { return own_moves::HoldOrAuto(p, own_moves::kFootButton); }
using own_moves::SetPoseBlend;
using own_moves::SlotObject;
// "pl0010.dat\pl0010_NNN.mot" with sequence seq (kNone: none).
void Play(pl0000& p, int number, int seq, float blend, std::uint32_t flags = 0);
void Play(pl0000& p, const char* pack, int number, int seq, float blend, std::uint32_t flags = 0);
// An effect of the owner's bank on a motion handle of the player.
void Effect(pl0000& p, EspHandle* handle, std::uint32_t owner, int number);
// The companion's follow offset and effect 184/183 with the near-target
// note (when the companion exists).
void CompanionJoinStart(pl0000& p, int mode, int effect);
// Ends on the ground (EndAction 1) or falls (action 11 p2).
inline void EndOrFall(pl0000& p) { move_words::EndOrFall(p, 1, 2); }
// Facing toward the attack target (faceObject) or only the turn toward
// the target angle.
void Face(pl0000& p, bool faceObject);
// A hit of the player's attack volumes: the hit word, the pause, the
// pad. True when something hit.
bool OnHit(pl0000& p, float pause, bool effect63);
// The companion may join (the foot code is not 10 or 11).
bool JoinAllowed(const pl0000& p);
// The flying kick's own check.
void FlyingKickCheck(pl0000& p);

// The start of every kick: the kick's own delayed window (B21), the foot
// count, the turn for the attack (mode).
void BeginKick(pl0000& p, int turnMode);
// The lunge velocity (work words 16-19) back to (0, 0, 0, 1).
void ResetLunge(pl0000& p);
// The attack target's orbs discharged and the gauge's ready flash.
void Discharge(pl0000& p);
// On ground kind 16 (the landing's surface): the room's effect 0 at the
// player's root matrix and entry 23 of sound table 0.
void SurfaceEffect(pl0000& p);
// An effect by the foot group: on the player, and for 7/15 on both foot
// objects (sub-variants 3, 4), for 8 on the first (sub-variant 3);
// ownBank: 7/15 and 8 take the number from the player's bank alone; a
// 6/14 entry kNone takes the own one.
struct cFootFx {
    std::int16_t blade6, blade6Alt, gunBlade, skate, own;
    bool ownBank = false;
};
void FootEffect(pl0000& p, EspHandle* handle, const cFootFx& fx);

// ---- the hold-to-fire template

// A slot aim: the delay for the gun codes of its slot's weapon and for
// the others (999 or more: not before the hold), offsets, marked.
enum class eWhen : std::uint8_t { kAlways, kFootGun, kHandGun, kFootNotGun };
struct cAim {
    std::int8_t slot = kNone;
    std::int16_t gun = 0;
    std::int16_t other = 0;
    float yaw = 0.0f;
    float pitch = 0.0f;
    bool marked = false;
    eWhen when = eWhen::kAlways;
    // Marked only when the slot's weapon is not a gun.
    bool markUnlessGun = false;
};
struct cTarget {
    std::int8_t slot = kNone;
    bool behind = false;
};

struct cKickRow {
    int action;
    int parameter;
    const char* pack;  // null: the own pack
    std::int16_t start;
    float startBlend;
    std::uint32_t startOwner;
    std::int16_t startEffect;
    float faceTimer;
    cAim startAims[4];
    std::int16_t hold;
    bool holdSeq;
    float holdBlend;
    bool holdClear;
    bool holdBehind;  // FindTargetBehind at the hold
    cAim holdAims[4];
    cTarget targets[3];
    std::int16_t recovery;
    float recoveryBlend;
    // Forward lunge at B0 (0: none).
    float lunge;
    // Facing from the hold on too.
    bool faceFromHold;
    bool hitEffect;
    float hitLift;      // vertical speed on a hit (0: none)
    std::int8_t poseSlot;
    float poseBlend;
    std::int8_t buffer;
    bool keepDelaySelect;
    bool hangInKick;     // 92: vertical speed 0 in the kick
    float kickDampGravity; // the kick's damp floor in gravities (0: -0.1)
    std::int8_t recoil;  // AirShotHover kind per shot in the firing step (kNone)
    bool alwaysFall;
    bool holdToEnd;       // 78 p2: the hold motion plays to its end
    float startLift;      // vertical speed at the start (0: untouched)
    bool companionJoin;   // in the kick while the foot code is not 10 or 11
    bool saveTarget;
    bool footShotPlain;
    std::int8_t companionMode;  // kNone: no follow offset at the start
    std::int16_t companionEffect;
    std::int16_t signalStart, signalHold, signalRecovery;  // on the hand weapon (kNone: none)
    const char* recoveryPack;
    float companionTimer;
    bool startOnKill;     // the start effect on the kill handle, no no-op call
    std::int8_t startProp;  // TrySpecialPropAttack kind at the start (0: none)
    bool holdNeedsCode;   // foot codes 2, 3 and 16 skip the hold
    bool holdClearGun;    // the hold clears the aims only with a gun foot
    bool shotKeepsHold;   // foot codes 1, 13, 7: each shot keeps the hold 5 frames
    bool faceHoldOnly;    // facing in the hold itself, not in the recovery
    bool noHitPause;      // a hit keeps the volumes' own pause
    // At A25: the prop attack of this kind (0: none), or with spawnProp the
    // prop placed in the prop mode; propGated gates the attack the same way.
    std::int8_t propKind;
    bool spawnProp;
    bool propGated;
    std::int16_t holdEffect;  // on the fade handle at the hold (kNone: none)
    bool noCompanionTimerHand216;  // hand codes 2 and 16 start no companion timer
};

// One frame of the template for the row.
void Run(pl0000& p, const cKickRow& row);
// The finishers' prop attack at A25 (83, 84); the flurries' prop attack at
// A25 and their props through the kicks in the prop mode (87, 91).
void FinisherProp(pl0000& p);
void FlurryProps(pl0000& p);
// The lock timer of the command kicks (work word 13); once it has run
// out a target more than 10 degrees off the facing is dropped.
void LockOrDropTarget(pl0000& p);
// The command kicks' props at A25: 74 places prop 45 in the prop mode, 76
// its prop attack when powered.
void CommandKickProps(pl0000& p);
// The spinning hover kick's prop at A25 (70 placed in the prop mode, 71
// the prop attack).
void HoverKickProps(pl0000& p);
// The row's prop at A25.
void KickProps(pl0000& p, const cKickRow& row);
// The row of a string kick and parameter (null for the others).
const cKickRow* RowOf(int action, int parameter);

// The other kicks' handlers (one function per action).
void DiveKick(pl0000& p);        // 82
void GroundFinisher(pl0000& p);  // 83
void AirFinisher(pl0000& p);     // 84
void Flurry(pl0000& p);          // 87, 91
void HoverKick(pl0000& p);       // 70, 71
void FlyingKick(pl0000& p);      // 73
void CommandKick(pl0000& p);     // 74
void AirFootSpecial(pl0000& p);  // 88
void PartnerStomp(pl0000& p);    // 94
void Technique7Kick(pl0000& p);  // 76
void RisingKick(pl0000& p);      // 72
void SpinningGunKick(pl0000& p); // 86
void EvadeKick(pl0000& p);       // 85
// 85's check: the dive lands (step 6) or gives up after 40 frames.
void EvadeKickLanding(pl0000& p);

// The fixed move index of a command kick by the foot group: 6/14 variant 1,
// 6/14 other, 7/15, 8, 18, any other.
struct cMoveIndex {
    int blade6, blade6Alt, gunBlade, skate, code18, own;
};
// Resets the combo, records the move and counts its use.
void RecordMove(pl0000& p, const cMoveIndex& m);

} // namespace kick_step
