// em0500's long attacks (19-23: the ground bursts, the aimed beam, the orb
// volley, the rising shots, the sky rain) and the spawners they use.

#include "enemy/em0500.h"

#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em0500Ranged {

// Runs each long attack as a small state machine on `step`, advanced once per call: set-up cases
// start a motion, later ones update it and wait for its end or for a count to run out. Timed shots
// count `actionTimer` down by `timeScale`, so they slow with the body, while others fire on frames
// where the motion sets a flag. The spawners work out a place from the player's or the body's
// matrices and hand it to one common creation helper. The attacks share `step`, `actionTimer`,
// `burstCount` and `burstIndex`, so an attack must set the ones it uses before it reads them. An
// attack that runs out goes back to the idle action.
constexpr std::uint32_t kEt0003 = 0x60003, kEt000d = 0x6000d;
constexpr int kSkyEmitterA = 18, kSkyEmitterB = 20;
constexpr int kFlagAim = 3, kFlagFire = 6;
constexpr int kBeamBone = 91, kBeamEffect = 49;
constexpr float kTurn90 = 1.5707964f;
constexpr std::uint32_t kKey = 0x80000000u;

// Turns a direction as a row vector: the translation row is left out and w is 0, so the result can
// be added to a position without moving its w. For example (0, 1, 0) gives the matrix's second
// row, its up axis.
D3DXVECTOR4 Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

D3DXMATRIX RotationAbout(const D3DXVECTOR4& axis, float angle)
{
    D3DXMATRIX m;
    const D3DXVECTOR3 a(axis.x, axis.y, axis.z);
    D3DXMatrixRotationAxis(&m, &a, angle);
    return m;
}

// Position and rotation travel separately. A null rotation keeps whatever ObjSpawnInfo starts
// with, and the result of Create is passed on, so callers must be ready for null.
cObj* Spawn(std::uint32_t id, const D3DXVECTOR4& at, const D3DXMATRIX* rotation, int variant, std::uint32_t second)
{
    ObjSpawnInfo spawn;
    spawn.position = at;
    // Callers build the place from sums of positions and directions, so w is forced to 1 here
    // instead of trusting their arithmetic.
    spawn.position.w = 1.0f;
    if (rotation != nullptr)
        spawn.rotation = *rotation;
    spawn.variant = variant;
    spawn.spawnWordA = second;
    return ObjManager::Create(id, &spawn, -1);
}

} // namespace em0500Ranged

namespace rg = em0500Ranged;

// ---- spawners

D3DXVECTOR4 em0500::GroundUnderPlayer() const
{
    // Reads the player without a null test, so the caller must have made one, as SpawnGroundBurst
    // does. The up axis is the player's own, which keeps the probe right when the player's frame
    // is tilted against the world.
    const D3DXMATRIX& pm = gPlayer->RotationMatrix();
    const D3DXVECTOR4 up(pm._21, pm._22, pm._23, 0.0f);
    // The probe starts 1 above the player's root, so ground level with the root still lies inside
    // the segment, and it reaches 15 below it.
    const D3DXVECTOR4 from = gPlayer->Position() + up, to = gPlayer->Position() - up * 15.0f;
    D3DXVECTOR4 at = to;
    // On a miss the far end is put back, so the burst then appears 15 below the player.
    if (ColQueryThreadSegmentPos(&at, from, to, 0, 0, nullptr) == 0)
        at = to;
    return at;
}

cObj* em0500::SpawnGroundBurst(int value)
{
    if (gPlayer == nullptr)
        return nullptr;
    D3DXMATRIX turn = gPlayer->RotationMatrix();
    // Only the turn is wanted: the place goes in through the spawn position, so the matrix's own
    // translation is cleared.
    turn._41 = turn._42 = turn._43 = 0.0f;
    cObj* o = rg::Spawn(rg::kEt0003, GroundUnderPlayer(), &turn, groundBurstVariant, 0);
    // The cast gives null both for a failed creation and for another type, so one test covers
    // both. BurstCombo passes its burst index here, giving 0, 1, 2 over three bursts.
    if (auto* burst = dynamic_cast<et0003*>(o))
        burst->soundPick = value;
    return o;
}

