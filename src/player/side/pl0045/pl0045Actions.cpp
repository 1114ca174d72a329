// pl0045: her 19 actions (check, then body).

#include "player/side/pl0045/pl0045.h"

#include "camera/CameraObjectRequests.h"
#include "player/side/SidePrompt.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"

namespace {

constexpr std::uint32_t kPl0046 = 0x10046;
constexpr std::uint32_t kPlayerTable = 0x10010;
// The two Sq values are squared distances, 3 and 15 units; the enemy range and the point radius
// are plain units.
constexpr float kCallNearSq = 9.0f, kCallFarSq = 225.0f, kCallEnemyRange = 100.0f, kCallPointRadius = 16.0f;
// Squared as well: 12 units from the enemy and 8 from a refuge.
constexpr float kFleeTargetSq = 144.0f, kFleeSafeSq = 64.0f;
// The roll from 0 to 1 has to exceed this value, so she stumbles on about one roll in four.
constexpr float kStumbleChance = 0.75f;
// An enemy this near her exposed pose draws the camera in.
constexpr float kExposedEnemyRange = 4.0f, kExposedCameraDistance = 10.0f;
// The background's collision types (the player's probes test the same).
constexpr std::uint32_t kBackgroundTypes = 0x400068;
// The two masks differ by one hex digit in length. Both are raised in ObjFlags::kAppWord, and
// neither is among the top two bits by which PostUpdate knows a scripted scene.
constexpr std::uint32_t kBiteSceneBit = 0x20000000u, kTakenSceneBit = 0x2000000u;

pl0000* ThePlayer() { return dynamic_cast<pl0000*>(gPlayer); }

// Height is ignored and the result is squared, so limits compared with it must be squared too.
float HorizontalSq(const D3DXVECTOR4& a, float x, float z)
{
    const float dx = a.x - x, dz = a.z - z;
    return dx * dx + dz * dz;
}

// Her path one unit ahead at waist height is blocked.
bool Blocked(cGameObj& o)
{
    const D3DXMATRIX& r = o.RotationMatrix();
    const D3DXVECTOR4& p = o.Position();
    // The matrix rows are her own axes: row 2 lifts the start one unit up, row 3 carries the end
    // one unit forward. Unturned at the origin, the segment runs from (0, 1, 0) to (0, 1, 1).
    const D3DXVECTOR4 a(p.x + r._21, p.y + r._22, p.z + r._23, 1.0f);
    const D3DXVECTOR4 b(a.x + r._31, a.y + r._32, a.z + r._33, 1.0f);
    return ColQueryThreadTestSegment(a, b, kBackgroundTypes, 0, nullptr) != 0;
}

} // namespace

// Indexed by the action enum, so the order must match it exactly, here and in kExec. A new action
// needs an entry in both tables and a higher kActions; firstEntries holds one bit an action in a
// single word, which leaves room for 32.
const pl0045::Actions::Handler pl0045::kCheck[kActions] = {
    &pl0045::CheckFollow,      &pl0045::CheckFollow, &pl0045::CheckFollow,     &pl0045::CheckCall,
    &pl0045::CheckNone,        &pl0045::CheckExposed, &pl0045::CheckNone,      &pl0045::CheckCaptive,
    &pl0045::CheckNone,        &pl0045::CheckFlee,   &pl0045::CheckCower,      &pl0045::CheckNone,
    &pl0045::CheckRunToPoint,  &pl0045::CheckNone,   &pl0045::CheckHeldByEnemy, &pl0045::CheckNone,
    &pl0045::CheckCarried,     &pl0045::CheckNone,   &pl0045::CheckNone,
};
const pl0045::Actions::Handler pl0045::kExec[kActions] = {
    &pl0045::ExecIdle,       &pl0045::ExecWalk,    &pl0045::ExecRun,          &pl0045::ExecCall,
    &pl0045::ExecCollapse,   &pl0045::ExecExposed, &pl0045::ExecWait,         &pl0045::ExecCaptive,
    &pl0045::ExecStartle,    &pl0045::ExecFlee,    &pl0045::ExecCower,        &pl0045::ExecFatalBite,
    &pl0045::ExecRunToPoint, &pl0045::ExecPose120, &pl0045::ExecHeldByEnemy,  &pl0045::ExecTaken,
    &pl0045::ExecCarried,    &pl0045::ExecSetDown, &pl0045::ExecStruggle,
};

