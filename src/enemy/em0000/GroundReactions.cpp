// The em0000 reaction frame the reaction bodies share (the start of step
// 0, the time-channel request, the pain voice, the burn-out of a dead
// body, the end), and the ground hit reactions: the knock-downs (69, 70),
// the knock-backs (72, 73), the reels (71, 75, 92, 93) and the pop-up (74).

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;

constexpr std::uint32_t kReactFlags = 0x20;
constexpr float kShieldBlend = 10.0f;
constexpr float kPainCueFrames = 120.0f;
constexpr int kDeathCue = 32, kImpactCue = 2, kHitVoice = 25;
constexpr float kMaxGlow = 10.0f;
constexpr float kTurnRate = 0.05f;

// Numbers of the sequence flags the reaction bodies read through motion.seq.TestFlagA. The timing
// of exits, sounds and down states therefore sits in the motion data, and a swapped motion must
// raise the same flags.
constexpr int kEndFlag = 2, kImpactFlag = 6, kDownFlag = 10, kAirFlag = 14, kFaceUpFlag = 24;

// 69 and 70.
constexpr int kFallMotions[] = {0x141, 0x144, 0x15e, 0x147, 0x148, 0x15d};
constexpr int kCollapseFront = 0x143, kCollapseBack = 0x142;
constexpr int kFallEffect = 79, kCollapseEffect = 80;
constexpr int kDownedMain = 4;
constexpr float kFallDeathTimer = 30.0f, kFallArmour = 10.0f, kFallTurnRate = 2.0f;
// 72 and 73.
constexpr int kKnockA = 0x159, kKnockB = 0x15a, kAirKnockA = 0x134, kAirKnockB = 0x135;
constexpr int kKnockMain = 5, kAirKnockMain = 17, kKnockEffect = 82;
constexpr float kKnockRoot = 0.75f;
constexpr float kAirKnockRise = 0.12f;
constexpr float kPushReachSq = 6.25f, kPushHeight = 2.5f, kPushFrames = 15.0f, kPushGain = 0.8f, kPushStep = 0.1f;
constexpr float kFallLimit = -5.0f;
// 71, 75, 92, 93, 74.
constexpr int kReelAhead = 0x03b, kReelOther = 0x03a, kShakenMotion = 0x076;
constexpr int kLockedBehind = 0x031, kLockedFront = 0x030, kShortReelMotion = 0x032, kPopUpMotion = 0x131;
constexpr float kShakenBlend = 3.0f;
constexpr float kReelDeathTimer = 45.0f, kReelVanishFrames = 15.0f, kReelTurnDelay = 30.0f;
constexpr float kShakenRecord = 90.0f;
constexpr float kShortReelFrames = 30.0f, kShortReelArmour = 2.0f;

} // namespace

// ---- the reaction frame

void em0000::StartReaction(int mainCode)
{
    // The reset comes first, so a body sets its own timers, velocity and work values after calling
    // StartReaction. A negative mainCode leaves the state of childWp0100 as it was.
    ResetReactionState();
    wp0101::SetState(Child(childWp0101), 0);
    wp0103::SetState(Child(childWp0103), 0);
    wp010a::SetState(Child(childWp010a), 0, kShieldBlend);
    if (mainCode >= 0)
        wp0100::SetState(Child(childWp0100), mainCode);
    // Armour always starts from zero; a body that wants some, such as the knock-downs with 10
    // frames, has to set armourTimer after this call.
    armourTimer = 0.0f;
}

// Counts workInt0 down once a frame, without timeScale. A start value of 3 sets timeScaleSwitch on
// two frames and slowMotionBlend on the third, then nothing more. The bodies here start it at 1,
// so they go straight to the blend on their first frame.
void em0000::StepReactionChannel()
{
    if (workInt0 <= 0)
        return;
    if (--workInt0 > 0)
        timeScaleSwitch = 1;
    else
        slowMotionBlend = 1.0f;
}

