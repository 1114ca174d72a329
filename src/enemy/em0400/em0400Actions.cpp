// em0400's 69 actions on one table: the waits whose checks decide, the
// catches' checks, the walks, the turn toward the player, the small form's
// wait, the pose, the single-motion turns and ground attacks (one body on a
// row table), and the one default body the rows still to come share (it
// says once that the action is not built and goes back to the base).

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <mutex>
#include <cmath>
#include <iterator>

using E = em0400;

// Five rows a line.
constinit const em0400::Handler em0400::ActionCheckTable[kActionCount] = {
    &E::CheckWait,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckCatch,      &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckWait,       &E::CheckNone,
    &E::CheckWait,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckNone,  &E::CheckWallCatch, &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckSmall, &E::CheckNone,      &E::CheckNone, &E::CheckSmallCatch, &E::CheckNone,
    &E::CheckNone,  &E::CheckNone,      &E::CheckNone, &E::CheckNone,       &E::CheckNone,
    &E::CheckRidden, &E::CheckNone,     &E::CheckNone, &E::CheckNone,
};

// The index is the action number, so this table and the check table above must keep the same
// order. Row 13 pairs CheckCatch with ActCatch and row 55 pairs CheckSmall with ActSmallWait;
// inserting a handler in one table alone would shift every later pair.
constinit const em0400::Handler em0400::ActionExecTable[kActionCount] = {
    &E::ActWait,           &E::ActWalkForward,    &E::ActWalkBack,       &E::ActTurnToPlayer,   &E::ActTurnLeft,
    &E::ActTurnRight,      &E::ActAttack010,      &E::ActAttack100,      &E::ActAttack101,      &E::ActAttack126,
    &E::ActAttack128,      &E::ActAttack11e,      &E::ActAttack12a,      &E::ActCatch,          &E::ActCatchHold,
    &E::ActAttack10f,      &E::ActAttack115,      &E::ActAttack111,      &E::ActAttack112,      &E::ActAttack113,
    &E::ActAttack114,      &E::ActAttack108,      &E::ActAttack109,      &E::ActAttack10a,      &E::ActAttack110,
    &E::ActShoot117,       &E::ActAttack11b,      &E::ActMotion131,      &E::ActAttack130,      &E::ActDive,
    &E::ActEmerge,         &E::ActBurrowChase,    &E::ActBurrowTurn,     &E::ActBurrowLunge,    &E::ActPaired,
    &E::ActPaired002,      &E::ActPaired003,      &E::ActPaired004,      &E::ActWallWait,       &E::ActMotion136,
    &E::ActMotion137,      &E::ActMotion138,      &E::ActMotion139,      &E::ActSummonDescend,  &E::ActMotion13c,
    &E::ActMotion10e,      &E::ActMotion118,      &E::ActSummon,         &E::ActMotion120,      &E::ActWallAttack124,
    &E::ActWallAttack125,  &E::ActWallCatch,      &E::ActWallCatchHold,  &E::ActWallAttack12c,  &E::ActWallDown,
    &E::ActSmallWait,      &E::ActSmallAttack100, &E::ActSmallAttack101, &E::ActSmallCatch,     &E::ActSmallCatchHold,
    &E::ActSmallAttack113, &E::ActPose,           &E::ActDamage,         &E::ActStagger,        &E::ActSmallStagger,
    &E::ActRidden,         &E::ActWallEntry,      &E::ActDefeat,         &E::ActSmallDeath,
};

