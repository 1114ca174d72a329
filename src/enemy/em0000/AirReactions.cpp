// The em0000 reactions that take the body off its feet: the spin-away (55),
// the launch (60), the air hits (61, 62), the launch backward (63) and the
// ground impact (64), on the shared reaction frame.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>

namespace {

constexpr std::uint32_t kAirFlags = 0x20;
constexpr int kEndSeqFlag = 2, kFaceUpSeqFlag = 24;
constexpr int kImpactCue = 2, kLaunchCue = 125, kLandCue = 126, kGroundCue = 118, kBackCue = 25, kDeadCue = 32;
constexpr int kWaterCue = 17;
// The shared pain voice without the helmet.
constexpr int kHelmetOffPainCue = 28;
constexpr int kImpactEffect = 16, kTrailEffect = 59, kWaterEffect = 110, kDeadLandEffect = 33;
constexpr float kLongAirLimit = 360.0f, kShortAirLimit = 180.0f;
constexpr float kDamp = 0.03f;
constexpr float kFollowReach = 2.5f, kFollowFrames = 15.0f, kFollowStep = 0.1f;
constexpr float kFollowGainFall = 0.8f, kFollowGainHit = 0.5f;
constexpr float kHeldTurnRate = 2.0f;
// 60: the delay, the rise frames and the rise per frame.
constexpr float kLaunchDelay = 5.0f, kLaunchRise = 7.0f, kRisePerFrame = 0.057f, kRiseGravity = 0.03f;
// 55 and 63.
constexpr float kSpinFlatFrames = 60.0f, kSpinDeathTimer = 30.0f, kBackDeathTimer = 45.0f;
constexpr float kSpinBodyRadius = 2.5f, kBackBodyRadius = 1.7f;
constexpr int kSpinBodyPower = 500, kSpinBodyType = 267, kBackBodyPower = 200, kBackBodyType = 266;
// Compared with workFloat3, the vertical speed ExecAirHitFall stores at its end; a value below it
// makes CheckAirHitFall choose the lying landing over landing on the feet.
constexpr float kHardFall = -0.1f;
// Squared, to spare a square root in CheckLaunched: 0.01 stands for a horizontal speed of 0.1.
constexpr float kWallSpeedSq = 0.01f;

constexpr int kRiseMotion = 0x040, kUpMotion = 0x041, kDownMotion = 0x042;
constexpr int kLandFront = 0x03f, kLandBack = 0x03d, kLandSide = 0x146;

bool SlowRunning()
{
    return SlowMotionManager::IsRunning() != 0;
}

// The player's slow state exempts it from the slow-down.
bool PlayerExempt()
{
    return SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0;
}

void DeathExitAt(em0000& e, int parameter)
{
    e.SetAction(cObj::kModeNormal, eActDeath, 0, parameter);
}

// Scales x and z by 0.97 per frame at time scale 1 and by 0.985 at 0.5, so slowed time also slows
// the damping. The y speed is left out, since rise and fall are handled by each reaction.
void DampVelocity(em0000& e)
{
    const float k = 1.0f - e.timeScale * kDamp;
    e.velocity.x *= k;
    e.velocity.z *= k;
}

// Height follow, step 0: toward an airborne player who hit the body.
void StartHeightFollow(em0000& e, float gain)
{
    // Cleared before any test, so each early exit below leaves the follow switched off:
    // StepHeightFollow does nothing while workFloat2 is zero.
    e.workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    e.workFloat2 = 0.0f;
    cGameObj* player = gPlayer;
    if (player == nullptr || e.lastAttacker.Get() != player || em0000Player::IsGrounded() != 0)
        return;
    // Both positions go through the player's inverse matrix, so dy is the height difference along
    // the player's own up axis, even when that axis is tilted. It is positive when the player is
    // above the body.
    const D3DXMATRIX& inv = player->InverseRotationMatrix();
    const D3DXVECTOR3 pp(player->Position().x, player->Position().y, player->Position().z);
    const D3DXVECTOR3 ep(e.Position().x, e.Position().y, e.Position().z);
    D3DXVECTOR3 a, b;
    D3DXVec3TransformCoord(&a, &pp, &inv);
    D3DXVec3TransformCoord(&b, &ep, &inv);
    const float dx = a.x - b.x, dz = a.z - b.z, dy = a.y - b.y;
    // The reach is a cylinder: 2.5 across and, tested separately, 2.5 up or down. With dy = 1 and
    // the gain 0.8 of reaction 61, the offset left to cover starts at 0.8.
    if (std::sqrt(dx * dx + dz * dz) < kFollowReach && std::fabs(dy) < kFollowReach) {
        e.workFloat2 = kFollowFrames;
        e.workVec = D3DXVECTOR4(0.0f, gain * dy, 0.0f, 1.0f);
    }
}

// Covers a tenth of the remaining offset per frame, so the motion eases out. From 0.8 the first
// step is 0.08 and the next 0.072; after the 15 frames about 79% is covered and the rest is
// dropped.
void StepHeightFollow(em0000& e)
{
    if (e.workFloat2 <= 0.0f)
        return;
    e.workFloat2 -= e.timeScale;
    const D3DXVECTOR4 d(e.workVec.x * kFollowStep * e.timeScale, e.workVec.y * kFollowStep * e.timeScale,
                        e.workVec.z * kFollowStep * e.timeScale, 0.0f);
    // The remainder shrinks by the unrotated step, because workVec is kept in local space and only
    // the applied movement is turned into world space.
    e.workVec.x -= d.x;
    e.workVec.y -= d.y;
    e.workVec.z -= d.z;
    D3DXVECTOR3 moved;
    const D3DXVECTOR3 local(d.x, d.y, d.z);
    D3DXVec3TransformNormal(&moved, &local, &e.RotationMatrix());
    e.Position().x += moved.x;
    e.Position().y += moved.y;
    e.Position().z += moved.z;
    // Holds the fall off while the follow runs, so no downward speed builds up against the
    // movement applied here.
    e.velocity.y = 0.0f;
}

// The trail of 55 and 63: effect 59 once per frame at time scale 1.
void StepTrail(em0000& e)
{
    // workFloat2 is the trail's countdown here, while 61 and 62 use the same field for the height
    // follow; one reaction must not run both. It is reset to 1 after each effect, so at time scale
    // 0.5 the effect comes every second frame, and a larger scale still gives at most one per
    // call.
    e.workFloat2 -= e.timeScale;
    if (e.workFloat2 > 0.0f)
        return;
    e.workFloat2 = 1.0f;
    EspManager::CallEffect(nullptr, em0000::kFamilyOwner, kTrailEffect, &e.timeScaleHandle, &e, nullptr, nullptr, -1,
                           &e, 0);
}

// 041 while rising, 042 while falling; workInt0 marks 041.
void PlayAirMotion(em0000& e)
{
    // Zero vertical speed counts as rising. Step 0 of the reactions leaves 10 in workInt0, which
    // SwitchToFall would read as the rising motion, so this must run before SwitchToFall.
    const bool up = e.velocity.y >= 0.0f;
    e.PlayMotion(up ? kUpMotion : kDownMotion, 3.0f, 0);
    e.workInt0 = up ? 1 : 0;
}

void SwitchToFall(em0000& e)
{
    // Clearing workInt0 makes the switch happen once; otherwise the falling motion would be
    // restarted on every falling frame.
    if (e.workInt0 != 0 && e.velocity.y < 0.0f) {
        e.PlayMotion(kDownMotion, 3.0f, 0);
        e.workInt0 = 0;
    }
}

void RootImpactEffect(em0000& e)
{
    // Without a root bone the effect is attached to the body's own matrix instead.
    const cModelNode* root = e.GetBone(0);
    EspManager::CallEffectMatrixAttach(em0000::kFamilyOwner, kImpactEffect, &e.timeScaleHandle,
                                       root != nullptr ? &root->world : &e.RotationMatrix(), &e, -1, &e, 0);
}

void WaterAndDeadEffects(em0000& e)
{
    if (e.inWater != 0) {
        EspManager::CallEffectMatrixDefault(em0000::kFamilyOwner, kWaterEffect, &e.timeScaleHandle,
                                            &e.RotationMatrix(), -1, &e, 0);
        e.PlaySe(kWaterCue, 0, 1, 0);
    }
    if (e.hp <= 0)
        EspManager::CallEffectOnObject(em0000::kFamilyOwner, kDeadLandEffect, &e.timeScaleHandle, &e, -1, &e, 0);
}

// The landing part's start: the impact motion, its cue (and the extra
// cue), effect 16 at the root.
void StartLanding(em0000& e, int motion, float blend, int extraCue, int cue = kImpactCue)
{
    e.PlayMotion(motion, blend, kAirFlags, 0);
    e.PlaySe(cue, static_cast<int>(em0000::kFamilyOwner), 1, 0);
    // A negative extraCue means there is no second sound.
    if (extraCue >= 0)
        e.PlaySe(extraCue, static_cast<int>(em0000::kFamilyOwner), 1, 0);
    RootImpactEffect(e);
}

// The landing part's frame: lying, then death, the early stand or the
// get-up; 1 when it set an action.
int StepLanding(em0000& e, int deathParameter, int getUpParameter)
{
    e.downFlag = 1;
    const int ended = e.motion.Update();
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    // The decision below opens either at the motion's end or earlier, at the sequence flag. Until
    // then the body just lies there.
    if (ended == 0 && e.motion.seq.TestFlagA(kEndSeqFlag) == 0)
        return 0;
    // Death is tested first, so a body without hp cannot reach the get-up.
    if (e.hp <= 0) {
        DeathExitAt(e, deathParameter);
        return 1;
    }
    // The early stand: at the sequence flag, before the motion ends, the body may rise if it has
    // part bit 0 and is tilted. Otherwise it lies on until the motion ends.
    if ((e.partBits & em0000::PartBit(0)) != 0 && e.tilted != 0) {
        e.SetAction(cObj::kModeNormal, eActGetUp, 0, getUpParameter);
        return 1;
    }
    if (ended != 0) {
        e.SetAction(cObj::kModeNormal, eActGetUp, 0, getUpParameter);
        return 1;
    }
    return 0;
}

// Takes the pose from the sequence now playing, so it has to be called each frame to follow a
// change of motion. The landing choice in ExecAirHitFall reads the result.
void ReadDownPose(em0000& e)
{
    e.downPose = e.motion.seq.TestFlagA(kFaceUpSeqFlag) != 0 ? 1 : 0;
}

// 55 and 63 on a dead body: the death mark and the weapon dropped.
void MarkAirDeath(em0000& e)
{
    if (e.hp > 0)
        return;
    e.airDeath = 1;
    e.SetOnceFlag();
    e.DropWeapon(0);
}

} // namespace