// A dead body plays the death cue whatever the arguments and the cooldown say. Otherwise a cooled
// call is silent while painCueTimer is above zero and rearms it to 120 when it does play; an
// uncooled call neither reads nor sets the timer.
void em0000::PlayPainVoice(int cue, int altCue, bool cooled)
{
    if (hp <= 0) {
        PlaySe(kDeathCue, static_cast<int>(kFamilyOwner), 1, 0);
        return;
    }
    if (cooled) {
        if (painCueTimer > 0.0f)
            return;
        painCueTimer = kPainCueFrames;
    }
    PlaySe((partBits & PartBit(1)) != 0 ? altCue : cue, static_cast<int>(kFamilyOwner), 1, 0);
}

// Called each frame by the reactions. It returns 1 only on the frame it switches to eActDeath, so
// a caller with more work to do must stop then. A dead body whose burnGlow is still under 10 gets
// 0 and stays in its reaction.
int em0000::BurnOutIfDead()
{
    if (hp > 0)
        return 0;
    defeated = 1;
    StartBurnOut();
    if (burnGlow < kMaxGlow)
        return 0;
    SetAction(kModeNormal, eActDeath, 0, 0);
    return 1;
}

// Death outranks stun, and stun outranks the idle choice, so a body that died while stunned still
// goes to eActDeath.
void em0000::EndReaction()
{
    if (hp < 1)
        SetAction(kModeNormal, eActDeath, 0, 0);
    else if (stunTimer > 0.0f)
        SetAction(kModeNormal, eActStun, 0, 0);
    else
        DecideWaitOrWalk();
}

namespace {

// Every frame of a body of this family: hurt, and a dead body is no longer
// pushed.
void MarkReacting(em0000& e)
{
    e.hurt = 1;
    if (e.hp <= 0)
        e.flags.fetch_and(~cObj::kFlagBodyPush);
}

// The death exit (action 99 with parameter 1); 1 when taken.
int DeathExit(em0000& e)
{
    if (e.hp > 0)
        return 0;
    e.SetAction(cObj::kModeNormal, eActDeath, 0, 1);
    return 1;
}

void StandUp(em0000& e)
{
    e.SetAction(cObj::kModeNormal, eActGetUp, 0, 0);
}

// Lets a body get up at the sequence's end flag instead of waiting for the motion to finish.
bool EarlyStand(const em0000& e)
{
    return (e.partBits & em0000::PartBit(0)) != 0 && e.tilted != 0;
}

} // namespace

// ---- 69 and 70: knock-downs

