// The em0000 bodies thrown through the air and onto the floor: hurled flat
// (65, with the wall slam), airborne (66), launched upright (67) and hit
// while down (68).

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

// Runs the thrown and knocked-down reactions as step machines: step 0 resets state, picks a motion
// and loads timers, and later steps advance them by timeScale. The Exec methods move the body,
// while the Check methods look for walls or ground and choose the next action. A hurled body ends
// in a ground impact, a fall off the wall or a down hit on it; an airborne or launched one lands
// through CheckAirborneLanding. The workFloat and workInt members are shared scratch whose meaning
// changes with the action, so step 0 must load them before a later step or check reads them.
constexpr std::uint32_t kHurlFlags = 0x20;
constexpr int kHurlVoice = 25, kDeadVoice = 32, kDownVoice = 24, kWallCue = 2, kSoftLandCue = 3, kWaterCue = 17;
constexpr int kTrailEffect = 59, kWallEffect = 57, kAirTrailEffect = 61, kWaterEffect = 110, kDeadEffect = 33;
constexpr float kFlatFrames = 60.0f, kAirLimit = 180.0f, kDeathTimer = 30.0f, kHurlStep = 0.5f;
constexpr float kBodyRadius = 2.5f;
constexpr int kBodyPower = 500, kBodyType = 267;
constexpr float kFallDamagePerFrame = 10.0f, kDownFrames = 15.0f;
constexpr float kYawSpread = 0.17453292f;
constexpr float kPi = 3.1415927f;
// The wall test.
constexpr std::uint32_t kWallSweepMaskA = 0x800000, kWallSweepMaskB = 0x400000, kWallQueryMask = 0xc00000;
constexpr float kWallReach = 2.0f, kWallHeight = 1.0f;
constexpr int kWallDamage = 500;
constexpr std::uint32_t kNoSplatSurface = 0x1000;
constexpr int kRoomWord = 2;
constexpr std::uint32_t kSplatRoomBit = 0x100000;
constexpr int kFaceUpSeqFlag = 24;

// Sets four weapon children to state 0. Callers that want another weapon state must set it after
// this call.
void ThreeWeaponsToRest(em0000& e)
{
    wp0101::SetState(em0000::Child(e.childWp0101), 0);
    wp0103::SetState(em0000::Child(e.childWp0103), 0);
    wp0100::SetState(em0000::Child(e.childWp0100), 0);
    wp010a::SetState(em0000::Child(e.childWp010a), 0, 10.0f);
}

// Faces the player at once and adds up to 10 degrees at random; nothing
// without a player.
void FacePlayerLoosely(em0000& e)
{
    if (gPlayer == nullptr)
        return;
    e.SetTargetAngleToPos(gPlayer->Position());
    e.TurnToTargetAngle(1.0f, kPi);
    e.Angles().y = WrapAngle(e.Angles().y + gRandom.RangeFloat(0.0f, 1.0f) * kYawSpread);
}

// The effect 61 trail of the upright launches.
void StepAirTrail(em0000& e)
{
    // workFloat2 counts down to the next puff. Step 0 leaves it at 0, so the first call emits at
    // once; after that one comes per 1.0 of scaled time, or every second call at timeScale 0.5.
    e.workFloat2 -= e.timeScale;
    if (e.workFloat2 > 0.0f)
        return;
    e.workFloat2 = 1.0f;
    EspManager::CallEffectOnObject(em0000::kFamilyOwner, kAirTrailEffect, &e.timeScaleHandle, &e, -1, &e, 0);
}