// Bounds the time a body can stay in the reaction, counted in scaled frames: 180 lasts 360 calls
// at time scale 0.5. It returns 1 once it has set another action, and the caller must then return
// at once, because its remaining code belongs to the old action.
int em0000::StepAirLimit(float& timer, int deathParameter)
{
    timer -= timeScale;
    if (timer > 0.0f)
        return 0;
    // A carrier of this weapon vanishes with its hp untouched instead of taking the death exit.
    if (CarriesWp0128() != 0) {
        SetAction(kModeNormal, eActVanish, 0, 0);
        return 1;
    }
    // The body may still be alive when the time runs out, so hp is cleared before the death action
    // starts.
    hp = 0;
    airFallTime = 0.0f;
    SetAction(kModeNormal, eActDeath, 0, deathParameter);
    return 1;
}

// ---- 55: the spin-away

void em0000::OnSpinAway()
{
    SetAction(kModeNormal, eActSpinAway, 0, 0);
}

// A body without hp leaves for death whatever its step. For a living one the wall test comes first
// in the condition, so it is also made during the first 60 frames, when the countdown in
// workFloat0 still holds off the ground impact. Parameter 1 selects the side landing in
// ExecGroundImpact.
void em0000::CheckSpinAway()
{
    if (hp <= 0) {
        DeathExitAt(*this, 0);
        return;
    }
    if (step >= 1 && CheckWallSlam(1) == 0 && workFloat0 <= 0.0f && groundFlag != 0)
        SetAction(kModeNormal, eActGroundImpact, 0, 1);
}