namespace em0400Actions {

constexpr float kBlend = 20.0f;
// The step is one degree in radians (pi / 180).
constexpr float kTurnRate = 0.1f, kTurnStep = 0.017453292f;
// Two over pi: multiplying an angle by it turns a quarter turn, 1.5708, into 1.0.
constexpr float kQuarterTurns = 0.6366198f;
constexpr int kLookBone = 5;

using cOneMotionRow = em0400::cOneMotionRow;
// Searched by action number, not by position, so the order of the rows is free. A turn countdown
// of 0 leaves the heading to the motion's own rotation; 30 or 60 adds steering toward the player
// for that many frames at normal speed.
constexpr cOneMotionRow kOneMotionRows[] = {
    {em0400::kActTurnLeft, 0x10b, false, 22, 22, false, false, 0.0f},
    {em0400::kActTurnRight, 0x10c, false, 23, 23, false, false, 0.0f},
    {em0400::kActAttack010, 0x010, true, 84, 94, false, false, 0.0f},
    {em0400::kActAttack100, 0x100, true, 15, 96, true, true, 30.0f},
    {em0400::kActAttack101, 0x101, true, 16, 97, true, true, 30.0f},
    {em0400::kActAttack10f, 0x10f, true, 26, 105, false, true, 60.0f},
    {em0400::kActAttack115, 0x115, true, 32, 111, true, true, 30.0f},
    {em0400::kActAttack111, 0x111, true, 28, 107, true, true, 30.0f},
    {em0400::kActAttack112, 0x112, true, 29, 108, true, true, 30.0f},
    {em0400::kActAttack108, 0x108, true, 19, 99, true, true, 30.0f},
    {em0400::kActAttack109, 0x109, true, 20, 100, true, true, 30.0f},
    {em0400::kActAttack11b, 0x11b, false, 35, 35, true, true, 0.0f},
    {em0400::kActAttack130, 0x130, false, 49, 49, true, true, 0.0f},
};

// Linear search that gives the first matching row, or null for an action with no row; ActOneMotion
// answers null by going back to the base action.
const cOneMotionRow* RowOf(int action)
{
    for (const cOneMotionRow& r : kOneMotionRows)
        if (r.action == action)
            return &r;
    return nullptr;
}

} // namespace em0400Actions

namespace ac = em0400Actions;

bool em0400::IsDefaultRow(int n)
{
    // The range tests come first, so a number outside 0 to 68 is answered false without reading
    // the table.
    return n >= 0 && n < kActionCount && ActionExecTable[n] == &E::ActDefault;
}

void em0400::DispatchAction()
{
    ObjActionTable<em0400, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0400& e) {
        ObjLogFirstEntry("em0400", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// The handlers below start their motion and effect only while step is 0, so an action has to be
// entered with that value.
void em0400::StartAction(int n, int parameter)
{
    SetAction(kModeNormal, n, 0, parameter);
}

void em0400::ReturnToBase()
{
    // The small form is tested first and wins over the wall: with both smallForm and wallPhase
    // non-zero the result is kActSmallWait.
    StartAction(smallForm != 0 ? kActSmallWait : wallPhase != 0 ? kActWallWait : kActWait);
}

void em0400::ActDefault()
{
    // Once per action for the class (no row uses it now; an action number
    // outside the table never reaches it).
    static std::uint32_t reported[3] = {};
    // The reported bits are static and so shared by every em0400; the lock makes testing and
    // marking a bit one operation. Three 32-bit words give 96 bits, enough for the 69 actions.
    static std::mutex lock;
    bool first = false;
    {
        // The inner scope releases the lock before the message is printed.
        const std::lock_guard<std::mutex> hold(lock);
        first = ObjMarkFirstEntry(reported, action);
    }
    if (first)
        HwDebugPrint("[em0400] action %d is not built: back to the base action\n", static_cast<int>(action));
    ReturnToBase();
}

// Returns 0 and leaves the motion player untouched when the motion is not found. A negative k asks
// for no sequence, and a sequence that is not found also falls back to playing the motion alone.
// The handlers here ignore the result and move to step 1 either way.
int em0400::PlayBody(int number, int k, float blend, std::uint32_t playFlags)
{
    const MotFile m = Motions().FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}

// The result is exactly 0 or 1, because callers also use it to pick sequence 0 or 1. They store it
// in hardVariant at step 0, so a change of the timed state halfway through does not alter an
// action already running.
int em0400::Hard() const
{
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
}

int em0400::BodyEffect(int effect)
{
    return EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, effect, &timeScaleHandle, this,
                                          static_cast<int>(0x80000000u), nullptr, 0);
}

void em0400::LookAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    if (const cModelNode* b = gPlayer->GetBone(ac::kLookBone)) {
        // Request and target are written together and only when the bone exists; without a player
        // or bone the earlier target stays as it was. The fourth row of the world matrix holds the
        // bone's position.
        lookAtRequest = 1;
        lookAtTarget = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 0.0f);
    }
}

// Action 0: the wait motion, no root motion.
void em0400::ActWait()
{
    LookAtPlayer();
    waiting = 1;
    if (step == 0) {
        PlayBody(0x000, -1, ac::kBlend);
        motion.SetLoop();
        step = 1;
    }
    // The result is dropped and the motion loops, so nothing in this handler ends the wait;
    // another action has to be started from outside it.
    motion.Update();
}