// ---- following

void pl0045::ExecIdle()
{
    // The pattern of most bodies: SetAction enters at step 0, the motion is started once there,
    // and later frames only run it. Without the step change the motion would restart on every
    // frame.
    if (step == 0) {
        Play("pl0045.dat\\pl0045_000.mot", nullptr, 20.0f);
        SetPropState(0);
        step = 1;
    }
    RunMotion();
}

void pl0045::ExecWalk()
{
    // She walks by the motion and turns toward the player each frame. Nothing here ends the walk;
    // that is left to CheckFollow, which the check table pairs with idle, walk and run.
    if (step == 0) {
        Play("pl0045.dat\\pl0045_010.mot", "pl0045.dat\\pl0045_010_0.seq", 10.0f);
        SetPropState(1);
        step = 1;
    }
    RunMotion();
    TurnToPlayer();
}

void pl0045::ExecRun()
{
    if (step == 0) {
        Play("pl0045.dat\\pl0045_011.mot", "pl0045.dat\\pl0045_011_0.seq", 5.0f);
        SetPropState(2);
        step = 1;
    }
    RunMotion();
    TurnToPlayer();
}

// ---- calling for the player

// The call for the player: her cry (406 on a neutral player with no enemy
// within 100 units), the reunion within 3 units (407), the cry again every
// 120 frames from beyond 15.
void pl0045::CheckCall()
{
    pl0000* p = ThePlayer();
    if (p == nullptr)
        return;
    const float d = Hw::DistanceSq(Position(), p->Position());
    const bool enemyNear = HasEnemyNear(kCallEnemyRange) != 0;
    // Steps below 4 are the crying half, so the reunion can cut in on any of them but happens only
    // once. A player who is not settled delays it.
    if (step < 4 && d < kCallNearSq && p->IsSettled() != 0) {
        // With an enemy near, the parameter stays 1: the player is not put into action 407, and
        // ExecCall leaves out the player's voice line.
        parameter = 1;
        if (!enemyNear) {
            // She runs on a worker thread, so the player's state is changed under the object
            // manager's lock.
            HwLockGuard hold(ObjManager::Lock());
            p->SetAction407();
            parameter = 0;
        }
        step = 4;
    } else if (step == 3 && timerB <= 0.0f && d > kCallFarSq) {
        // ExecCall counts this down by the time scale, which spaces the repeated cries 120 frames
        // apart at normal speed.
        timerB = 120.0f;
        PlaySe(6, static_cast<int>(kId), 1, 0);
        if (!enemyNear && p->IsSettled() != 0) {
            HwLockGuard hold(ObjManager::Lock());
            p->SetAction406();
        }
    } else if (callPointWord != 0) {
        HwLockGuard hold(ObjManager::Lock());
        p->SetPartnerCallPoint(Position(), kCallPointRadius);
    }
}