// Step 0 sets up once and runs on into the frame code in the same call, so the first frame already
// moves the body. The flight is written straight to the position, not through velocity, and it
// ends through the checks in CheckSpinAway, the air limit or burning out.
void em0000::ExecSpinAway()
{
    hurt = armored = airReaction = 1;
    if (step == 0) {
        ResetReactionState();
        // One draw picks both the body motion and the matching wp0100 state, 0x204 with 31 or
        // 0x205 with 32, so the two stay paired.
        const bool a = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f;
        PlayMotion(a ? 0x204 : 0x205, 3.0f, kAirFlags);
        wp0100::SetState(Child(childWp0100), a ? 31 : 32);
        armourTimer = 0.0f;
        deathTimer = kSpinDeathTimer;
        reactLockTime = 0.0f;
        vibrationPad = 0;
        MarkAirDeath(*this);
        workFloat0 = kSpinFlatFrames;
        workFloat1 = kShortAirLimit;
        workFloat2 = 0.0f;
        workInt0 = 10;
        step = 1;
    }
    StepReactionChannel();
    StepTrail(*this);
    if (PlayerExempt())
        airReaction = 1;
    // One unit forward and 0.1 down per frame, turned first by the yaw and then by the body's
    // rotation matrix, so forward and down follow a tilted body.
    D3DXVECTOR3 fly(0.0f, -0.1f, 1.0f), turned, world;
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, Angles().y);
    D3DXVec3TransformNormal(&turned, &fly, &yaw);
    D3DXVec3TransformNormal(&world, &turned, &RotationMatrix());
    // The slow-down halves the flight on top of the time scale: at time scale 1 the body then
    // moves 0.5 forward and 0.05 down per frame.
    const float k = timeScale * (SlowRunning() ? 0.5f : 1.0f);
    workVec = D3DXVECTOR4(world.x, world.y, world.z, workVec.w);
    Position().x += world.x * k;
    Position().y += world.y * k;
    Position().z += world.z * k;
    motion.Update();
    if (workFloat0 > 0.0f) {
        workFloat0 -= timeScale;
        move.carryPosition = 0;
    }
    if (StepAirLimit(workFloat1, 0) != 0)
        return;
    cHeldWeapon::RaiseRequestB(Child(childWp0200));
    // Cuts a running status down to at most 2; one that is not running is not started.
    if (statusTimer > 0.0f)
        statusTimer = std::fmin(statusTimer, 2.0f);
    // Comes before the attack, so a body that has just burnt out does not set one.
    if (BurnOutIfDead() != 0)
        return;
    SetBodyAttack(kSpinBodyRadius, kSpinBodyPower, kSpinBodyType);
}