void em0000::ExecFallDown()
{
    MarkReacting(*this);
    if (step == 0) {
        // Only 1 to 5 select their own entry; anything else falls back to entry 0, which also
        // keeps the index inside the table. Parameter 3 plays 0x147, while 0 or 9 plays 0x141.
        const int p = parameter >= 1 && parameter <= 5 ? parameter : 0;
        PlayMotion(kFallMotions[p], 1.0f, kReactFlags, 0);
        StartReaction(kDownedMain);
        EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, kFallEffect, &timeScaleHandle, this, -1, this, 0);
        PlaySe(kImpactCue, static_cast<int>(kFamilyOwner), 1, 0);
        PlayPainVoice(kHitVoice, kHitVoice, false);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        deathTimer = kFallDeathTimer;
        reactLockTime = 0.0f;
        armourTimer = kFallArmour;
        workInt0 = 1;
        step = 1;
    }
    StepReactionChannel();
    const int ended = motion.Update();
    turnRate = kFallTurnRate;
    // downPose follows its flag in both directions each frame, whereas downFlag is only ever
    // raised in this body.
    downPose = motion.seq.TestFlagA(kFaceUpFlag) != 0 ? 1 : 0;
    if (motion.seq.TestFlagA(kDownFlag) != 0)
        downFlag = 1;
    // Remembers that an exit was already taken this frame. Without it BurnOutIfDead below could
    // replace the death action set with parameter 1 by the one with parameter 0.
    bool left = false;
    // The end flag opens the window for death and the early stand. A living body that qualifies
    // for neither stays down until the motion itself ends.
    if (ended != 0 || motion.seq.TestFlagA(kEndFlag) != 0) {
        if (DeathExit(*this) != 0) {
            left = true;
        } else if (EarlyStand(*this)) {
            downPose = 0;
            StandUp(*this);
            left = true;
        } else if (ended != 0) {
            StandUp(*this);
            left = true;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // While the air flag is up the velocity is cleared every frame, so no speed builds up against
    // the motion's own movement. On all other frames the body counts as down.
    if (motion.seq.TestFlagA(kAirFlag) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        move.carryPosition = 0;
    } else {
        downFlag = 1;
    }
    if (!left)
        BurnOutIfDead();
}

// Works like ExecFallDown, but picks its motion by the hit angle and holds the impact sound back
// until the sequence asks for it.
void em0000::ExecCollapse()
{
    MarkReacting(*this);
    if (step == 0) {
        // The front motion needs a hit within 45 degrees: a hitAngleAbs of 0.5 plays 0x143, 1.0
        // plays 0x142.
        PlayMotion(hitAngleAbs < kQuarterPi ? kCollapseFront : kCollapseBack, 1.0f, kReactFlags, 0);
        StartReaction(kDownedMain);
        EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, kCollapseEffect, &timeScaleHandle, this, -1, this,
                                       0);
        armourTimer = 0.0f;
        PlayPainVoice(kHitVoice, kHitVoice, false);
        armourTimer = kFallArmour;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        deathTimer = kFallDeathTimer;
        reactLockTime = 0.0f;
        workInt0 = 1;
        workInt1 = 0;
        step = 1;
    }
    StepReactionChannel();
    const int ended = motion.Update();
    // workInt1 is a latch: the flag can stay up for several frames, and the sound must start only
    // once.
    if (workInt1 == 0 && motion.seq.TestFlagA(kImpactFlag) != 0) {
        workInt1 = 1;
        PlaySe(kImpactCue, static_cast<int>(kFamilyOwner), 1, 0);
    }
    downPose = motion.seq.TestFlagA(kFaceUpFlag) != 0 ? 1 : 0;
    if (motion.seq.TestFlagA(kDownFlag) != 0)
        downFlag = 1;
    bool left = false;
    if (ended != 0 || motion.seq.TestFlagA(kEndFlag) != 0) {
        if (DeathExit(*this) != 0) {
            left = true;
        } else if (EarlyStand(*this) || ended != 0) {
            downFlag = 1;
            StandUp(*this);
            left = true;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(kAirFlag) != 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        move.carryPosition = 0;
    } else {
        downFlag = 1;
    }
    if (!left)
        BurnOutIfDead();
}

// ---- 72 and 73: knock-backs

namespace {

// Faces the player and picks A or B by the parameter and the hit's side
// (the yaw turned half round for the other side); 1 for B.
int ChooseKnockSide(em0000& e)
{
    // The body is turned to the player before the half turn below is added, so a hit from behind
    // leaves it facing away from him. With no player the half turn is added to the current yaw.
    if (gPlayer != nullptr)
        e.Angles().y = e.GetAngleToPos(gPlayer->Position());
    const bool ahead = e.hitAngleAbs < kHalfPi;
    // Parameter 1 gives A for a hit from ahead and B from behind; any other value swaps them. With
    // parameter 1 and a hitAngleAbs of 2.0, ahead is false and B plays.
    const bool b = e.parameter == 1 ? !ahead : ahead;
    // A hit from behind turns the body half round, whichever motion plays.
    if (!ahead)
        e.Angles().y = WrapAngle(e.Angles().y + kPi);
    return b ? 1 : 0;
}

} // namespace

// The side is chosen once in step 0 and kept in workInt2, because choosing it also turns the body.
// Later frames only read it back.
void em0000::ExecKnockBack()
{
    MarkReacting(*this);
    if (step == 0) {
        workInt2 = ChooseKnockSide(*this);
        PlayMotion(workInt2 != 0 ? kKnockB : kKnockA, 1.0f, kReactFlags, 0);
        // Only weapon classes 1 and 2 put childWp0100 into the knock-back state; for the others -1
        // leaves it alone.
        StartReaction(weaponClass == 1 || weaponClass == 2 ? kKnockMain : -1);
        EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, kKnockEffect, &timeScaleHandle, this, -1, this, 0);
        PlayPainVoice(kHitVoice, kHitVoice, false);
        armourTimer = kFallArmour;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        deathTimer = kFallDeathTimer;
        reactLockTime = 0.0f;
        workInt0 = 1;
        step = 1;
    }
    lastKnockSide = workInt2 != 0 ? 2 : 1;
    StepReactionChannel();
    const int ended = motion.Update();
    bool left = false;
    // Only the end flag opens the early exits here, not the end of the motion. A motion end that
    // no exit has taken leads to StandUp further down.
    if (motion.seq.TestFlagA(kEndFlag) != 0) {
        if (DeathExit(*this) != 0) {
            left = true;
        } else if (EarlyStand(*this)) {
            downFlag = downPose = 1;
            StandUp(*this);
            left = true;
        }
    }
    if (!left && motion.seq.TestFlagA(kDownFlag) != 0)
        downFlag = downPose = 1;
    if (!left && ended != 0) {
        downFlag = downPose = 1;
        StandUp(*this);
        left = true;
    }
    motion.ApplyRootMotion(kKnockRoot, 1.0f);
    if (!left)
        BurnOutIfDead();
}

