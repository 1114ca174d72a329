#pragma once
// The moves with a held enemy weapon or carried gimmick object (actions
// 245-281): the role names, the frame they share (the per-frame marks, the
// motion start with the object's command, the use count, the break rule,
// the hit feedback) and the Check shapes. The object is read afresh every
// frame and may be gone at any point: every write to it is skipped then.

#include "player/action/OwnMoves.h"
#include "player/action/StepRunner.h"

#include <cstdint>

class cEnemyWeapon;
class cGameObj;

namespace borrowed {

using own_moves::eFrame;

enum eBorrowedRole : int {
    Pickup = 245,
    BorrowedGroundString = 246,
    BorrowedAirString = 247,
    BorrowedSpin = 248,
    DefaultGroundString = 249,
    DefaultAirString = 250,
    DefaultGroundFinisher = 251,
    DefaultAirFinisher = 252,
    Wp0170GroundString = 253,
    Wp0170AirString = 254,
    Wp0170GroundFinisher = 255,
    Wp0170AirFinisher = 256,
    BorrowedGroundStringB = 257,
    BorrowedAirStringB = 258,
    RapidFire = 259,
    BorrowedGroundChain = 260,
    BorrowedAirChain = 261,
    BorrowedGroundKick = 262,
    BorrowedAirKick = 263,
    ShieldGroundStrike = 264,
    ShieldAirStrike = 265,
    ShieldThrow = 266,
    ShieldCatch = 267,
    HeavyString = 268,
    HeavyCarry = 269,
    HeavyRingGround = 270,
    HeavyRingAir = 271,
    HeavyTechniqueGround = 272,
    HeavyTechniqueAir = 273,
    GimmickThrow = 274,
    HeldWeaponShot = 275,
    BorrowedGunHand = 276,
    BorrowedGunFoot = 277,
    BorrowedSlash = 278,
    BorrowedKick = 279,
    GimmickString = 280,
    GimmickSwing = 281,
};

constexpr std::uint32_t kWp0101 = 0x30101;
constexpr std::uint32_t kWp0105 = 0x30105;
constexpr std::uint32_t kWp0128 = 0x30128;
constexpr std::uint32_t kWp0109 = 0x30109;
constexpr std::uint32_t kWp0150 = 0x30150;
constexpr std::uint32_t kWp0106 = 0x30106;
constexpr std::uint32_t kWp0107 = 0x30107;
constexpr std::uint32_t kWp010d = 0x3010d;
constexpr std::uint32_t kWp0126 = 0x30126;
constexpr std::uint32_t kWp0160 = 0x30160;
constexpr std::uint32_t kWp0163 = 0x30163;
constexpr std::uint32_t kWp0165 = 0x30165;
constexpr std::uint32_t kGm0189 = 0x50189;
constexpr std::uint32_t kGm018a = 0x5018a;

// Sequence windows (word A) and flags (word B).
constexpr int kEndWindow = 2;
constexpr int kCommonWindow = 4;
constexpr int kChainWindow = 6;
constexpr int kPulseWindow = 18;
constexpr int kTakeFlag = 12;
constexpr int kBreakFlag = 14;
constexpr int kHandGripFlag = 31;

// The work values: actInt[0] the use-count latch, actFloat[0] the motion
// start marker, actFloat[1] the air time (or turn and pause timers).
constexpr int kUseLatch = 0;
constexpr int kStartMark = 0;
constexpr int kAirTime = 1;

std::int32_t Int(const pl0000& p, int i);
void SetInt(pl0000& p, int i, std::int32_t v);
float Float(const pl0000& p, int i);
void SetFloat(pl0000& p, int i, float v);

// The prologue's marks; `spinButton` also clears attackHold while logical
// button 4 is up (246-248).
void Prologue(pl0000& p, bool spinButton);
// How a move's effect is started: on the player (a sub-variant-0 handle
// call, the full call, or the plain handle call), or its copy on the held
// object with sub-variant 3 (only while the object exists).
// kCompanion: the copy with sub-variant 4 on the held pair's second piece.
enum class eCall : std::uint8_t { kNone, kSub, kFull, kHandle, kObject, kCompanion };
struct cEffect {
    eCall call = eCall::kNone;
    std::int16_t number = 0;
    std::int8_t handle = 0;
};
constexpr cEffect Sub(int n, int h = 0) { return {eCall::kSub, static_cast<std::int16_t>(n), static_cast<std::int8_t>(h)}; }
constexpr cEffect Full(int n, int h = 0) { return {eCall::kFull, static_cast<std::int16_t>(n), static_cast<std::int8_t>(h)}; }
constexpr cEffect OnHandle(int n, int h = 0)
{
    return {eCall::kHandle, static_cast<std::int16_t>(n), static_cast<std::int8_t>(h)};
}
constexpr cEffect Obj(int n, int h = 0) { return {eCall::kObject, static_cast<std::int16_t>(n), static_cast<std::int8_t>(h)}; }
constexpr cEffect Pair(int n, int h = 0)
{
    return {eCall::kCompanion, static_cast<std::int16_t>(n), static_cast<std::int8_t>(h)};
}
// The held pair's second piece (a wp0106's or a heavy weapon's), or null.
cGameObj* Companion(pl0000& p);
bool IsHeavyId(std::uint32_t id);
// A heavy weapon's copies of a move's effect: on the object, and for a
// wp0165 on its second piece too.
void HeavyCopies(pl0000& p, const cEffect& e);
void StartEffect(pl0000& p, std::uint32_t bank, const cEffect& e);
// The bank of the held object's moves: its own id; the default set's
// 0x30128 for a wp0128 and 0x30105 for any other; 0 without an object.
std::uint32_t OwnBank(pl0000& p);
std::uint32_t DefaultBank(pl0000& p);
// playerCommand on the held object and a wp0106's second piece (nothing
// without one or for code < 0).
void Command(pl0000& p, int code);
// The motion start: the pause, the turn, the discharge and flash, the
// motion ("pack\pl0010_NNN.mot", "_0.seq"), the latch and marker.
void StartMotion(pl0000& p, const char* pack, int motion, float blend = 6.0f, std::uint32_t flags = 0,
                 int turnMode = 0);
// The movement tail: root motion unless a unit from the target, the local
// velocity, the turn toward the target.
void MovementTail(pl0000& p);
// The use count: one use per motion (the latch), or the break for the
// finishers; `uses` counted per counted hit.
void CountUses(pl0000& p, bool breaks = false, int uses = 1);
// The break rule: B14 with a worn-out object releases it.
void BreakRule(pl0000& p);
// The hit feedback: the hit timer and vibration; A18's pulse (with the
// object's cue 30 when `cue`).
void HitFeedback(pl0000& p, float hitTimer, bool cue);
// The pulses of the code-18 moves some sets follow: A20 0.2/2, A21 0.5/2.
void BasePulses(pl0000& p);
// The end of a last motion: EndAction(1) on the ground, the fall in the air.
void EndMove(pl0000& p);
// A step's end test: a last motion that ended ends the action (kLeft).
eFrame EndIf(pl0000& p, bool ended);
// The common tail: movement, use count, break rule, hit feedback.
void FrameTail(pl0000& p, float hitTimer, bool cue, bool breaks = false, int uses = 1);

// 280 and 281 while the room script's pause holds them (hit-stop): the
// Exec holds the move and the Check does nothing.
bool GimmickPaused(const pl0000& p);

// The Check shapes.
struct cShape {
    bool recoil = true;
    bool string = false;
    bool air = false;        // the air addition
    bool airFirst = false;   // before the end block (265, 271)
    bool clears = true;      // transitionWindowFlag = 0 while A4 is closed
};
// The recoil redirection, the string chain, the end block and the air
// addition; 1 when the action was left.
int RunCheck(pl0000& p, const cShape& shape);
// The end block alone; `clears` drops the transition window while A4 is
// closed.
int EndBlock(pl0000& p, bool clears = false);

} // namespace borrowed