// A point in the root node's frame: its position and axes, the axes taken
// at unit length (the body's scale does not shorten the reach).
D3DXVECTOR4 RootPoint(em0000& e, float x, float y, float z)
{
    D3DXMATRIX m = e.RotationMatrix();
    D3DXVECTOR4 origin = e.Position();
    // Without a root node, the object's own rotation and position stand in, so a point is still
    // returned.
    if (const cModelNode* root = e.GetBone(0)) {
        m = root->world;
        origin = D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
    }
    D3DXVECTOR3 ax(m._11, m._12, m._13), ay(m._21, m._22, m._23), az(m._31, m._32, m._33);
    D3DXVec3Normalize(&ax, &ax);
    D3DXVec3Normalize(&ay, &ay);
    D3DXVec3Normalize(&az, &az);
    const D3DXVECTOR3 p = ax * x + ay * y + az * z;
    return D3DXVECTOR4(origin.x + p.x, origin.y + p.y, origin.z + p.z, 1.0f);
}

} // namespace

// ---- the wall test

int em0000::CheckWallSlam(int forward)
{
    // Both fixed masks; the next frame start takes them off again.
    bodySweep().Filter().AddFixedMask(kWallSweepMaskA | kWallSweepMaskB);
    // The sign picks the side to probe: ahead for a body flying forwards, behind for one flying
    // backwards.
    const float s = forward != 0 ? kWallReach : -kWallReach;
    const D3DXVECTOR4 from = RootPoint(*this, 0.0f, kWallHeight, 0.0f);
    cColInfo info;
    int hit = 0;
    // Probes straight on first, then to either side, stopping at the first hit so that info keeps
    // that contact. With forward 0 and side 1, the segment runs from (0, 1, 0) to (1, 1, -2) in
    // the root frame.
    for (float side : {0.0f, 1.0f, -1.0f}) {
        info.Init();
        if (ColQueryThreadSegment(&info, from, RootPoint(*this, side, kWallHeight, s), kWallQueryMask, 0,
                                  nullptr) != 0) {
            hit = 1;
            break;
        }
    }
    if (hit == 0)
        return 0;
    PlaySe(kWallCue, static_cast<int>(kFamilyOwner), 1, 0);
    // The damage lands before the outcome is chosen, so hp may already be zero when the next
    // action starts.
    ApplyDamage(kWallDamage, 0, 0);
    // Sticking to the wall needs a surface without this bit, an untilted body and the room flag.
    // If one of these fails, the body loses its speed and drops in the air-hit fall.
    if ((info.GetSurfaceFlags() & kNoSplatSurface) != 0 || tilted != 0 ||
        !GameFlags::Test(kRoomWord, kSplatRoomBit)) {
        EspManager::CallEffectMatrixDefault(kFamilyOwner, kWallEffect, &timeScaleHandle, &RotationMatrix(), -1, this,
                                            0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, eActAirHitFall, 0, 0);
        return 1;
    }
    const D3DXVECTOR4& n = info.GetNormal();
    // The wall normal becomes the body's up direction and the contact its position, so the wall
    // serves as the floor it lies on.
    TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 1.0f, kPi);
    Position() = D3DXVECTOR4(info.GetPos().x, info.GetPos().y, info.GetPos().z, Position().w);
    const D3DXVECTOR3 at(info.GetPos().x, info.GetPos().y, info.GetPos().z);
    EspManager::CallEffectAt(kFamilyOwner, kWallEffect, &timeScaleHandle, &at, nullptr, -1, this, 0);
    hitDamageSum = 0;
    // ExecDownHit reads this in step 0 to choose between its two pairs of motions.
    downPose = 1;
    SetAction(kModeNormal, eActDownHit, 0, 0);
    return 1;
}

// ---- 65: hurled flat

void em0000::CheckHurled()
{
    // Waits for ExecHurled to finish step 0, since workFloat0 would otherwise hold a value from
    // another action. Frozen time is skipped as well.
    if (timeScale <= 0.0f || step <= 0)
        return;
    armored = 1;
    // The wall test comes first because it sets its own follow-up action, which a ground impact
    // must not replace. Ground contact counts only once the 60 flat frames have run out.
    if (CheckWallSlam(parameter == 1 ? 1 : 0) == 0 && workFloat0 <= 0.0f && groundFlag != 0)
        SetAction(kModeNormal, eActGroundImpact, 0, 1);
}