// A body that is no longer airborne before the impact flag comes up is handed to eActLaunched;
// once the flag is up the knock-back plays on.
void em0000::CheckAirKnockBack()
{
    if (airborne == 0 && motion.seq.TestFlagA(kImpactFlag) == 0)
        SetAction(kModeNormal, eActLaunched, 4, 0);
}

// No root motion is applied in this body: it relies on the velocity and, when the player is close
// in the air, on a short pull to his height.
void em0000::ExecAirKnockBack()
{
    MarkReacting(*this);
    if (step == 0) {
        workInt2 = ChooseKnockSide(*this);
        PlayMotion(workInt2 != 0 ? kAirKnockB : kAirKnockA, 1.0f, kReactFlags, 0);
        StartReaction(workInt2 == 0 ? kAirKnockMain : -1);
        PlayPainVoice(kHitVoice, kHitVoice, false);
        armourTimer = kFallArmour;
        velocity = D3DXVECTOR4(0.0f, kAirKnockRise, 0.0f, 1.0f);
        workFloat2 = 0.0f;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // The pull is set up only when the player himself made the last hit and is off the ground.
        // Both positions go through the same inverse matrix, so their difference is an offset
        // along the player's own axes.
        if (gPlayer != nullptr && lastAttacker.Get() == gPlayer && em0000Player::IsGrounded() == 0) {
            const D3DXMATRIX& inv = gPlayer->InverseRotationMatrix();
            const D3DXVECTOR3 pp(gPlayer->Position().x, gPlayer->Position().y, gPlayer->Position().z);
            const D3DXVECTOR3 ep(Position().x, Position().y, Position().z);
            D3DXVECTOR3 a, b;
            D3DXVec3TransformCoord(&a, &pp, &inv);
            D3DXVec3TransformCoord(&b, &ep, &inv);
            const float dx = a.x - b.x, dz = a.z - b.z, dy = a.y - b.y;
            // He must be within 2.5 units across (6.25 is the square) and less than 2.5 in height.
            // If he is 2 above, dy is 2 and workVec.y becomes 1.6.
            if (dx * dx + dz * dz < kPushReachSq && std::fabs(dy) < kPushHeight) {
                workFloat2 = kPushFrames;
                workVec = D3DXVECTOR4(0.0f, kPushGain * dy, 0.0f, 1.0f);
            }
        }
        deathTimer = kFallDeathTimer;
        reactLockTime = 0.0f;
        workInt0 = 1;
        step = 1;
    }
    lastKnockSide = workInt2 != 0 ? 2 : 1;
    StepReactionChannel();
    const int ended = motion.Update();
    // While the impact flag is up, velocity.y is not allowed below -5 times gravity.
    if (motion.seq.TestFlagA(kImpactFlag) != 0)
        velocity.y = std::max(velocity.y, kFallLimit * gravity);
    if (workFloat2 > 0.0f) {
        workFloat2 -= timeScale;
        // Each frame moves a tenth of what is left, scaled by timeScale. From 1.6 at normal speed
        // that is 0.16, then 0.144, and about 1.27 in total over the 15 frames.
        const D3DXVECTOR4 d = workVec * (kPushStep * timeScale);
        workVec = workVec - d;
        D3DXVECTOR3 moved;
        const D3DXVECTOR3 local(d.x, d.y, d.z);
        D3DXVec3TransformNormal(&moved, &local, &RotationMatrix());
        Position().x += moved.x;
        Position().y += moved.y;
        Position().z += moved.z;
        // Clearing the vertical speed keeps the launch rise and the fall from adding to the pull;
        // when it ends, the body continues from zero.
        velocity.y = 0.0f;
    }
    if ((ended != 0 || motion.seq.TestFlagA(kEndFlag) != 0) && DeathExit(*this) != 0)
        return;
    if (ended != 0) {
        SetAction(kModeNormal, eActAirHitFall, 2, 0);
        return;
    }
    BurnOutIfDead();
}

