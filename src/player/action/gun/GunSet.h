#pragma once
// The move set of weapon codes 7 and 15 (actions 165-182): a weapon that
// strikes and shoots, the hand pair in "wp00ae.dat" (bank 0x30004), the
// foot pair in "wp00af.dat" (bank 0x30045). The roles, the check rows, and
// the blow machine the members share: attack start, hold detection, blow
// end, the shot loop on the slot aims, the recovery and the tail.

#include "player/action/OwnMoves.h"
#include "player/action/StepRunner.h"

#include <cstdint>

namespace gun7 {

enum eGunRole : int {
    GunPunchString = 165,
    AirGunPunchString = 166,
    GunRushPunch = 167,
    GunBackShot = 168,
    GunKickString = 169,
    GunSideFire = 170,
    AirGunSideFire = 171,
    GunSideFireKick = 172,
    GunHandKick = 173,
    GunHandKickPunch = 174,
    GunDoubleHandKick = 175,
    AirGunDoubleHandKick = 176,
    GunDoubleHandDoubleKick = 177,
    GunDoubleHandTripleKick = 178,
    GunTripleHandKicks = 179,
    AirGunTripleHandKicks = 180,
    GunKickFinisher = 181,
    GunPunchFinisher = 182,
};
constexpr int kFirst = GunPunchString;
constexpr int kLast = GunPunchFinisher;

constexpr char kHandPack[] = "wp00ae.dat";
constexpr char kFootPack[] = "wp00af.dat";
constexpr char kOwnPack[] = "pl0010.dat";
constexpr std::uint32_t kHandBank = 0x30004;
constexpr std::uint32_t kFootBank = 0x30045;
constexpr std::uint32_t kOwnBank = own_moves::kOwnBank;
constexpr int kNone = -1;
constexpr int kNoSeq = -1;

// All slot aims of the set: 70 and 60 degrees.
constexpr float kYawLimit = 1.2217305f;
constexpr float kPitchLimit = 1.0471976f;
constexpr float kHoldWindow = 60.0f;
constexpr float kLoopBlend = 5.0f;
constexpr float kRecoveryBlend = 5.0f;

// The running action's work: actInt 0-7, actFloat 8-15 (actFloat[4] is
// the hold time, the own moves' hold word), actVec 16-19.
constexpr int actFloat = 8;
constexpr int actVec = 16;
static_assert(actFloat + 4 == own_moves::kHoldCountWord);
std::int32_t Int(const pl0000& p, int i);
void SetInt(pl0000& p, int i, std::int32_t v);
float Float(const pl0000& p, int i);
void SetFloat(pl0000& p, int i, float v);
// Counts actFloat[i] down by the time scale while positive; true once it
// is 0 or less.
bool CountDown(pl0000& p, int i);
// actVec := (0, 0, z, 1).
void SetVec(pl0000& p, float z = 0.0f);

// The check of an action 165-182 (its row).
const own_moves::cCheckRule& CheckRow(int action, int parameter);
void Check(pl0000& p);

// The prologue of an action 165-180, every frame.
void Prologue(pl0000& p);

// The weapon motion types of the hand pair (slots 0 and 1) or the foot
// pair (2 and 3); nothing for kNone or a missing object.
void HandTypes(pl0000& p, int type);
void FootTypes(pl0000& p, int type);
// motionTypeBlendFrames of one weapon object.
void BlendFrames(pl0000& p, int slot, float frames);
// Effect n of the bank on the handle: the player (sub 0), then the pair's
// first (3) and second (4) object when each exists. The hand pair for the
// hand bank, the foot pair for the foot bank.
void EffectTriple(pl0000& p, std::uint32_t bank, int effect, int handle = 0);

// Effect n of the bank on the player through CallEffect on the first
// handle, then sub-variants 3 and 4 on the pair's objects (174, the kicks).
void EffectPlayerThenPair(pl0000& p, std::uint32_t bank, int effect);
// Effect n without a handle on the player (sub 0) and the foot pair (3,
// 4), only when both foot objects exist (176, 180).
void EffectFootPairOnly(pl0000& p, int effect);
// Effect n of the player's bank without a handle (variant and sub 255).
void PlayerEffect(pl0000& p, int effect);

// A motion of a pack ("_0.seq", or kNoSeq for none).
void Play(pl0000& p, const char* pack, int number, float blend, int seq = 0, std::uint32_t flags = 0);

// What a blow's start plays and sets.
struct cBlow {
    const char* pack = kHandPack;
    std::int16_t motion = kNone;
    std::int8_t seq = 0;
    float blend = 6.0f;
    std::uint32_t bank = kHandBank;
    std::int16_t effect = kNone;
    std::int16_t types = kNone;  // hand types for hand blows, foot types for foot blows
    bool foot = false;           // foot types, the foot count, no hand call
    float faceTimer = 10.0f;
    std::int8_t handle = 0;      // actionEffects[handle] for the triple
    bool tell = true;            // a hand blow tells the hand objects
    bool countA = false;         // a foot blow counted as a hand one (172)
};
// The attack start: pause window, challenge count, turn, actVec, the
// motion and its effect triple, the types, the discharge and flash, the
// face timer, the hold reset, the slot aims cleared and (hand blows) the
// hand objects told. The caller goes on to the next step. A hold
// follow-up (followUp) neither opens the pause window nor counts.
void AttackStart(pl0000& p, const cBlow& b, bool followUp = false);
// The hand objects' OnHandAttackStart.
void TellHandAttackStart(pl0000& p);

// Hold detection on a button; the loop form counts only while the other
// attack button did not go down this frame.
void DetectHold(pl0000& p, int button);
// The loop form answers whether the button counted this frame.
bool DetectLoopHold(pl0000& p, int button);
// The blow end: the motion ended or A4/A6. True when the shot loop is due
// (held, or the auto-input range test of the side answers 1).
bool LoopDue(pl0000& p, int button);

// "[Player] action N loop" in the log, at a shot loop's start.
void NoteLoop(const pl0000& p);
// A slot aim with the set's limits; delay in frames, offsets in radians.
void Aim(pl0000& p, int slot, float delay, float yaw = 0.0f, float pitch = 0.0f);
// SetSlotTargetChecked on each slot of the mask (bit n: slot n) at the
// attack target, the slots of rearMask at rearTarget.
void Targets(pl0000& p, unsigned mask, unsigned rearMask = 0);
// UpdateSlotAims(type, slot, 1); a shot holds the gun timer. 1 on a shot.
int Fire(pl0000& p, int type, int slot = 0);

// Air damping: the ground form (target, -0.1, 0), the hover form.
void DampGround(pl0000& p);
void DampHover(pl0000& p);
void Damp(pl0000& p, bool hover);

// The recovery's last step: recoveryFrame, then at the motion's end the
// end on the ground or the fall in the air (always the fall with
// alwaysFall).
own_moves::eFrame RecoveryEnd(pl0000& p, bool alwaysFall = false, bool recoveryFrame = true);

// SpawnSpecialProp(kind) in window A(flag) under the gate (or without it).
void PropWindow(pl0000& p, int flag, int kind, bool gated = true);

struct cTail {
    bool face = true;          // facing while the face timer runs or from faceFromStep on
    int faceFromStep = 2;
    bool lungeVec = true;      // lunge with actVec z (else 0)
    bool decay = true;         // actVec decays by 0.3 a frame
    bool foot = false;         // the hit sets attackLanded (else handAttackLanded)
};
// Facing, lunge, decay, local velocity, hit feedback.
void Tail(pl0000& p, const cTail& t);
// The hit feedback alone; true on a hit.
bool HitFeedback(pl0000& p, bool foot);

// ---- the members
void ExecString(pl0000& p);     // 165, 166
void ExecRush(pl0000& p);       // 167
// 167's aim weight toward the attack target (0 without one).
float RushWeight(pl0000& p);
void ExecBackShot(pl0000& p);   // 168
void ExecSideFire(pl0000& p);   // 170, 171, 172
void ExecHandKickPunch(pl0000& p);  // 174
void ExecKickString(pl0000& p);     // 169
void ExecKickLoop(pl0000& p);       // 173, 175-180
void ExecFinisher(pl0000& p);       // 181, 182
// The finishers' mash rate.
float FinisherRate(const pl0000& p);

// The foot weapon codes whose kick loops take their slot aims.
bool FootShoots(const pl0000& p);
bool IsGunCode(int code);

} // namespace gun7
