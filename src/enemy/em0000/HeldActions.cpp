// The em0000 bodies the player holds: grabbed and pulled in (89), swung at
// the hand (90), hung from the hand till thrown (91), carried below the
// carry point (76), drawn in front of the player (77) and held facing it
// (88). Each follows the player's paired-hold record and leaves when the
// link drops or the player's stage says so.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/cLookAtCtrl.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

// Moves and poses the body while the player has hold of it, then passes it on to a launch, hurl,
// fall or other follow-up action. Each Exec method is a small state machine on step: an entry step
// goes through EnterHeldBody, and the later steps place the body from the player's hold record,
// bones or frame. The work fields are scratch whose meaning changes with the running body, so an
// entry must fill whatever its later steps read. CheckCarried and CheckPulledIn only move step on
// to the release, and the matching Exec method acts on it.
constexpr float kHeldPi = 3.14159265f;
constexpr std::uint32_t kHeldFlags = 0x20;
constexpr int kHeldCue = 24, kHeldAltCue = 28;
constexpr float kHeldShieldBlend = 10.0f;
constexpr std::uint32_t kHeldQueryMask = 0x400000;
// 89.
constexpr int kGrabFront = 0x030, kGrabBack = 0x031, kGrabPull = 0x037;
constexpr float kGrabBlend = 3.0f, kGrabWait = 12.0f, kGrabHighWait = 10.0f, kGrabHold = 15.0f;
constexpr float kGrabSpeed = 8.0f, kGrabDecel = 1.0f / 36.0f;
// The elevation is 60 degrees. A body 3 above the player and 1 away on the flat stands at about 72
// degrees and counts as a high grab, while at 2 away it stands at about 56 degrees and does not.
constexpr float kHighGrabHeight = 2.0f, kHighGrabElevation = 1.0471976f;
constexpr int kHeldFaceUpFlag = 24;
// 90.
constexpr int kSwungMotion = 0x212;
constexpr float kSwungFirstWeight = 0.1f, kSwungWeightRate = 0.05f, kSwungChest = 1.5f;
constexpr float kSwungRadius = 1.7f;
constexpr int kSwungPower = 200, kSwungType = 266, kSwungRumbleFrames = 5;
// 91.
constexpr int kHungMotion = 0x10e;
constexpr float kHungRaise = 0.7f, kHungDrop = 3.0f, kHungLength = 2.5f;
constexpr int kPlayerHoldBone = 14, kHungAnchorBone = 4;
// 76.
constexpr int kCarriedMotion = 0x041;
constexpr float kCarriedDrop = 1.5f, kDriftMaxSq = 0.01f, kDriftMax = 0.1f, kDriftSlow = 0.05f;
constexpr float kDriftEndSq = 0.0004f;
// 77.
constexpr int kPullFront = 0x201, kPullBack = 0x200, kPullEnd = 0x032;
// 88.
constexpr int kFacingMotion = 0x151, kFacingEndMotion = 0x152;

void HeldShift(D3DXVECTOR4& p, float x, float y, float z)
{
    p.x += x;
    p.y += y;
    p.z += z;
}

D3DXVECTOR4 HeldPoint(const D3DXVECTOR3& v)
{
    return D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
}

// Where a bone of the object stands, or the fallback without the bone.
D3DXVECTOR4 HeldBonePoint(cGameObj& o, int bone, const D3DXVECTOR4& fallback)
{
    const cModelNode* b = o.GetBone(bone);
    return b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : fallback;
}

// The entry of a held body: the reaction state reset, its motion, the
// weapons to pose 0 and (with voice) the held cue.
void EnterHeldBody(em0000& e, int number, float blend, std::uint32_t flags, bool voice)
{
    e.ResetReactionState();
    e.PlayMotion(number, blend, flags);
    wp0101::SetState(em0000::Child(e.childWp0101), 0);
    wp0103::SetState(em0000::Child(e.childWp0103), 0);
    wp0100::SetState(em0000::Child(e.childWp0100), 0);
    wp010a::SetState(em0000::Child(e.childWp010a), 0, kHeldShieldBlend);
    if (voice)
        e.PlaySe((e.partBits & em0000::PartBit(1)) != 0 ? kHeldAltCue : kHeldCue, static_cast<int>(em0000::kFamilyOwner), 1, 0);
}

