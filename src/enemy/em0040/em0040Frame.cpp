// The em0040's frame: the death claim and the hit intake (PreUpdate), the
// dispatcher frame (Update), the attack volumes, the timed state and the
// meshes (PostUpdate), and the per-frame routines of its body: gravity,
// ground, shake, glow, the shot ring, the prompts, the trails and the fade.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Names.h"
#include "enemy/em0040/em0040Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/HitInfo.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/StunMarker.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "weapon/wp0126.h"

#include <algorithm>
#include <cmath>

namespace em0040Shared {

const MotionNames kMotions{"em004f.dat", "em0040", "em0040"};

// The three frame routines return early on this; PreUpdate first ticks the effect cooldown, so
// that one timer still runs while the rest stands still.
bool Frozen()
{
    return GameFlags::Test(6, 0x20000000u);
}

// A row vector times the matrix with the fourth row added, so (0, 0, 0) gives the matrix's origin
// in the world.
D3DXVECTOR4 PointOf(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

// The translation row is left out and w is 0: this turns directions and velocities, not points.
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// A missing bone gives the object's own position, so callers need no null test.
D3DXVECTOR4 BonePoint(cGameObj& object, int bone)
{
    if (const cModelNode* b = object.GetBone(bone))
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return object.Position();
}

} // namespace em0040Shared

namespace sh = em0040Shared;

namespace {

constexpr std::uint32_t kDeathClaimBit = 0x10000000u;
constexpr int kDeathClaimWord = 10;
constexpr int kBodySide = 1;
constexpr int kBodyType = 266, kBodyPower = 400;
constexpr float kBodyRadius = 2.5f;
constexpr std::uint32_t kEt0013 = 0x60013;
// The sequence windows' kinds: 1 -> 343, 2 -> 345, 3 -> 346, 4 -> 331,
// any other 342; each knocks back by 90 but 346.
constexpr AttackKindRow kWindowKindRows[] = {{342, false}, {343, false}, {345, false}, {346, false}, {331, false}};
constexpr AttackTypeTable kWindowKinds{kWindowKindRows};
constexpr float kKnock = 90.0f;
// The weapon ids whose dropped pieces block another drop.
constexpr std::uint32_t kDropIds[] = {0x30126, 0x30160, 0x30163, 0x30165};

} // namespace

// Returns 1 only if the motion itself was found. A sequence that was asked for but is missing
// falls back to the plain play and is not reported by the result.
int em0040::PlayMotion(int number, float blend, std::uint32_t playFlags, bool seq, int seqIndex)
{
    const MotFile m = sh::kMotions.FindMotion(number);
    std::uint32_t seqSize = 0;
    const void* s = seq ? sh::kMotions.FindSequence(number, seqIndex, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return m ? 1 : 0;
}

// ---- the pre-update

// em0040::PreUpdate. In: the hurt volumes' hits, the hit stop, the flags.
// Out: at most one hit taken a frame, or (under word 10's bit 28) the
// death claimed on the object manager's wait C.
void em0040::PreUpdate()
{
    TickEffectCooldown();
    // A running noDamageTimer holds back more than hits: the death claim and the pull below wait
    // for it too.
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    // While the bit is up no hit is taken, whether or not the claim succeeds; a refused claim is
    // tried again on a later frame.
    if (GameFlags::Test(kDeathClaimWord, kDeathClaimBit)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    // The pull takes the place of this frame's hits. The flag stays up here because Update reads
    // it again to start the pull, and ResetFrame then clears it.
    if (pulled != 0) {
        velocity.y = -0.3f;
        PlaySe(36, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, kActFlinch, 0, 0);
        return;
    }
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = damageVolume(i);
        // The immunity skips only types 266 and 267, and skips rather than returns, so a hit on a
        // later volume still counts in the same frame.
        if (d.IsHit() == 0 || ((d.attackType == 266 || d.attackType == 267) && bodyHitImmune > 0.0f))
            continue;
        const HitInfo hit = HitFromVolume(d);
        // The order matters: the first answer that is not 0 ends the intake, so a guarded hit
        // reaches neither the deflect nor the evade, and OnHit sees only what all four let
        // through.
        if (PlayGuardEffect(&hit) != 0 || TryGuard(hit) != 0 || TryDeflect(hit) != 0 || TryEvade(hit) != 0)
            return;
        if (OnHit(hit) == 0)
            return;
        motion.sounds.StopAll();
        if (gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
            gaugeTargetTimer = 300.0f;
        return;
    }
}

// ---- the dispatcher frame

void em0040::RunAction()
{
    ObjActionTable<em0040, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0040& e) {
        ObjLogFirstEntry("em0040", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

// Clears the flags an action must raise again on every frame it wants them. It has to run after
// Update has read last frame's pulled and downFlag, and before RunAction, or it would wipe what
// the action has just set.
void em0040::ResetFrame()
{
    pulled = downFlag = attackFlag = strikeFlag = flying = playerLinked = airReaction = 0;
    deflecting = heldStill = fullGravity = inReaction = attackRunning = statusPose = fixedMask = pinnedHit = 0;
    gravityOn = 1;
    // Counted in whole frames, not in scaled time. An action that sets it to 2 is covered for the
    // next two PreUpdates (they see 2, then 1), so held actions renew it each frame.
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // These run on the enemy's own time: at a scale of 0.5, a recentHitTime of 45 lasts 90 frames.
    // They may end slightly below zero, so test them with > 0, not for equality.
    for (float* t : {&bodyHitImmune, &rangedCooldown, &recentHitTime, &flinchLock, &hoverTime, &airChainTime,
                     &lightHitFxTimer, &noAttackTimer, &deflectCooldown, &knockImmuneTimer})
        if (*t > 0.0f)
            *t -= timeScale;
    // Push, background, activation, targeting and slope alignment are restored before the action
    // runs. An action that needs one off must switch it off again every frame, as LinkedHoldFrame
    // does with the push.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    if (bodySweep().GetHitCount() > 0) {
        sweepContactTime += timeScale;
        sweepFreeTime = 0.0f;
    } else {
        // A short gap does not lose the contact time gathered so far; it is dropped only after
        // more than 30 of free time in a row.
        sweepFreeTime += timeScale;
        if (sweepFreeTime > 30.0f)
            sweepContactTime = 0.0f;
    }
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

void em0040::Update()
{
    if (sh::Frozen())
        return;
    // Taken before anything moves the body, since UpdateGround hands it to the ground snap as the
    // place the step came from.
    previousPosition = Position();
    if ((spawnWordB & 0x40000000u) != 0) {
        timeScale = timeScaleHandle.SetChannel(1);
        for (cObjRef* w : {&weaponB, &weaponA, &weaponGlowB, &weaponGlowA})
            if (cGameObj* o = LiveObject(*w))
                o->timeScaleHandle.SetChannel(1);
    } else if (slowBlendIn > 0.0f) {
        // Falls by 0.04 a frame whatever the time scale, so a blend from 1 takes about 25 frames.
        slowBlendIn -= 0.04f;
        const float b = GlobalTimeScaleHandles[1].GetScale(), c = GlobalTimeScaleHandles[2].GetScale();
        if (slowBlendIn <= 0.0f) {
            timeScaleHandle.SetOwnScale(1.0f);
        } else if (b > 0.0f) {
            // Divided by channel 1's scale so that own scale times channel gives the blend between
            // the two channels. With b = 1, c = 0.2 and slowBlendIn = 0.5 the own scale is 0.6.
            // The test for b > 0 keeps the division from a stopped channel.
            timeScaleHandle.SetOwnScale(((b - c) * slowBlendIn + c) / b);
            timeScaleHandle.SetChannel(1);
        }
    } else if (fullSpeed != 0) {
        timeScaleHandle.SetOwnScale(1.0f);
        timeScaleHandle.SetChannel(1);
    } else {
        timeScaleHandle.SetChannel(2);
    }
    // Cleared before the actions run, so an action that raises it chooses the channel of the next
    // frame, not of this one.
    fullSpeed = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);

    // A body already down only shakes, one in the air is lifted into the juggle, and one standing
    // flinches. This must come before ResetFrame, which clears both flags read here.
    if (pulled != 0 && hp > 0) {
        if (downFlag != 0) {
            shakeTimer = 10.0f;
        } else if (airborne != 0) {
            velocity.y = 3.0f * gravity;
            SetAction(kModeNormal, kActAirJuggle, 0, 0);
        } else {
            SetAction(kModeNormal, kActFlinchDirectional, 0, 0);
        }
        StartPullToPlayer(4.0f);
        recentHitTime = 45.0f;
    }
    UpdatePullToPlayer();
    UpdatePlayerRange();
    ResetFrame();
    RunAction();
    if ((damageStages & kStage30) != 0 && hp > 0) {
        overlayMotion().SetSpeed(timeScale);
        overlayMotion().Update();
    }
    ApplyVelocity();
    // Put back after the fall step, so a different gravity set by an action lasts for that one
    // step unless it is set again.
    gravity = 0.01f;
    // Measures unbroken deflecting: a single frame without the flag starts it from zero.
    deflectTime = deflecting != 0 ? deflectTime + timeScale : 0.0f;
    UpdateStunEffect();
    TickDamageTimer();
    UpdatePrompt();
    UpdateShake();
    // From StartGlow's 1 up to the cap of 10 takes about 54 frames, at any time scale.
    if (glowStarted != 0)
        brightness = std::min(10.0f, brightness + 0.16666667f);
    parried = 0;
    UpdateStatusEffect();
    UpdateGround();
    UpdateMatrices();
    // Needs the groundFlag UpdateGround has just written. Bit 14 of the sequence makes the body
    // count as airborne even while it touches the ground.
    airborne = groundFlag == 0 || motion.seq.TestFlagA(14) != 0 ? 1 : 0;
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
    // A latch: once a piece has been seen lying, the count is not made again and the block stays,
    // even after that piece is gone.
    if (dropBlocked == 0) {
        int lying = 0;
        for (std::uint32_t id : kDropIds)
            lying += ObjManager::CountSnapshotReadyById(id);
        if (lying > 0)
            dropBlocked = 1;
    }
    cColck& sweep = bodySweep();
    sweep.Filter().RemoveFixedMask(sh::kFixedMask);
    if (groundFlag == 0 || fixedMask != 0)
        sweep.Filter().AddFixedMask(sh::kFixedMask);
    if ((spawnWordC & kNoWeapons) != 0)
        pair.Step(*this);
}

void em0040::PostUpdate()
{
    if (sh::Frozen())
        return;
    if (GameFlags::Test(sh::kAppWord, sh::kMatricesFirst))
        UpdateMatrices();
    UpdateWeaponTrails();
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateSeqAttacks();
    UpdateTimedState();
    UpdateMeshes();
    onWall = RotationMatrix()._22 < sh::kWallUp ? 1 : 0;
}

// ---- the body

void em0040::ApplyVelocity()
{
    // A running hoverTime stops the whole velocity step, sideways motion included, not just the
    // fall.
    if (gravityOn == 0 || hoverTime > 0.0f)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, fullGravity != 0 ? 1.0f : 0.35f);
    // The velocity is held in the body's own axes, so its y runs along the body's up: an enemy
    // standing on a wall falls toward that wall, not toward the world's floor.
    const D3DXVECTOR4 step = sh::Through(velocity, Root().world);
    D3DXVECTOR4& p = Position();
    p.x += step.x * timeScale;
    p.y += step.y * timeScale;
    p.z += step.z * timeScale;
}

int em0040::UpdateGround()
{
    if ((flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f) {
        groundFlag = 0;
        return 0;
    }
    const bool contactGround = TurnUpOntoContact(*this);
    // A rising body cannot land; without this the snap could pull a jump back to the ground on its
    // first frame.
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& probe = groundQuery();
    // Only a body that was on the ground, with gravity on, gets the snap depth, which keeps it
    // attached over small drops. One that is falling gets 0 and has to reach the surface itself.
    const bool held = groundFlag != 0 && gravityOn != 0;
    if (GroundSnap(*this, probe, previousPosition, held, held ? kGroundSnapDepth : 0.0f) == 0) {
        groundFlag = 0;
        return 0;
    }
    // Landing clears the sideways speed as well, so a slide has to be set anew after touching
    // down.
    velocity.x = velocity.y = velocity.z = 0.0f;
    groundFlag = 1;
    cColckResult& result = probe.Result();
    SetGround(result);
    if ((result.GetSurfaceFlags() & 0x2000u) != 0 || contactGround)
        return 1;
    constexpr float kOneDegree = 0.017453292f;
    // A body tilted past the wall limit lines up with the surface it stands on; any other is
    // brought back toward the world's up, even on a slope.
    if (RotationMatrix()._22 < sh::kWallUp) {
        const D3DXVECTOR4& n = result.GetNormal();
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 0.1f, kOneDegree);
    } else {
        TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, kOneDegree);
        onWall = 0;
    }
    return 1;
}

// Forces gravity on for one fall and ground step, but a running hoverTime still holds the body in
// place.
void em0040::StepPhysics()
{
    gravityOn = 1;
    ApplyVelocity();
    UpdateGround();
}

void em0040::UpdateShake()
{
    if (shakeTimer <= 0.0f)
        return;
    // Lowered before use, so a timer of 10 shakes by up to 0.09 on the first frame and fades to
    // nothing on the tenth. It runs after the motion and before UpdateMatrices, so the offset
    // shows in the same frame.
    shakeTimer -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

void em0040::ResetBoneScales()
{
    for (int id : {1, 4, 7, 24})
        if (cModelNode* bone = GetBone(id))
            bone->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    if (cModelNode* bone = GetBone(7))
        bone->translation = D3DXVECTOR4(0.05f, 0.1623f, -0.2652f, 1.0f);
}

// Each active window of the body motion's sequence becomes a volume, its
// type by the window's kind; em0042 and em0043 never knock back, nor any
// volume while the knock immunity runs.
void em0040::UpdateSeqAttacks()
{
    // Cleared before the early return, so last frame's volumes do not go on hitting while attacks
    // are held back.
    for (int i = 0; i < kSeqVolumes; ++i)
        seqAttackVolume(i).Reset();
    if (timeScale <= kSeqAttackMinScale || noAttackTimer > 0.0f || SlowMotionManager::IsRunning() != 0)
        return;
    const int n = motion.seq.GetActiveWindows(seqWindows, kSeqVolumes);
    const bool noKnock = objId == kEm0042 || objId == kEm0043 || knockImmuneTimer > 0.0f;
    const float factor = (GetTimedStateWord() != 0) ? kSeqAttackTimedFactor : 1.0f;
    for (int i = 0; i < n; ++i) {
        const int type = kWindowKinds.TypeOf(seqWindows[i].kind, nullptr);
        const float knock = noKnock || type == 346 ? 0.0f : kKnock;
        BuildHitShape(*this, &seqAttackVolume(i), seqWindows[i], 0, type, factor, knock, -1, 0);
    }
}

void em0040::SetBodyAttack()
{
    // The sphere is placed at bone 0 as it stands now and does not follow by itself; ActSwung
    // calls this every frame to carry it along.
    cAtHit& v = bodyAttack();
    v.SetTypePower(kBodyType, kBodyPower, 0.0f);
    v.SetSphere(kBodySide, &hitOwner, sh::BonePoint(*this, 0), kBodyRadius);
}

void em0040::StartGlow()
{
    // Calling again while the glow runs is harmless: the brightness climbs on instead of dropping
    // back to 1.
    if (glowStarted != 0)
        return;
    glowStarted = 1;
    brightness = 1.0f;
}

// Eight et0013 shots in a ring from 0.3 up its up axis, the first along
// its yaw, each next a quarter right angle on.
void em0040::SpawnShotRing()
{
    const D3DXMATRIX& r = RotationMatrix();
    ObjSpawnInfo record;
    const D3DXVECTOR4& p = Position();
    record.position = D3DXVECTOR4(p.x + 0.3f * r._21, p.y + 0.3f * r._22, p.z + 0.3f * r._23, 1.0f);
    record.rotation = r;
    record.spawnWordA = objId == kEm0042 ? 1u : 0u;
    float yaw = Angles().y;
    for (int i = 0; i < 8; ++i) {
        record.angles[1] = yaw;
        ObjManager::Create(kEt0013, &record, -1);
        // 0.7853982 is 45 degrees, so eight steps close the circle. One record serves all the
        // shots, with only the yaw changed between them.
        yaw = WrapAngle(yaw + 0.7853982f);
    }
}

void em0040::UpdateTimedState()
{
    bool accessory = false;
    if (StepTimedState(hp <= 0 || GameFlags::Test(sh::kAppWord, sh::kTimedStop), accessory) == 0)
        return;
    // The distance is squared: 2500 means within 50 units of the player's centre.
    if (accessory && gPlayer != nullptr && Hw::DistanceSq(gPlayer->centre, Position()) < 2500.0f)
        timedStateGauge = 99999.0f;
}

void em0040::UpdatePrompt()
{
    if (hp < 1 || IsActive() == 0 || gPlayer == nullptr || MainPlayerView() == nullptr)
        return;
    // A status shuts out the finisher prompt even when its own prompt cannot be offered.
    // statusPose is cleared by ResetFrame, so this has to run after the action.
    if (statusActive != 0) {
        if (groundFlag != 0 && statusPose != 0)
            OfferInteractPrompt(this);
        return;
    }
    if (cGameProgress::IsGaugeAtLeast400() != 0)
        OfferFinisherPrompt(this);
}

void em0040::UpdateWeaponTrails()
{
    const bool stop = GameFlags::Test(sh::kAppWord, sh::kTimedStop) || hp <= 0;
    const cObjRef* slots[2] = {&weaponA, &weaponB};
    for (int i = 0; i < 2; ++i) {
        wp0126* w = AsWp0126(LiveObject(*slots[i]));
        if (w == nullptr)
            continue;
        // Checked every frame, so a trail that has gone off starts again while the enemy lives.
        // Empty slots and weapons of another class are passed over.
        if (stop)
            w->StopTrail();
        else if (w->trailOn == 0)
            w->StartTrail(i == 0 ? 16 : 23);
    }
}

void em0040::UpdateStunEffect()
{
    if (hp <= 0) {
        StunMarker::Update(*this, stunEffect, false);
        return;
    }
    DecayStun();
    if (stunTimer > 0.0f)
        stunTimer -= timeScale;
    StunMarker::Update(*this, stunEffect, hp > 0 && stunTimer > 0.0f);
}

// ---- the looks

void em0040::UpdateFade()
{
    cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    // Without a camera the distance stays huge, so the body counts as far from the eye.
    float distSq = 1.0e9f;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera())
        distSq = Hw::DistanceSq(camera->View().GetEye(), at);
    bool near = false;
    float floor = EyeFade::kMin;
    cPlayerView* player = MainPlayerView();
    // While the player is bound to some other object, this enemy fades within 10 units, and within
    // 5 it may vanish entirely. The one the player is linked to is exempt.
    if (player != nullptr && player->InForcedAction() != 0 && player->LinkedObject() != this) {
        near = playerDistSq < 100.0f;
        if (playerDistSq < 25.0f)
            floor = 0.0f;
    }
    if (hp > 0)
        alpha = EyeFade::Step(alpha, distSq < 4.0f || near, EyeFade::kStep, floor);
    const float b = brightness;
    // Blue takes only half of the brightness above 1: at 10 it is 5.5, so the glow turns yellow as
    // it grows.
    const float blue = b > 1.0f ? (b - 1.0f) * 0.5f + 1.0f : b;
    if (GameFlags::Test(sh::kAppWord, sh::kTimedStop))
        alpha = 1.0f;
    SetColor(b, b, blue, alpha);
    HeldObjects().Each([&](cObj& o) { o.SetColor(b, b, blue, alpha); });
    occludedAlpha = alpha;
}

// Table em0040 only: cue 27 silent once the last armour fell; on em0041
// the cues 49-54 and 103-105 play 128.
int em0040::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    // Only the enemy's own table is remapped; the same index in another table passes unchanged.
    if (table == nullptr || table->ownerId != kOwner)
        return index;
    if (index == 27 && (damageStages & kStage31) != 0)
        return -1;
    if (objId == kEm0041 && ((index >= 49 && index <= 54) || (index >= 103 && index <= 105)))
        return 128;
    return index;
}
