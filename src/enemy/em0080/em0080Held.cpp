// The em0080 in the player's hands: caught (39), carried and let go or
// thrown (40), held by the status effect or the special hold (41, 42),
// kicked away (43), the paired finisher of the player's 306 (44), and the
// collapse (45) and scripted run (46) no operation of its own starts.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace em0080Held {

constexpr std::uint32_t kNoBlend = 0x20;
constexpr int kFlinchSound = 39, kCollapseSound = 43;
// Units per frame at timeScale 1: a gap of 3 units closes in ten frames.
constexpr float kPullSpeed = 0.3f;
// Counted in calls, not scaled by timeScale, so slowed time does not stretch the limit.
constexpr float kHeldLimit = 360.0f;
constexpr std::uint32_t kSegmentMask = 0x400000u;
constexpr int kEulerOrder = 5;
constexpr int kActGetUp = 6;
constexpr std::uint32_t kEt002d = 0x6002d;
constexpr int kFinisherDamage = 2000;
constexpr int kFinisherCombo = 10;
// Both limits are squared distances, so no root is needed for the tests: 36 means 6 units from the
// run's point, 256 means the player within 16 units.
constexpr float kRunArrivedSq = 36.0f;
constexpr float kRunNearSq = 256.0f;
constexpr float kRunTop = 0.2f;
const D3DXVECTOR4 kRunPoint(-500.0f, -4.48f, -423.0f, 1.0f);
// The run's lanes: from each z on (the last that holds wins), up to -500,
// and each lane's frames between shots.
constexpr float kLaneFrom[4] = {-640.0f, -610.0f, -580.0f, -550.0f};
constexpr float kLaneEnd = -500.0f;
constexpr float kLaneBeat[4] = {90.0f, 90.0f, 75.0f, 60.0f};

cPlayerPairedHold* Hold()
{
    return MainPlayerPairedHold();
}

// Reads the bone's place from the translation row of its world matrix. A missing bone falls back
// to the object's own position, so callers need no test of their own.
D3DXVECTOR4 BonePoint(cGameObj& object, int bone)
{
    if (const cModelNode* node = object.GetBone(bone))
        return D3DXVECTOR4(node->world._41, node->world._42, node->world._43, 1.0f);
    return object.Position();
}

} // namespace em0080Held

namespace he = em0080Held;
namespace sh = em0080Shared;

// Counts the calls made after step 0 and on the 360th ends the action and returns 1. The caller
// must then return at once, because EndAction has already chosen what follows and any further step
// would work on the wrong action. Exec40 and Exec42 both skip it on step 0 and zero heldFrames
// there themselves.
int em0080::HeldTooLong()
{
    heldFrames = step == 0 ? 0.0f : heldFrames + 1.0f;
    if (heldFrames < he::kHeldLimit)
        return 0;
    if (ObjMarkFirstEntry(notBuiltLogged, action))
        HwDebugPrint("[em0080] #%d action %d held 360 frames: the usual exit\n", static_cast<int>(serial),
                     static_cast<int>(action));
    EndAction();
    return 1;
}