// ---- 71, 75, 92, 93: reels; 74: the pop-up

void em0000::ExecReel()
{
    MarkReacting(*this);
    if (step == 0) {
        // The two tests are compared with each other, so 0x03b plays when both hold or neither
        // does. Parameter 0 with a hitAngleAbs of 2.0 gives 0x03b, with 1.0 it gives 0x03a.
        PlayMotion((parameter != 0) == (hitAngleAbs < kHalfPi) ? kReelAhead : kReelOther, 1.0f, kReactFlags);
        StartReaction(0);
        PlayPainVoice(kHitVoice, kHitVoice, false);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        deathTimer = kReelDeathTimer;
        workFloat0 = kReelVanishFrames;
        workFloat1 = kReelTurnDelay;
        workInt0 = 1;
        step = 1;
    }
    StepReactionChannel();
    // Root motion is applied before leaving so the last frame's movement is not lost.
    if (motion.Update() != 0) {
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (hp <= 0)
            SetAction(kModeNormal, eActDeath, 0, 0);
        else if (stunTimer > 0.0f)
            SetAction(kModeNormal, eActStun, 0, 0);
        else
            DecideWaitOrWalk();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    workFloat0 -= timeScale;
    // The timer keeps falling below zero, so these exits are tested on every frame after the first
    // 15. The vanish comes first and ignores hp; a dead body without wp0128 then goes to eActDeath
    // without waiting for its glow.
    if (workFloat0 <= 0.0f) {
        if (weaponWp0128 != 0 || childWp0128.Get() != nullptr) {
            SetAction(kModeNormal, eActVanish, 0, 0);
            return;
        }
        if (hp <= 0) {
            SetAction(kModeNormal, eActDeath, 0, 0);
            return;
        }
    }
    if (BurnOutIfDead() != 0)
        return;
    // The body starts turning to the player only after 30 frames.
    if (workFloat1 > 0.0f)
        workFloat1 -= timeScale;
    else
        TurnToPlayer(kTurnRate, kHalfPi);
}

void em0000::ExecShaken()
{
    MarkReacting(*this);
    if (step == 0) {
        PlayMotion(kShakenMotion, kShakenBlend, kReactFlags);
        StartReaction(0);
        // Played directly rather than through PlayPainVoice, so the death cue does not replace it
        // at zero hp.
        PlaySe((partBits & PartBit(1)) != 0 ? 28 : kPainCue, static_cast<int>(kFamilyOwner), 1, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        deathTimer = kFallDeathTimer;
        damageRecordTimer = kShakenRecord;
        workInt0 = 1;
        step = 1;
    }
    StepReactionChannel();
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0)
        DecideWaitOrWalk();
}

namespace {

// What 92 and 93 hold every frame: full speed on channel 1, hits cannot
// kill.
void HoldLockedReel(em0000& e)
{
    e.keepAlive = 1;
    e.KeepFullSpeed();
    e.pullTimer = 0.0f;
}

} // namespace

// workInt0 is neither set nor stepped in this reel or the short one; HoldLockedReel handles their
// speed instead and must run every frame.
void em0000::ExecLockedReel()
{
    MarkReacting(*this);
    HoldLockedReel(*this);
    inLockedReaction = 1;
    if (step == 0) {
        // A hit at exactly a right angle counts as from the front.
        PlayMotion(hitAngleAbs > kHalfPi ? kLockedBehind : kLockedFront, 1.0f, kReactFlags);
        StartReaction(0);
        PlayPainVoice(kPainCue, 28, false);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        deathTimer = kReelDeathTimer;
        step = 1;
    }
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0) {
        if (hp < 1) {
            // The remaining hp is set to exactly zero before the finish, which is eActDeathFinish
            // here and not the eActDeath of the other reels.
            hp = 0;
            SetAction(kModeNormal, eActDeathFinish, 0, 0);
        } else {
            DecideWaitOrWalk();
        }
        return;
    }
    TurnToPlayer(kTurnRate, kHalfPi);
}