// Places one orb of a volley: side 1 sets it on a ring about the player, any other side on an arc
// about this body. The place is worked out afresh per orb, so the ring or arc follows its owner
// while the volley is being laid out.
cObj* em0500::SpawnOrbShot(int side, int index, std::uint32_t form)
{
    if (gPlayer == nullptr)
        return nullptr;
    D3DXVECTOR4 at;
    if (side == 1) {
        const D3DXMATRIX& pm = gPlayer->RotationMatrix();
        const D3DXVECTOR4 up(pm._21, pm._22, pm._23, 0.0f);
        // The step is 40 degrees, so the nine orbs of ActAttack056 (index 0 to 8) go from 0 to 320
        // degrees and close the ring without a double.
        const D3DXMATRIX about = rg::RotationAbout(up, static_cast<float>(index) * 0.69813f);
        at = gPlayer->Position() + up * 2.0f + rg::Turned(about, D3DXVECTOR4(0.0f, 0.0f, 4.0f, 0.0f));
    } else {
        // A fan in the body's own x-y plane: its (3, 0, 0) turned about its z.
        const D3DXMATRIX& m = RotationMatrix();
        const D3DXVECTOR4 up(m._21, m._22, m._23, 0.0f), z(m._31, m._32, m._33, 0.0f), x(m._11, m._12, m._13, 0.0f);
        // The step is 22.5 degrees from a start of -180, so index 0 lies on the body's -x side,
        // index 4 straight above the centre and index 8 on the +x side: nine orbs span the upper
        // half circle.
        const D3DXMATRIX about = rg::RotationAbout(z, -3.1415927f - static_cast<float>(index) * 0.392699f);
        at = Position() + up * 2.0f + rg::Turned(about, x * 3.0f);
    }
    return rg::Spawn(rg::kEt000d, at, nullptr, 0, form);
}

cObj* em0500::SpawnRisingShot(std::uint32_t form)
{
    if (gPlayer == nullptr)
        return nullptr;
    // The offset is turned by the body's matrix, so the shot starts 3 along the body's own up
    // axis, not the world's.
    const D3DXVECTOR4 at = Position() + rg::Turned(RotationMatrix(), D3DXVECTOR4(0.0f, 3.0f, 0.0f, 0.0f));
    cObj* o = rg::Spawn(rg::kEt000d, at, nullptr, 0, form);
    // A negative sound number means the shot is silent.
    if (risingShotSound >= 0)
        PlaySe(risingShotSound, static_cast<int>(kOwner), 1, 0);
    // Takes the first slot that is empty or whose shot has retired. If all slots hold living
    // shots, the new one goes unrecorded and RisingShotsAlive does not count it.
    if (o != nullptr)
        for (cObjRef& r : risingShots)
            if (cObj* held = r.Get(); held == nullptr || held->IsRetired()) {
                r.Set(o);
                break;
            }
    return o;
}

cObj* em0500::SpawnSkyEmitter(int variant)
{
    if (gPlayer == nullptr)
        return nullptr;
    // The height of 100 is along world y, whatever way the body is tilted.
    return rg::Spawn(rg::kEt0003, Position() + D3DXVECTOR4(0.0f, 100.0f, 0.0f, 0.0f), nullptr, variant, 0);
}

int em0500::SpawnBeamImpact()
{
    const cModelNode* bone = GetBone(rg::kBeamBone);
    if (bone == nullptr)
        return 0;
    // The beam follows the bone's local z axis for 50 units. If the bone is absent or nothing lies
    // on that line, no effect is made and 0 is returned.
    const D3DXMATRIX& w = bone->world;
    // Unlike Turned, this adds the translation row and sets w to 1, because it maps points, not
    // directions.
    const auto through = [&w](float x, float y, float z) {
        return D3DXVECTOR4(x * w._11 + y * w._21 + z * w._31 + w._41, x * w._12 + y * w._22 + z * w._32 + w._42,
                           x * w._13 + y * w._23 + z * w._33 + w._43, 1.0f);
    };
    const D3DXVECTOR4 from = through(0.0f, -0.1f, 0.0f), to = through(0.0f, 0.0f, 50.0f);
    D3DXVECTOR4 hit = to;
    if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) == 0)
        return 0;
    // The direction comes from the whole segment, not from the start to the hit, so it stays
    // defined even when the hit lies at the start. A zero length falls back to +z rather than
    // dividing by zero.
    D3DXVECTOR4 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = len > 0.0f ? D3DXVECTOR4(d.x / len, d.y / len, d.z / len, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    return ::SpawnHitEffect(*this, static_cast<int>(kOwner), rg::kBeamEffect, hit, d, 0, 0.0f);
}