// em0080::Exec39: caught; near (parameter 0) it flinches 10 frames and is
// drawn 1.5 in front of the player at 0.3 a frame; from afar only the
// flinch.
void em0080::Exec39()
{
    inReaction = 1;
    usePlayerTime = 1;
    keepSweepMask = 0;
    if (step == 0) {
        if (gPlayer != nullptr) {
            AlignUpToPlayer();
            sh::FacePlayer(*this, 1.0f, sh::kPi);
        }
        PlayMotion(0, gRandom.RangeInt(0, 1) == 1 ? 0x401 : 0x400, 3.0f, -1, he::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(he::kFlinchSound, static_cast<int>(kOwner), 1, 0);
        actionWord = 8;
        actionTimer = 10.0f;
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // actionPoint holds the way still to go, not a place in the world: the spot 1.5 ahead of
        // the player minus em0080's position. It is taken once, at the catch, so a player who
        // moves later does not shift the target. Without a player it stays zero and step 3 never
        // pulls.
        if (gPlayer != nullptr) {
            const D3DXVECTOR4 ahead = sh::Through(D3DXVECTOR4(0.0f, 0.0f, 1.5f, 0.0f), gPlayer->RotationMatrix());
            const D3DXVECTOR4& p = gPlayer->Position();
            actionPoint = D3DXVECTOR4(p.x + ahead.x - Position().x, p.y + ahead.y - Position().y,
                                      p.z + ahead.z - Position().z, 1.0f);
        }
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        applyVelocity = 0;
        motion.Update();
        // The motion's end is tested before the timer, so a flinch that ends first closes the
        // action without a pull. With a parameter other than 0 the timer is not even counted and
        // this end is the only way out.
        if (motion.GetEnded() != 0) {
            EndAction();
        } else if (parameter == 0) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f)
                SetAction(kModeNormal, action, 2, parameter);
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 2) {
        PlayMotion(0, 0x405, 3.0f);
        // Clears whatever speed it had before the catch, which would otherwise add to the pull.
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 3, parameter);
        actionWord = 1;
    } else if (step == 4) {
        PlayMotion(0, 0x000, 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 5, parameter);
        actionWord = 1;
        applyVelocity = 0;
    }
    if (step == 3) {
        motion.Update();
        bool pulled = false;
        // In this step actionWord is the pull's switch: step 2 sets it to 1, and it drops to 0
        // once less than 0.1 is left. From then on the motion's own root movement carries the
        // body.
        if (gPlayer != nullptr && actionWord != 0) {
            applyVelocity = 0;
            const float len =
                std::sqrt(actionPoint.x * actionPoint.x + actionPoint.y * actionPoint.y + actionPoint.z * actionPoint.z);
            if (len < 0.1f) {
                actionWord = 0;
            } else {
                // A pull of zero length makes no move (the test above).
                const float d = std::fmin(he::kPullSpeed * timeScale, len);
                const D3DXVECTOR4 part(actionPoint.x / len * d, actionPoint.y / len * d, actionPoint.z / len * d, 0.0f);
                Position().x += part.x;
                Position().y += part.y;
                Position().z += part.z;
                // What was moved is taken off the remainder, which is what makes the length test
                // above come true in the end.
                actionPoint.x -= part.x;
                actionPoint.y -= part.y;
                actionPoint.z -= part.z;
                pulled = true;
            }
        }
        // Root motion is applied only on frames without a pull; both together would carry it past
        // the player's front.
        if (!pulled)
            motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.GetEnded() != 0)
            EndAction();
    } else if (step == 5) {
        applyVelocity = 0;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.GetEnded() != 0)
            EndAction();
    }
}

