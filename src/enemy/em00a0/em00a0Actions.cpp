// The walker em00a0's twelve actions on one pair of tables: the guard and
// its walks and turn along the home line, the reposition, the beam, the
// shake-off, the heavy flinch, the death and the leave, and the giants'
// stand and carrier ride.

#include "enemy/em00a0.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <cmath>

namespace em00a0Actions {

// Angles are in radians: kDeg10 is 10 degrees and kDeg001 is a hundredth of a degree.
constexpr float kDeg10 = 0.17453292f, kDeg001 = 0.00017453292f, kHalfPi = 1.5707964f, kPi = 3.1415927f;
constexpr float kHomeRange = 10.0f;
// kPushCapSq is the square of kPushCap (0.02 * 0.02 = 0.0004), so the two must be changed
// together.
constexpr float kPushCapSq = 0.0004f, kPushCap = 0.02f;
constexpr float kWait = 120.0f;
constexpr int kHumCue = 26;
constexpr int kSeqScorch = 6, kSeqAim = 3;
constexpr float kRepeaterFrame = 305.0f;
constexpr float kVanishFrames = 242.0f, kDropFrames = 60.0f;
// kAimScale is 6 / pi, so a pitch of 30 degrees (0.5236 rad) becomes a full layer weight of 1.
constexpr float kAimGain = 0.02f, kAimScale = 1.9098593f;

} // namespace em00a0Actions

namespace ac = em00a0Actions;

using E = em00a0;

const em00a0::cActionRow em00a0::kActionRows[kActionCount] = {
    {0x000, 0}, {0x001, 0}, {0x002, 0}, {0x004, 0}, {0x006, 0}, {0x100, 0},
    {0x101, -1}, {0x201, -1}, {-1, -1}, {-1, -1}, {0x000, -1}, {0x100, 0},
};

// Slots pair with those of ActionExecTable: slot 3 holds CheckTurn here and ActTurn there. An
// action with CheckNone can be left only from its own body or from outside the pair.
constinit const em00a0::Handler em00a0::ActionCheckTable[kActionCount] = {
    &E::CheckIdle, &E::CheckWalkForward, &E::CheckWalkBack, &E::CheckTurn, &E::CheckReposition, &E::CheckNone,
    &E::CheckNone, &E::CheckNone,        &E::CheckNone,     &E::CheckNone, &E::CheckNone,       &E::CheckNone,
};

constinit const em00a0::Handler em00a0::ActionExecTable[kActionCount] = {
    &E::ActIdle,     &E::ActWalkForward, &E::ActWalkBack, &E::ActTurn,  &E::ActReposition, &E::ActBeam,
    &E::ActShakeOff, &E::ActFlinch,      &E::ActDeath,    &E::ActLeave, &E::ActGiantIdle,  &E::ActRideCarrier,
};