// ---- the long attacks

void em0500::LongAttackClose(float rate, float maxStep)
{
    // Callers update their motion first, so the root motion applied here belongs to the current
    // frame.
    KeepHoverHeight(hoverHeight, 0.05f, 0.05f);
    FacePlayer(rate, maxStep);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0500::CallOwnEffect(int n, EspHandle& handle, bool onHandle)
{
    if (onHandle)
        EspManager::CallEffectOnHandle(&handle, kOwner, n, &timeScaleHandle, this, static_cast<int>(rg::kKey), this,
                                       0);
    else
        EspManager::CallEffect(&handle, kOwner, n, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(rg::kKey), this, 0);
}

void em0500::ActCombo050()
{
    playerRiding = 1;
    FollowPlayerFrame(false);
    const int d = gGameProgress.difficulty;
    // Difficulty 2 gives three bursts 45 frames apart, 3 and 4 give three bursts 30 apart, and any
    // other value gives two bursts 45 apart.
    BurstCombo(d >= 2 && d <= 4 ? 3 : 2, d == 3 || d == 4 ? 30.0f : 45.0f, 0, kOwner, true);
}

// The ground-burst combo: 050 (its effect 36 of the bank), the loop 051
// until the last burst, the closing 052; the first burst at 60 frames, the
// others `interval` apart; facing the player, hovering when asked.
void em0500::BurstCombo(int bursts, float interval, int sequence, std::uint32_t bank, bool hover)
{
    cameraView1Request = 1;
    bool ended = false;
    // The set-up cases fall through so that a new motion gets its first update in the frame it is
    // started.
    switch (step) {
    case 0:
        PlayMotion(0x050, sequence, 2.0f, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, bank, 36, &timeScaleHandle, this,
                                       static_cast<int>(rg::kKey), this, 0);
        actionTimer = 60.0f;
        burstCount = bursts;
        burstInterval = interval;
        burstIndex = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        // Renewed on each frame of the opening and the loop, but not from step 4 on, so the
        // closing motion plays without the renewal.
        armourTimer = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x051, -1, 2.0f, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        armourTimer = 2.0f;
        motion.Update();
        // The count drops after the switch, so the loop sees the last burst one frame later and
        // 052 starts on the frame after that.
        if (burstCount <= 0)
            step = 4;
        break;
    case 4:
        PlayMotion(0x052, -1, 2.0f, 0);
        step = 5;
        [[fallthrough]];
    default:
        ended = motion.Update() != 0;
        break;
    }
    // Kept outside the switch so the rhythm runs on across the change from 050 to 051. With three
    // bursts 30 apart at a time scale of 1 they come on frames 60, 90 and 120.
    if (burstCount > 0) {
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            actionTimer = burstInterval;
            SpawnGroundBurst(burstIndex);
            --burstCount;
            ++burstIndex;
        }
    }
    if (hover) {
        LongAttackClose(0.05f, rg::kTurn90);
    } else {
        FacePlayer(0.05f, rg::kTurn90);
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    if (ended)
        StartAction(kActIdle);
}

void em0500::ActCombo053()
{
    playerRiding = 1;
    FollowPlayerFrame(false);
    BeamCombo({kOwner, 0.05f, 0.008726646f, true});
}

// The aimed beam of both bodies: 053 with the aim layers 054 (up) and 055
// (down) weighted by the aim; while flag 3 and nothing was hit it pitches
// toward the point 1 above the player's root from 1.8 above its own (fast
// for its first 30 frames) and turns to face the player; a hit blocks the
// attack windows for the rest of the action.
void em0500::BeamCombo(const cBeamForm& form)
{
    if (step == 0) {
        PlayMotion(0x053, 0, 2.0f, 0);
        // Cleared before the look-ups: if a layer motion is not found, the pointer must be null
        // and not one left by an earlier action, since the weights are written through it below.
        blendLayerA = blendLayerB = nullptr;
        if (const MotFile up = motionSet->FindMotion(0x054); up)
            blendLayerA = motion.AddLayer(up, 0.0f, 0);
        if (const MotFile down = motionSet->FindMotion(0x055); down)
            blendLayerB = motion.AddLayer(down, 0.0f, 0);
        EspManager::CallEffect(&motionEffects.effectA, form.bank, 12, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(rg::kKey), this, 0);
        blendLayerWeight = 0.0f;
        hitLanded = 0;
        fastTrackTimer = 30.0f;
        impactTimer = 0.0f;
        step = 1;
    }
    armourTimer = 2.0f;
    // One signed weight drives both layers, so at most one is active: -0.4 gives layer A 0.4 and
    // layer B 0. The weights go in before the update, so the pose uses the aim found on the
    // previous frame.
    if (blendLayerA != nullptr)
        blendLayerA->weight = blendLayerWeight > 0.0f ? 0.0f : -blendLayerWeight;
    if (blendLayerB != nullptr)
        blendLayerB->weight = blendLayerWeight > 0.0f ? blendLayerWeight : 0.0f;
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (fastTrackTimer > 0.0f)
        fastTrackTimer -= timeScale;
    if (motion.seq.TestFlagA(rg::kFlagAim) != 0 && hitLanded == 0 && gPlayer != nullptr) {
        const D3DXMATRIX& inv = InverseRotationMatrix();
        // Brings the aim point into the body's own space, so that y is height and x-z is the flat
        // distance even when the body is tilted.
        const D3DXVECTOR4 target =
            rg::Turned(inv, gPlayer->Position() + rg::Turned(gPlayer->RotationMatrix(), D3DXVECTOR4(0, 1.0f, 0, 0)) -
                                Position());
        const float dy = target.y - 1.8f;
        const float flat = std::sqrt(target.x * target.x + target.z * target.z);
        // The factor makes 30 degrees a full weight, and the sign makes upward negative to match
        // layer A. A target 15 degrees up gives about -0.5, and anything beyond 30 degrees is
        // clamped.
        const float aim = std::clamp(-std::atan2(dy, flat) * 1.909859f, -1.0f, 1.0f);
        const bool fast = fastTrackTimer > 0.0f;
        // Closes part of the gap per frame: in the fast phase, from 0 toward -0.5 at a time scale
        // of 1, it goes to -0.15, then -0.255. The turn cap is 3 degrees in that phase.
        blendLayerWeight += (aim - blendLayerWeight) * (fast ? 0.3f : form.slowAim) * timeScale;
        SetTargetAngleToPos(gPlayer->Position());
        TurnToTargetAngle(fast ? 0.3f : 0.1f, fast ? 0.05235988f : form.slowTurnMax);
    }
    // Tested after the tracking, so the aim freezes from the next frame on. The mark is cleared
    // only in step 0.
    if (AnyAttackHit() != 0)
        hitLanded = 1;
    if (hitLanded != 0)
        attackWindowBlock = 2.0f;
    if (form.hoverAndImpacts) {
        KeepHoverHeight(hoverHeight, 0.05f, 0.05f);
        if (motion.seq.TestFlagA(rg::kFlagFire) != 0) {
            // At a time scale of 1 this makes one impact per frame while the fire flag is set; at
            // 0.5, one every second frame.
            impactTimer -= timeScale;
            if (impactTimer <= 0.0f) {
                impactTimer = 1.0f;
                SpawnBeamImpact();
            }
        }
    }
    if (ended) {
        blendLayerA = blendLayerB = nullptr;
        StartAction(kActIdle);
    }
}

void em0500::ActAttack056()
{
    playerRiding = 1;
    FollowPlayerFrame(false);
    cameraView1Request = 1;
    if (step == 0) {
        PlayMotion(0x056, 0, 2.0f, 0);
        CallOwnEffect(37, motionEffects.effectA, false);
        // An even draw between the arc at the body (0) and the ring around the player (1), made
        // once so all nine orbs use the same layout.
        burstSide = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 0 : 1;
        burstIndex = 0;
        burstCount = 9;
        actionTimer = 45.0f;
        firstShot = 1;
        step = 1;
    }
    armourTimer = 2.0f;
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    KeepHoverHeight(hoverHeight, 0.05f, 0.05f);
    // At normal speed the first orb comes on frame 45 and the ninth 40 frames later, on frame 85.
    if (burstIndex < burstCount) {
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            actionTimer = 5.0f;
            SpawnOrbShot(burstSide, burstIndex);
            ++burstIndex;
            if (firstShot != 0) {
                firstShot = 0;
                PlaySe(38, static_cast<int>(kOwner), 1, 0);
            }
        }
    }
    if (ended)
        StartAction(kActIdle);
}