// em0080::Exec40: carried at the player's hold point (a segment from the
// player's chest keeps it out of walls); let go: 36, thrown: 37 (the let
// go wins in one frame). Its swung body hits others.
void em0080::Exec40()
{
    finishReady = 0;
    inReaction = 1;
    usePlayerTime = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    timeBlend = 0.0f;
    keepSweepMask = 0;
    if (step == 0) {
        PlayMotion(0, 0x42c, 3.0f, -1, he::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(he::kFlinchSound, static_cast<int>(kOwner), 1, 0);
        actionWord = 8;
        actionTimer = 10.0f;
        guardTime = 0.0f;
        // Here actionTimer2 is a blend weight, not a time. It starts at 0.1 and grows by 0.05 a
        // frame, so at timeScale 1 the body is fully on the hand after 18 frames instead of
        // jumping there.
        actionTimer2 = 0.1f;
        heldFrames = 0.0f;
        SetAction(kModeNormal, action, 1, parameter);
    } else if (HeldTooLong() != 0) {
        // The held limit has already ended the action; going on could overwrite that exit with 36
        // or 37.
        return;
    }
    // The hold can be null. Then em0080 is neither moved nor released below, and HeldTooLong is
    // what ends the carrying.
    cPlayerPairedHold* hold = he::Hold();
    if (step == 1)
        hitStopTime = 2.0f;
    if (step == 1 && hold != nullptr) {
        AlignUpToPlayer();
        sh::FacePlayer(*this, 1.0f, sh::kPi);
        const D3DXVECTOR4 t = hold->handPoint;
        // The blend starts from where bone 0 is now, not from where it was at the start, so the
        // gap shrinks a little more on each frame and is gone once the weight reaches 1.
        const D3DXVECTOR4 b = he::BonePoint(*this, 0);
        const float k = actionTimer2;
        const D3DXVECTOR4 want(t.x * k + b.x * (1.0f - k), t.y * k + b.y * (1.0f - k), t.z * k + b.z * (1.0f - k),
                               1.0f);
        actionTimer2 = std::fmin(1.0f, actionTimer2 + 0.05f * timeScale);
        // The segment starts 1.5 along the player's own up axis rather than the world's, so it
        // still leaves from the chest when the player stands on a wall or slope.
        const D3DXVECTOR4 up = sh::Through(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 0.0f), gPlayer->RotationMatrix());
        const D3DXVECTOR4& p = gPlayer->Position();
        D3DXVECTOR4 at = want;
        // A result of 0 puts the full wanted point back, whatever the query left in at; otherwise
        // at keeps the point the query gave.
        if (ColQueryThreadSegmentPos(&at, D3DXVECTOR4(p.x + up.x, p.y + up.y, p.z + up.z, 1.0f), want,
                                     he::kSegmentMask, 2, nullptr) == 0)
            at = want;
        // The object moves by the difference between the target and bone 0, so it is the bone that
        // lands on the hand while the object's origin keeps its offset from it.
        Position().x += at.x - b.x;
        Position().y += at.y - b.y;
        Position().z += at.z - b.z;
        applyVelocity = 0;
        motion.Update();
        // Both ways out set hitYaw before changing the action: let go, it keeps its present
        // facing; thrown, it takes the player's yaw plus half a turn, which looks back at the
        // player.
        if (hold->linkedFrame == 0) {
            hitYaw = Angles().y;
            playerReadWord = 1;
            SetAction(kModeNormal, kActBlownAway, 0, 0);
            return;
        }
        if (hold->linkState == 1) {
            playerReadWord = 1;
            hitYaw = WrapAngle(gPlayer->Angles().y + sh::kPi);
            SetAction(kModeNormal, kActHurled, 0, 0);
            return;
        }
    }
    // The hit flag is cleared as it is read, so one reported hit gives one rumble instead of one
    // on each following frame.
    if (burstAttack().hit.load() != 0) {
        burstAttack().hit.store(0);
        TargetManager::QueuePadRumble(1.0f, 5);
    }
    // The attack is set again on each carried frame. The returns above skip it, so no new one is
    // set on the frame it is released or timed out.
    SetBurstAttack();
}

// em0080::Check41, Check42: dead: 51; the status over: 30.
void em0080::CheckStatusHold()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
    else if (statusActive == 0)
        SetAction(kModeNormal, kActSideFlinch, 0, 0);
}

