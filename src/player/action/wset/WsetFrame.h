#pragma once
// The shape every weapon-set action shares: the per-frame markers, the
// motion start (looked up at every start), the effect pair of the hand
// weapon's bank, the hold detection, the common tail and the end. The set
// files describe each action by what differs.

#include "player/action/OwnMoves.h"
#include "player/action/StepRunner.h"
#include "player/action/wset/WsetFlags.h"

#include <cstdint>

class cPlayerWeapon;

namespace wset {

constexpr int kHandButton = 0;
constexpr int kFootButton = 1;
constexpr float kComboKeep = 15.0f;
constexpr float kTurnFrames = 10.0f;
constexpr float kStartBlend = 3.0f;
constexpr std::uint32_t kPairKey = 0x80000000u;
constexpr int kPlayerSub = 0;
constexpr int kWeaponSub = 3;
constexpr int kRecoilAction = 410;

// The markers an action raises every frame.
enum eMark : std::uint32_t {
    kMarkCombo = 1u << 0,       // comboKeepTimer 15
    kMarkSpeed = 1u << 1,       // attackSpeedFlag
    kMarkAttacking = 1u << 2,   // isAttacking
    kMarkKeepTarget = 1u << 3,  // keepAttackTarget
    kMarkBuffers = 1u << 4,     // both press buffers 15 frames
    kMarkCameraKeep = 1u << 5,
    kMarkShotModeA = 1u << 6,
};
constexpr std::uint32_t kMarkAttack = kMarkCombo | kMarkSpeed | kMarkAttacking | kMarkKeepTarget;

void RaiseMarks(pl0000& p, std::uint32_t marks);

// The hand weapon of the active set, or null.
cPlayerWeapon* HandWeapon(pl0000& p);
// The second hand piece of the active set, or null.
cPlayerWeapon* SecondPiece(pl0000& p);
// The hand weapon's IsTimerRunning (0 without one).
int TimerRunning(pl0000& p);

// "pack\pl0010_NNN.mot" with its "_K.seq" (seq -1: none) at the time
// scale; the files are looked up at every start and a missing motion is a
// null motion (reported once).
void StartMotion(pl0000& p, const char* pack, int number, int seq, float blend, std::uint32_t flags = 0);

// "[Player] action N pP" in the log, at an action's first step.
void NoteStart(const pl0000& p);
// The weapon start: mPauseWindowAlt, the count, the turn.
void StartAttack(pl0000& p, int turnMode);
// Effect n of the hand weapon's bank on the player's first handle, once on
// the player (sub-variant 0) and once on the hand weapon (3); nothing
// without a hand weapon.
// The bank the dispatcher copied from the active hand weapon: code 3's
// own word for that code, the word of codes 2 and 16 otherwise.
std::uint32_t HandEffectOwner(const pl0000& p);
void EffectPair(pl0000& p, int effect);
// The same through the object calls with a key of the player (no handle).
void KeyedEffectPair(pl0000& p, int effect, int key);
// The hand weapon's own motion (nothing without one or for code < 0).
void WeaponMotion(pl0000& p, int code);
void SecondPieceMotion(pl0000& p, int code);
// The orb discharge at the target, then the gauge flash.
void DischargeAndFlash(pl0000& p);

// While the hand button is down holdFrames grows by the time scale and
// holdFlag rises at 10; up, both clear. Answers holdFlag.
bool DetectHold(pl0000& p);
// holdFlag, or the auto attack has the target in range.
bool HeldOrInRange(pl0000& p);

// AirDampVelocity toward the target (floor 0, near), else none (-0.1).
void DampByTarget(pl0000& p);
// AirDampVelocity(target, -0.1, 0).
void DampPlain(pl0000& p);

// The end: EndAction(1) on the ground, the fall (11, 2) in the air.
void EndAttack(pl0000& p);
// The action motion's step: at its end EndAttack and kLeft, else kOn.
own_moves::eFrame MotionThenEnd(pl0000& p);
// The finish of a paired hold: interactionActive every frame, at the
// motion's end cleared and EndAction(0) (kLeft).
own_moves::eFrame PairedFinishStep(pl0000& p);
// The same with the motion's root carried (1.0, 1.0) while it runs.
own_moves::eFrame RootMotionThenEnd(pl0000& p);
// While the face timer runs: face the attack target and turn toward it.
void FaceTargetWhileTimed(pl0000& p);

struct cTail {
    // The weapon marker while A2 is off (the gun set).
    bool weaponMarker = true;
    bool turn = true;
    bool lunge = true;
    bool deflect = true;
    bool hitFeedback = true;
};
// The tail of a frame that did not end the action: marker, facing and
// turn, lunge, deflect window, hit feedback.
void CommonTail(pl0000& p, const cTail& tail = cTail{});
// The weapon marker: the hand weapon's one-frame workF.
void RaiseWeaponMarker(pl0000& p);
// The pad pulses of A30, A31, A20, A21 (2 frames each).
void VibrationWindows(pl0000& p);

// The rise of the launchers (102, 103, 155) on the hand button, at most
// twice per air time: the work words holding riseActive, riseSpeed and
// the rise frames.
struct cRiseWords {
    int riseActive;
    int riseSpeed;
    int riseFrames;
};
constexpr int kMaxRises = 2;
// riseSpeed 0.32 for the frames, player effect 49 from the second rise of
// an air time on, airJumpCount up, the rise sound.
void StartRise(pl0000& p, const cRiseWords& w, float frames);
// While rising: riseSpeed for the rise frames, then the fall factor while
// the player still goes up; without a rise the air damping.
void RiseRule(pl0000& p, const cRiseWords& w);
// A small sphere of power 1 with the attack type, scattered round the
// local point (0, 1.5, 1.5) by three cRandom draws in [-1, 1] (x, y, z).
void RandomSphere(pl0000& p, int type);
// The speed of a mashed loop after the steps: a new press keeps it up for
// 20 frames and, once the skipped presses are used up, adds 0.2 x the
// time scale (to the top); 20 frames without one bring it back down to
// 1.0 by 0.2 a frame. The work words of the rate, the keep and the skips.
struct cMashWords {
    int rate, keep, skip;
};
void StepMashRate(pl0000& p, bool pressed, const cMashWords& words, float top);

} // namespace wset