void em00a0::RunAction()
{
    ObjActionTable<em00a0, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em00a0& e) {
        ObjLogFirstEntry("em00a0", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// Returns 0 with the running motion and its layers untouched when the motion isn't found. A
// negative k skips the sequence lookup, and a sequence that can't be found falls back to the bare
// motion.
int em00a0::PlayBody(int number, int k, float blend, float start)
{
    const MotFile m = Motions().NeedMotion(number);
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, blend, start, timeScale, 0, 0);
    else
        motion.Play(m, blend, start, timeScale, 0, 0);
    // The layer pointers are dropped along with the layers they point to, so ApplyAimWeight does
    // nothing until AddAimLayers runs again.
    aimLayerLow = aimLayerHigh = nullptr;
    motion.ResetLayers();
    return 1;
}

// Has to follow PlayBody, which clears the layers. Both layers start at weight 0 and aimPitch
// restarts at 0 to match.
void em00a0::AddAimLayers()
{
    motion.ResetLayers();
    aimLayerLow = motion.AddLayer(Motions().FindMotion(0x102), 0.0f, 0);
    aimLayerHigh = motion.AddLayer(Motions().FindMotion(0x103), 0.0f, 0);
    aimPitch = 0.0f;
}

void em00a0::ApplyAimWeight()
{
    if (aimLayerLow != nullptr)
        aimLayerLow->weight = aimPitch > 0.0f ? 0.0f : -aimPitch;
    if (aimLayerHigh != nullptr)
        aimLayerHigh->weight = aimPitch > 0.0f ? aimPitch : 0.0f;
}

void em00a0::StartHum()
{
    // A nonzero humSe means the hum was already started, so re-entering the guard doesn't stack a
    // second one. EndFrameWords stops it and zeroes the handle.
    if (humSe == 0)
        humSe = static_cast<std::uint32_t>(PlaySe(ac::kHumCue, static_cast<int>(kOwner), 1, 0));
}

// ---- checks

void em00a0::CheckIdle()
{
    // Tested ahead of AlivePair and MayWander, so neither can hold back the leave.
    if (engageAllowed == 0) {
        SetAction(kModeNormal, kEm00a0Leave, 0, 0);
        return;
    }
    if (!AlivePair() || !MayWander())
        return;
    // Facing is settled before distance; while the yaw is more than 10 degrees off, no walk is
    // picked here.
    if (std::fabs(WrapAngle(homeYaw - Angles().y)) > ac::kDeg10) {
        SetAction(kModeNormal, kEm00a0Turn, 0, 0);
        return;
    }
    // Between -10 and 10 the guard stays as it is. At -12 an even toss picks the reposition or the
    // walk back; at 12 it is the walk forward.
    const float z = HomeAhead();
    if (z < -ac::kHomeRange)
        SetAction(kModeNormal, gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? kEm00a0Reposition : kEm00a0WalkBack, 0, 0);
    else if (z > ac::kHomeRange)
        SetAction(kModeNormal, kEm00a0WalkForward, 0, 0);
}

void em00a0::CheckWalkForward()
{
    if (engageAllowed == 0) {
        SetAction(kModeNormal, kEm00a0Leave, 0, 0);
        return;
    }
    // The forward walk runs on past home until home lies more than 10 behind. With CheckWalkBack's
    // opposite limit this leaves a band 20 wide, which keeps the two walks from flipping at one
    // point.
    if (AlivePair() && HomeAhead() < -ac::kHomeRange)
        SetAction(kModeNormal, gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? kEm00a0Reposition : kEm00a0WalkBack, 0, 0);
}

void em00a0::CheckWalkBack()
{
    if (engageAllowed == 0) {
        SetAction(kModeNormal, kEm00a0Leave, 0, 0);
        return;
    }
    if (AlivePair() && HomeAhead() > ac::kHomeRange)
        SetAction(kModeNormal, kEm00a0WalkForward, 0, 0);
}

void em00a0::CheckTurn()
{
    // The turn can be cut short by a weapon choice. The result is ignored because nothing follows
    // that a changed action would upset.
    if (AlivePair())
        ChooseWeapon();
}

void em00a0::CheckReposition()
{
    if (!AlivePair())
        return;
    if (StartMode() == 4 && TargetManager::CountIdNearPlayer(kId, 150.0f) <= 1)
        standTime = 0.0f;
    ChooseWeapon();
}

// ---- bodies

void em00a0::ActIdle()
{
    // Step 0 is the entry frame in this and the other bodies: it starts the motion and timers
    // once, so an action has to be entered with step at 0.
    if (step == 0) {
        PlayBody(0x000, 0, 20.0f);
        actionTimer = ac::kWait;
        StartHum();
        step = 1;
    }
    motion.Update();
    // The wait lasts 120 frames at timeScale 1 and 240 at 0.5. Once it is spent, each further
    // frame tosses for a walk if wandering is allowed, then asks ChooseAction, and stays in the
    // guard if neither gives an action.
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
    } else if (MayWander() && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
        SetAction(kModeNormal, HomeAhead() < 0.0f ? kEm00a0WalkBack : kEm00a0WalkForward, 0, 0);
        return;
    } else if (ChooseAction() != 0) {
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    targetAngle = homeYaw;
    // The last argument is 2 degrees in radians; ActTurn passes half a degree instead.
    TurnToTargetAngle(0.05f, 0.034906585f);
}

// Shared walking body: push is applied along the facing, so a negative value drives the walker
// backward.
void em00a0::Walk(int motionNumber, float push)
{
    if (step == 0) {
        PlayBody(motionNumber, 0, 20.0f);
        actionTimer = ac::kWait;
        step = 1;
    }
    motion.Update();
    // After the wait ChooseAction is asked every frame, and the walk goes on until it picks
    // something or a check ends it.
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    else if (ChooseAction() != 0)
        return;
    moving = 1;
    const float yaw = Angles().y;
    velocity.x += std::sin(yaw) * push * timeScale;
    velocity.z += std::cos(yaw) * push * timeScale;
    const float sq = velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z;
    // Velocity builds up from frame to frame, so its length is capped with the direction kept. For
    // (0.03, 0, 0.04), sq is 0.0025 and k is 0.02 / 0.05 = 0.4, giving (0.012, 0, 0.016). The y
    // part counts toward the cap too.
    if (sq > ac::kPushCapSq) {
        const float k = ac::kPushCap / std::sqrt(sq);
        velocity.x *= k;
        velocity.y *= k;
        velocity.z *= k;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em00a0::ActTurn()
{
    if (step == 0) {
        // The side is picked once on entry, so the motion doesn't swap if the sign of the
        // difference changes later.
        const bool left = WrapAngle(homeYaw - Angles().y) > 0.0f;
        PlayBody(left ? 0x004 : 0x005, 0, 20.0f);
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    targetAngle = homeYaw;
    TurnToTargetAngle(0.05f, 0.008726646f);
    // The turn ends by angle, not by the end of its motion. The last hundredth of a degree is
    // snapped away so the guard starts exactly on homeYaw.
    if (std::fabs(WrapAngle(homeYaw - Angles().y)) < ac::kDeg001) {
        Angles().y = homeYaw;
        SetAction(kModeNormal, kEm00a0Idle, 0, 0);
    }
}

void em00a0::ActReposition()
{
    if (step == 0) {
        if (StartMode() == 4) {
            // With parameter 1 the motion starts at frame 305 with no blend, skipping its
            // beginning. The parameter is cleared below once it has been used.
            if (parameter == 1)
                PlayBody(0x003, 0, 0.0f, ac::kRepeaterFrame);
            else
                PlayBody(0x003, 0, 20.0f);
        } else if (MayWander() && gRandom.RangeFloat(0.0f, 1.0f) <= 0.5f) {
            PlayBody(0x003, 0, 20.0f);
        } else {
            PlayBody(0x006, 0, 20.0f);
        }
        parameter = 0;
        step = 1;
    }
    if (motion.Update() != 0) {
        // In start mode 4 the reposition re-enters itself, so it repeats until something such as
        // CheckReposition's weapon choice breaks it.
        SetAction(kModeNormal, StartMode() == 4 ? kEm00a0Reposition : kEm00a0Idle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Sequence flag 6 scorches once a frame.
void em00a0::ScorchSteps()
{
    if (motion.seq.TestFlagA(ac::kSeqScorch) == 0)
        return;
    // The countdown limits scorching under slow time: at timeScale 0.5 it goes 1, 0.5, 0 and fires
    // every second frame. The beam bodies set actionTimer to 0 on entry so the first flagged frame
    // fires at once.
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f) {
        actionTimer = 1.0f;
        ScorchBeam();
    }
}

// The aim layers' weight pulled toward the player's pitch (from the
// muzzle); no player, no pull.
void em00a0::PullAimPitch()
{
    if (gPlayer == nullptr)
        return;
    // The target is a point 1 above the player's position, taken into the root's frame so that the
    // fixed muzzle offset can be compared with it.
    const D3DXVECTOR4 p =
        ToRootFrame(D3DXVECTOR4(gPlayer->Position().x, gPlayer->Position().y + 1.0f, gPlayer->Position().z, 1.0f));
    const D3DXVECTOR4 muzzle(0.0f, 2.2f, -1.5f, 1.0f);
    const float dx = p.x - muzzle.x, dz = p.z - muzzle.z;
    // The sign is flipped: a target below the muzzle gives a positive pitch, which feeds the high
    // layer. With the target 3 below and 10 away, atan2 gives -0.291 and the pitch becomes about
    // 0.56.
    float pitch = -std::atan2(p.y - muzzle.y, std::sqrt(dx * dx + dz * dz)) * ac::kAimScale;
    pitch = std::fmax(-1.0f, std::fmin(1.0f, pitch));
    // Closes 2 percent of the gap per frame at full speed, so from 0 toward 0.56 the first step is
    // about 0.011.
    aimPitch += (pitch - aimPitch) * ac::kAimGain * timeScale;
}

// Flag 6 scorches; flag 3 aims the layers at the player and turns toward
// it.
void em00a0::BeamSteps()
{
    ScorchSteps();
    if (motion.seq.TestFlagA(ac::kSeqAim) != 0 && gPlayer != nullptr) {
        PullAimPitch();
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(0.1f, 0.034906585f);
    }
}

void em00a0::ActBeam()
{
    if (step == 0) {
        // The flag is kept in hard and used as the sequence index as well as to choose the effect.
        hard = HardFlag();
        PlayBody(0x100, hard, 20.0f);
        AddAimLayers();
        EspManager::CallEffectOnHandle(&handles[0], kOwner, hard != 0 ? 19 : 7, &timeScaleHandle, this, -1, nullptr,
                                       0);
        actionTimer = 0.0f;
        step = 1;
    } else {
        // Weights are set before the motion advances, so the pose uses the aimPitch worked out on
        // the previous frame.
        ApplyAimWeight();
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kEm00a0Idle, 0, 0);
            return;
        }
    }
    BeamSteps();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em00a0::ActShakeOff()
{
    if (step == 0) {
        hard = HardFlag();
        PlayBody(0x101, hard != 0 ? 1 : -1, 20.0f);
        const int effect = hard != 0 ? 20 : 9;
        EspManager::CallEffectOnHandleSub(&handles[0], kOwner, effect, 0, &timeScaleHandle, this, -1, nullptr, 0);
        // sub advances even when an arm is gone, so armA keeps sub-effect 2 and armB keeps 3.
        int sub = 2;
        for (cObjRef* arm : {&armA, &armB}) {
            if (em00a1* a = AsEm00a1(arm->Get())) {
                a->PlayArmMotion(1);
                EspManager::CallEffectOnHandleSub(&handles[0], kOwner, effect, sub, &timeScaleHandle, a, -1, nullptr,
                                                  0);
            }
            ++sub;
        }
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kEm00a0Idle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em00a0::ActFlinch()
{
    inReaction = 1;
    if (step == 0) {
        int number = 0x201;
        if (PlayerStandsOn()) {
            number = 0x200;
        } else {
            // Splits the roll into near thirds: 0.7 gives 0x203, 0.5 gives 0x202 and 0.2 gives
            // 0x201. With the player standing on the walker there is no roll.
            const float r = gRandom.RangeFloat(0.0f, 1.0f);
            number = r > 0.66f ? 0x203 : r > 0.33f ? 0x202 : 0x201;
        }
        PlayBody(number, -1, 3.0f);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, kEm00a0Idle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The death: the drop once, 60 frames after the killing hit (1 for a
// giant); retired 242 frames of the world's time after it.
// The words the death and the leave keep each frame (full speed, no
// velocity, no push, no hits) and, on their first frame, what they end:
// the counted target, the effects of the two handles, the sequence, the
// hum.
void em00a0::EndFrameWords(bool first)
{
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    // Topped up each frame, so the timer can't run out while the death or the leave is playing.
    noDamageTimer = 2.0f;
    applyVelocity = 0;
    usePlayerTime = 1;
    if (!first)
        return;
    targetCounted = 0;
    handles[0].KillAll(0);
    handles[1].KillAll(0);
    motion.seq.Reset();
    if (humSe != 0) {
        ObjSoundStop(humSe, 3.0f);
        humSe = 0;
    }
}

void em00a0::ActDeath()
{
    // Must read step before the entry block moves it to 1, or the one-time endings would be
    // skipped.
    EndFrameWords(step == 0);
    defeated = 1;
    if (step == 0) {
        handles[2].EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        actionTimer = 30.0f;
        EspManager::KillByKey(0, this, 0);
        EspManager::KillByKey(2, this, 0);
        // The entry frame returns before any countdown, so a giant drops on the very next frame
        // and the others 60 frames later.
        dropLeft = giant != 0 ? 1.0f : ac::kDropFrames;
        if (giant == 0)
            StartGlow();
        vanishLeft = ac::kVanishFrames;
        step = 1;
        return;
    }
    if (dropLeft > 0.0f) {
        // Counts plain frames, while vanishLeft below runs on a global time scale. The inner test
        // passes only on the frame that reaches 0, so the drop happens once.
        dropLeft -= 1.0f;
        if (dropLeft <= 0.0f) {
            DropDefaultCurrency();
            DropItem(0);
            if (giant != 0) {
                EspManager::CallEffectOnObject(kOwner, 10, &timeScaleHandle, this, -1, nullptr, 0);
                PlaySe(2, 7, 1, 0);
            } else {
                EspManager::CallEffectOnObject(kOwner, 0, &timeScaleHandle, this, -1, nullptr, 0);
                PlaySe(6, static_cast<int>(kOwner), 1, 0);
            }
            HwDebugPrint("[em00a0] #%d dropped its currency\n", static_cast<int>(serial));
        }
    } else {
        // From the frame after the drop, the follower takes over this body's place and facing and
        // starts action 0. Clearing the reference makes the handover happen once.
        if (auto* f = dynamic_cast<cGameObj*>(follower.Get())) {
            f->SetRotationMatrix(RotationMatrix());
            f->RebuildInverseRotation();
            f->Position() = Position();
            f->Angles() = Angles();
            f->SetAction(kModeNormal, 0, 0, 0);
            follower.Clear();
        }
        Deactivate();
        if (bodyHit != nullptr)
            bodyHit->SetFlagsChain(cHitScrBase::kDisabled);
    }
    if (RetireAfter::Tick(vanishLeft, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0)
        RetireAfter::Finish(*this);
}

void em00a0::ActLeave()
{
    EndFrameWords(step == 0);
    if (step == 0) {
        // Unlike the death, the entry frame doesn't return, so the countdown starts on it. No
        // currency, item or combo bonus is given here.
        vanishLeft = RetireAfter::kFrames;
        gaugeEnabled = 0;
        step = 1;
    }
    Deactivate();
    if (RetireAfter::Tick(vanishLeft, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0) {
        onceWord = 1;
        RetireParts();
        Retire();
    }
}

void em00a0::ActGiantIdle()
{
    targetAngle = homeYaw;
    // A giant settles on homeYaw or its opposite, whichever is nearer. Standing 2.0 rad off home
    // exceeds a quarter turn, so it turns the remaining 1.14 rad to the opposite facing.
    if (std::fabs(WrapAngle(homeYaw - Angles().y)) > ac::kHalfPi)
        targetAngle = WrapAngle(homeYaw + ac::kPi);
    if (step == 0) {
        PlayBody(0x000, -1, 20.0f);
        StartHum();
        actionTimer = ac::kWait;
        step = 1;
    }
    motion.Update();
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    else if (ChooseWeapon() != 0)
        return;
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToTargetAngle(0.05f, 0.034906585f);
}

void em00a0::ActRideCarrier()
{
    // Looked up again each frame; if the carrier is gone the beam goes on without being stepped or
    // carried.
    auto* ride = dynamic_cast<gm004f*>(carrier.Get());
    switch (step) {
    case 0: {
        // Being static, this is built on the first ride and shared by all walkers.
        static const MotionNames kCarrierMotions("gm004f.dat", "em00a0", "em00a0");
        if (const MotFile m = kCarrierMotions.NeedMotion(0x400))
            motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        AddAimLayers();
        EspManager::CallEffectOnObject(kOwner, 21, &timeScaleHandle, this, -1, nullptr, 0);
        StartHum();
        actionTimer = 0.0f;
        step = 1;
        break;
    }
    case 1:
        ApplyAimWeight();
        if (motion.Update() != 0)
            step = 2;
        break;
    // Lasts one frame: it swaps in the beam motion, and PlayBody's clearing of the layers is why
    // they are added again. Step 3 then holds for the rest of the ride.
    case 2:
        PlayBody(0x100, 0, 20.0f);
        AddAimLayers();
        EspManager::CallEffectOnHandle(&handles[0], kOwner, 7, &timeScaleHandle, this, -1, nullptr, 0);
        actionTimer = actionTimer3 = 0.0f;
        step = 3;
        break;
    default:
        ApplyAimWeight();
        if (ride != nullptr)
            ride->StepNow();
        motion.Update();
        break;
    }
    // Without a player control goes to BeamSteps, which can still scorch but skips the aiming.
    if (motion.seq.TestFlagA(ac::kSeqAim) == 0 && gPlayer != nullptr) {
        // Off the aim window the layers still follow the player; the body
        // turns to a point sliding along the world's z.
        ScorchSteps();
        PullAimPitch();
        // Drops by 1 each frame whatever the timeScale, so 100 frames after the reset in step 2
        // the aim point lies 100 lower on z than the player.
        actionTimer3 -= 1.0f;
        D3DXVECTOR4 aim = gPlayer->Position();
        aim.z += actionTimer3;
        SetTargetAngleToPos(aim);
        TurnToTargetAngle(0.05f, 0.017453292f);
    } else {
        BeamSteps();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ride != nullptr) {
        // Written after the root motion, so the carrier's position has the last word over any
        // movement the motion made.
        ride->GetCarryPos(&Position());
        if (ride->IsMotionDone() != 0)
            rideDone = 1;
    }
}
