// The em0060 in the player's hands: hanging from the hold point (47),
// caught and pulled in (48), swung as a club (49), dangling (50), held by
// its status (53, 54), knocked back (55) and the finisher with the player
// (56), whose end leaves a corpse double.

#include "enemy/em0060.h"
#include "enemy/em0060/em0060Shared.h"

#include "enemy/common/StatusHold.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "scene/BattleControl.h"

#include <cmath>

namespace em0060Held {

// Splits the pull distance into units: a step of 8 units that loses one unit a frame covers
// 8+7+6+5+4+3+2+1 = 36 units.
constexpr float kPullFrames = 36.0f;
// 60 degrees in radians, compared with the elevation of this object as seen from the player's
// root.
constexpr float kSteep = 1.0471976f;

// Other names of shared words: the player's finisher weight for its
// partner, the game object's external push and the pushable flag.
inline constexpr auto linkBlend = &cPlayerPairedHold::blendLayerWeight;
inline constexpr auto externalPushOn = &cGameObj::areaForce;
inline constexpr std::uint32_t pushFlag = cObj::kFlagBodyPush;

// The player's link words the held actions read.
struct cLink {
    int active = 0;
    int phase = 0;
    float blend = 0.0f;
    D3DXVECTOR4 hangPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 holdPoint{0.0f, 0.0f, 0.0f, 1.0f};
};

// Copies the link words out once, so a caller works on one consistent set for the frame. With no
// player view or no paired hold the defaults remain, and active 0 reads to the callers as a link
// that has ended.
cLink PlayerLink()
{
    cLink l;
    cPlayerView* p = MainPlayerView();
    if (const cPlayerPairedHold* h = p != nullptr ? p->PairedHold() : nullptr) {
        l.active = h->linkedFrame;
        l.phase = h->linkState;
        l.blend = h->*linkBlend;
        l.hangPoint = h->carryPoint;
        l.holdPoint = h->handPoint;
    }
    return l;
}

// The view's answer is preferred; gPlayer's own flag is used only when there is no view. With
// neither, the player counts as airborne.
bool PlayerGrounded()
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->IsGrounded() != 0 : gPlayer != nullptr && gPlayer->groundFlag != 0;
}