void pl0045::ExecCall()
{
    if (step <= 5)
        SetFlag(kNoLook);
    pl0000* p = ThePlayer();
    if (step == 0) {
        Play("pl0045.dat\\pl0045_13c.mot", nullptr, 5.0f);
        PlaySe(6, static_cast<int>(kId), 1, 0);
        // Cycles 0, 1, 2 and back to 0, since 2 + 1 exceeds 2. The count picks the matching voices
        // later: a first cry from 0 gives 1, hence sound 9 for her and 12 for the player.
        cryCount = cryCount + 1 > 2 ? 0 : cryCount + 1;
        // At 0 the timer lets CheckCall repeat the cry as soon as the waiting motion of step 3
        // runs and the player is far enough away.
        timerB = 0.0f;
        if (p != nullptr && p->IsSettled() != 0 && HasEnemyNear(kCallEnemyRange) == 0) {
            HwLockGuard hold(ObjManager::Lock());
            p->SetAction406();
        }
        step = 1;
    }
    // Even steps start a motion and odd steps run it. Since these tests follow the check, a step
    // set by CheckCall starts its motion on the same frame.
    if (step == 2) {
        Play("pl0045.dat\\pl0045_13d.mot", nullptr, 5.0f);
        step = 3;
    }
    if (step == 4) {
        Play("pl0045.dat\\pl0045_13e.mot", nullptr, 5.0f);
        PlaySe(cryCount == 1 ? 9 : cryCount == 2 ? 10 : 8, static_cast<int>(kId), 1, 0);
        timerB = 90.0f;
        step = 5;
    }
    if (step == 6) {
        Play("pl0045.dat\\pl0045_000.mot", nullptr, 20.0f);
        step = 7;
    }
    RunMotion();
    // Step 3 is missing here on purpose of the sequence: its motion goes on until CheckCall finds
    // the player close and sets step 4.
    if (motionEnded != 0) {
        if (step == 1)
            step = 2;
        else if (step == 5)
            step = 6;
        else if (step == 7)
            SetAction(kModeNormal, kIdle, 0, 0);
    }
    // One timer serves both the repeated cry and the player's reply. The test inside the countdown
    // fires on the frame it crosses 0, so the voice sounds once for each time the timer is set.
    if (timerB > 0.0f) {
        timerB -= timeScale;
        if (timerB <= 0.0f && p != nullptr && parameter == 0)
            p->PlaySe(cryCount == 1 ? 12 : cryCount == 2 ? 13 : 11, static_cast<int>(kId), 1, 0);
    }
}

// ---- collapse and the fatal bite

void pl0045::ExecCollapse()
{
    SetFlag(kDistressed);
    // Renewed on every frame instead of set once on entry, so the protection does not depend on
    // the length of the motion. Other actions here do the same.
    noDamageTimer = 2.0f;
    if (step == 0) {
        Play("pl0045.dat\\pl0045_133.mot", nullptr, 5.0f);
        PlaySe(5, static_cast<int>(kId), 1, 0);
        timerA = 30.0f;
        step = 1;
    }
    if (step != 1)
        return;
    RunMotion();
    // The end of the motion decides: points regained meanwhile return her to idle, otherwise the
    // game over starts. The step stays 1, so this branch is taken again on later frames and the
    // latch in StartGameOverOnce absorbs the repeats.
    if (motionEnded != 0) {
        if (hp > 0)
            SetAction(kModeNormal, kIdle, 0, 0);
        else
            StartGameOverOnce();
        return;
    }
    timerA -= timeScale;
    // At 0 points the game over starts after 30 frames without waiting for the motion to end. Step
    // 2 then stops the motion where it is.
    if (timerA <= 0.0f && hp < 1) {
        StartGameOverOnce();
        step = 2;
    }
}

void pl0045::ExecFatalBite()
{
    flags.fetch_and(~kFlagBodyPush);
    SetFlag(kAlarm | kNoSlow | kDistressed | kFadeLock);
    pushWeight = kImmovable;
    // Raised again on each frame of the bite, not just on entry.
    GameFlags::SetBits(ObjFlags::kAppWord, kBiteSceneBit);
    if (step == 0) {
        Play("pl0045.dat\\pl0045_130.mot", nullptr, 0.0f);
        PlaySe(5, static_cast<int>(kId), 1, 0);
        timerA = 290.0f;
        step = 1;
    }
    RunMotion();
    // The motion runs before this test, so it is still stepped in step 2, after the timer has
    // stopped counting.
    if (step != 1)
        return;
    timerA -= timeScale;
    if (timerA <= 0.0f)
        StartGameOverOnce();
    if (motionEnded != 0)
        step = 2;
}

// ---- scripted poses