namespace {

// The walks: 10d forward, 10e back; parameter 0 turns toward the player.
void Walk(em0400& e, int number, int effect, int hardEffect, float translation)
{
    e.LookAtPlayer();
    if (e.step == 0) {
        e.hardVariant = e.Hard();
        e.PlayBody(number, e.hardVariant != 0 ? 1 : 0, ac::kBlend);
        e.BodyEffect(e.hardVariant != 0 ? hardEffect : effect);
        e.step = 1;
    }
    // ReturnToBase has already switched the action, so the function must leave here: going on
    // would apply the walk's root motion and turning to the new action.
    if (e.step == 1 && e.motion.Update() != 0) {
        e.ReturnToBase();
        return;
    }
    e.motion.ApplyRootMotion(translation, 1.0f);
    if (e.parameter == 0 && gPlayer != nullptr) {
        e.SetTargetAngleToPos(gPlayer->Position());
        e.TurnToTargetAngle(ac::kTurnRate, ac::kTurnStep);
    }
}

} // namespace

void em0400::ActWalkForward()
{
    Walk(*this, 0x10d, 24, 103, 1.0f);
}

void em0400::ActWalkBack()
{
    // With parameter 0 the walk back covers twice the motion's own distance while Walk steers
    // toward the player; any other parameter keeps the plain distance and adds no steering.
    Walk(*this, 0x10e, 25, 104, parameter == 0 ? 2.0f : 1.0f);
}

// Action 3: the left or right turn by the sign of the error, its rotation
// scaled by the error in quarter turns (0: no turn).
void em0400::ActTurnToPlayer()
{
    if (step == 0) {
        // Starting from the body's own heading makes the error 0 when there is no player. The left
        // motion then plays with a turn scale of 0, so the body does not rotate.
        targetAngle = Angles().y;
        if (gPlayer != nullptr)
            SetTargetAngleToPos(gPlayer->centre);
        // Wrapping picks the short way round: a target of 3.0 and a heading of -3.0 differ by 6.0,
        // which wraps to about -0.28, a small left turn.
        const float e = WrapAngle(targetAngle - Angles().y);
        hardVariant = Hard();
        const bool right = e > 0.0f;
        PlayBody(right ? 0x10c : 0x10b, hardVariant != 0 ? 1 : 0, ac::kBlend);
        BodyEffect(right ? (hardVariant != 0 ? 102 : 23) : (hardVariant != 0 ? 101 : 22));
        // An error of 0.785 (an eighth of a circle) gives 0.5 and a half circle gives 2.0. The
        // scale is fixed at step 0, so the player's later movement does not change this turn.
        turnScale = std::fabs(e) * ac::kQuarterTurns;
        step = 1;
    }
    if (step == 1 && motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, turnScale);
}

void em0400::ActOneMotion()
{
    const ac::cOneMotionRow* row = ac::RowOf(action);
    if (row == nullptr) {
        ReturnToBase();
        return;
    }
    RunOneMotion(*row);
}

void em0400::RunOneMotion(const cOneMotionRow& row)
{
    if (row.look)
        LookAtPlayer();
    if (row.clearsDive)
        timeSinceDive = 0.0f;
    if (step == 0) {
        // A row without a hard sequence forces the variant to 0, which selects both sequence 0 and
        // the normal effect below, whatever the difficulty.
        hardVariant = row.hardSeq ? Hard() : 0;
        PlayBody(row.motion, hardVariant != 0 ? 1 : 0, ac::kBlend, row.playFlags);
        // A negative effect number means the row has no effect.
        if (row.effect >= 0)
            BodyEffect(hardVariant != 0 ? row.hardEffect : row.effect);
        turnCountdown = row.turnFrames;
        step = 1;
    }
    if (step == 1 && motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (row.turnFrames > 0.0f && turnCountdown > 0.0f) {
        // The countdown runs in scaled time: 30 lasts 30 updates at time scale 1 but 60 at 0.5. It
        // also runs down while there is no player.
        turnCountdown -= timeScale;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(ac::kTurnRate, ac::kTurnStep);
        }
    }
}

void em0400::CheckSmall()
{
    ChooseActionSmall();
}

void em0400::ActSmallWait()
{
    if (step == 0) {
        PlayBody(0x502, -1, ac::kBlend);
        motion.SetLoop();
        step = 1;
    }
    if (step == 1)
        motion.Update();
    // Unlike ActWait, this wait lets the motion's root movement carry the body.
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0400::ActPose()
{
    if (step == 0) {
        PlayBody(0x900, -1, ac::kBlend);
        step = 1;
    }
    // The end of the motion is ignored and no loop is requested, so the pose does not go back to
    // the base action by itself.
    if (step == 1)
        motion.Update();
}