// ---- 60: the launch

void em0000::CheckLaunched()
{
    if (timeScale <= 0.0f)
        return;
    // Requiring that the body is no longer rising keeps ground contact on the way up from counting
    // as a landing. Step 4 is the landing part of ExecLaunched.
    if (step >= 1 && step <= 3 && velocity.y <= 0.0f && groundFlag != 0) {
        step = 4;
        return;
    }
    if (step >= 1 && velocity.x * velocity.x + velocity.z * velocity.z > kWallSpeedSq)
        CheckWallSlam(0);
}

void em0000::ExecLaunched()
{
    hurt = 1;
    if (step == 0) {
        ResetReactionState();
        turnRate = 0.0f;
        PlayMotion(kRiseMotion, 1.0f, kAirFlags);
        downPose = 0;
        StartReaction(-1);
        PlaySe(kLaunchCue, static_cast<int>(kFamilyOwner), 1, 0);
        if (hp <= 0)
            airDeath = 1;
        workFloat1 = kLaunchDelay;
        workFloat0 = kLaunchRise;
        reactLockTime = 0.0f;
        workInt0 = 10;
        step = 1;
    }
    switch (step) {
    case 1:
        StepReactionChannel();
        airReaction = 1;
        // At time scale 1 the fifth call brings the delay to zero and the rise below starts in
        // that same call. Seven frames of 0.057 add about 0.4 to the upward speed in all. The
        // gravity is replaced from the next call on, once the body is moving up.
        if (workFloat1 > 0.0f) {
            workFloat1 -= timeScale;
        } else if (velocity.y > 0.0f) {
            gravity = kRiseGravity;
        }
        if (workFloat1 <= 0.0f && workFloat0 > 0.0f) {
            workFloat0 -= timeScale;
            velocity.y += timeScale * kRisePerFrame;
        }
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayAirMotion(*this);
        // Reuses the rise countdown as the air limit. If the motion ended before the rise was
        // spent, the rest of the rise is dropped.
        workFloat0 = kLongAirLimit;
        step = 3;
        [[fallthrough]];
    case 3:
        airReaction = 1;
        motion.Update();
        SwitchToFall(*this);
        if (StepAirLimit(workFloat0, 0) != 0)
            return;
        break;
    // Entered from CheckLaunched, or from CheckAirHitFall, which starts this action with 4 and so
    // skips the setup of step 0.
    case 4:
        StartLanding(*this, kLandFront, 6.0f, kLandCue);
        wp0100::SetState(Child(childWp0100), 4);
        step = 5;
        [[fallthrough]];
    default:
        if (StepLanding(*this, 1, 0) != 0)
            return;
        break;
    }
    DampVelocity(*this);
    ReadDownPose(*this);
    BurnOutIfDead();
}