// Every frame of 88-91.
void HeldBodyFrame(em0000& e)
{
    e.hurt = 1;
    // Asked for again on each frame, so that slow motion starting in the middle of a hold does not
    // slow the body against the hand that moves it.
    e.KeepFullSpeed();
    e.driftActive = 0;
    e.finishAllowed = 0;
}

// Rate 1 with a limit of pi covers the largest turn there can be, so the body faces the player
// after this one call and no turn is left for later frames.
void HeldFacePlayer(em0000& e)
{
    if (gPlayer == nullptr)
        return;
    e.SnapUpToPlayer();
    e.SetTargetAngleToPos(gPlayer->Position());
    e.TurnToTargetAngle(1.0f, kHeldPi);
}

} // namespace

// ---- 89: grabbed

void em0000::ExecGrabbed()
{
    HeldBodyFrame(*this);
    heldCollision = 1;
    cPlayerPairedHold* hold = em0000Player::PairedHold();
    if (step == 0) {
        HeldFacePlayer(*this);
        EnterHeldBody(*this, gRandom.RangeInt(0, 1) == 1 ? kGrabBack : kGrabFront, kGrabBlend, kHeldFlags, true);
        armourTimer = 0.0f;
        workInt0 = 8;
        workFloat0 = kGrabWait;
        workVec = Position();
        workInt1 = 0;
        if (gPlayer != nullptr) {
            const bool grounded = em0000Player::IsGrounded() != 0;
            D3DXVECTOR3 offset = grounded ? D3DXVECTOR3(0.0f, 0.5f, 1.2f) : D3DXVECTOR3(0.0f, 0.0f, 1.0f);
            const D3DXMATRIX& frame = gPlayer->Root().world;
            D3DXMATRIX inverse;
            D3DXMatrixInverse(&inverse, nullptr, &frame);
            // Taking the position into the player's frame measures height and elevation along the
            // player's own up axis, whichever way the player is tilted.
            const D3DXVECTOR3 local = ObjMath::Through(Position(), inverse);
            const float flat = std::sqrt(local.x * local.x + local.z * local.z);
            if (grounded && local.y > kHighGrabHeight && std::atan2(local.y, flat) > kHighGrabElevation) {
                offset = D3DXVECTOR3(0.0f, -3.0f, 1.2f);
                workFloat0 = kGrabHighWait;
                workInt1 = 1;
            }
            // The target is worked out once, on entry. The wait runs first and step 3 then uses
            // the speed stored here, so movement of the player in between is not followed.
            const D3DXVECTOR4 target = HeldPoint(ObjMath::Through(offset, frame));
            D3DXVECTOR3 d(target.x - Position().x, target.y - Position().y, target.z - Position().z);
            const float length = D3DXVec3Length(&d);
            // This is the speed lost per frame, and the start speed is 8 times as much. For a
            // target 9 away it is 0.25, so at time scale 1 the body moves 2, 1.75 and so on down
            // to 0.25, which adds up to 9 in 8 frames.
            workFloat1 = length * kGrabDecel;
            // A body already on the target has length 0 and must not be divided by it.
            if (length > 0.0f)
                d = D3DXVECTOR3(d.x / length, d.y / length, d.z / length);
            workVec = D3DXVECTOR4(d.x * kGrabSpeed * workFloat1, d.y * kGrabSpeed * workFloat1,
                                  d.z * kGrabSpeed * workFloat1, 1.0f);
        }
        step = 1;
    }
    switch (step) {
    case 1:
        moveFlag() = 0;
        if (motion.Update() != 0) {
            DecideWaitOrWalk();
            return;
        }
        // With any other parameter the countdown does not run, and this step lasts until the
        // motion reports its end.
        if (parameter == 0) {
            workFloat0 -= timeScale;
            if (workFloat0 <= 0.0f)
                step = 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        PlayMotion(kGrabPull, kGrabBlend, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workInt0 = 1;
        workFloat0 = kGrabHold;
        step = 3;
        [[fallthrough]];
    case 3:
        if (gPlayer != nullptr && workInt0 != 0) {
            flags.fetch_and(~kFlagBodyPush);
            moveFlag() = 0;
            HeldShift(Position(), workVec.x * timeScale, workVec.y * timeScale, workVec.z * timeScale);
            D3DXVECTOR3 v(workVec.x, workVec.y, workVec.z);
            const float length = D3DXVec3Length(&v);
            const float cut = workFloat1 * timeScale;
            // Less speed is left than one frame takes off. Ending the pull here keeps length - cut
            // from going negative, which would send the body backwards.
            if (length < cut) {
                workFloat1 = 0.0f;
                workInt0 = 0;
                workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            } else if (length > 0.0f) {
                const float k = (length - cut) / length;
                v = D3DXVECTOR3(v.x * k, v.y * k, v.z * k);
                workVec = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
            }
            // Only a high grab, whose target lies below the player, ends on touching the ground.
            // An ordinary pull goes on to the hold time.
            if (groundFlag != 0 && workInt1 != 0) {
                SetAction(kModeNormal, eActFallDown, 0, motion.seq.TestFlagA(kHeldFaceUpFlag) != 0 ? 3 : 0);
                return;
            }
        } else if (workFloat0 > 0.0f) {
            // The hold time starts to count only after the pull has cleared workInt0, because the
            // branch above is taken until then.
            workFloat0 -= timeScale;
            moveFlag() = 0;
        }
        // While a hold exists and the player is in the air, the motion's own travel is left out,
        // so the body stays where the pull put it.
        if (hold == nullptr || em0000Player::IsGrounded() != 0)
            motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
}

// ---- 90: swung at the hand

void em0000::ExecHeldSwung()
{
    HeldBodyFrame(*this);
    heldCollision = 1;
    // PreUpdate returns before it reads the body volumes while this timer is above 0, so renewing
    // it each frame keeps new hits off the swung body.
    noDamageTimer = 2.0f;
    if (step == 0) {
        EnterHeldBody(*this, kSwungMotion, kGrabBlend, kHeldFlags, true);
        armourTimer = 0.0f;
        workFloat1 = kSwungFirstWeight;
        step = 1;
    }
    cPlayerPairedHold* hold = em0000Player::PairedHold();
    if (gPlayer != nullptr) {
        HeldFacePlayer(*this);
        if (hold != nullptr) {
            // The weight is used before it grows. The first frame covers 0.1 of the way from bone
            // to hand, the second 0.15 of what is left, and at time scale 1 the weight reaches 1
            // after 18 steps, from where the bone sits on the hand.
            const float w = workFloat1;
            // Bone 0 is brought to the hand, the position keeping its offset
            // from the bone (as last drawn).
            const D3DXMATRIX& drawn = Root().world;
            const D3DXVECTOR4 offset = HeldBonePoint(*this, 0, D3DXVECTOR4(drawn._41, drawn._42, drawn._43, 1.0f)) -
                                       D3DXVECTOR4(drawn._41, drawn._42, drawn._43, 1.0f);
            const D3DXVECTOR4 bone(Position().x + offset.x, Position().y + offset.y, Position().z + offset.z, 1.0f);
            const D3DXVECTOR4 h(hold->handPoint.x * w + bone.x * (1.0f - w), hold->handPoint.y * w + bone.y * (1.0f - w),
                                hold->handPoint.z * w + bone.z * (1.0f - w), 1.0f);
            workFloat1 = std::min(1.0f, workFloat1 + kSwungWeightRate * timeScale);
            const D3DXVECTOR3 up = em0000Player::UpAxis();
            const D3DXVECTOR4 chest(gPlayer->Position().x + up.x * kSwungChest,
                                    gPlayer->Position().y + up.y * kSwungChest,
                                    gPlayer->Position().z + up.z * kSwungChest, 1.0f);
            // The point starts as the blended hand point, so it is valid even if the query writes
            // nothing. The segment begins at the player's chest so that what lies between player
            // and hand is tested.
            D3DXVECTOR4 at = h;
            ColQueryThreadSegmentPos(&at, chest, h, kHeldQueryMask, 0, nullptr);
            Position() = D3DXVECTOR4(at.x - offset.x, at.y - offset.y, at.z - offset.z, 1.0f);
        }
    }
    moveFlag() = 0;
    motion.Update();
    if (gPlayer != nullptr && hold != nullptr) {
        // A dropped link is tested before the throw, so it wins when both hold on the same frame.
        // Both exits return before SetBodyAttack, so the body attack is not set on the frame of
        // release.
        if (hold->linkedFrame == 0) {
            hitHeading = Angles().y;
            downPose = 1;
            SetAction(kModeNormal, eActLaunchedBack, 0, 0);
            return;
        }
        if (hold->linkState == 1) {
            downPose = 1;
            hitHeading = WrapAngle(gPlayer->Angles().y + kHeldPi);
            SetAction(kModeNormal, eActHurled, 0, 0);
            return;
        }
    }
    // The exchange reads and clears the flag in one step, so one recorded hit gives one rumble.
    if (AtHitB().hit.exchange(0, std::memory_order_relaxed) != 0)
        TargetManager::QueuePadRumble(1.0f, kSwungRumbleFrames);
    SetBodyAttack(kSwungRadius, kSwungPower, kSwungType);
}

// ---- 91: hung from the hand

void em0000::ExecFlungDown()
{
    HeldBodyFrame(*this);
    flags.fetch_and(~kFlagBodyPush);
    heldCollision = 1;
    const D3DXVECTOR4 s = gPlayer != nullptr ? HeldBonePoint(*gPlayer, kPlayerHoldBone, gPlayer->Position()) : Position();
    switch (step) {
    case 0:
    // The first frame only moves step on, so the hang is set up on the next call.
    case 1:
        step = 2;
        break;
    case 2: {
        EnterHeldBody(*this, kHungMotion, 0.0f, kHeldFlags, false);
        const D3DXMATRIX& frame = Root().world;
        const D3DXVECTOR4 anchor =
            HeldBonePoint(*this, kHungAnchorBone, HeldPoint(ObjMath::Through(D3DXVECTOR3(0.0f, 0.5f, 2.0f), frame)));
        const D3DXVECTOR3 raise = ObjMath::Turned(D3DXVECTOR3(0.0f, kHungRaise, 0.0f), frame);
        // The raise follows the body's own up axis, but the drop is straight down in the world and
        // grows with scale: at scale 2 the body goes down 6 and the rope length is 5. The anchor
        // was read before this shift.
        HeldShift(Position(), raise.x, raise.y - kHungDrop * Scale().y, raise.z);
        BeginRopeHang(s, anchor, 1.0f, kHungLength * Scale().y);
        armourTimer = 0.0f;
        step = 3;
        break;
    }
    case 3:
        moveFlag() = 0;
        motion.Update();
        UpdateRopeHang(s);
        break;
    default:
        break;
    }
    cPlayerPairedHold* hold = em0000Player::PairedHold();
    if (gPlayer == nullptr || hold == nullptr)
        return;
    if (hold->linkedFrame == 0) {
        SetAction(kModeNormal, eActAirborne, 0, 0);
    } else if (hold->linkState == 2) {
        downPose = 1;
        Angles().y = gPlayer->Angles().y;
        hitHeading = WrapAngle(gPlayer->Angles().y + kHeldPi);
        // Whatever hp was left, the thrown body keeps a single point, so the next damage that gets
        // through can kill it.
        hp = 1;
        SetAction(kModeNormal, eActHurled, 0, 0);
    }
}

// ---- 76: carried

void em0000::CheckCarried()
{
    cPlayerPairedHold* hold = em0000Player::PairedHold();
    // The limit on step lets the release happen once. Without it, a body already drifting in step
    // 3 would be sent back to step 2 each frame.
    if (step <= 1 && gPlayer != nullptr && hold != nullptr && (hold->linkedFrame == 0 || hold->linkState == 1))
        step = 2;
}

void em0000::ExecCarried()
{
    flags.fetch_and(~kFlagBodyPush);
    hurt = 1;
    if (step == 0) {
        EnterHeldBody(*this, kCarriedMotion, 0.0f, kHeldFlags, true);
        armourTimer = 0.0f;
        reactLockTime = 0.0f;
        // A stand-by drift, up and back in the body's own frame. Step 1 replaces it as soon as
        // there are a player and a hold to follow.
        workVec = HeldPoint(ObjMath::Turned(D3DXVECTOR3(0.0f, 0.4f, -0.4f), RotationMatrix()));
        step = 1;
    }
    switch (step) {
    case 1: {
        deathTimer = 2.0f;
        cPlayerPairedHold* hold = em0000Player::PairedHold();
        if (gPlayer != nullptr && hold != nullptr) {
            const D3DXVECTOR3 drop = ObjMath::Turned(D3DXVECTOR3(0.0f, -kCarriedDrop, 0.0f), gPlayer->RotationMatrix());
            const D3DXVECTOR4 before = previousPosition;
            Position() = D3DXVECTOR4(hold->carryPoint.x + drop.x, hold->carryPoint.y + drop.y,
                                     hold->carryPoint.z + drop.z, 1.0f);
            Angles().y = GetAngleToPos(gPlayer->Position());
            // Kept each frame as the distance moved since previousPosition, so that at the release
            // the body drifts on the way it was last carried.
            workVec = D3DXVECTOR4(Position().x - before.x, Position().y - before.y, Position().z - before.z, 1.0f);
        }
        motion.Update();
        break;
    }
    case 2: {
        D3DXVECTOR3 v(workVec.x, workVec.y, workVec.z);
        // Only the speed is capped, not the direction: a body carried 0.5 in its last frame drifts
        // on at 0.1. Slower drifts pass unchanged, and a zero vector never reaches the normalise.
        if (D3DXVec3LengthSq(&v) > kDriftMaxSq) {
            D3DXVec3Normalize(&v, &v);
            v = D3DXVECTOR3(v.x * kDriftMax, v.y * kDriftMax, v.z * kDriftMax);
        }
        workVec = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        velocity.x = velocity.y = velocity.z = 0.0f;
        step = 3;
        [[fallthrough]];
    }
    case 3: {
        motion.Update();
        HeldShift(Position(), workVec.x * timeScale, workVec.y * timeScale, workVec.z * timeScale);
        // The drift loses 5 percent per frame at time scale 1. From the cap of 0.1 it falls below
        // the end speed of 0.02 after 32 frames, and a body released at rest leaves on the first
        // one.
        const float keep = 1.0f - kDriftSlow * timeScale;
        workVec.x *= keep;
        workVec.y *= keep;
        workVec.z *= keep;
        if (workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z < kDriftEndSq)
            SetAction(kModeNormal, eActAirborne, 0, 0);
        break;
    }
    default:
        break;
    }
}

// ---- 77: pulled in

void em0000::CheckPulledIn()
{
    cPlayerPairedHold* hold = em0000Player::PairedHold();
    // Unlike CheckCarried this looks only at the dropped link; linkState plays no part here.
    if (step <= 1 && gPlayer != nullptr && hold != nullptr && hold->linkedFrame == 0)
        step = 2;
}

void em0000::ExecPulledIn()
{
    flags.fetch_and(~kFlagBodyPush);
    hurt = 1;
    if (step == 0) {
        EnterHeldBody(*this, gRandom.RangeInt(0, 100) < 50 ? kPullFront : kPullBack, 1.0f, kHeldFlags, true);
        // ReactToHit has already stored the heading of the hit that led here, so the body turns to
        // it at once.
        Angles().y = hitHeading;
        armourTimer = 0.0f;
        reactLockTime = 0.0f;
        step = 1;
    }
    switch (step) {
    case 1:
        deathTimer = 2.0f;
        if (gPlayer != nullptr) {
            const D3DXVECTOR3 target = ObjMath::Through(D3DXVECTOR3(0.0f, 1.0f, 1.2f), gPlayer->Root().world);
            const D3DXVECTOR3 own = ObjMath::Through(D3DXVECTOR3(0.0f, 1.0f, 0.0f), Root().world);
            // Half of the gap is closed on each call, without regard to the time scale: with a
            // still player a gap of 4 becomes 2, then 1, then 0.5.
            HeldShift(Position(), (target.x - own.x) * 0.5f, (target.y - own.y) * 0.5f, (target.z - own.z) * 0.5f);
        }
        motion.Update();
        break;
    case 2:
        PlayMotion(kPullEnd, kGrabBlend, kHeldFlags);
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0)
            EndReaction();
        break;
    default:
        break;
    }
    // Runs in every step, so during the pull the motion's own travel is added on top of the halved
    // gap.
    motion.ApplyRootMotion(1.0f, 1.0f);
    BurnOutIfDead();
}

// ---- 88: held facing

void em0000::ExecHeldFacing()
{
    HeldBodyFrame(*this);
    LookAt().Reset();
    heldByPlayer = 1;
    moveFlag() = 0;
    switch (step) {
    case 0:
        HeldFacePlayer(*this);
        EnterHeldBody(*this, kFacingMotion, kGrabBlend, kHeldFlags, false);
        armourTimer = 0.0f;
        step = 1;
        break;
    case 1:
    // The result of the update is ignored, so the end of the motion does not end the hold. Step 1
    // stays until step is set to 2 from outside this method, and the body leaves through the link
    // test below.
    case 3:
        motion.Update();
        break;
    case 2:
        PlayMotion(kFacingEndMotion, kGrabBlend, kHeldFlags);
        step = 3;
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    cPlayerPairedHold* hold = em0000Player::PairedHold();
    if (gPlayer != nullptr && hold != nullptr && hold->linkedFrame == 0)
        SetAction(kModeNormal, eActDirectionalHit, 0, 0);
}