// The rising shots, then a hold of at most 150 frames that ends the first
// frame no rising shot lives; a player caught in a hit reaction during the
// hold draws a follow-up, unless the hold ends that frame. Step 4 (the closing motion 04d, then the
// idle) is reached only by setting it.
void em0500::ActAttack04b()
{
    playerRiding = 1;
    FollowPlayerFrame(false);
    cameraView1Request = 1;
    bool ended = false;
    switch (step) {
    case 0:
        PlayMotion(0x04b, 0, 2.0f, 0);
        CallOwnEffect(35, motionEffects.effectC, true);
        step = 1;
        [[fallthrough]];
    case 1:
        armourTimer = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        else if (motion.seq.TestFlagA(rg::kFlagFire) != 0)
            SpawnRisingShot();
        break;
    case 2:
        PlayMotion(0x04c, -1, 20.0f, 0x40);
        actionTimer = 150.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        if (const cPlayerView* view = MainPlayerView(); view != nullptr && view->InHitReaction() != 0) {
            const float r = gRandom.RangeFloat(0.0f, 1.0f);
            // Four equal quarters of the 0 to 1 draw, each picking one follow-up.
            StartAction(r <= 0.25f  ? kActAttack056
                        : r <= 0.5f  ? kActCombo053
                        : r <= 0.75f ? kActAttack043
                                     : kActLunge);
        }
        // Zeroing the timer here, before the countdown, makes the hold end in this same frame.
        if (RisingShotsAlive() == 0)
            actionTimer = 0.0f;
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            ended = true;
        break;
    case 4:
        PlayMotion(0x04d, -1, 20.0f, 0);
        step = 5;
        [[fallthrough]];
    default:
        ended = motion.Update() != 0;
        break;
    }
    LongAttackClose(0.05f, rg::kTurn90);
    if (ended)
        StartAction(kActIdle);
}