void pl0045::CheckExposed()
{
    // Asked again each frame, so the request lasts only as long as an enemy stays within 4 units.
    if (HasEnemyNear(kExposedEnemyRange) != 0)
        CameraObjectRequests::AskDistance(kExposedCameraDistance);
}

void pl0045::ExecExposed()
{
    flags.fetch_and(~kFlagBodyPush);
    pushWeight = kImmovable;
    // The update clears the frame flags as it starts, so a lasting pose has to raise them every
    // time.
    SetFlag(kExposedFlag | kFootBlocker | kPeriodicSound);
    if (step == 0) {
        Play("pl0045.dat\\pl0045_750.mot", nullptr, 5.0f);
        step = 1;
    }
    RunMotion();
}

void pl0045::ExecWait()
{
    // This flag makes both IsTargetableByEnemies and IsCameraFree answer 0 while she waits.
    SetFlag(kWaiting);
    noDamageTimer = 2.0f;
    if (step == 0) {
        Play("pl0045.dat\\pl0045_000.mot", nullptr, 20.0f);
        step = 1;
    }
    RunMotion();
}

void pl0045::ExecPose120()
{
    noDamageTimer = 2.0f;
    pushWeight = kImmovable;
    if (step == 0) {
        Play("pl0045.dat\\pl0045_120.mot", nullptr, 5.0f);
        step = 1;
    }
    RunMotion();
}

void pl0045::CheckRunToPoint()
{
    // Within half a unit of the fixed point, as 0.25 is squared. Only the running step tests it,
    // so she does not start over once she has arrived.
    if (step == 1 && HorizontalSq(Position(), -500.0f, -685.0f) < 0.25f)
        step = 2;
}

void pl0045::ExecRunToPoint()
{
    noDamageTimer = 2.0f;
    pushWeight = kImmovable;
    if (step == 0) {
        Play("pl0045.dat\\pl0045_011.mot", "pl0045.dat\\pl0045_011_0.seq", 5.0f);
        step = 1;
    }
    if (step == 1) {
        SetTargetAngleToPos(D3DXVECTOR4(-500.0f, 0.0f, -685.0f, 1.0f));
        TurnToTargetAngle(0.3f, 0.5235988f);
    }
    // The check runs first, so on arrival this starts the standing motion in the same frame; from
    // step 3 she turns to the player.
    if (step == 2) {
        Play("pl0045.dat\\pl0045_000.mot", nullptr, 5.0f);
        step = 3;
    }
    if (step == 3)
        TurnToPlayer();
    RunMotion();
}

// ---- the captive sequence

void pl0045::CheckCaptive()
{
    // Attached or bound, she must not be pushed by bodies or by the background, and both flags are
    // cleared again on each frame.
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveSwitch = 0;
    const std::int32_t s = captiveStage;
    if (s >= 1 && s <= 8) {
        // Stage s owns steps 2s and 2s + 1. Stage 3 sets step 6, the body plays loop 3 and moves
        // to 7, and there it stays. When the stage becomes 4, step 7 fits neither 8 nor 9, so the
        // next loop starts.
        const std::int32_t even = s * 2;
        if (step != even && step != even + 1 && !(s == 6 && step == even))
            step = even;
    } else if (s == 9) {
        // The final stage enters at 18 once; later steps are left alone so that the ending is not
        // restarted.
        if (step < 18)
            step = 18;
    } else if (step != 0 && step != 1) {
        // Stage 0 and anything outside 1 to 9 use the first loop.
        step = 0;
    }
}