void em0000::ExecShortReel()
{
    MarkReacting(*this);
    HoldLockedReel(*this);
    // Refreshed every frame so the armour cannot run out during the reel. Step 0 sets it again
    // because StartReaction clears it.
    armourTimer = kShortReelArmour;
    if (step == 0) {
        PlayMotion(kShortReelMotion, 1.0f, kReactFlags);
        StartReaction(0);
        armourTimer = kShortReelArmour;
        PlayPainVoice(kHitVoice, 29, false);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFloat0 = kShortReelFrames;
        step = 1;
    }
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    workFloat0 -= timeScale;
    // Whichever comes first ends the reel, the motion or 30 frames of workFloat0. An hp of 1
    // already takes the death branch.
    if (ended != 0 || workFloat0 <= 0.0f) {
        if (hp > 1) {
            SetAction(kModeNormal, eActCombatWait, 0, 0);
        } else {
            hp = 0;
            SetAction(kModeNormal, eActDeathFinish, 0, 0);
        }
        return;
    }
    TurnToPlayer(kTurnRate, kHalfPi);
}

void em0000::CheckPopUp()
{
    CheckUnstableGround(1);
}

// This body has no death exit or burn-out of its own: dead or alive, it passes to eActAirborne
// when the motion ends.
void em0000::ExecPopUp()
{
    MarkReacting(*this);
    downFlag = 1;
    if (step == 0) {
        PlayMotion(kPopUpMotion, 0.0f, kReactFlags, 0);
        StartReaction(0);
        PlaySe(kImpactCue, static_cast<int>(kFamilyOwner), 1, 0);
        PlayPainVoice(kHitVoice, kHitVoice, false);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workInt0 = 1;
        step = 1;
    }
    StepReactionChannel();
    if (motion.Update() != 0)
        SetAction(kModeNormal, eActAirborne, 0, 0);
}