// ---- 61: hit in the air, falling

void em0000::CheckAirHitFall()
{
    if (timeScale <= 0.0f || step < 1 || step > 3)
        return;
    // workFloat3 is the vertical speed stored at the end of the last ExecAirHitFall. Its first
    // call writes the value before step 1 can be seen here.
    if (workFloat3 > 0.0f || groundFlag == 0)
        return;
    // A turning body, a hard fall or a dead body goes to the lying landing of 60; the others land
    // on their feet. A living, non-turning body at -0.12 lies down, while at -0.05 it uses
    // eActLand.
    if (workInt1 == 1 || workFloat3 < kHardFall || hp <= 0)
        SetAction(kModeNormal, eActLaunched, 4, 0);
    else
        SetAction(kModeNormal, eActLand, 0, 0);
}

void em0000::ExecAirHitFall()
{
    hurt = 1;
    if (step == 0) {
        ResetReactionState();
        StartReaction(-1);
        // A turning body gets its own motion, chosen by how it was lying, and workInt1 remembers
        // this. Steps 2 and 3 then keep that motion instead of switching to the rising and falling
        // ones.
        if (turnRate > 0.0f) {
            if (downPose != 0)
                PlayMotion(0x149, 1.0f, kAirFlags, 0);
            else
                PlayMotion(0x13f, 1.0f, kAirFlags);
            workInt1 = 1;
        } else {
            if (parameter != 0) {
                PlayMotion(0x203, 1.0f, kAirFlags);
                wp0101::SetState(Child(childWp0101), 17);
                wp0100::SetState(Child(childWp0100), 30);
            } else {
                PlayMotion(gRandom.RangeInt(0, 100) < 50 ? 0x201 : 0x200, 1.0f, kAirFlags);
            }
            workInt1 = 0;
        }
        armourTimer = 0.0f;
        PlayPainVoice(kPainCue, kHelmetOffPainCue, true);
        StartHeightFollow(*this, kFollowGainFall);
        workFloat0 = 0.0f;
        workInt0 = 10;
        step = 1;
    }
    switch (step) {
    case 1:
        StepReactionChannel();
        StepHeightFollow(*this);
        airReaction = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        if (workInt1 == 0)
            PlayAirMotion(*this);
        workFloat0 = kLongAirLimit;
        step = 3;
        [[fallthrough]];
    case 3:
        airReaction = 1;
        motion.Update();
        if (workInt1 == 0)
            SwitchToFall(*this);
        if (StepAirLimit(workFloat0, 0) != 0)
            return;
        break;
    case 4:
        StartLanding(*this, downPose != 0 ? kLandBack : kLandFront, 6.0f, -1);
        step = 5;
        [[fallthrough]];
    default:
        if (StepLanding(*this, 1, 0) != 0)
            return;
        break;
    }
    // Stored for CheckAirHitFall. While the height follow runs this is zero, so a ground contact
    // then counts as a soft one unless workInt1 or hp says otherwise.
    workFloat3 = velocity.y;
    DampVelocity(*this);
    ReadDownPose(*this);
    // Any positive turn rate is held at 2, so the turning does not die away; zero stays zero.
    if (turnRate > 0.0f)
        turnRate = kHeldTurnRate;
    BurnOutIfDead();
}

