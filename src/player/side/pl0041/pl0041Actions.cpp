// pl0041's 27 actions: one table of Check and Exec handlers, the motion
// helpers and the bodies.

#include "player/side/pl0041/pl0041.h"

#include "obj/EnemyPartnerCalls.h"
#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/MotionNames.h"
#include "obj/RetireAfter.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

using P = pl0041;

// Indexed by the action enum: entry n serves action n, so the order must follow kIdle to kDeath
// exactly. A new action needs an entry at the same place in both tables and a higher kActions. An
// action with nothing to test still names its own empty Check.
constinit const P::Actions::Handler P::kCheck[P::kActions] = {
    &P::CheckIdle,      &P::CheckWalk,           &P::CheckRecoil,   &P::CheckFall,        &P::CheckLand,
    &P::CheckAirMotion, &P::CheckJump,           &P::CheckMotion020, &P::CheckSnapTurn,   &P::CheckAlternate,
    &P::CheckString,    &P::CheckDash,           &P::CheckStringB,  &P::CheckStringC,     &P::CheckLauncher,
    &P::CheckStringD,   &P::CheckVolley,         &P::CheckFlinch,   &P::CheckRideIdle,    &P::CheckDazed,
    &P::CheckLightHit,  &P::CheckDirectionalHit, &P::CheckLaunched, &P::CheckKnockedDown, &P::CheckSlideFall,
    &P::CheckCaught,    &P::CheckDeath,
};

// The bodies share one pattern: step 0 starts the motion and sets the timers, later steps play it
// on. A body leaves through SetAction, whose last two arguments are the step and parameter to
// begin with, or through EndAction. Bodies that wait for ground have no exit of their own and rely
// on their Check.
constinit const P::Actions::Handler P::kExec[P::kActions] = {
    &P::ExecIdle,      &P::ExecWalk,           &P::ExecRecoil,   &P::ExecFall,        &P::ExecLand,
    &P::ExecAirMotion, &P::ExecJump,           &P::ExecMotion020, &P::ExecSnapTurn,   &P::ExecAlternate,
    &P::ExecStringA,   &P::ExecDash,           &P::ExecStringB,  &P::ExecStringC,     &P::ExecLauncher,
    &P::ExecStringD,   &P::ExecVolley,         &P::ExecFlinch,   &P::ExecRideIdle,    &P::ExecDazed,
    &P::ExecLightHit,  &P::ExecDirectionalHit, &P::ExecLaunched, &P::ExecKnockedDown, &P::ExecSlideFall,
    &P::ExecCaught,    &P::ExecDeath,
};

namespace {

const MotionNames kMotions{"pl0043.dat", "pl0010", "pl0010"};
// The one member stored with an upper-case digit.
constexpr int kUpperMotion = 0x15A;
// Used by Play in place of the kMotions lookup. The sequence path is fixed too, so whatever
// sequence number is passed with this motion, the one ending in 4 is loaded.
constexpr char kUpperMotionPath[] = "pl0043.dat\\pl0010_15A.mot";
constexpr char kUpperSeqPath[] = "pl0043.dat\\pl0010_15A_4.seq";
constexpr std::uint32_t kSoundTable = 0x21000;
constexpr std::uint32_t kReactionFlags = 32;
constexpr float kPi = 3.14159265f;
// Turn limits in radians, 30 and 90 degrees.
constexpr float kThirty = 0.5235988f, kNinety = 1.5707964f;
// A squared distance, compared with distanceSq without a root: 6.25 is 2.5 units.
constexpr float kNear = 6.25f;
// Flag numbers inside a sequence. The first two are asked with TestFlagA, the dash one with
// TestFlagB, so they are not numbers of one set.
constexpr int kSeqFlagNext = 4, kSeqFlagJab = 6, kSeqFlagDash = 0;

// Shared by all companions, which may update on different workers, hence the atomic.
std::atomic<bool> gAirTold{false};

} // namespace

void pl0041::Dispatch()
{
    Actions::Run(*this, kCheck, kExec, [](pl0041& o) {
        if (ObjMarkFirstEntry(o.firstEntries, o.action))
            HwDebugPrint("[pl0041] action %d\n", static_cast<int>(o.action));
    });
}

// A sequence that was not asked for or not found falls back to playing the bare motion. The number
// is recorded in lastMotion and the trace even when the motion itself is missing, so the trace
// shows what was requested; the return value tells whether it was found.
int pl0041::Play(int number, float blend, int seq, float start, std::uint32_t playFlags)
{
    MotFile m;
    const void* s = nullptr;
    std::uint32_t size = 0;
    if (number == kUpperMotion) {
        std::uint32_t motSize = 0;
        if (void* data = FindFile(kUpperMotionPath, &motSize))
            m = MotFile::Make(data, motSize);
        if (seq >= 0)
            s = FindFile(kUpperSeqPath, &size);
    } else {
        m = kMotions.NeedMotion(number);
        if (seq >= 0)
            s = kMotions.FindSequence(number, seq, &size);
    }
    if (s != nullptr)
        motion.PlaySeq(m, s, size, blend, start, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, start, timeScale, playFlags, 0);
    lastMotion = number;
    // The trace keeps the first 64 numbers and then stops growing; lastMotion goes on being
    // updated.
    if (traceCount < kTrace)
        trace[traceCount++] = number;
    return m ? 1 : 0;
}