void pl0045::ExecCaptive()
{
    static constexpr const char* kLoops[] = {
        "pl0045.dat\\pl0045_140.mot", "pl0045.dat\\pl0045_141.mot", "pl0045.dat\\pl0045_146.mot",
        "pl0045.dat\\pl0045_142.mot", "pl0045.dat\\pl0045_143.mot", "pl0045.dat\\pl0045_144.mot",
        "pl0045.dat\\pl0045_145.mot", "pl0045.dat\\pl0045_147.mot", "pl0045.dat\\pl0045_148.mot",
    };
    noDamageTimer = 2.0f;
    SetFlag(kNotTargetable | kFadeLock);
    if (step < 18) {
        if ((step & 1) == 0) {
            // The even step halves to the loop's index, so the table must stay in stage order.
            Play(kLoops[step / 2], nullptr, 20.0f);
            ++step;
        }
        RunMotion();
        return;
    }
    if (step == 18) {
        Play("pl0045.dat\\pl0045_149.mot", nullptr, 0.0f);
        if (cGameObj* p = Ref(prop)) {
            // The prop is let go at this moment. It takes over her position, angles and matrix, so
            // it starts from where she is and no longer follows her bone.
            p->Detach(0);
            p->Position() = Position();
            p->Angles() = Angles();
            p->SetRotationMatrix(RotationMatrix());
            p->RebuildInverseRotation();
            SetPropState(4);
        }
        step = 19;
    }
    if (step == 19) {
        RunMotion();
        if (motionEnded != 0)
            step = 20;
        return;
    }
    if (step == 20) {
        // From here on RunMotion is no longer called and she holds the last pose for 240 frames
        // before the game over. Step 22 does nothing more.
        timerA = 240.0f;
        step = 21;
        return;
    }
    if (step == 21) {
        timerA -= timeScale;
        if (timerA <= 0.0f) {
            StartGameOverOnce();
            step = 22;
        }
    }
}

// ---- startle, cower and flight

void pl0045::ExecStartle()
{
    noDamageTimer = 2.0f;
    SetFlag(kAlarm);
    pushWeight = kImmovable;
    if (step == 0) {
        // Starts at frame 12 without a blend, so the startle cuts straight in.
        Play("pl0045.dat\\pl0045_128.mot", nullptr, 0.0f, 12.0f);
        step = 1;
    }
    RunMotion();
    if (motionEnded != 0)
        SetAction(kModeNormal, kCower, 0, 0);
}

void pl0045::CheckCower()
{
    const cGameObj* t = Ref(cowerTarget);
    // The enemy being hurt is her chance to get up. Without a live target she goes on cowering,
    // and from step 4 she is already rising, so the test no longer applies.
    if (step < 4 && t != nullptr && t->mHurtFlag != 0)
        step = 4;
}

void pl0045::ExecCower()
{
    flags.fetch_and(~kFlagBodyPush);
    pushWeight = kImmovable;
    // Unlike the startle and the flight, the cower does not renew noDamageTimer.
    SetFlag(kAlarm | kNoSlow | kDistressed | kCowerEffects);
    if (step == 0) {
        Play("pl0045.dat\\pl0045_13c.mot", nullptr, 5.0f);
        PlaySe(4, static_cast<int>(kId), 1, 0);
        step = 1;
    }
    if (step == 2) {
        Play("pl0045.dat\\pl0045_13d.mot", nullptr, 5.0f);
        step = 3;
    }
    if (step == 4) {
        Play("pl0045.dat\\pl0045_13f.mot", "pl0045.dat\\pl0045_13f_0.seq", 5.0f);
        step = 5;
    }
    RunMotion();
    if (motionEnded == 0)
        return;
    // Step 3 has no follow-up here: it goes on until CheckCower sets 4.
    if (step == 1) {
        step = 2;
    } else if (step == 5) {
        // CheckFlee will not send her back to the cower while this is above 0, which gives her a
        // head start even with the enemy still close.
        fleeTimer = 180.0f;
        SetAction(kModeNormal, kFlee, 0, 0);
    }
}

void pl0045::CheckFlee()
{
    // Within 8 units of either fixed point she does not cower again, however near the enemy is.
    if (HorizontalSq(Position(), 0.0f, -238.0f) < kFleeSafeSq || HorizontalSq(Position(), 0.0f, -318.0f) < kFleeSafeSq)
        return;
    cGameObj* t = Ref(cowerTarget);
    // With no live enemy, one that is holding something, or head-start time left, she keeps
    // running.
    if (t == nullptr || t->mHolding != 0 || fleeTimer > 0.0f)
        return;
    if (HorizontalSq(Position(), t->Position().x, t->Position().z) < kFleeTargetSq)
        SetAction(kModeNormal, kCower, 0, 0);
}