// The shots this body made that still stand (read through its own
// references: a shot of another creator does not hold this hold).
int em0500::RisingShotsAlive() const
{
    int n = 0;
    for (const cObjRef& r : risingShots)
        if (cObj* o = r.Get(); o != nullptr && !o->IsRetired())
            ++n;
    return n;
}

void em0500::ActCeilingAttack()
{
    playerRiding = 1;
    FollowPlayerFrame(false);
    cameraView1Request = 1;
    bool ended = false;
    switch (step) {
    case 0:
        PlayMotion(0x046, 0, 2.0f, 0);
        CallOwnEffect(32, motionEffects.effectC, true);
        step = 1;
        [[fallthrough]];
    case 1:
        armourTimer = 2.0f;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x047, -1, 2.0f, 0x40);
        burstCount = 40;
        // Starting from zero makes the first emitter come at once. The rest follow 5 frames apart,
        // the fortieth 195 frames later, and the next tick, at 200, finds the count empty and
        // moves on.
        actionTimer = 0.0f;
        PlaySe(48, static_cast<int>(kOwner), 1, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        armourTimer = 2.0f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            actionTimer = 5.0f;
            if (burstCount > 0) {
                --burstCount;
                SpawnSkyEmitter(rg::kSkyEmitterA);
            } else {
                step = 4;
            }
        }
        break;
    case 4:
        PlayMotion(0x048, 0, 2.0f, 0);
        CallOwnEffect(33, motionEffects.effectA, true);
        step = 5;
        [[fallthrough]];
    default:
        armourTimer = 2.0f;
        ended = motion.Update() != 0;
        // These emitters follow the motion's flag and not the timer, one per flagged frame, and
        // the frame that ends the motion is left out.
        if (!ended && motion.seq.TestFlagA(rg::kFlagFire) != 0)
            SpawnSkyEmitter(rg::kSkyEmitterB);
        break;
    }
    // The cap here is 2 degrees, against the 90 the other callers pass, so the body turns only
    // slowly during the rain.
    LongAttackClose(0.05f, 0.03490658f);
    if (ended)
        StartAction(kActIdle);
}