// Advances the motion by one frame. The bodies read a nonzero result as "the motion ended", so it
// must run once a frame: a second call would advance the motion twice.
int pl0041::Step()
{
    return motion.Update();
}

void pl0041::Sound(int entry)
{
    PlaySe(entry, static_cast<int>(kSoundTable), 1, 0);
}

// Riding wins over stun, and stun over idle: riding with stunTimer at 20 still goes to kRideIdle.
// The caller carries on after this returns, so the rest of its frame still runs.
void pl0041::EndAction()
{
    SetAction(kModeNormal, riding != 0 ? kRideIdle : stunTimer > 0.0f ? kDazed : kIdle, 0, 0);
}

// Turns toward the position stored in seen, not the live object, because the target moves on
// another worker during the update. Target() is asked only to learn whether it still exists.
void pl0041::FaceTarget(float rate, float limit)
{
    if (Target() != nullptr) {
        SetTargetAngleToPos(seen.position);
        TurnToTargetAngle(rate, limit);
    }
}

// Faces the point the host gives for this character's centre rather than the host's own position.
void pl0041::FaceHost(float rate, float limit)
{
    if (cGameObj* h = Host()) {
        SetTargetAngleToPos(EnemyPartnerCalls::Em0603PointToward(*h, centre));
        TurnToTargetAngle(rate, limit);
    }
}

// The host comes first. When the riding flag is set but the host has been retired, facing falls
// back to the target.
void pl0041::FaceStep()
{
    if (RidingWithHost())
        FaceHost(0.3f, kThirty);
    else
        FaceTarget(0.05f, kNinety);
}

// The wait for ground of a fall ends after kAirLimit frames in the air
// (told once): the landing it waits for is taken.
void pl0041::ResetReports()
{
    gAirTold.store(false, std::memory_order_relaxed);
}