// Shared by 41 and 42: step 0 starts the motion and clears the counters, later steps only advance
// it. It has no exit of its own; CheckStatusHold leaves when the status ends or hp is gone, and 42
// is also bounded by HeldTooLong.
void em0080::StatusHoldSteps()
{
    if (step == 0) {
        PlayOwnMotion(1, 0x304, 0.0f, -1, he::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        guardTime = 0.0f;
        actionTimer = 0.0f;
        heldFrames = 0.0f;
        SetAction(kModeNormal, action, 1, parameter);
    } else {
        motion.Update();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0080::Exec41()
{
    inReaction = 1;
    // This lets OfferFinisher show the interaction prompt while the status runs; 42 does not set
    // it.
    promptAllowed = 1;
    StatusHoldSteps();
}

// em0080::Exec42: the special hold; the status cannot run out while it
// lasts (bounded by the kit's 360 frames).
void em0080::Exec42()
{
    flags.fetch_and(~kFlagTargetable);
    // Pinned at 2 only while it is above 0, so a status that has already run out is not brought
    // back.
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    inReaction = 1;
    applyVelocity = 0;
    hitStopTime = 2.0f;
    // Step 0 must get through to StatusHoldSteps first, since that is where heldFrames is zeroed
    // for this hold.
    if (step != 0 && HeldTooLong() != 0)
        return;
    StatusHoldSteps();
}

// Death comes before the wall test. HitWall waits until step 0 has run, because the half turn and
// the motion are not set up before that.
void em0080::Check43()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
    else if (step > 0)
        HitWall();
}

// em0080::Exec43: kicked away backwards one unit a frame (a quarter of
// that in slow motion) for 60 frames, then 36's landing.
void em0080::Exec43()
{
    inReaction = 1;
    noEvade = 1;
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    // While time stands still nothing is set up or moved, so a kick that arrives during a freeze
    // starts when time runs again.
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        PlayOwnMotion(1, 0x304, 0.0f, -1, he::kNoBlend);
        // While recoverTime is above 0, OnHit answers the lighter blows with a shake and
        // TryDeflect refuses, so the flight is not broken by them.
        recoverTime = 30.0f;
        sh::CopyMotion(wp0182Obj, 0);
        // After this half turn it moves along its own minus z, so it travels the way it faced
        // before, back first.
        Angles().y = WrapAngle(Angles().y + sh::kPi);
        actionTimer = 60.0f;
        SetAction(kModeNormal, action, 1, parameter);
        // A hit left over from an earlier attack would otherwise start the hold-off below on the
        // first frame.
        burstAttack().hit.store(0);
        actionWord = 1;
        actionTimer2 = 0.0f;
    }
    if (step == 1) {
        // The same ts scales the movement and the countdown, so the flight covers about 60 units
        // either way. At timeScale 1 that takes 60 frames, in slow motion 240.
        float ts = timeScale;
        if (SlowMotionManager::IsRunning() != 0) {
            ts *= 0.25f;
            motion.SetSpeed(ts);
        }
        // The yaw is applied first and the body's base rotation after it, so the flight follows
        // the surface it stands on instead of the world's flat ground.
        D3DXMATRIX euler, turn;
        MatrixRotationEuler(&euler, D3DXVECTOR3(0.0f, Angles().y, 0.0f), he::kEulerOrder);
        D3DXMatrixMultiply(&turn, &euler, &RotationMatrix());
        const D3DXVECTOR4 back = sh::Through(D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), turn);
        Position().x += back.x * ts;
        Position().y += back.y * ts;
        Position().z += back.z * ts;
        motion.Update();
        applyVelocity = 0;
        actionTimer -= ts;
        if (actionTimer <= 0.0f) {
            SetAction(kModeNormal, kActBlownAway, 4, 0);
            return;
        }
    }
    if (step < 2) {
        // actionTimer2 is the pause between attacks. At timeScale 1 a frame that sees the hit flag
        // sets 3 and counts to 2, and the next two frames without the flag bring it to 0; only
        // then is the attack set again.
        if (burstAttack().hit.load() != 0)
            actionTimer2 = 3.0f;
        if (actionTimer2 > 0.0f)
            actionTimer2 -= timeScale;
        else
            SetBurstAttack();
    }
}

// em0080::Check44: the player let go or struck: the final blow (step 8).
void em0080::Check44()
{
    const cPlayerPairedHold* hold = he::Hold();
    // Step 0 is left out because the opening has not been set up yet, and steps 8 and 9 because
    // the blow would start over on each check.
    if (step >= 1 && step <= 7 && hold != nullptr && (hold->linkedFrame == 0 || hold->linkState == 1))
        SetAction(kModeNormal, action, 8, parameter);
}

// Both calls come from Exec44's last step, and each is followed at once by the change to 51, so
// the drops are made a single time. Only the kill at flag 2 also spawns the item.
void em0080::FinisherKill(bool spawnDrop)
{
    hp = 0;
    if (gPlayer != nullptr)
        TargetManager::QueuePairedFinish(1, he::kFinisherCombo);
    DropDefaultCurrency();
    DropItem(0);
    PrepareDropRecord();
    if (spawnDrop)
        SpawnDropItem(0);
}