void pl0045::ExecFlee()
{
    noDamageTimer = 2.0f;
    pushWeight = kImmovable;
    SetFlag(kAlarm);
    if (step == 0) {
        Play("pl0045.dat\\pl0045_011.mot", "pl0045.dat\\pl0045_011_0.seq", 5.0f);
        timerA = 360.0f;
        step = 1;
    }
    if (step == 1) {
        // Set on each running frame because the time scale can change; she flees at 1.2 times the
        // normal motion speed.
        motion.SetSpeed(timeScale * 1.2f);
        if (Blocked(*this)) {
            step = 2;
        } else {
            timerA -= timeScale;
            if (timerA <= 0.0f) {
                // The first roll comes after 360 frames, later ones every 60. A roll of 0.8
                // exceeds 0.75 and starts the stumble at step 8; 0.5 lets her run on.
                timerA = 60.0f;
                if (gRandom.RangeFloat(0.0f, 1.0f) > kStumbleChance)
                    step = 8;
            }
        }
    }
    // A blocked path leads through stopping (2, 3) and waiting (4, 5) to setting off again (6, 7),
    // then back to step 0, which restarts the run and its 360 frames.
    if (step == 2) {
        Play("pl0045.dat\\pl0045_139.mot", nullptr, 5.0f);
        step = 3;
    }
    if (step == 4) {
        Play("pl0045.dat\\pl0045_13a.mot", nullptr, 5.0f);
        step = 5;
    }
    // Tested on every waiting frame, so she moves on as soon as the way is clear instead of at the
    // end of the motion.
    if (step == 5 && !Blocked(*this))
        step = 6;
    if (step == 6) {
        Play("pl0045.dat\\pl0045_13b.mot", nullptr, 5.0f);
        step = 7;
    }
    if (step == 8) {
        Play("pl0045.dat\\pl0045_003.mot", "pl0045.dat\\pl0045_003_0.seq", 5.0f);
        step = 9;
    }
    RunMotion();
    if (motionEnded != 0) {
        if (step == 3)
            step = 4;
        else if (step == 7 || step == 9)
            step = 0;
    }
}

// ---- held by an enemy, taken

void pl0045::CheckHeldByEnemy()
{
    cGameObj* c = Ref(captor);
    if (c == nullptr || c->hp > 0)
        return;
    Position() = c->Position();
    Angles() = c->Angles();
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    SeizeBy(c);
}

void pl0045::ExecHeldByEnemy()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    noDamageTimer = 2.0f;
    SetFlag(kNoLook);
    // Get is needed because Ref already reads null for a retired captor and could not tell it from
    // none.
    if (const cObj* held = captor.Get(); held != nullptr && held->IsRetired())
        captor.Set(nullptr);
    cGameObj* c = Ref(captor);
    if (step == 0) {
        Play("pl0045.dat\\pl0045_110.mot", nullptr, 0.0f);
        openedMark = 0;
        step = 1;
    }
    // Played once, when the captor first reports that it is holding; the mark keeps the motion
    // from restarting on each later frame.
    if (step == 1 && c != nullptr && openedMark == 0 && c->mHolding != 0) {
        Play("pl0045.dat\\pl0045_111.mot", nullptr, 0.0f);
        openedMark = 1;
    }
    RunMotion();
}