// Giving up also clears airTime, so the next wait gets its full length: at 359 frames this returns
// false, at 360 it returns true and the count restarts from 0. The Checks ask it only after
// groundFlag has failed.
bool pl0041::WaitedTooLong()
{
    if (airTime < kAirLimit)
        return false;
    // exchange returns the old value, so just one caller prints, even with several workers here at
    // once, until ResetReports clears the flag.
    if (!gAirTold.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[pl0041] no ground after %.0f frames in the air: landing\n", static_cast<double>(kAirLimit));
    airTime = 0.0f;
    return true;
}

// A tested part opens a 15-frame facing window and forgets earlier hits, so stringHit then speaks
// for this part alone. With tested false both are left as they are, which lets ExecStringA judge
// its second part by the hit of the first.
void pl0041::StartPart(int number, int seq, std::int32_t nextStep, bool tested)
{
    Play(number, 6.0f, seq);
    if (tested) {
        timer = 15.0f;
        stringHit = 0;
    }
    step = nextStep;
}

// The end of every string frame: facing, then root motion near the target.
void pl0041::StringFrame(bool airborne)
{
    // On a host the character faces it on every frame. On foot it follows the target only while
    // timer runs, so after the first 15 frames of a part the heading is held and the target can
    // step out of line.
    if (RidingWithHost()) {
        FaceHost(0.3f, kThirty);
    } else if (timer > 0.0f) {
        timer -= timeScale;
        FaceTarget(0.2f, kNinety);
    }
    ApplyRootMotionNearTarget(airborne);
}

// ---- checks

void pl0041::CheckIdle()
{
    cGameObj* t = Target();
    if (t == nullptr)
        return;
    // surfaceFlags describes the last ground found and stays set in the air, so groundFlag must be
    // asked with it. The slide is tested before attacks and walking and takes precedence over
    // both.
    if (groundFlag != 0 && (surfaceFlags & 0x1000u) != 0) {
        SetAction(kModeNormal, kSlideFall, 0, 0);
        return;
    }
    // The hold blocks walking as well as attacking. A nonzero DecideAttack means an action was
    // chosen, which the walk below must not replace.
    if (attackHold > 0.0f || DecideAttack(0) != 0)
        return;
    const D3DXMATRIX& a = RotationMatrix();
    // The second matrix row is the character's own up axis. A dot above 0.7 means the two ups
    // differ by less than about 45 degrees, so it does not walk at a target standing on a
    // differently tilted surface.
    const float dot = a._21 * seen.up.x + a._22 * seen.up.y + a._23 * seen.up.z;
    if (dot > 0.7f && distanceSq > kNear)
        SetAction(kModeNormal, kWalk, 0, 0);
}

// The first match wins: slide, then stun, then a lost or dead target. EndAction is reached with no
// stun left, so it picks ride idle or idle.
void pl0041::CheckWalk()
{
    if (groundFlag != 0 && (surfaceFlags & 0x1000u) != 0)
        SetAction(kModeNormal, kSlideFall, 0, 0);
    else if (stunTimer > 0.0f)
        SetAction(kModeNormal, kDazed, 0, 0);
    else if (Target() == nullptr || seen.hp <= 0)
        EndAction();
}

void pl0041::CheckFall()
{
    if (groundFlag != 0 || WaitedTooLong())
        SetAction(kModeNormal, kLand, 0, 0);
}

void pl0041::CheckJump()
{
    // ExecJump sets timer at step 0, so before step 1 it may still hold another action's value.
    // After that the jump lasts at least 30 frames before ground can end it.
    if (step >= 1 && timer <= 0.0f && ProbeWallBehind() == 0 && groundFlag != 0)
        SetAction(kModeNormal, kLand, 0, 0);
}

void pl0041::CheckSnapTurn()
{
    // An attack may break into the turn once its 20 frames are over. If none is chosen, the turn
    // plays on to its end.
    if (step >= 1 && timer <= 0.0f)
        DecideAttack(2);
}

// A hit on a hurt volume breaks the string off. The dash and strings B, C and D forward here; the
// volley has an empty Check and is not interrupted this way.
void pl0041::CheckString()
{
    if (hitThisFrame != 0)
        SetAction(kModeNormal, kFlinch, 0, 0);
}

void pl0041::CheckLauncher()
{
    // Step 11 is the downward part and has no exit in ExecLauncher, so this is what moves it to
    // the landing part at 12. The air limit keeps it from waiting forever when no ground is found.
    if (hitThisFrame != 0)
        SetAction(kModeNormal, kFlinch, 0, 0);
    else if (step == 11 && (groundFlag != 0 || WaitedTooLong()))
        step = 12;
}

void pl0041::CheckLaunched()
{
    // Lands straight in step 4 of kKnockedDown, its getting-up part, skipping the knock-back.
    // Nothing happens while time is stopped, nor before step 0 has run.
    if (step >= 1 && step <= 3 && timeScale > 0.0f && groundFlag != 0)
        SetAction(kModeNormal, kKnockedDown, 4, 0);
}

void pl0041::CheckKnockedDown()
{
    // Re-enters the same action at step 4; step 3 has no other way out.
    if (step == 3 && timeScale > 0.0f && groundFlag != 0)
        SetAction(kModeNormal, kKnockedDown, 4, 0);
}

void pl0041::CheckSlideFall()
{
    if (timeScale > 0.0f && step >= 1 && groundFlag != 0) {
        // The damage is the fall's length in frames, cut to a whole number: 45.7 frames cost 45.
        // ExecSlideFall sets fallTimer at step 0, which is why step 1 is required above.
        ApplyDamage(static_cast<int>(fallTimer), 0, 0);
        SetAction(kModeNormal, kKnockedDown, 4, 0);
    }
}

// ---- bodies 0-9

void pl0041::ExecIdle()
{
    if (step == 0) {
        Play(0x000, 20.0f);
        step = 1;
    }
    Step();
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0041::ExecWalk()
{
    if (step == 0) {
        Play(0x018, 10.0f, 0);
        step = 1;
    }
    // Each stride is a fresh entry: at the sequence's flag or the motion's end the action restarts
    // itself at step 0. Attacks are considered at the flag, so they begin between strides, and a
    // chosen one returns early to keep the restart from replacing it.
    const bool ended = Step() != 0;
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(kSeqFlagNext) != 0 && DecideAttack(0) != 0)
        return;
    if (ended || motion.seq.TestFlagA(kSeqFlagNext) != 0)
        SetAction(kModeNormal, kWalk, 0, 0);
}

void pl0041::ExecRecoil()
{
    if (step == 0) {
        Play(0x008, 3.0f);
        hitStop = 15.0f;
        step = 1;
    }
    if (Step() != 0)
        EndAction();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0041::ExecFall()
{
    if (step == 0) {
        Play(0x006, 10.0f);
        step = 1;
    }
    // The end of the motion is ignored on purpose of the wait: only CheckFall leaves this action.
    Step();
}

void pl0041::ExecLand()
{
    if (step == 0) {
        Play(0x007, 3.0f);
        Sound(3);
        step = 1;
    }
    if (Step() != 0) {
        // A nonzero parameter chains the landing into kAirMotion with parameter 1 instead of
        // ending.
        if (parameter != 0)
            SetAction(kModeNormal, kAirMotion, 0, 1);
        else
            EndAction();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void pl0041::ExecAirMotion()
{
    if (step == 0) {
        // Parameter 2 plays 019, 3 plays 01a, 1, 4 and 5 play 01b, and any other value 018.
        const int number = parameter == 2 ? 0x019 : parameter == 3 ? 0x01a
                         : parameter == 1 || parameter == 4 || parameter == 5 ? 0x01b : 0x018;
        Play(number, 3.0f);
        Sound(5);
        hitStop = 30.0f;
        timer = 33.0f;
        step = 1;
    }
    timer -= timeScale;
    const bool ended = Step() != 0;
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Parameters 4 and 5 form a chain that moves on after 33 frames even if the motion is still
    // playing: 4 goes to 5, 5 goes to kJump. The other parameters ignore the timer and wait for
    // the motion's end.
    if (ended || timer <= 0.0f) {
        if (parameter == 4)
            SetAction(kModeNormal, kAirMotion, 0, 5);
        else if (parameter == 5)
            SetAction(kModeNormal, kJump, 0, 0);
        else if (ended)
            EndAction();
    }
}

void pl0041::ExecJump()
{
    moveWord = 0;
    if (step == 0) {
        Play(0x004, 10.0f);
        Sound(5);
        timer = 30.0f;
        step = 1;
    }
    timer -= timeScale;
    const bool ended = Step() != 0;
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The fallback exit; CheckJump normally lands it once ground is found after the first 30
    // frames.
    if (ended)
        EndAction();
}

void pl0041::ExecMotion020()
{
    if (step == 0) {
        Play(0x020, 10.0f);
        step = 1;
    }
    const bool ended = Step() != 0;
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        EndAction();
}

void pl0041::ExecSnapTurn()
{
    if (step == 0) {
        Play(0x011, 2.0f);
        timer = 20.0f;
        // The turn is asked for at once on entry, with a full rate and a limit of 180 degrees;
        // FaceStep then keeps up with the target.
        FaceTarget(1.0f, kPi);
        step = 1;
    }
    timer -= timeScale;
    const bool ended = Step() != 0;
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        EndAction();
}

void pl0041::ExecAlternate()
{
    if (step == 0) {
        // stringCounter lives on between entries, so the two motions take turns: count 0 plays
        // 051, count 1 plays 050, count 2 plays 051 again.
        Play((stringCounter & 1) == 0 ? 0x051 : 0x050, 10.0f);
        ++stringCounter;
        step = 1;
    }
    const bool ended = Step() != 0;
    FaceStep();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        EndAction();
}

// ---- strings 10-15

void pl0041::ExecStringA()
{
    attacking = 1;
    if (step == 0)
        StartPart(0x1c0, 4, 1);
    if (step == 2)
        StartPart(0x1c1, 4, 3, false);
    if (step == 4) {
        Play(0x14f, 6.0f, 4);
        timer = 15.0f;
        step = 5;
    }
    if (step == 6) {
        Play(0x150, 6.0f);
        step = 7;
    }
    const bool ended = Step() != 0;
    // Only the opening part is hit-tested: its hit decides the chain.
    if (step == 1)
        stringHit |= AnyAttackHit();
    switch (step) {
    case 1:
        if (ended)
            step = 2;
        break;
    case 3:
        if (ended) {
            // The branch is taken at the sequence's flag, before the motion ends. A rider always
            // goes on to the closing parts. On foot a miss lets the part run out; a hit leads to
            // the launcher if the target is near and more than 1.5 higher, to string C or D if it
            // is near with over 500 hp, and otherwise to the closing parts.
            EndAction();
        } else if (motion.seq.TestFlagA(kSeqFlagNext) != 0) {
            cGameObj* t = Target();
            if (RidingWithHost()) {
                step = 4;
            } else if (stringHit == 0) {
                // no hit yet: the part plays on
            } else if (t != nullptr && distanceSq < kNear && heightDiff > 1.5f) {
                SetAction(kModeNormal, kLauncher, 0, 0);
            } else if (t != nullptr && distanceSq < kNear && seen.hp > 500) {
                SetAction(kModeNormal, gRandom.RangeInt(0, 100) < 51 ? kStringD : kStringC, 0, 0);
            } else {
                step = 4;
            }
        }
        break;
    case 5:
        if (ended)
            step = 6;
        break;
    case 7:
        if (ended)
            EndAction();
        break;
    default:
        break;
    }
    StringFrame(false);
}

// Two motions plus a forward push kept in dash. The push is in the character's own axes, is added
// on top of the root motion, and fades by itself once the sequence flag stops renewing it.
void pl0041::ExecDash()
{
    attacking = 1;
    if (step == 0) {
        Play(0x14a, 6.0f, 4);
        timer = 15.0f;
        dash = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        stringHit = 0;
        step = 1;
    }
    if (step == 2) {
        Play(0x14b, 6.0f, 4);
        step = 3;
    }
    const bool ended = Step() != 0;
    stringHit |= AnyAttackHit();
    if (step == 1 && ended) {
        step = 2;
    } else if (step == 3) {
        if (ended) {
            EndAction();
        } else if (motion.seq.TestFlagA(kSeqFlagNext) != 0 && distanceSq < kNear) {
            // The clamp keeps the index inside the array whatever the random call returns.
            constexpr std::int32_t kPick[3] = {kStringC, kStringA, kStringD};
            SetAction(kModeNormal, kPick[std::clamp(gRandom.RangeInt(0, 2), 0, 2)], 0, 0);
        }
    }
    StringFrame(false);
    if (motion.seq.TestFlagB(kSeqFlagDash) != 0)
        dash.z = 0.7f;
    const D3DXVECTOR3 d(dash.x, dash.y, dash.z);
    D3DXVECTOR3 w;
    // TransformNormal applies the root's rotation but not its translation, so dash turns with the
    // character and stays a velocity.
    D3DXVec3TransformNormal(&w, &d, &Root().world);
    Position().x += w.x * timeScale;
    Position().y += w.y * timeScale;
    Position().z += w.z * timeScale;
    // At normal time the push loses 30 percent a frame: 0.7, 0.49, 0.343 and so on.
    const float keep = 1.0f - timeScale * 0.3f;
    dash = D3DXVECTOR4(dash.x * keep, dash.y * keep, dash.z * keep, dash.w * keep);
}

void pl0041::ExecStringB()
{
    attacking = 1;
    if (step == 0) {
        Play(0x158, 6.0f, 4);
        timer = 15.0f;
        stringHit = 0;
        step = 1;
    }
    if (step == 2) {
        Play(0x159, 2.0f, 4);
        step = 3;
    }
    if (step == 4) {
        Play(kUpperMotion, 2.0f, 4);
        step = 5;
    }
    // Ends of parts 1 and 3 step on to the next start, whether or not anything was hit; the end of
    // part 5 leaves. Root motion is applied directly below, without StringFrame, so this string
    // does not turn while it plays.
    if (Step() != 0) {
        if (step == 5)
            EndAction();
        else
            ++step;
    }
    ApplyRootMotionNearTarget(false);
}

// Three hitting parts at steps 1, 3 and 5, each with its own closing motion. A hit at 1 or 3 leads
// to the next part, a miss to the closing motion at 6 or 8. After 5 a near target that was hit is
// launched; a rider, or anyone else, closes with step 10.
void pl0041::ExecStringC()
{
    attacking = 1;
    if (step == 0)
        StartPart(0x100, 4, 1);
    if (step == 2)
        StartPart(0x11e, 5, 3);
    if (step == 4)
        StartPart(0x1c8, 4, 5);
    // Starting a part leaves an odd step, which matches no later pair, so one frame starts at most
    // one closing motion.
    for (const auto& [from, number] : {std::pair{6, 0x101}, std::pair{8, 0x21a}, std::pair{10, 0x1c9}})
        if (step == from) {
            Play(number, 6.0f);
            step = from + 1;
        }
    const bool ended = Step() != 0;
    if (step <= 5)
        stringHit |= AnyAttackHit();
    if (ended) {
        switch (step) {
        case 1:
            step = stringHit != 0 ? 2 : 6;
            break;
        case 3:
            step = stringHit != 0 ? 4 : 8;
            break;
        case 5:
            if (!RidingWithHost() && stringHit != 0 && Target() != nullptr && distanceSq < kNear)
                SetAction(kModeNormal, kLauncher, 0, 0);
            else
                step = 10;
            break;
        default:
            EndAction();
            break;
        }
    }
    StringFrame(false);
}

// The path is a ground hit (1), the rise (3), three air parts (5, 7, 9), the downward part (11)
// and the landing (13). After the rise the first two air parts are skipped if the target is gone,
// out of reach or more than 2 units apart in height.
void pl0041::ExecLauncher()
{
    attacking = 1;
    switch (step) {
    case 0:
        Play(0x1c2, 6.0f, 4);
        timer = 15.0f;
        step = 1;
        break;
    case 2:
        Play(0x1c3, 6.0f, 4);
        // Asks for an upward speed of 0.32 for 8 frames, about 2.56 units at normal time.
        riseSpeed = 0.32f;
        riseTime = 8.0f;
        timer = 15.0f;
        stringHit = 0;
        step = 3;
        break;
    case 4:
    case 6:
    case 8:
        // Both choices read the old step, so it may be raised only after this call.
        Play(step == 4 ? 0x120 : step == 6 ? 0x13c : 0x1cb, 6.0f, step == 6 ? 5 : 4);
        timer = 15.0f;
        stringHit = 0;
        ++step;
        break;
    case 10:
        Play(0x13a, 6.0f, 5);
        // Gravity is positive and pulls y down, so a negative factor drives the character
        // downward: 0.01 gives a speed of -0.6.
        jumpVelocity.y = gravity * -60.0f;
        step = 11;
        break;
    case 12:
        Play(0x13b, 6.0f, 5);
        step = 13;
        break;
    default:
        break;
    }
    const bool ended = Step() != 0;
    stringHit |= AnyAttackHit();
    if (step == 3) {
        if (riseTime > 0.0f) {
            jumpVelocity.y = riseSpeed;
            riseTime -= timeScale;
        } else {
            // When the rise is over its speed bleeds off by gravity but is held at 0, so the
            // character does not start to sink during this part.
            jumpVelocity.y = std::max(0.0f, jumpVelocity.y - gravity * timeScale);
        }
    } else if (step >= 5 && step <= 9) {
        // Cleared on each frame to cancel what gravity adds, which keeps the character hanging in
        // the air for the three air parts.
        jumpVelocity.y = 0.0f;
    }
    if (ended) {
        switch (step) {
        case 1:
            step = 2;
            break;
        case 3:
            step = Target() == nullptr || distanceSq > kNear || heightAbs > 2.0f ? 8 : 4;
            break;
        case 5:
        case 7:
        case 9:
            ++step;
            break;
        case 13:
            EndAction();
            break;
        default:
            break;
        }
    }
    StringFrame(true);
}

// Three hitting parts, a run of jabs and a finish. A hit moves on by three steps (1 to 4, 5 to 8,
// 9 to 12); a miss moves on by one, to a closing motion that ends the action.
void pl0041::ExecStringD()
{
    attacking = 1;
    if (step == 0)
        StartPart(0x100, 4, 1);
    if (step == 4)
        StartPart(0x102, 4, 5);
    if (step == 8)
        StartPart(0x104, 4, 9);
    for (const auto& [from, number] : {std::pair{2, 0x101}, std::pair{6, 0x103}, std::pair{10, 0x105}})
        if (step == from) {
            Play(number, 6.0f);
            step = from + 1;
        }
    if (step == 12) {
        StartPart(0x153, 4, 13);
        // The count is lowered before it is tested, so 11 gives eleven jabs. They cycle through
        // 154, 155, 154, 156.
        repeat = 11;
        jabVariant = 0;
    }
    if (step == 14) {
        Play(jabVariant == 1 ? 0x155 : jabVariant == 3 ? 0x156 : 0x154, 6.0f, 4);
        jabVariant = (jabVariant + 1) % 4;
        step = 15;
    }
    if (step == 16) {
        Play(0x15f, 6.0f, 4);
        step = 17;
    }
    const bool ended = Step() != 0;
    if (step <= 9)
        stringHit |= AnyAttackHit();
    switch (step) {
    case 1:
    case 5:
    case 9:
        if (ended)
            step = stringHit != 0 ? step + 3 : step + 1;
        break;
    case 13:
        if (ended)
            step = 14;
        break;
    case 15:
        // The flag lets the next jab cut in before the current motion has ended.
        if (ended || motion.seq.TestFlagA(kSeqFlagJab) != 0) {
            if (--repeat > 0) {
                step = 14;
            } else if (RidingWithHost()) {
                step = 16;
            } else if (cGameObj* t = Target(); t != nullptr && distanceSq < kNear && heightDiff > 1.5f) {
                SetAction(kModeNormal, kLauncher, 0, 0);
            } else if (t != nullptr && distanceSq < kNear && seen.hp > 500) {
                SetAction(kModeNormal, kStringC, 0, 0);
            } else {
                step = 16;
            }
        }
        break;
    default:
        // The closing motions at 3, 7 and 11 and the finish at 17 end here.
        if (ended && (step & 1) != 0)
            EndAction();
        break;
    }
    // One of the branches above may have changed the action; this string's facing and root motion
    // are then left out.
    if (action == kStringD)
        StringFrame(false);
}

// ---- 16-18

void pl0041::ExecVolley()
{
    attacking = 1;
    cGameObj* t = Target();
    switch (step) {
    case 0:
        Play(0x100, 6.0f);
        timer = 10.0f;
        step = 1;
        break;
    case 2:
        Play(0x200, 4.0f);
        timer = 90.0f;
        // The reset must come first, or it would undo the setup of slot 1. The limits are 70
        // degrees of yaw and 60 of pitch.
        ResetGunSlots();
        SetupGunSlot(1, 0.0f, 0.0f, 0.0f, 1.2217305f, 1.0471976f);
        step = 3;
        break;
    case 4:
        Play(0x101, 2.0f);
        step = 5;
        break;
    default:
        break;
    }
    const bool ended = Step() != 0;
    if (step == 1) {
        if (!RidingWithHost() && t != nullptr) {
            SetTargetAngleToPos(seen.position);
            TurnToTargetAngle(0.1f, 0.2617994f);
        }
        timer -= timeScale;
        if (ended || timer <= 0.0f)
            step = 2;
    } else if (step == 3) {
        timer -= timeScale;
        // The aim is handed over again on each frame, so the slot follows a target that changes. A
        // rider sets no target here.
        if (!RidingWithHost() && t != nullptr)
            SetGunTarget(1, t);
        UpdateGuns(0, 0, 1.0f);
        if (timer <= 0.0f)
            step = 4;
    } else if (step == 5 && ended) {
        EndAction();
    }
    ApplyRootMotionNearTarget(false);
}

void pl0041::ExecFlinch()
{
    if (step == 0) {
        Play(0x404, 3.0f);
        FaceTarget(1.0f, kPi);
        step = 1;
    }
    if (Step() != 0)
        EndAction();
    if (timer > 0.0f) {
        timer -= timeScale;
        FaceTarget(0.2f, kNinety);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Steers the rider around its host until it lines up with the nearest live part, and considers
// attacking only then. It writes rideVelocity and rideDistance and does not move the character
// itself.
void pl0041::ExecRideIdle()
{
    if (step == 0) {
        Play(0x04f, 20.0f);
        // No part and a timer of 0 force a choice on this same frame.
        hostPart = -1;
        partTimer = 0.0f;
        step = 1;
    }
    Step();
    cGameObj* host = Host();
    if (riding == 0 || host == nullptr)
        return;
    FaceHost(0.3f, kThirty);
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23);
    const D3DXVECTOR4 c(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
    // A dead part zeroes the timer, so a new one is picked at once; otherwise the choice is
    // renewed every 600 frames.
    if (EnemyPartnerCalls::Em0603IsPartDead(*host, hostPart) != 0)
        partTimer = 0.0f;
    partTimer -= timeScale;
    if (partTimer <= 0.0f) {
        hostPart = EnemyPartnerCalls::Em0603NearestLivePart(*host, c, nullptr);
        partTimer = 600.0f;
    }
    D3DXVECTOR4 q;
    host->AimPoint(hostPart, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &q);
    // Q in the character's axes, from the chest.
    const D3DXVECTOR3 dq(q.x - c.x, q.y - c.y, q.z - c.z);
    const float qx = dq.x * r._11 + dq.y * r._12 + dq.z * r._13;
    const float qy = D3DXVec3Dot(&dq, &up);
    // Sideways there is a dead band of half a unit each way, which keeps the rider from swinging
    // back and forth across the part.
    const float sx = qx > 0.5f ? 0.02f : qx < -0.5f ? -0.02f : 0.0f;
    const D3DXVECTOR4 p = EnemyPartnerCalls::Em0603PointToward(*host, q);
    D3DXVECTOR3 a(q.x - p.x, q.y - p.y, q.z - p.z), b(c.x - p.x, c.y - p.y, c.z - p.z);
    const float la = D3DXVec3Length(&a), lb = D3DXVec3Length(&b);
    // The angle at the host's point P between the directions to the part and to the rider. Lengths
    // near zero would divide by zero, so they count as lined up.
    const float cosine = la > 1.0e-6f && lb > 1.0e-6f ? D3DXVec3Dot(&a, &b) / (la * lb) : 1.0f;
    float sy = 0.0f;
    if (cosine < 0.96f)
        sy = (cosine >= 0.0f) == (qy >= 0.0f) ? 0.02f : -0.02f;
    rideVelocity.x += sx;
    rideVelocity.y += sy;
    const float speedSq = rideVelocity.x * rideVelocity.x + rideVelocity.y * rideVelocity.y +
                          rideVelocity.z * rideVelocity.z;
    if (speedSq > 0.010000001f) {
        // Keeps the direction and limits the speed to 0.1: a velocity of 0.12 along x is scaled by
        // 0.833.
        const float k = 0.1f / std::sqrt(speedSq);
        rideVelocity.x *= k;
        rideVelocity.y *= k;
        rideVelocity.z *= k;
    }
    const D3DXVECTOR4 toward = EnemyPartnerCalls::Em0603PointToward(*host, q);
    const D3DXVECTOR3 ab(q.x - toward.x, q.y - toward.y, q.z - toward.z);
    // Moves a tenth of the way to the wanted distance on each frame, to avoid a jump when the part
    // changes. With 10 now and a part 1.5 from the host's point, the goal is 5 and the result 9.5.
    rideDistance = 0.1f * (D3DXVec3Length(&ab) + 3.5f) + 0.9f * rideDistance;
    if (sx == 0.0f && sy == 0.0f)
        DecideAttack(0);
}

// ---- reactions 19-25

void pl0041::ExecDazed()
{
    inReaction = 1;
    if (step == 0) {
        Play(0x000, 10.0f, -1, 0.0f, kReactionFlags);
        step = 1;
    }
    const bool ended = Step() != 0;
    if (step == 1) {
        if (IsPlayerNear() != 0 && distanceSq > kNear) {
            FaceTarget(0.05f, kNinety);
            MoveAlongAngle(0.05f, Angles().y);
        }
        if (stunTimer <= 0.0f) {
            Play(0x000, 6.0f);
            step = 2;
        }
    } else if (ended) {
        EndAction();
    }
}

void pl0041::ExecLightHit()
{
    inReaction = 1;
    if (step == 0) {
        Play(gRandom.RangeInt(0, 1) == 1 ? 0x401 : 0x400, 3.0f, -1, 0.0f, kReactionFlags);
        Sound(39);
        counter = 8;
        timer = 15.0f;
        step = 1;
    }
    // Counts calls, not scaled time, unlike timer below.
    if (counter > 0)
        --counter;
    timer -= timeScale;
    if (Step() != 0)
        EndAction();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The direction of the last hit on its hurt volumes (404 without one).
void pl0041::ExecDirectionalHit()
{
    inReaction = 1;
    if (step == 0) {
        int number = 0x404;
        // The limits are 45 and 135 degrees to either side. An angle of 1.57 plays 407, -1.57
        // plays 406 and 3.0 plays 405; anything within 45 degrees of the facing keeps 404.
        if (hitKnown != 0) {
            if (hitAngle > -2.3561945f && hitAngle < -0.7853982f)
                number = 0x406;
            if (hitAngle > 0.7853982f && hitAngle < 2.3561945f)
                number = 0x407;
            if (std::fabs(hitAngle) > 2.3561945f)
                number = 0x405;
        }
        Play(number, 3.0f, -1, 0.0f, kReactionFlags);
        reactionTimer = 30.0f;
        Sound(40);
        counter = 8;
        timer = 15.0f;
        step = 1;
    }
    if (counter > 0)
        --counter;
    timer -= timeScale;
    if (Step() != 0)
        EndAction();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Has no exit of its own: CheckLaunched ends it on the ground. With time stopped it still raises
// its flags but neither starts nor advances anything.
void pl0041::ExecLaunched()
{
    inReaction = launchA = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        Play(0x404, 3.0f, -1, 0.0f, kReactionFlags);
        Sound(40);
        step = 1;
    }
    const bool ended = Step() != 0;
    if (step == 1 && ended) {
        Play(0x404, 3.0f);
        rising = jumpVelocity.y >= 0.0f ? 1 : 0;
        timer = 360.0f;
        // From here the motion is started once more when the upward speed turns negative, and
        // rising is cleared so that happens a single time.
        step = 3;
    } else if (step == 3 && rising != 0 && jumpVelocity.y < 0.0f) {
        Play(0x404, 3.0f);
        rising = 0;
    }
    // Sideways speed loses 5 percent a frame at normal time; the vertical speed is left alone.
    jumpVelocity.x *= 1.0f - timeScale * 0.05f;
    jumpVelocity.z *= 1.0f - timeScale * 0.05f;
}

// Steps 1 to 3 are the knock-back and the drop, 4 and 5 getting up. Landing from kLaunched or
// kSlideFall enters at 4 directly, so the first half, with its sound and timers, is skipped.
void pl0041::ExecKnockedDown()
{
    inReaction = launchA = launchB = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        // With no hp left the random call is not reached and 40b is played.
        if (hp > 0 && gRandom.RangeInt(0, 1) != 0)
            Play(0x408, 3.0f, -1, parameter != 0 ? 10.0f : 7.0f, kReactionFlags);
        else
            Play(0x40b, 3.0f, -1, 0.0f, kReactionFlags);
        Sound(40);
        if (hitKnown != 0)
            Angles().y = hitYaw;
        reactionTimer = 30.0f;
        timer = 15.0f;
        step = 1;
    }
    if (step == 4) {
        Play(0x410, 3.0f);
        step = 5;
    }
    if (step < 4)
        RequestBodyAttack();
    if (step == 1) {
        moveWord = 0;
        if (Target() != nullptr)
            TakeTargetRotation();
        const bool ended = Step() != 0;
        motion.ApplyRootMotion(parameter != 0 ? 3.0f : 2.0f, 1.0f);
        if (ended)
            step = 2;
        // Leaving here keeps the motion from being advanced a second time below, and puts the drop
        // off to the next frame.
        return;
    }
    if (step == 2) {
        // With gravity at 0.01 this is 0.2 down and 0.2 along negative z. Step 3 then waits for
        // CheckKnockedDown to find ground.
        jumpVelocity = D3DXVECTOR4(0.0f, gravity * -20.0f, -0.2f, 1.0f);
        timer = 360.0f;
        step = 3;
    }
    const bool ended = Step() != 0;
    if (step == 3)
        timer -= timeScale;
    else if (step == 5 && ended)
        EndAction();
}

void pl0041::ExecSlideFall()
{
    inReaction = launchA = launchB = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        Play(0x409, 3.0f, -1, 0.0f, kReactionFlags);
        Sound(40);
        reactionTimer = 30.0f;
        StandUpright();
        jumpVelocity = D3DXVECTOR4(0.0f, gravity * -5.0f, 0.0f, 1.0f);
        // Starts at one frame's worth rather than 0, so the first frame counts toward the damage
        // CheckSlideFall deals.
        fallTimer = timeScale;
        step = 1;
    } else {
        fallTimer += timeScale;
    }
    Step();
    if (hp <= 0) {
        defeated = 1;
        // Grows by half a unit per call up to 20, reached from 1 after 38 calls.
        colorScale = std::min(colorScale + 0.5f, 20.0f);
    }
    RequestBodyAttack();
}

// Holds still for 10 frames, then splits by health: below half it is pulled to a place in front of
// the target, otherwise it simply waits for the motion to end.
void pl0041::ExecCaught()
{
    inReaction = 1;
    cGameObj* t = Target();
    if (step == 0) {
        AlignToTargetUp();
        if (t != nullptr)
            FaceTarget(1.0f, kPi);
        Play(gRandom.RangeInt(0, 1) == 1 ? 0x401 : 0x400, 3.0f, -1, 0.0f, kReactionFlags);
        Sound(39);
        counter = 8;
        timer = 10.0f;
        D3DXVECTOR4 front = Position();
        if (t != nullptr) {
            // A point 1.5 units in front of the target as last seen. It is fixed on entry, so the
            // pull does not follow a target that moves later. Without a target the offset is zero.
            front = D3DXVECTOR4(seen.position.x + seen.front.x * 1.5f, seen.position.y + seen.front.y * 1.5f,
                                seen.position.z + seen.front.z * 1.5f, 1.0f);
        }
        pullOffset = front - Position();
        step = 1;
    }
    if (step == 2) {
        Play(0x405, 3.0f);
        jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        pulling = 1;
        step = 3;
    }
    if (step == 4) {
        Play(0x000, 3.0f);
        jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 5;
    }
    const bool ended = Step() != 0;
    if (step == 1) {
        moveWord = 0;
        timer -= timeScale;
        if (timer <= 0.0f)
            step = hp < maxHp / 2 ? 2 : 4;
    } else if (step == 3 && t != nullptr && pulling != 0) {
        moveWord = 0;
        const float d = std::sqrt(pullOffset.x * pullOffset.x + pullOffset.y * pullOffset.y +
                                  pullOffset.z * pullOffset.z);
        if (d < 0.1f) {
            pulling = 0;
        } else {
            // Moves by 30 percent of what is left and shortens the offset by the same share, so
            // place plus offset stays on the goal. An offset of 2 leaves 1.4, then 0.98, and drops
            // below 0.1 after nine frames at normal time.
            const float k = 0.3f * timeScale;
            Position().x += pullOffset.x * k;
            Position().y += pullOffset.y * k;
            Position().z += pullOffset.z * k;
            pullOffset = D3DXVECTOR4(pullOffset.x * (1.0f - k), pullOffset.y * (1.0f - k), pullOffset.z * (1.0f - k),
                                     pullOffset.w);
        }
    } else if (step == 5) {
        moveWord = 0;
    } else {
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    if (ended)
        EndAction();
}

// ---- 26: death, retired after 121 frames of channel 2

void pl0041::ExecDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    // Set again on each frame so that a slowed or stopped character still plays its death at full
    // speed.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    defeated = 1;
    moveWord = 0;
    if (step == 0) {
        effect.KillAll(0);
        // Zero hp also makes CanBeCaught refuse from now on.
        hp = 0;
        deathTimer = kDeathFrames;
        step = 1;
    }
    Deactivate();
    // Tick stands first so that the countdown runs on each frame, by the scale of channel 2 and
    // not the object's own. The children are released before Finish retires the object, and
    // nothing touches it afterwards.
    if (RetireAfter::Tick(deathTimer, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0) {
        ReleaseChildren();
        RetireAfter::Finish(*this);
    }
}