// ---- 62: hit in the air, held up

void em0000::ExecAirHit()
{
    hurt = 1;
    weaponStance.store(1, std::memory_order_relaxed);
    if (turnRate > 0.0f)
        turnRate = kHeldTurnRate;
    if (step == 0) {
        ResetReactionState();
        StartReaction(-1);
        if (parameter == 1) {
            PlayMotion(0x203, 1.0f, kAirFlags);
            wp0101::SetState(Child(childWp0101), 17);
            wp0100::SetState(Child(childWp0100), 30);
        } else if (parameter == 2) {
            PlayMotion(0x852, 1.0f, kAirFlags);
        } else {
            PlayMotion(gRandom.RangeInt(0, 100) < 50 ? 0x201 : 0x200, 1.0f, kAirFlags);
        }
        armourTimer = 0.0f;
        PlayPainVoice(kPainCue, kHelmetOffPainCue, true);
        // The smaller gain makes the body follow less than in 61: with dy = 1 it aims for 0.5 and
        // covers about 0.4 in the 15 frames.
        StartHeightFollow(*this, kFollowGainHit);
        workInt0 = 10;
        step = 1;
    }
    StepReactionChannel();
    StepHeightFollow(*this);
    airReaction = 1;
    // The end of the motion is the way out, which is why this reaction has no air limit: a living
    // body goes to the ready stance, a dead one to death with its hp set to exactly zero.
    if (motion.Update() != 0) {
        if (hp > 0) {
            SetAction(kModeNormal, eActReadyStance, 0, 0);
        } else {
            hp = 0;
            DeathExitAt(*this, 0);
        }
        return;
    }
    DampVelocity(*this);
    // Cleared every frame, which is what keeps the body hanging in the air until the motion ends.
    velocity.y = 0.0f;
    BurnOutIfDead();
}

// ---- 63: launched backward

void em0000::CheckLaunchedBack()
{
    // Raised before the time scale test, so the body stays armored even on frames where time
    // stands still.
    armored = 1;
    if (timeScale <= 0.0f)
        return;
    // Ground contact counts only in step 3, after the launch motion has ended, so the floor it
    // starts from does not end the flight. Motion choice 2 is passed on as parameter 1, the side
    // landing.
    if (step == 3 && groundFlag != 0) {
        SetAction(kModeNormal, eActGroundImpact, 0, workInt2 == 2 ? 1 : 0);
        return;
    }
    if (step >= 1 && step <= 3)
        CheckWallSlam(0);
}