void pl0045::ExecTaken()
{
    GameFlags::SetBits(ObjFlags::kAppWord, kTakenSceneBit);
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    noDamageTimer = 2.0f;
    SetFlag(kNoLook | kFadeLock);
    if (step == 0) {
        // The parameter comes from StartTaken, which reduces its flag to 0 or 1 and so picks
        // between the two variants.
        Play(parameter != 0 ? "pl0045.dat\\pl0045_113.mot" : "pl0045.dat\\pl0045_112.mot", nullptr, 0.0f);
        PlayFaceMotion("pl0045.dat\\pl0045_802.mot");
        openedMark = 0;
        step = 1;
    }
    RunMotion();
    // Hands over to the held action at step 0, which cuts to its own motion without a blend.
    if (motionEnded != 0)
        SetAction(kModeNormal, kHeldByEnemy, 0, 0);
}

// ---- carried and set down

void pl0045::CheckCarried()
{
    // PostUpdate places her at the player's position, so neither bodies nor the background may
    // push her away from it.
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveSwitch = 0;
}

void pl0045::ExecCarried()
{
    struct cPose {
        const char* motion;
        float blend;
        int effect;
    };
    // Twelve entries for steps 0 to 23, found by halving the step; an effect of -1 means none.
    // SetCarryPose and TakeUpPose752 choose steps by this order, so entries cannot be moved
    // freely.
    static constexpr cPose kPoses[] = {
        {"pl0045.dat\\pl0045_300.mot", 20.0f, -1}, {"pl0045.dat\\pl0045_301.mot", 10.0f, -1},
        {"pl0045.dat\\pl0045_302.mot", 10.0f, -1}, {"pl0045.dat\\pl0045_303.mot", 0.0f, -1},
        {"pl0045.dat\\pl0045_309.mot", 10.0f, -1}, {"pl0045.dat\\pl0045_304.mot", 3.0f, -1},
        {"pl0045.dat\\pl0045_305.mot", 3.0f, 14},  {"pl0045.dat\\pl0045_306.mot", 3.0f, 14},
        {"pl0045.dat\\pl0045_307.mot", 3.0f, 14},  {"pl0045.dat\\pl0045_308.mot", 3.0f, 14},
        {"pl0045.dat\\pl0045_752.mot", 3.0f, 23},  {"pl0045.dat\\pl0045_305.mot", 3.0f, 14},
    };
    SetFlag(kHeld);
    noDamageTimer = 2.0f;
    // Carried, she is kept at 1 point or more. The drain target is raised as well, otherwise the
    // drain would take that point away again.
    if (hp <= 0)
        hp = drainTarget = 1;
    // Keeps the index within the table: 23 / 2 is 11, its last entry.
    if (step < 0 || step > 23)
        step = 0;
    // Step 6 plays entry 3 and becomes 7; the odd step then runs that motion until another pose is
    // set.
    if ((step & 1) == 0) {
        const cPose& pose = kPoses[step / 2];
        Play(pose.motion, nullptr, pose.blend);
        if (pose.effect >= 0)
            Effect(pose.effect);
        if (step == 20)
            PlaySe(253, static_cast<int>(kPlayerTable), 1, 0);
        if (step == 22)
            timerA = 30.0f;
        ++step;
    }
    if (step == 23) {
        // The pose of step 22 runs for 30 frames and then freezes, as the motion is no longer
        // stepped.
        if (timerA > 0.0f) {
            timerA -= timeScale;
            RunMotion();
        }
    } else {
        RunMotion();
    }
    // Steps 0 to 5 are the first three poses, motions 300 to 302; in the others she cannot be put
    // down by the prompt.
    if (step < 6)
        RequestPutDownPrompt();
}