// em0080::Exec44: the paired finisher of the player's 306: the opening
// blend, two paired motions, the struggle with the player's layer weight,
// and the blow of the player's damage (2000 without a player), dealt at
// flag 6 of 205; at flag 2 with no hit points left the kill.
void em0080::Exec44()
{
    DisableSlopeAlign();
    finishReady = 0;
    headLook().Reset();
    inReaction = 1;
    noFade = 1;
    usePlayerTime = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    flags.fetch_and(~kFlagBodyPush);
    applyVelocity = 0;
    hitStopTime = 2.0f;
    faceHold = 1;
    const auto fx = [this](int effect) { EspManager::CallEffectOnObjectSub(kOwner, effect, 1, &timeScaleHandle, this, 0, this, 0); };
    switch (step) {
    case 0:
        PlayOwnMotion(1, 0x200, 10.0f, 0, he::kNoBlend);
        offerTime = 0.0f;
        sh::CopyMotion(wp0182Obj, 0);
        fx(52);
        SetAction(kModeNormal, action, 1, parameter);
        [[fallthrough]];
    case 1:
        if (UpdateTransformBlend() != 0)
            SetAction(kModeNormal, action, 2, parameter);
        return;
    case 2:
    // Two paired motions share this code: step 2 plays 0x201 and 3 waits for its end, step 4 plays
    // 0x202 and 5 waits. The step + 1 in both places leads on to the struggle at 6.
    case 4:
        PlayOwnMotion(1, step == 2 ? 0x201 : 0x202, 0.0f, 0);
        offerTime = 0.0f;
        if (step == 4) {
            ObjSpawnInfo spawn;
            spawn.position = Position();
            spawn.rotation = RotationMatrix();
            spawn.angles[1] = Angles().y;
            spawn.scale[0] = Scale().x;
            spawn.scale[1] = Scale().y;
            spawn.scale[2] = Scale().z;
            // The object is kept in finisherFx so that the kill at flag 2 can release it. If none
            // could be made, the finisher goes on without it.
            if (cObj* o = ObjManager::Create(he::kEt002d, &spawn, -1))
                finisherFx.Set(o);
        }
        fx(step == 2 ? 53 : 54);
        SetAction(kModeNormal, action, step + 1, parameter);
        return;
    case 3:
    case 5:
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, step + 1, parameter);
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    case 6:
        PlayOwnMotion(1, 0x203, 0.0f, 0, he::kNoBlend);
        // The layer starts at weight 0 and so does not show until step 7 copies the player's
        // weight, which keeps the two bodies' struggle matched.
        pairLayer = motion.AddLayer(OwnMotionFile(1, 0x204), 0.0f, 0);
        pairLayerWeight = 0.0f;
        SetAction(kModeNormal, action, 7, parameter);
        [[fallthrough]];
    case 7:
        // Without a hold the last weight stays. This step never ends itself: Check44 moves it to
        // step 8 when the player lets go or strikes.
        if (const cPlayerPairedHold* hold = he::Hold())
            pairLayerWeight = hold->blendLayerWeight;
        if (pairLayer != nullptr)
            pairLayer->weight = pairLayerWeight;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    case 8: {
        // The layer belongs to the motion about to be replaced, so the pointer is dropped before
        // the new one starts.
        pairLayer = nullptr;
        PlayOwnMotion(1, 0x205, 6.0f, 0, he::kNoBlend);
        const cPlayerPairedHold* hold = he::Hold();
        const int damage = hold != nullptr ? hold->linkDamage : he::kFinisherDamage;
        // The damage is worked out now, because the effect depends on whether the blow kills, but
        // hp is put back until the motion shows the impact. With hp 3000 and the full 2000 taken,
        // actionDone is 1000, effect 56 plays and hp still reads 3000 until flag 6.
        const std::int32_t before = hp;
        ApplyDamage(damage, 0, 0);
        actionDone = hp;
        hp = before;
        fx(actionDone > 0 ? 56 : 61);
        SetAction(kModeNormal, action, 9, parameter);
        return;
    }
    default:
        motion.Update();
        if (motion.GetEnded() != 0) {
            if (hp > 0) {
                SetAction(kModeNormal, he::kActGetUp, 0, 1);
            } else {
                FinisherKill(false);
                SetAction(kModeNormal, kActDeath, 0, 2);
            }
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        // Flag 6 is handled before flag 2, so if both come in the same frame the kill test already
        // sees the reduced hp.
        if (motion.seq.TestFlagA(6) != 0) {
            hp = actionDone;
            if (hp <= 0)
                defeated = 1;
        }
        if (motion.seq.TestFlagA(2) != 0 && hp <= 0) {
            FinisherKill(true);
            FanOut(finisherFx).Release();
            SetAction(kModeNormal, kActDeath, 0, 2);
        }
        return;
    }
}