void em0000::ExecLaunchedBack()
{
    hurt = armored = airReaction = 1;
    if (step == 0) {
        ResetReactionState();
        // A dead body always takes motion 0x045. workInt2 records the choice, and of its values
        // only 2 matters later, where it selects the side landing.
        if (hp > 0 && gRandom.RangeInt(0, 1) == 1) {
            if (gRandom.RangeFloat(0.0f, 1.0f) >= 0.5f) {
                PlayMotion(0x03c, 1.0f, kAirFlags, 0);
                workInt2 = 0;
            } else {
                PlayMotion(0x145, 1.0f, kAirFlags, 0);
                workInt2 = 2;
            }
        } else {
            PlayMotion(0x045, 1.0f, kAirFlags);
            workInt2 = 1;
        }
        StartReaction(-1);
        const float rise = parameter == 1 || parameter == 2 ? 15.0f : 25.0f;
        // The upward speed is a multiple of the current gravity, so a change of gravity scales the
        // launch with it. At a gravity of 0.03 it is 0.75 normally and 0.45 for parameters 1 and
        // 2.
        velocity = D3DXVECTOR4(0.0f, rise * gravity, parameter == 1 ? -0.25f : -0.2f, 1.0f);
        reactLockTime = 0.0f;
        armourTimer = 0.0f;
        PlaySe(hp > 0 ? kBackCue : kDeadCue, static_cast<int>(kFamilyOwner), 1, 0);
        deathTimer = kBackDeathTimer;
        MarkAirDeath(*this);
        Angles().y = hitHeading;
        vibrationPad = 0;
        workInt0 = 10;
        workFloat2 = 0.0f;
        step = 1;
    }
    switch (step) {
    case 1:
        StepReactionChannel();
        StepTrail(*this);
        if (PlayerExempt())
            airReaction = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        // The limit starts after the launch motion, so the time spent in step 1 does not count
        // toward the 180 frames.
        workFloat1 = kShortAirLimit;
        step = 3;
        [[fallthrough]];
    case 3:
        StepTrail(*this);
        motion.Update();
        if (StepAirLimit(workFloat1, 0) != 0)
            return;
        break;
    case 4:
        StartLanding(*this, workInt2 == 2 ? kLandSide : kLandBack, 3.0f, -1);
        if (workInt2 != 2)
            wp0100::SetState(Child(childWp0100), 3);
        WaterAndDeadEffects(*this);
        downFlag = downPose = 1;
        step = 5;
        [[fallthrough]];
    default:
        if (StepLanding(*this, 1, 1) != 0)
            return;
        break;
    }
    if (BurnOutIfDead() != 0)
        return;
    // The flying body can hit others only before the landing steps, and not at all with parameter
    // 2.
    if (step < 4 && parameter != 2)
        SetBodyAttack(kBackBodyRadius, kBackBodyPower, kBackBodyType);
}

// ---- 64: the ground impact

void em0000::ExecGroundImpact()
{
    hurt = armored = 1;
    if (step == 0) {
        ResetReactionState();
        // kGroundCue takes the place of the default impact cue, so this landing sounds different
        // from the others.
        StartLanding(*this, parameter != 0 ? kLandSide : kLandBack, 3.0f, -1, kGroundCue);
        WaterAndDeadEffects(*this);
        armourTimer = 0.0f;
        workFloat1 = kShortAirLimit;
        step = 1;
    }
    downPose = 1;
    // Tested before the limit, so a landing that ends on the same frame takes its normal exit. The
    // limit then catches a body still lying here after 180 frames.
    if (StepLanding(*this, 1, 1) != 0)
        return;
    if (StepAirLimit(workFloat1, 0) != 0)
        return;
    BurnOutIfDead();
}