void em0000::ExecHurled()
{
    hurt = armored = airReaction = 1;
    if (step == 0) {
        ResetReactionState();
        ThreeWeaponsToRest(*this);
        // Parameter 0 asks for a random variant, about a third each: 0.8 gives 3, 0.5 gives 2, and
        // 0.2 leaves 0.
        if (parameter == 0) {
            const float r = gRandom.RangeFloat(0.0f, 1.0f);
            if (r > 0.66f)
                parameter = 3;
            else if (r > 0.33f)
                parameter = 2;
        }
        workInt1 = 0;
        // Variants 1 and 4 share a motion but not a direction: only 1 flies forwards and probes
        // the wall ahead.
        if (parameter == 1 || parameter == 4) {
            PlayMotion(0x11e, 3.0f, kHurlFlags);
        } else if (parameter == 2) {
            PlayMotion(0x204, 3.0f, kHurlFlags);
            wp0100::SetState(Child(childWp0100), 31);
        } else if (parameter == 3) {
            PlayMotion(0x205, 3.0f, kHurlFlags);
            wp0100::SetState(Child(childWp0100), 32);
        } else {
            PlayMotion(0x048, 3.0f, kHurlFlags);
            // Marks that motion 0x048 has a follow-up, 0x049, to be started once when it ends.
            workInt1 = 1;
        }
        PlaySe(hp > 0 ? kHurlVoice : kDeadVoice, static_cast<int>(kFamilyOwner), 1, 0);
        Angles().y = hitHeading;
        armourTimer = 0.0f;
        deathTimer = kDeathTimer;
        reactLockTime = 0.0f;
        // Clears the hits recorded by an earlier attack, so the flying body's own attack starts
        // with an empty record.
        AtHitB().hit.store(0);
        AtHitB().firstVictim.store(nullptr);
        AtHitB().hitCount.store(0);
        // A body already dead when hurled drops its weapon at the start of the flight.
        if (hp <= 0) {
            SetOnceFlag();
            DropWeapon(0);
        }
        workFloat0 = kFlatFrames;
        workFloat1 = kAirLimit;
        workFloat2 = 0.0f;
        workInt0 = 10;
        step = 1;
    }
    StepReactionChannel();
    workFloat2 -= timeScale;
    if (workFloat2 <= 0.0f) {
        workFloat2 = 1.0f;
        EspManager::CallEffect(nullptr, kFamilyOwner, kTrailEffect, &timeScaleHandle, this, nullptr, nullptr, -1,
                               this, 0);
    }
    D3DXVECTOR3 fly(0.0f, 0.0f, parameter == 1 ? kHurlStep : -kHurlStep), turned, world;
    D3DXMATRIX yaw;
    // The step is turned by the heading first and by the body's rotation second, so the flight
    // stays in the plane of a tilted body.
    D3DXMatrixRotationY(&yaw, Angles().y);
    D3DXVec3TransformNormal(&turned, &fly, &yaw);
    D3DXVec3TransformNormal(&world, &turned, &RotationMatrix());
    workVec = D3DXVECTOR4(world.x, world.y, world.z, 1.0f);
    // Slow motion halves the travel but not the timers. At timeScale 1 the body covers 0.5 per
    // frame, or 30 units in the 60 flat frames; in slow motion it covers 15.
    const float k = timeScale * (SlowMotionManager::IsRunning() != 0 ? 0.5f : 1.0f);
    Position().x += world.x * k;
    Position().y += world.y * k;
    Position().z += world.z * k;
    if (motion.Update() != 0 && workInt1 != 0) {
        workInt1 = 0;
        PlayMotion(0x049, 3.0f, 0);
    }
    if (workFloat0 > 0.0f) {
        workFloat0 -= timeScale;
        // Cleared on each frame of the flat phase, the same phase in which CheckHurled ignores the
        // ground.
        move.carryPosition = 0;
    }
    // Either early return skips SetBodyAttack, so no body attack is set up on a frame that ends
    // the flight.
    if (StepAirLimit(workFloat1, 0) != 0)
        return;
    if (BurnOutIfDead() != 0)
        return;
    SetBodyAttack(kBodyRadius, kBodyPower, kBodyType);
}

