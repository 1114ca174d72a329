#pragma once
// The move set of hand weapon code 18 (actions 215-244, pack "wp0034.dat"):
// the role names, the weapon seam the moves drive, and the one frame every
// member is built on: the per-frame marks, the start step, the motion step
// with its hold follow-up, and the tail.

#include "player/action/OwnMoves.h"
#include "player/action/StepRunner.h"
#include "player/action/wset/WsetFrame.h"

#include <cstdint>

class cGameObj;
class cPlayerWeapon;
class wp0034;
class et0004;

namespace code18 {

// The set's actions by role.
enum eCode18Role : int {
    Code18GroundString = 215,
    Code18AirString = 216,
    Code18SpinMove = 217,
    Code18FootLinkGround = 218,
    Code18FootLinkAir = 219,
    Code18LungeString = 220,
    Code18LungeStringB = 221,
    Code18GroundStringB = 222,
    Code18AirStringB = 223,
    Code18ShotBarrage = 224,
    Code18GroundTriple = 225,
    Code18AirTriple = 226,
    Code18GroundSingle = 227,
    Code18AirSingle = 228,
    Code18TechniqueBurst = 229,
    Code18TechniqueBurstB = 230,
    Code18RapidString = 231,
    Code18HeldRelease = 232,
    Code18RingGround = 233,
    Code18RingAir = 234,
    Code18FootTechniqueGround = 235,
    Code18FootTechniqueAir = 236,
    Code18ChargedShot = 237,
    Code18AimedShot = 238,
    Code18GroundProbeStrike = 239,
    Code18AirTechniqueDive = 240,
    Code18FootBackStrike = 241,
    Code18HandBackStrike = 242,
    Code18GroundFinisher = 243,
    Code18AirFinisher = 244,
};
constexpr int kFirst = Code18GroundString;
constexpr int kLast = Code18AirFinisher;

constexpr char kPack[] = "wp0034.dat";
constexpr int kCode = 18;
constexpr std::uint32_t kCues = 0x30034;
constexpr int kNone = -1;

// Effect banks of the weapon's forms.
enum eBank : std::uint32_t {
    kWp0049 = 0x30049,
    kWp004a = 0x3004a,
    kWp004c = 0x3004c,
    kWp0051 = 0x30051,
    kWp0052 = 0x30052,
    kWp004b = 0x3004b,
    kWp004e = 0x3004e,
    kWp004f = 0x3004f,
    kWp0050 = 0x30050,
    kWp0053 = 0x30053,
};

// The running action's work arrays in the action words: actInt 0-7,
// actFloat 8-15 (actFloat[4] is the own moves' hold count), actVec 16-19.
constexpr int actInt = 0;
constexpr int actFloat = 8;
constexpr int actVec = 16;
static_assert(actFloat + 4 == own_moves::kHoldCountWord);
std::int32_t Int(const pl0000& p, int i);
void SetInt(pl0000& p, int i, std::int32_t v);
float Float(const pl0000& p, int i);
void SetFloat(pl0000& p, int i, float v);

// Sequence windows the set reads (word A).
constexpr int kEndWindow = 2;
constexpr int kCommonWindow = 4;
constexpr int kFollowWindow = 6;
constexpr int kPulseWindowA = 18;
constexpr int kAttackInputWindow = 19;
constexpr int kPulseWindowB = 20;
constexpr int kPulseWindowC = 21;
constexpr int kDisplayWindow = 30;

// What a move does to the object it drives: its code, its display objects
// and their keep-alive word. The hand slot's wp0034 is the one target here.
class cCode18Target {
public:
    virtual ~cCode18Target() = default;
    virtual bool Exists() const = 0;
    virtual void SendCode(int code) = 0;
    virtual cGameObj* DisplayObjectA() = 0;
    virtual cGameObj* DisplayObjectB() = 0;
    // displayHold = 1 for this frame.
    virtual void HoldDisplays() = 0;
    // weaponGrowFrame = 1 for this frame.
    virtual void Grow() = 0;
};

// The active set's hand weapon (null when the slot is empty).
class cHandSlotTarget final : public cCode18Target {
public:
    explicit cHandSlotTarget(pl0000& p);
    bool Exists() const override { return weapon_ != nullptr; }
    void SendCode(int code) override;
    cGameObj* DisplayObjectA() override;
    cGameObj* DisplayObjectB() override;
    void HoldDisplays() override;
    void Grow() override;

private:
    cPlayerWeapon* weapon_;
    wp0034* holder_;  // the weapon as wp0034, or null
};

// How an effect is started: P (CallEffect), P .../0 (on the handle with
// sub-variant 0), handle only; A and B on a display object with a sub-variant.
enum class eCall : std::uint8_t { kNone, kPlain, kSub, kHandle, kDisplayA, kDisplayB, kDisplayAHandle };
// Display-object effects start after the code.
constexpr bool IsDisplayCall(eCall c) { return c == eCall::kDisplayA || c == eCall::kDisplayB || c == eCall::kDisplayAHandle; }
struct cEffect {
    eCall call = eCall::kNone;
    std::uint32_t bank = 0;
    std::int16_t number = 0;
    std::int8_t sub = 0;
    std::int8_t handle = 0;  // actionEffects[0..2]
};
void StartEffect(pl0000& p, cCode18Target& t, const cEffect& e);
constexpr cEffect P(std::uint32_t bank, int n, int h = 0) { return {eCall::kPlain, bank, static_cast<std::int16_t>(n), 0, static_cast<std::int8_t>(h)}; }
constexpr cEffect P0(std::uint32_t bank, int n, int h = 0) { return {eCall::kSub, bank, static_cast<std::int16_t>(n), 0, static_cast<std::int8_t>(h)}; }
constexpr cEffect PH(std::uint32_t bank, int n, int h = 0) { return {eCall::kHandle, bank, static_cast<std::int16_t>(n), 0, static_cast<std::int8_t>(h)}; }
constexpr cEffect DA(std::uint32_t bank, int n, int s, int h = 0) { return {eCall::kDisplayA, bank, static_cast<std::int16_t>(n), static_cast<std::int8_t>(s), static_cast<std::int8_t>(h)}; }
constexpr cEffect DB(std::uint32_t bank, int n, int s, int h = 0) { return {eCall::kDisplayB, bank, static_cast<std::int16_t>(n), static_cast<std::int8_t>(s), static_cast<std::int8_t>(h)}; }
constexpr cEffect DAH(std::uint32_t bank, int n, int h = 0) { return {eCall::kDisplayAHandle, bank, static_cast<std::int16_t>(n), 0, static_cast<std::int8_t>(h)}; }

// Damping of the motion step.
// kHangUnlessA4: hang on the target while A4 is off, else the ground rule.
enum class eDamp : std::uint8_t { kGround, kAir, kAirAlways, kHangUnlessA4 };
// Vibration windows of the tail.
enum eVib : std::uint8_t { kVibNone = 0, kVibA18 = 1, kVibA20 = 2, kVibA21 = 4 };

// One pass of the frame: a motion with its start.
struct cCode18Row {
    std::int16_t motion = kNone;
    std::int8_t seq = 1;
    cEffect effects[6] = {};  // displays start after the code
    std::int16_t code = kNone;
    eDamp damp = eDamp::kGround;
    std::int8_t holdButton = own_moves::kHandButton;
    std::int16_t followUp = Code18ChargedShot;
    float hitTimer = 3.0f;
    std::uint8_t vib = kVibNone;
};

// The per-frame marks of a running move, less the wset marks in `drop`.
void RaiseMarks(pl0000& p, std::uint32_t drop = 0);
// "wp0034.dat\pl0010_NNN.mot" with "_K.seq" (seq -1: none), blend 6 unless given.
void Play(pl0000& p, int motion, int seq, float blend = 6.0f, std::uint32_t flags = 0);
// The row's motion, its effects and its code (displays after the code).
void PlayRow(pl0000& p, cCode18Target& t, const cCode18Row& row, std::uint32_t flags = 0);
// Item 1 of the start step: the pause, the turn, the count, the discharge.
void StartItems(pl0000& p, bool challengeB = false);
// The whole start step with the row.
void StartStep(pl0000& p, cCode18Target& t, const cCode18Row& row);
void Damp(pl0000& p, eDamp d);
// Hold tracking on a logical button (actFloat[4], attackHeld).
void TrackHold(pl0000& p, int button);
// The motion step: update, damping, the end, the hold and its follow-up.
// With `ended` a motion end is reported there instead of ending the action.
own_moves::eFrame MotionStep(pl0000& p, const cCode18Row& row, bool* ended = nullptr);
// The tail's root motion (skipped closer than a unit to the target) and
// local velocity.
void RootMotionUnlessNear(pl0000& p);
// The common tail.
void Tail(pl0000& p, cCode18Target& t, const cCode18Row& row);
// A30 keeps the displays.
void HoldWhileA30(pl0000& p, cCode18Target& t);
// The tail of the moves that follow their motion's root whatever the
// target's distance: root motion, local velocity, A30's displays.
void RootTail(pl0000& p, cCode18Target& t);
// vib a/f.
void Vib(pl0000& p, float strength, int frames);
void EndMove(pl0000& p);

// One frame of the steered drift of 235 and 236 (actVec).
void Drift(pl0000& p);
// The aim smoothing of 237 and 238 toward the angle.
void SmoothAim(pl0000& p, float angle);
// 239's probe of the ground ahead (A23): one segment query, a hit effect
// where it meets the floor or a wall, a pulse.
// The hit effect is effect `hitEffect` of the bank.
void ProbeFrame(pl0000& p, std::uint32_t bank = kWp004e, int hitEffect = 5);
// The sector of a steering angle: 1 behind, 2 and 3 the sides, 0 ahead.
int SpinSector(float angle);
// One frame of 217's spin (step 3): the steering sector, the spin and the
// box, the turn, the motion, the count and the box request; true once the
// 180 frames ran out.
bool SpinFrame(pl0000& p);
// An et0004 shot from the start at speed 90: at the attack target (side
// 0), or at a target in the 30-degree cone 30 degrees to the right (side
// 1) or left (-1) of the facing, range 30, else along (+-0.3, 0, 1).
et0004* FireAimedShot(pl0000& p, const D3DXVECTOR4& start, int side, int type, float power);
// The row a string hit plays.
const cCode18Row& StringRow(int action, int parameter);

// The pitch (clamped to +-limit) from the player's bone to the target's
// lock-on point; 0 without the bone, the target or its lock-on bone.
// Without `lockOn` toward the target's position, whatever its bones.
float AimPitch(pl0000& p, cObj* target, int bone, float limit, bool lockOn = true);
// The attack target is gone: none, retired, or out of hit points.
bool TargetGone(const cObj* target);
// The rows of 243 and 244 (`air`) by stage and string place 0-2: the
// strike, the hold it carries into, the closing.
enum eFinisherStage : int { kFinisherStrike, kFinisherHold, kFinisherClosing };
constexpr std::uint32_t kFinisherHoldFlags = 0x220;
constexpr std::uint32_t kFinisherCloseFlags = 0x200;
constexpr int kFinisherHoldEffect = 12;
const cCode18Row& FinisherRow(bool air, int stage, int n);
// The finishers' first hit (while the latch word is 1, which it clears):
// without a target the object hit becomes it when it is targetable; a
// target carries the strike (steps 0-1) into the hold (step 2).
void LatchFirstHit(pl0000& p, int latch);
// The common tail's turn toward the attack target while faceTargetTimer
// (attackFaceTimer) runs.
void FaceWhileTimed(pl0000& p);

// The blend layers taken from the current motion, or null once it started
// another; the weights from blendLayerWeight.
void DropStaleLayers(pl0000& p);
void ApplyLayerWeights(pl0000& p);

// The Check template by variant.
struct cCode18Check {
    bool clears = true;
    bool accessory = false;
    bool lands = false;
    std::int8_t fallFrom = 2;  // the two falling steps and the landing step
    std::int8_t landStep = 4;
    bool landsFirst = false;
    bool ends = false;
    // At A2 only a pushed stick ends (ground) or falls (air).
    bool stick = false;
    // While A19 is on the attack input (mode 4) comes first.
    bool attackInput = false;
    // No recoil and no first-frame test: A4, jump and evade, A2 only.
    bool bare = false;
};
const cCode18Check* CheckOf(int action);
// The landing and give-up of an air dive (1 when the action was left).
int Lands(pl0000& p, const cCode18Check& c);

} // namespace code18