// em0080::Exec45: the collapse; it lies still at the end.
void em0080::Exec45()
{
    inReaction = 1;
    if (step == 0) {
        if (ObjMarkFirstEntry(notBuiltLogged, action))
            HwDebugPrint("[em0080] #%d action 45 entered from outside\n", static_cast<int>(serial));
        PlayMotion(0, 0x421, 3.0f, -1, he::kNoBlend);
        recoverTime = 30.0f;
        sh::CopyMotion(wp0182Obj, 0);
        PlaySe(he::kCollapseSound, static_cast<int>(kOwner), 1, 0);
        actionTimer = 15.0f;
        actionWord = 8;
        SetAction(kModeNormal, action, 1, parameter);
    } else if (step == 1) {
        usePlayerTime = 1;
        motion.Update();
        if (motion.GetEnded() != 0) {
            // Moving on to step 2 makes the two changes below happen once. From there the motion
            // is no longer updated, so the last pose stays.
            SetAction(kModeNormal, action, 2, parameter);
            setWords.counted = 0;
            defeated = 1;
        }
    } else {
        flags.fetch_and(~kFlagBodyPush);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// em0080::Exec46: the scripted run to its room's point, firing line waves
// by its lane.
void em0080::Exec46()
{
    hitStopTime = 2.0f;
    if (step == 0) {
        if (ObjMarkFirstEntry(notBuiltLogged, action))
            HwDebugPrint("[em0080] #%d action 46 entered from outside\n", static_cast<int>(serial));
        PlayMotion(0, 0x000, 20.0f);
        // In this action actionPoint is the run's velocity per frame, starting from rest.
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 1, parameter);
        actionTimer = 0.0f;
    }
    motion.Update();
    sh::FacePlayer(*this, 0.05f, 1.5707964f);
    // It speeds up only while the player is within 16 units and the point has not been reached.
    // Arrival is stored as parameter 1, so from then on it only slows down, even if the player
    // stays near.
    if (playerDistSq < he::kRunNearSq && parameter == 0) {
        const D3DXVECTOR4 d(he::kRunPoint.x - Position().x, he::kRunPoint.y - Position().y,
                            he::kRunPoint.z - Position().z, 0.0f);
        const float lenSq = d.x * d.x + d.y * d.y + d.z * d.z;
        if (lenSq < he::kRunArrivedSq)
            SetAction(kModeNormal, action, step, 1);
        const float len = std::sqrt(lenSq);
        if (len > 0.0f) {
            actionPoint.x += d.x / len * 0.1f * timeScale;
            actionPoint.y += d.y / len * 0.1f * timeScale;
            actionPoint.z += d.z / len * 0.1f * timeScale;
        }
        const float run = std::sqrt(actionPoint.x * actionPoint.x + actionPoint.y * actionPoint.y +
                                    actionPoint.z * actionPoint.z);
        // All three parts are scaled alike, so the direction is kept. At 0.1 gained per frame the
        // top of 0.2 is reached from rest in about two frames.
        if (run > he::kRunTop) {
            actionPoint.x *= he::kRunTop / run;
            actionPoint.y *= he::kRunTop / run;
            actionPoint.z *= he::kRunTop / run;
        }
    } else {
        // Losing a tenth per frame gives a soft stop: 0.2, then 0.18, then 0.162 at timeScale 1.
        const float k = 1.0f - 0.1f * timeScale;
        actionPoint.x *= k;
        actionPoint.y *= k;
        actionPoint.z *= k;
    }
    Position().x += actionPoint.x * timeScale;
    Position().y += actionPoint.y * timeScale;
    Position().z += actionPoint.z * timeScale;
    // The lanes by z fire the line waves on their own beats.
    const float z = Position().z;
    // Stays -1 up to and including z = -640. At z = -600 the first two starts are passed, so lane
    // 1 wins and its beat is 90 frames.
    int lane = -1;
    for (int i = 0; i < 4; ++i)
        if (z > he::kLaneFrom[i])
            lane = i;
    // Outside the lanes the timer is not counted, so it resumes where it stood on entering one. As
    // it starts at 0, the first frame inside a lane fires at once.
    if (z > he::kLaneEnd || lane < 0)
        return;
    actionTimer -= timeScale;
    if (actionTimer > 0.0f)
        return;
    actionTimer = he::kLaneBeat[lane];
    int type = 0;
    // RangeInt includes both ends, so 5 of 11 values pass, about 45 percent; the rest keep type 0.
    // Within 1.5 of the point's x, or without a player, it stays type 1; a player at x below
    // -501.5 gives 2, above -498.5 gives 3.
    if (gRandom.RangeInt(0, 10) < 5) {
        type = 1;
        if (gPlayer != nullptr && gPlayer->Position().x < he::kRunPoint.x - 1.5f)
            type = 2;
        else if (gPlayer != nullptr && gPlayer->Position().x > he::kRunPoint.x + 1.5f)
            type = 3;
    }
    FireWaveLines(type, lane);
}