// ---- 66 and 67: the landing

void em0000::CheckAirborneLanding()
{
    // Only step 1 is the flight itself. This keeps a soft landing already in step 2 or 3 from
    // being judged again.
    if (timeScale <= 0.0f || step != 1 || groundFlag == 0)
        return;
    // Action 66 always lands hard; only the upright launch can land softly.
    bool hard = action == eActAirborne;
    if (!hard) {
        const bool high = weaponClass == 1 || weaponClass == 3 || weaponClass == 5;
        const float h = high ? 75.0f : 45.0f, l = high ? 60.0f : 30.0f;
        // workFloat0 grows by 10 per full-speed frame. For class 2, four frames give 40, which is
        // over 30 but not 45, so a random draw decides; five frames give 50 and land hard without
        // a draw.
        hard = workFloat0 > h || (workFloat0 > l && gRandom.RangeInt(0, 1) == 1);
    }
    if (!hard) {
        // Handled by ExecLaunchedUpright, which plays its standing landing from step 2.
        step = 2;
        return;
    }
    // The time in the air is the damage: 12 full-speed frames cost 120.
    ApplyDamage(static_cast<int>(workFloat0), 0, 0);
    if (hp <= 0 && (action == eActLaunchedUpright || parameter == 1))
        comboBonusGiven = 1;
    UpdateArmorBreak(0);
    // The playing motion decides which way the body lies: a set flag passes 3 to the fall-down
    // action, a clear one 0.
    SetAction(kModeNormal, eActFallDown, 0, motion.seq.TestFlagA(kFaceUpSeqFlag) != 0 ? 3 : 0);
}

// ---- 66: airborne

void em0000::ExecAirborne()
{
    hurt = armored = airReaction = 1;
    if (step == 0) {
        ResetReactionState();
        PlayMotion(0x132, 3.0f, kHurlFlags, 0);
        ThreeWeaponsToRest(*this);
        armourTimer = 0.0f;
        deathTimer = kDeathTimer;
        hitDamageSum = 0;
        reactLockTime = 0.0f;
        if (parameter == 1) {
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.1f + 0.1f * gRandom.RangeFloat(0.0f, 1.0f), 1.0f);
            FacePlayerLoosely(*this);
        } else if (parameter == 2) {
            SnapUpToPlayer();
            // Written as a multiple of gravity so the rise keeps its timing if gravity is changed:
            // 30 steps of gravity cancel this speed, against 15 in the default case.
            velocity = D3DXVECTOR4(0.0f, -30.0f * gravity, 0.0f, 1.0f);
        } else if (parameter == 3) {
            velocity = D3DXVECTOR4(0.0f, -30.0f * gravity, 0.0f, 1.0f);
        } else {
            SnapUpright();
            velocity = D3DXVECTOR4(0.0f, -15.0f * gravity, 0.0f, 1.0f);
        }
        workFloat0 = 0.0f;
        workFloat1 = kAirLimit;
        workFloat2 = 0.0f;
        workInt0 = 10;
        step = 1;
    }
    if (step != 1)
        return;
    StepReactionChannel();
    // Collected here and spent as fall damage by CheckAirborneLanding, so it must start from 0 in
    // step 0.
    workFloat0 += kFallDamagePerFrame * timeScale;
    motion.Update();
    if (StepAirLimit(workFloat1, 1) != 0)
        return;
    if (parameter == 1)
        StepAirTrail(*this);
    BurnOutIfDead();
}

// ---- 67: launched upright