// Leaves w out, so it measures differences and directions correctly whatever their fourth
// component holds.
float Length(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace em0060Held

namespace hd = em0060Held;
namespace sh = em0060Shared;

// ---- 47: hanging from the player's hold point, then let go

void em0060::CheckHeldRelease()
{
    // From step 2 on the release is under way. Setting step back to 2 would rerun the launch
    // set-up on a vector that is already decaying.
    if (step >= 2 || gPlayer == nullptr)
        return;
    const hd::cLink l = hd::PlayerLink();
    // The hold ends either because the link is no longer active or because it has reached phase 1.
    // Only step changes here; ActHeldHanging does the letting go.
    if (l.active == 0 || l.phase == 1)
        step = 2;
}

void em0060::ActHeldHanging()
{
    inReaction = 1;
    flags.fetch_and(~kFlagBodyPush);
    // Taken before the snap to the hang point, so that step 1 can measure how far the player
    // carried it this frame.
    const D3DXVECTOR4 start = Position();
    if (step == 0) {
        PlayMotion(0x000, 0.0f, cMotion::kPlayKillEffectA);
        PlaySe(hp <= 0 ? 61 : 60, static_cast<int>(kOwner), 1, 0);
        moveHoldTimer = 0.0f;
        // A starting drift up and back in its own frame. While there is a player, step 1
        // overwrites it in this same call.
        workVec = sh::Through(D3DXVECTOR4(0.0f, 0.4f, -0.4f, 0.0f), RotationMatrix());
        step = 1;
    }
    if (step == 1) {
        flinchLock = 2.0f;
        if (gPlayer != nullptr) {
            TakeBaseRotation(gPlayer->RotationMatrix());
            // The body hangs 1.5 below the point along the player's own down direction, not the
            // world's, so it stays right when the player's base rotation is tilted.
            Position() = hd::PlayerLink().hangPoint +
                         sh::Through(D3DXVECTOR4(0.0f, -1.5f, 0.0f, 0.0f), gPlayer->RotationMatrix());
            Position().w = 1.0f;
            Angles().y = GetAngleToPos(gPlayer->Position());
            // The displacement of the latest held frame is kept as the release velocity, so a
            // swinging player lets it go with the speed of the swing.
            workVec = Position() - start;
        }
        motion.Update();
        return;
    }
    if (step == 2) {
        // 0.04 is 0.2 squared. A slower release is raised to 0.3 a frame in the same direction: a
        // displacement of 0.1 is multiplied by 3. A zero displacement has no direction and would
        // divide by zero, so it becomes 0.3 straight up.
        if (workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z < 0.04f) {
            const float len = hd::Length(workVec);
            workVec = len > 0.0f ? workVec * (0.3f / len) : D3DXVECTOR4(0.0f, 0.3f, 0.0f, 0.0f);
        }
        velocity.x = velocity.y = velocity.z = 0.0f;
        step = 3;
    }
    motion.Update();
    Position() = Position() + D3DXVECTOR4(workVec.x, workVec.y, workVec.z, 0.0f) * timeScale;
    // Loses 5 percent a frame at normal time, and nothing while timeScale is 0. The drift ends
    // below 0.02 a frame (0.0004 squared); starting from 0.3 that takes 53 frames, and then the
    // tumble takes over.
    workVec = workVec * (1.0f - timeScale * 0.05f);
    if (workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z < 0.0004f)
        SetAction(kModeNormal, kActTumble, 0, 0);
}

// ---- 48: caught and pulled to the catch point in 8 frames

D3DXVECTOR4 em0060::CatchPoint()
{
    // The result is a world point built from an offset in the player's root space. Without a
    // player it is the object's own position, which makes the pull distance zero.
    if (gPlayer == nullptr)
        return Position();
    D3DXVECTOR4 offset(0.0f, 0.0f, 1.0f, 1.0f);
    const D3DXMATRIX& m = gPlayer->Root().world;
    if (hd::PlayerGrounded()) {
        offset = D3DXVECTOR4(0.0f, 0.5f, 1.2f, 1.0f);
        D3DXMATRIX inv;
        // The inverse root matrix brings this object's position into the player's space, so height
        // and elevation are judged against the player's own up.
        D3DXMatrixInverse(&inv, nullptr, &m);
        const D3DXVECTOR4 mine = sh::PointOf(inv, Position().x, Position().y, Position().z);
        // Both conditions must hold: more than 2 above the player and steeper than 60 degrees. At
        // local (0, 3, 1) the elevation is about 72 degrees and the low offset is used; at (0, 3,
        // 2) it is about 56 and the normal one stays.
        if (mine.y > 2.0f && std::atan2(mine.y, std::sqrt(mine.x * mine.x + mine.z * mine.z)) > hd::kSteep) {
            offset = D3DXVECTOR4(0.0f, -3.0f, 1.2f, 1.0f);
            // A side effect on the caller: the wait before the pull drops from 12 frames to 10.
            workTimer = 10.0f;
        }
    }
    return sh::PointOf(m, offset.x, offset.y, offset.z);
}

void em0060::ActCaught()
{
    canFinish = 0;
    inReaction = 1;
    ownTimeChannel = 1;
    if (step == 0) {
        ResetBoneScales();
        if (gPlayer != nullptr) {
            SnapUpToPlayer();
            TurnToPlayer(1.0f, sh::kPi);
        }
        PlayMotion(gRandom.RangeInt(0, 1) == 0 ? 0x054 : 0x055, 3.0f, cMotion::kPlayKillEffectA);
        PlaySe(hp <= 0 ? 61 : 60, static_cast<int>(kOwner), 1, 0);
        // Must be set before CatchPoint is called, because that may replace it with 10.
        workTimer = 12.0f;
        const D3DXVECTOR4 d = CatchPoint() - Position();
        const float len = hd::Length(d);
        workTimer2 = len / hd::kPullFrames;
        // The first step is 8 units long, a unit being a 36th of the distance. For a distance of
        // 3.6 the unit is 0.1 and the step starts at 0.8. A zero distance gives a zero vector
        // instead of a division by zero.
        workVec = len > 0.0f ? d * (workTimer2 * 8.0f / len) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        workVec.w = 0.0f;
        step = 1;
    }
    if (step == 1) {
        gravityOn = 0;
        // If the motion runs out before the pull starts, the action ends here without one.
        if (motion.Update() != 0) {
            SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
            return;
        }
        // Only parameter 0 counts down to the pull. With another value the object stays in this
        // step, moved by its root motion, until the motion ends.
        if (parameter == 0) {
            workTimer -= timeScale;
            if (workTimer <= 0.0f)
                step = 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 2) {
        PlayMotion(0x055, 3.0f);
        velocity.x = velocity.y = velocity.z = 0.0f;
        // Marks the pull as running; it is cleared once the step length is used up.
        workCount = 1;
        step = 3;
    }
    if (gPlayer != nullptr) {
        if (workCount == 1) {
            flags.fetch_and(~kFlagBodyPush);
            gravityOn = 0;
            const float before = hd::Length(workVec);
            Position() = Position() + workVec * timeScale;
            Position().w = 1.0f;
            // Shortens the step by one unit along its own direction, scaled by time. The object
            // has already moved by the longer step, which is what makes the sum come to 36 units.
            if (before > 0.0f)
                workVec = workVec - workVec * (timeScale * workTimer2 / before);
            // Once the remaining length is less than the reduction, the subtraction has turned the
            // vector round. Clearing it here keeps the next frame from moving the object back.
            if (before - timeScale * workTimer2 < 0.0f) {
                workTimer2 = 0.0f;
                workCount = 0;
                workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            }
        } else if (hd::PlayerGrounded()) {
            // After the pull the motion's own travel is applied only while the player stands on
            // the ground; in the air the object keeps its place.
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
}

// ---- 49: swung as a club; 50: dangling

void em0060::ActSwung()
{
    canFinish = 0;
    inReaction = 1;
    ownTimeChannel = 1;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x07c, 3.0f, cMotion::kPlayKillEffectA);
        PlaySe(hp <= 0 ? 61 : 60, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    // Rewritten on each frame of the swing, so the protection lasts as long as the action and runs
    // out soon after it.
    noDamageTimer = 2.0f;
    const hd::cLink l = hd::PlayerLink();
    if (gPlayer != nullptr) {
        SnapUpToPlayer();
        TurnToPlayer(1.0f, sh::kPi);
        D3DXVECTOR4 p = l.holdPoint;
        // The test segment starts 1.5 above the player along the player's up and ends at the hold
        // point. If something blocks it, the hit position replaces the hold point, which keeps the
        // body on the player's side of a wall.
        const D3DXVECTOR4 from =
            gPlayer->Position() + sh::Through(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 0.0f), gPlayer->RotationMatrix());
        D3DXVECTOR4 hit;
        if (ColQueryThreadSegmentPos(&hit, from, p, 0, 0, &colOwner) != 0)
            p = hit;
        if (const cModelNode* bone = GetBone(0)) {
            const D3DXVECTOR4 b(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            // Shifts the whole object by the gap between bone 0 and the target, so the bone and
            // not the object's origin lands on the hold point.
            Position() = Position() + (p - b);
        } else {
            Position() = p;
        }
        Position().w = 1.0f;
    }
    gravityOn = 0;
    motion.Update();
    if (gPlayer != nullptr) {
        // A link that simply ends is treated as a heavy hit along its own heading. Phase 1 is a
        // throw, whose heading is the player's yaw plus a half turn, wrapped back into range.
        if (l.active == 0) {
            hitFromHeading = Angles().y;
            poseFlag = 1;
            SetAction(kModeNormal, kActHeavyHit, 0, 0);
        } else if (l.phase == 1) {
            poseFlag = 1;
            hitFromHeading = WrapAngle(gPlayer->Angles().y + sh::kPi);
            SetAction(kModeNormal, kActThrown, 0, 0);
        }
    }
    // The hit mark is cleared as it is read, so one hit gives one vibration rather than one on
    // each later frame.
    if (attackB().hit.load() != 0) {
        attackB().hit.store(0);
        SetPadVibration(0, 1.0f, 1.0f, 5, 0);
    }
    SetBodyAttack(1.7f, 200, 266);
}

void em0060::ActDangled()
{
    flags.fetch_and(~kFlagBodyPush);
    canFinish = 0;
    inReaction = 1;
    ownTimeChannel = 1;
    noDamageTimer = 2.0f;
    D3DXVECTOR4 anchor = Position();
    if (gPlayer != nullptr) {
        // The anchor is bone 14 of the player. It falls back to the player's position without that
        // bone, and to the object's own position without a player.
        const cModelNode* hand = gPlayer->GetBone(14);
        anchor = hand != nullptr ? D3DXVECTOR4(hand->world._41, hand->world._42, hand->world._43, 1.0f)
                                 : gPlayer->Position();
    }
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x000, 0.0f, cMotion::kPlayKillEffectA);
        const cModelNode* middle = GetBone(4);
        // Read before the object is moved below, so the joint is where bone 4 stood at the moment
        // of capture. The fallback is a point in the root's space.
        const D3DXVECTOR4 joint = middle != nullptr
                                      ? D3DXVECTOR4(middle->world._41, middle->world._42, middle->world._43, 1.0f)
                                      : sh::PointOf(Root().world, 0.0f, 0.5f, 2.0f);
        Position() = Position() + sh::Through(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 0.0f), Root().world);
        // The lift of 0.7 goes through the root matrix, but this drop is along the world's y and
        // grows with the scale: 2.1 at a scale of 0.7.
        Position().y -= 3.0f * Scale().y;
        Position().w = 1.0f;
        BeginDangle(anchor, joint, 1.0f, 2.5f * Scale().y);
        step = 3;
    }
    gravityOn = 0;
    motion.Update();
    UpdateDangle(anchor);
    if (gPlayer == nullptr)
        return;
    const hd::cLink l = hd::PlayerLink();
    if (l.active == 0) {
        SetAction(kModeNormal, kActTumble, 0, 0);
    } else if (l.phase == 2) {
        poseFlag = 1;
        TakeBaseRotation(gPlayer->RotationMatrix());
        hitFromHeading = WrapAngle(gPlayer->Angles().y + sh::kPi);
        // Whatever hit points it had, it leaves the dangle with exactly one, so it enters the
        // throw alive but barely.
        hp = 1;
        SetAction(kModeNormal, kActThrown, 0, 0);
    }
}

// ---- 53, 54: held by its status; 55: knocked back

void em0060::CheckStatusHold()
{
    EndStatusHold(*this, kActFallDeath, kActFlinchDirectional);
}

void em0060::ActStatusHold()
{
    // One method serves two actions: kActSpecialA hangs suspended in the air, and the other offers
    // the prompt instead.
    const bool air = action == kActSpecialA;
    inReaction = 1;
    if (air) {
        SuspendInStatusHold(*this);
    } else {
        offerPrompt = 1;
    }
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x063, 0.0f, cMotion::kPlayKillEffectA);
        armourTimer = 0.0f;
        workTimer = 0.0f;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::CheckKnockedBack()
{
    // Death takes precedence over the flight. The wall test waits until step 0 has set the heading
    // and timer.
    if (hp <= 0)
        SetAction(kModeNormal, kActFallDeath, 0, 0);
    else if (step > 0)
        CheckWallImpact();
}

// A unit a frame backward for 60 frames (a quarter in slow motion).
void em0060::ActKnockedBack()
{
    inReaction = hardMode = airReaction = 1;
    // Done before the early return below, so a running status is held at 2 even while time stands
    // still. One that is already at 0 is not restarted.
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    // With time stopped nothing moves, and a step 0 that has not run yet waits for the first frame
    // with time in it.
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x063, 0.0f, cMotion::kPlayKillEffectA);
        flinchLock = 30.0f;
        // After the half turn its backward axis points where it was facing before, so the flight
        // goes along the old facing.
        Angles().y = WrapAngle(Angles().y + sh::kPi);
        workTimer = 60.0f;
        attackB().hit.store(0);
        step = 1;
    }
    // Travel and workTimer both use the scaled time, so slow motion stretches the flight over more
    // frames but the distance stays about 60 units.
    if (SlowMotionManager::IsRunning() != 0) {
        timeScale *= 0.25f;
        motion.SetSpeed(timeScale);
    }
    D3DXMATRIX yaw;
    MatrixRotationEuler(&yaw, D3DXVECTOR3(0.0f, Angles().y, 0.0f), 5);
    // Yaw is applied first and the base rotation after it, so the backward direction follows the
    // surface the object is aligned to.
    workVec = sh::Through(D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), yaw * RotationMatrix());
    Position() = Position() + workVec * timeScale;
    Position().w = 1.0f;
    motion.Update();
    workTimer -= timeScale;
    gravityOn = 0;
    SetBodyAttack(1.7f, 200, 266);
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActFlinchDirectional, 0, 0);
}