void pl0045::ExecSetDown()
{
    flags.fetch_and(~kFlagBodyPush);
    pl0000* p = ThePlayer();
    if (step == 0) {
        Play("pl0045.dat\\pl0045_751.mot", nullptr, 5.0f);
        if (p != nullptr)
            EspManager::CallEffectOnObject(kId, 24, nullptr, p, static_cast<int>(0x80000000u), p, 0);
        step = 1;
    }
    if (step == 1) {
        // While the first motion plays she still counts as held, so enemies cannot target her. The
        // return keeps the exposed flags and the pick-up prompt for the steps after it.
        SetFlag(kHeld);
        noDamageTimer = 2.0f;
        RunMotion();
        if (motionEnded != 0)
            step = 2;
        return;
    }
    if (step == 2) {
        Play("pl0045.dat\\pl0045_753.mot", nullptr, 5.0f);
        // The double is created at her exact place and facing. Step 3 follows at once, so only one
        // is made for each time she is set down, and the reference lets TakeUp or ReleaseChildren
        // end it.
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = Position();
        spawn.angles[0] = Angles().x;
        spawn.angles[1] = Angles().y;
        spawn.angles[2] = Angles().z;
        spawn.rotation = RotationMatrix();
        spawn.variant = 1;
        playerDouble.Set(ObjManager::Create(kPl0046, &spawn, ObjManager::kCategoryAsTable));
        step = 3;
    }
    pushWeight = kImmovable;
    SetFlag(kExposedFlag | kAltLook | kFootBlocker);
    RunMotion();
    // At 0 points no pick-up is offered.
    if (hp > 0)
        RequestPickUpPrompt();
}

void pl0045::ExecStruggle()
{
    flags.fetch_and(~kFlagBodyPush);
    noDamageTimer = 2.0f;
    const pl0000* p = ThePlayer();
    // Her steps follow the player's: she stays in the first motion while the player is bound by an
    // enemy, crouches once the player is free, and starts over when the player is bound again.
    const bool watching = p != nullptr && p->IsInEnemyBoundAction() != 0;
    if (step == 0) {
        Play("pl0045.dat\\pl0045_013.mot", nullptr, 10.0f);
        step = 1;
    }
    // Requires a player, so without one she stays in step 1.
    if (step == 1 && p != nullptr && !watching)
        step = 2;
    if (step == 2) {
        Play("pl0045.dat\\pl0045_13c.mot", nullptr, 5.0f);
        step = 3;
    }
    if (step == 4) {
        Play("pl0045.dat\\pl0045_13d.mot", nullptr, 5.0f);
        step = 5;
    }
    // The second wait, the reverse of the one in step 1: it ends when an enemy binds the player
    // again, and step 7 then leads back to 0.
    if (step == 5 && watching)
        step = 6;
    if (step == 6) {
        Play("pl0045.dat\\pl0045_13e.mot", nullptr, 5.0f);
        step = 7;
    }
    RunMotion();
    if (motionEnded != 0) {
        if (step == 3)
            step = 4;
        else if (step == 7)
            step = 0;
    }
}

// ---- the prompts

namespace {

// Looks the player up when it is called, not when the prompt is requested, so a player gone in
// between is ignored.
void EnterSetDown(std::uint32_t)
{
    if (pl0000* p = ThePlayer())
        p->EnterAction397();
}

} // namespace

void pl0045::RequestPutDownPrompt()
{
    // The cast makes the word's top bit the sign, so a negative value means that bit is set and no
    // prompt is offered.
    if (static_cast<std::int32_t>(GameFlags::Get(ObjFlags::kAppWord)) < 0 || ThePlayer() == nullptr)
        return;
    gActionPromptManager.Request(1, 117, 16, &EnterSetDown, 0);
}

// The pick-up prompt within 2 units up and 3.5 across of the player; its
// callback takes her from gCompanion, so a companion gone since reads null.
void pl0045::RequestPickUpPrompt()
{
    pl0000* p = ThePlayer();
    // The tests run from left to right, so the two helpers that take the player by reference are
    // reached only with one present.
    if (p == nullptr || !side_prompt::PlayerMayTake(*p) || !side_prompt::WithinReach(*p, Position()))
        return;
    gActionPromptManager.RequestObj(
        1, 118, 2,
        [](std::uint32_t) {
            // The lambda captures nothing and looks both objects up when it runs, so it holds no
            // pointer from the frame of the request.
            pl0000* player = ThePlayer();
            auto* companion = dynamic_cast<cGameObj*>(gCompanion.Get());
            if (player != nullptr && companion != nullptr)
                player->EnterAction398(companion);
        },
        0, this);
}