void em0000::ExecLaunchedUpright()
{
    // Returns before the reaction flags are set, so a frozen frame leaves them as they were.
    if (timeScale <= 0.0f)
        return;
    hurt = armored = airReaction = 1;
    switch (step) {
    case 0:
        ResetReactionState();
        PlayMotion(0x013, 5.0f, 0);
        ThreeWeaponsToRest(*this);
        deathTimer = kDeathTimer;
        armourTimer = 0.0f;
        hitDamageSum = 0;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.1f + 0.1f * gRandom.RangeFloat(0.0f, 1.0f), 1.0f);
        FacePlayerLoosely(*this);
        reactLockTime = 0.0f;
        workFloat0 = 0.0f;
        workFloat1 = kAirLimit;
        workFloat2 = 0.0f;
        step = 1;
        break;
    case 1:
        StepReactionChannel();
        workFloat0 += kFallDamagePerFrame * timeScale;
        motion.Update();
        if (StepAirLimit(workFloat1, 1) != 0)
            return;
        StepAirTrail(*this);
        break;
    // Reached when CheckAirborneLanding judges the landing soft. It runs for a single call, so the
    // landing sound and effects play once.
    case 2:
        PlayMotion(0x014, 3.0f, 0);
        if (inWater != 0) {
            EspManager::CallEffectMatrixDefault(kFamilyOwner, kWaterEffect, &timeScaleHandle, &RotationMatrix(), -1,
                                                this, 0);
            PlaySe(kWaterCue, 0, 1, 0);
        } else {
            PlaySe(kSoftLandCue, static_cast<int>(kFamilyOwner), 1, 0);
        }
        if (hp <= 0)
            EspManager::CallEffectOnObject(kFamilyOwner, kDeadEffect, &timeScaleHandle, this, -1, this, 0);
        step = 3;
        break;
    default: {
        const int ended = motion.Update();
        // From here the motion itself moves the body, until its end hands over to the combat wait.
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (ended != 0)
            SetAction(kModeNormal, eActCombatWait, 0, 0);
        break;
    }
    }
}

// ---- 68: hit while down

void em0000::CheckDownHit()
{
    CheckUnstableGround(1);
}

void em0000::ExecDownHit()
{
    hurt = 1;
    downFlag = 1;
    // A dead body stops pushing others. The flag is removed on every call, not just in step 0.
    if (hp <= 0)
        flags.fetch_and(~kFlagBodyPush);
    if (step == 0) {
        ResetReactionState();
        // downPose picks the pair and parameter the motion within it: 0x15c or 0x044 when set,
        // 0x15b or 0x047 when not.
        if (downPose != 0)
            PlayMotion(parameter != 0 ? 0x15c : 0x044, 3.0f, kHurlFlags, 0);
        else if (parameter != 0)
            PlayMotion(0x15b, 3.0f, kHurlFlags, 0);
        else
            PlayMotion(0x047, 3.0f, kHurlFlags);
        ThreeWeaponsToRest(*this);
        armourTimer = 0.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        reactLockTime = 0.0f;
        PlaySe(hp > 0 ? kDownVoice : kDeadVoice, static_cast<int>(kFamilyOwner), 1, 0);
        workInt0 = 1;
        workFloat0 = kDownFrames;
        step = 1;
    }
    if (step != 1)
        return;
    StepReactionChannel();
    // The end of the motion is tested before the timer, so a motion shorter than 15 frames goes
    // straight to death or getting up and never reaches the vanish below.
    if (motion.Update() != 0) {
        if (hp <= 0)
            SetAction(kModeNormal, eActDeath, 0, 3);
        else
            SetAction(kModeNormal, eActGetUp, 0, 0);
        return;
    }
    workFloat0 -= timeScale;
    if (workFloat0 > 0.0f)
        return;
    // After 15 frames a carrier of wp0128 vanishes, alive or dead. Other dead bodies go to the
    // death action without waiting for the motion, while living ones lie until it ends and then
    // get up.
    if (CarriesWp0128() != 0)
        SetAction(kModeNormal, eActVanish, 0, 0);
    else if (hp <= 0)
        SetAction(kModeNormal, eActDeath, 0, 3);
}