// ---- 56: the finisher with the player

void em0060::CheckLinkedFinish()
{
    if (step < 1 || gPlayer == nullptr)
        return;
    const hd::cLink l = hd::PlayerLink();
    // If the link breaks while it is already out of hit points, it goes straight to the fall. From
    // step 10 on the ending no longer needs the link and is left to finish.
    if (step < 10 && l.active == 0 && hp <= 0) {
        SetAction(kModeNormal, kActFallDeath, 0, 2);
        return;
    }
    // Phase 1 is accepted only in step 9, the looped wait, so the ending cannot cut into the
    // earlier hold motions.
    if (step == 9 && l.phase == 1)
        step = 10;
}

void em0060::ActLinkedFinish()
{
    DisableSlopeAlign();
    canFinish = 0;
    inReaction = 1;
    playerLinked = 1;
    ownTimeChannel = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    flags.fetch_and(~hd::pushFlag);
    slowBlend = 0.0f;
    gravityOn = 0;
    noDamageTimer = 2.0f;
    this->*hd::externalPushOn = 0;
    // The hold: 120 and 121 without sequences, 122-124 with theirs.
    constexpr int kHold[5] = {0x120, 0x121, 0x122, 0x123, 0x124};
    // Even steps start motion step / 2 and odd steps wait for it to end. Step 4 starts 0x122 and
    // becomes 5; when the motion ends, 5 becomes 6 and 0x123 starts.
    if (step < 9 && step % 2 == 0) {
        const bool first = step == 0;
        if (first)
            ResetBoneScales();
        PlayMotion(kHold[step / 2], first ? 10.0f : 0.0f, first ? cMotion::kPlayKillEffectA : 0u, step >= 4);
        if (step == 8) {
            // The layer starts with no weight. Step 9 then copies the player's blend into it each
            // frame, so both bodies lean together.
            aimLayerUp = motion.AddLayer(sh::kMotions.FindMotion(0x125), 0.0f, 0);
            aimBlend = 0.0f;
        }
        ++step;
        // The first motion's update runs in the frame it starts.
        if (first && motion.Update() != 0)
            ++step;
    } else if (step < 9 && motion.Update() != 0) {
        ++step;
    } else if (step == 9) {
        if (gPlayer != nullptr) {
            aimBlend = hd::PlayerLink().blend;
            if (aimLayerUp != nullptr)
                aimLayerUp->weight = aimBlend;
        }
        // The end of the motion is ignored here: only CheckLinkedFinish moves step 9 on.
        motion.Update();
    }
    // The first motion plays from where the object stands. From step 2 to 9 position, angles and
    // base rotation are copied from the player so the paired motions line up; afterwards the last
    // place is kept.
    if (gPlayer != nullptr && step >= 2 && step <= 9) {
        Position() = gPlayer->Position();
        Angles() = gPlayer->Angles();
        TakeBaseRotation(gPlayer->RotationMatrix());
    }
    if (step == 10) {
        ResetBoneScales();
        // Parameter 0 plays the ending with the corpse double and its effect. Any other value
        // plays 0x136 and sets workCount, which deactivates the object each frame until sequence
        // flag 6 clears it.
        if (parameter == 0) {
            PlayMotion(0x126, 0.0f, 0, true);
            SpawnCorpseDouble();
            EspManager::CallEffectOnObjectSub(kOwner, 11, 3, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                              nullptr, 0);
        } else {
            PlayMotion(0x136, 0.0f, 0, true);
            workCount = 1;
        }
        // Reset before step 11 begins in this same call, so the rewards below can be given once
        // for this finisher.
        workFlag = 0;
        step = 11;
    }
    if (step == 11) {
        if (motion.Update() != 0) {
            // Reached even if the sequence never raised its flags, so the object cannot leave the
            // finisher alive.
            defeated = 1;
            hp = 0;
            SetAction(kModeNormal, kActFallDeath, 0, 2);
            return;
        }
        if (motion.seq.TestFlagA(6) != 0) {
            spawnWordA |= parameter == 0 ? 0x20000000u : 0x10000000u;
            workCount = 0;
            hp = 0;
            PlayHpCues(0);
        }
        if (motion.seq.TestFlagA(4) != 0) {
            hp = 0;
            PlayHpCues(0);
        }
        if (workCount == 1)
            Deactivate();
    }
    if (motion.seq.TestFlagA(2) != 0) {
        hp = 0;
        defeated = 1;
        // The drops are once-guarded; the consumable and the player's
        // kill count are given once too, not every frame of the window.
        if (parameter == 0) {
            DropDefaultCurrency();
            DropItem(0);
            PrepareDropRecord();
            if (workFlag == 0) {
                SpawnDropItem(0);
                if (gPlayer != nullptr)
                    TargetManager::QueueKillTally(0, 1, 0);
            }
            workFlag = 1;
            SetCheckDelayOverride(1);
        }
    }
}

void em0060::TakeBaseRotation(const D3DXMATRIX& m)
{
    // The two calls belong together: a new base rotation without its rebuilt inverse would leave
    // the two out of step.
    SetRotationMatrix(m);
    RebuildInverseRotation();
}
