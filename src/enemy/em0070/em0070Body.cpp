// The em0070's body: the frame's reset of its one-frame words and timers,
// the measures of the player (on the target snapshot), gravity and the
// ground probe, the shake, the lock-on bone, the push and damage volumes,
// and the attack volumes of its motion sequence's windows.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cObjHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"

#include <cmath>

namespace sh = em0070Shared;

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr std::uint32_t kRoomBank = 0xf110;
constexpr int kKind7Effect = 50;
constexpr float kWallUp = 0.7f;

// The window kinds: attack type, shape and extra value (kind 1 waits on
// kickWait; 7 also calls an effect).
constexpr AttackKindRow kKindRows[] = {{399, false}, {335, false}, {336, false}, {337, false}, {401, false},
                                       {403, false}, {402, false}, {401, false}, {360, false}, {402, false},
                                       {331, false}, {331, false}, {331, false}, {399, false}};
constexpr AttackTypeTable kKinds{kKindRows};
struct cKindShape {
    int shape;
    float extra;
};
constexpr cKindShape kKindShapes[] = {{4, 120.0f}, {4, 120.0f}, {4, 120.0f}, {4, 120.0f}, {4, 0.0f},
                                      {4, 0.0f},   {4, 0.0f},   {4, 0.0f},   {4, 120.0f}, {3, 0.0f},
                                      {4, 0.0f},   {4, 0.0f},   {4, 0.0f},   {1, 120.0f}};
static_assert(sizeof kKindShapes / sizeof kKindShapes[0] == decltype(kKinds)::Count());

// The push volumes: bone, offset and radius factor (volume 17 only in
// start modes 4 and 5, of fixed radius).
struct cPush {
    int bone;
    float x, y, z, radius;
};
constexpr cPush kPushes[em0070::kBodyHits] = {
    {24, 0.0f, 0.0f, 0.2f, 1.4f}, {3, 0.0f, 0.7f, 0.0f, 1.7f},   {6, 0.0f, 0.0f, 0.0f, 1.0f},
    {27, 0.0f, -0.6f, 0.0f, 1.2f}, {34, 0.0f, -0.6f, 0.0f, 1.2f}, {12, 0.0f, 0.0f, 0.0f, 1.0f},
    {12, -1.0f, 0.0f, 0.0f, 0.9f}, {13, 0.0f, 0.0f, 0.0f, 0.8f},  {14, -0.2f, 0.0f, 0.0f, 0.8f},
    {15, 0.2f, 0.0f, 0.0f, 0.8f},  {15, -0.6f, 0.0f, 0.0f, 0.8f}, {19, 0.0f, 0.0f, 0.0f, 1.0f},
    {19, 1.0f, 0.0f, 0.0f, 0.9f},  {20, 0.0f, 0.0f, 0.0f, 0.8f},  {21, 0.2f, 0.0f, 0.0f, 0.8f},
    {22, -0.2f, 0.0f, 0.0f, 0.8f}, {23, 0.6f, 0.0f, 0.0f, 0.8f},  {0, 0.0f, 0.0f, -4.0f, 16.0f},
};

// The damage volumes: spheres on a bone (second bone -1) or capsules
// between two bones.
struct cHurt {
    int bone, secondBone;
    float x, y, z, radius;
};
constexpr cHurt kHurts[em0070::kDamageVolumes] = {
    {3, -1, 0.0f, 0.11f, -1.23f, 0.5f}, {6, -1, 0.0f, 0.0f, 0.0f, 1.0f}, {24, -1, 0.0f, 0.0f, 0.0f, 1.2f},
    {3, -1, 0.0f, 0.6f, -0.1f, 1.7f},   {11, 13, 0.0f, 0.0f, 0.0f, 1.0f}, {13, 15, 0.0f, 0.0f, 0.0f, 1.0f},
    {18, 20, 0.0f, 0.0f, 0.0f, 1.0f},   {20, 22, 0.0f, 0.0f, 0.0f, 1.0f}, {25, 27, 0.0f, 0.0f, 0.0f, 1.0f},
    {27, 29, 0.0f, 0.0f, 0.0f, 1.0f},   {32, 34, 0.0f, 0.0f, 0.0f, 1.0f}, {34, 36, 0.0f, 0.0f, 0.0f, 1.0f},
};

using sh::Through;

} // namespace

D3DXVECTOR4 em0070Shared::Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

int em0070Shared::FamilyNearPlayer()
{
    constexpr float kFamilyRange = 150.0f;
    return TargetManager::CountIdsNearPlayer(em0070::kFirstId, em0070::kEm0074, kFamilyRange);
}

void em0070::BeginFrame()
{
    // The weapon hidden for a frame is shown again unless asked anew.
    if (weaponHidden != 0)
        if (cObj* w = weapon.Get())
            w->ShowAllMeshes();
    fallRequest = evadeLock = attackActive = noFade = inReaction = noSeqAttack = noDodge = weaponHidden = 0;
    lookAtRequest = vulnerable = holdCaught = partnerWanted = keepLinked = fadeLock = sweepAlways = noOffer = 0;
    applyVelocity = 1;
    SetMeshFlag8(1);
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    for (float* t : {&ignoreWaveTime, &chargeWait, &hitSparkWait, &guardTime, &rangedWait, &seqAttackWait, &kickWait,
                     &joinDelay, &actionWait, &forceAttackTime})
        if (*t > 0.0f)
            *t -= timeScale;
    flags.fetch_or(6);
    if (sweepQuery().GetHitCount() > 0) {
        sweepHitTime += timeScale;
        sweepFreeTime = 0.0f;
    } else {
        sweepFreeTime += timeScale;
        if (sweepFreeTime > 30.0f)
            sweepHitTime = 0.0f;
    }
    Activate();
    flags.fetch_or(kFlagTargetable);
    // The script's half-hit-point lock: no more stuns.
    if (halfHpLock != 0 && hp <= maxHp / 2) {
        stunThreshold = 999.0f;
        halfHpLocked = 1;
        stunMeter = 0.0f;
        stunTimer = 0.0f;
    }
    if (cObj* o = linkedObj.Get(); o != nullptr && o->IsRetired())
        linkedObj.Clear();
    EnableSlopeAlign();
}

float em0070::SpacingRadiusSq(int closer, int difficulty)
{
    if (difficulty >= 3)
        return 1.44f;
    constexpr float kBySpacing[4] = {1.44f, 64.0f, 144.0f, 225.0f};
    return kBySpacing[closer < 0 ? 0 : closer > 3 ? 3 : closer];
}

// The player's distance and height in the own frame and the spacing the
// nearer targets ask for; the counts are the snapshot's, never another
// enemy read live.
void em0070::MeasurePlayer()
{
    TestPlayerView();
    spacingRadiusSq = 1.44f;
    playerDistSq = 25.0f;
    closerCount = 0;
    playerDy = 0.0f;
    if (gPlayer == nullptr)
        return;
    closerCount = ObjManager::CountCloserTargets(this, gPlayer);
    if (sh::FamilyNearPlayer() <= 1)
        closerCount = 0;
    spacingRadiusSq = SpacingRadiusSq(closerCount, sh::Difficulty());
    const D3DXVECTOR4 d = Through(gPlayer->Position() - Position(), InverseRotationMatrix());
    playerDy = d.y;
    playerDistSq = d.x * d.x + d.z * d.z;
}

// The clear line to the player: a segment from a unit up the own up axis
// to a unit up the player's.
int em0070::TestPlayerView()
{
    playerInView = 0;
    if (gPlayer == nullptr)
        return 0;
    const auto raised = [](const D3DXVECTOR4& p, const D3DXMATRIX& r) {
        return D3DXVECTOR4(p.x + r._21, p.y + r._22, p.z + r._23, 1.0f);
    };
    const D3DXVECTOR4 from = raised(Position(), RotationMatrix());
    const D3DXVECTOR4 to = raised(gPlayer->Position(), gPlayer->RotationMatrix());
    D3DXVECTOR4 at, normal;
    if (ColQueryThreadSegmentPosNormal(&at, &normal, from, to, 0, 0, nullptr) != 0) {
        blockedTime += timeScale;
        blockNormal = normal;
        return 0;
    }
    playerInView = 1;
    blockedTime = 0.0f;
    return 1;
}

// The burst around the body: type 266, power 400, a sphere of 5 on bone 0
// (the position without it) against the player's side.
void em0070::StartBurst()
{
    cAtHit& v = burstAttack();
    v.SetTypePower(266, 400, 0.0f);
    const cModelNode* b = GetBone(0);
    const D3DXVECTOR4 at = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
    v.SetSphere(1, &hitOwner, at, 5.0f);
}

// The up axis turned toward `up` with bone 0 kept where it stood (the body
// moves by what the turn moved the bone).
void em0070::TurnUpKeepingRoot(const D3DXVECTOR4& up, float rate, float limit)
{
    const cModelNode* b = GetBone(0);
    const auto where = [this, b]() {
        return b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
    };
    const D3DXVECTOR4 before = where();
    TurnUpToward(D3DXVECTOR3(up.x, up.y, up.z), rate, limit);
    UpdateMatrices();
    const D3DXVECTOR4 after = where();
    D3DXVECTOR4& p = Position();
    p.x += before.x - after.x;
    p.y += before.y - after.y;
    p.z += before.z - after.z;
    UpdateMatrices();
}

void em0070::TurnToHome()
{
    if (returning != 0) {
        const D3DXMATRIX& h = setWords.homeMatrix;
        TurnUpKeepingRoot(D3DXVECTOR4(h._21, h._22, h._23, 0.0f), 0.1f, 0.5235988f);
    } else if (gPlayer != nullptr) {
        const D3DXMATRIX& r = gPlayer->RotationMatrix();
        TurnUpKeepingRoot(D3DXVECTOR4(r._21, r._22, r._23, 0.0f), 0.1f, 0.5235988f);
    }
}

void em0070::SnapUpright()
{
    TurnUpKeepingRoot(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), 1.0f, sh::kPi);
}

void em0070::SnapUpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& r = gPlayer->RotationMatrix();
    TurnUpKeepingRoot(D3DXVECTOR4(r._21, r._22, r._23, 0.0f), 1.0f, sh::kPi);
}

// A strike from above near the player (within 15, 6 or 1.5 by two rolls),
// or on the nearest other target near the player with nearTarget: an
// et0002 of type 22 falls along (0, -1.5, 1.5) turned toward the player
// and lands on the floor under the point; the landing effect and cue
// there. The shot's own cue (80) follows 30 frames after it starts.
void em0070::CallSkyStrike(int nearTarget)
{
    if (gPlayer == nullptr)
        return;
    float spread = gRandom.RangeInt(0, 100) >= 50 ? 6.0f : 15.0f;
    if (gRandom.RangeInt(0, 100) >= 75)
        spread = 1.5f;
    const D3DXVECTOR4& p = gPlayer->Position();
    const float dx = gRandom.RangeFloat(-1.0f, 1.0f), dz = gRandom.RangeFloat(-1.0f, 1.0f);
    D3DXVECTOR4 point(p.x + dx * spread, p.y, p.z + dz * spread, 1.0f);
    if (nearTarget != 0)
        if (const cGameObj* other = TargetManager::FindNearest(gPlayer, 100.0f, this, gPlayer, 0))
            point = other->centre;
    D3DXVECTOR4 strike;
    ColQueryThreadSegmentPos(&strike, D3DXVECTOR4(point.x, point.y + 1.0f, point.z, 1.0f),
                             D3DXVECTOR4(point.x, point.y - 20.0f, point.z, 1.0f), 0, 0, nullptr);
    strike.y += 0.1f;
    strike.w = 1.0f;
    const float heading = std::atan2(gPlayer->centre.x - Position().x, gPlayer->centre.z - Position().z);
    const D3DXVECTOR4 direction(1.5f * std::sin(heading), -1.5f, 1.5f * std::cos(heading), 0.0f);
    if (auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1))) {
        shot->Start(D3DXVECTOR4(strike.x - 60.0f * direction.x, strike.y - 60.0f * direction.y,
                                strike.z - 60.0f * direction.z, 1.0f),
                    direction, kSkyStrikeType);
        shot->delayedSeTime = kSkyStrikeSoundDelay;
    }
    D3DXMATRIX at;
    D3DXMatrixTranslation(&at, strike.x, strike.y, strike.z);
    EspManager::CallEffectMatrixDefault(kOwner, 58, &timeScaleHandle, &at, -1, nullptr, 0x80000000u);
    PlaySeAtPos(strike, 79, static_cast<int>(kOwner), 1, 0);
}

// Effect 54 where a segment 30 up bone 6's frame (0.3 behind it) meets the
// room; nothing without bone 6 or a hit.
void em0070::SpawnGroundSpark()
{
    const cModelNode* bone = GetBone(6);
    if (bone == nullptr)
        return;
    const D3DXMATRIX& m = bone->world;
    const auto point = [&m](float x, float y, float z) {
        return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                           x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
    };
    const D3DXVECTOR4 from = point(0.0f, 0.0f, -0.3f), to = point(0.0f, 30.0f, -0.3f);
    D3DXVECTOR4 at;
    if (ColQueryThreadSegmentPos(&at, from, to, 0, 0, nullptr) == 0)
        return;
    D3DXVECTOR4 direction(to.x - from.x, to.y - from.y, to.z - from.z, 0.0f);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 0.0f)
        direction = D3DXVECTOR4(direction.x / length, direction.y / length, direction.z / length, 0.0f);
    SpawnHitEffect(static_cast<int>(kOwner), 54, at, direction, 0, 0.0f);
}

void em0070::ApplyVelocity()
{
    if (applyVelocity == 0 || motion.seq.TestFlagA(14) != 0)
        return;
    velocity.y -= gravity * timeScale;
    const D3DXVECTOR4 step = Through(velocity, Root().world);
    D3DXVECTOR4& p = Position();
    p.x += step.x * timeScale;
    p.y += step.y * timeScale;
    p.z += step.z * timeScale;
}

int em0070::CollideGround()
{
    if (timeScale <= 0.0f)
        return 0;
    const bool contactGround = TurnUpOntoContact(*this);
    if ((flags.load() & 4u) == 0 || velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    const bool held = applyVelocity != 0 && groundFlag != 0 && motion.seq.TestFlagA(14) == 0;
    cColck& probe = groundQuery();
    if (GroundSnap(*this, probe, previousPosition, held, held ? kGroundSnapDepth : 0.0f) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    cColckResult& result = probe.Result();
    SetGround(result);
    if ((result.GetSurfaceFlags() & 0x2000u) != 0 || contactGround)
        return 1;
    if (RotationMatrix()._22 < kWallUp) {
        const D3DXVECTOR4& n = result.GetNormal();
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 0.1f, kOneDegree);
    } else {
        TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, kOneDegree);
    }
    return 1;
}

void em0070::MoveBody()
{
    applyVelocity = 1;
    ApplyVelocity();
    CollideGround();
}

void em0070::UpdateShake()
{
    if (shakeTime <= 0.0f)
        return;
    shakeTime -= 1.0f;
    const float amplitude = shakeTime * 0.01f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * amplitude;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * amplitude;
    }
}

// The lock-on bone. Kneeling: 4, or of 15, 22 and 4 the one whose heading
// seen from the player is nearest the player's own. In start modes 0 and
// 5: 93, and on a big body (y scale 1.5 or more) the nearer leg (36 or 29)
// while the player is within 5 of a leg or bone 0.
void em0070::SelectAimBone()
{
    if (gPlayer == nullptr)
        return;
    const auto point = [](const cModelNode& b) { return D3DXVECTOR4(b.world._41, b.world._42, b.world._43, 1.0f); };
    const D3DXVECTOR4& eye = gPlayer->centre;
    if (kneelMode != 0) {
        lockOnBone = 4;
        const cModelNode* b15 = GetBone(15);
        const cModelNode* b22 = GetBone(22);
        const cModelNode* b4 = GetBone(4);
        if (b15 == nullptr || b22 == nullptr || b4 == nullptr)
            return;
        const float yaw = gPlayer->Angles().y;
        const auto off = [&](const cModelNode& b) {
            const D3DXVECTOR4 p = point(b);
            return std::fabs(WrapAngle(std::atan2(p.x - eye.x, p.z - eye.z) - yaw));
        };
        const float a15 = off(*b15), a22 = off(*b22), a4 = off(*b4);
        lockOnBone = a22 < a15 && a22 < a4 ? 22 : a15 < a4 ? 15 : 4;
        return;
    }
    if (StartMode() != 0 && StartMode() != 5)
        return;
    lockOnBone = 93;
    const cModelNode* b29 = GetBone(29);
    const cModelNode* b36 = GetBone(36);
    const cModelNode* b0 = GetBone(0);
    if (Scale().y < 1.5f || b29 == nullptr || b36 == nullptr || b0 == nullptr)
        return;
    const float d36 = Hw::DistanceSq(point(*b36), eye), d0 = Hw::DistanceSq(point(*b0), eye),
                d29 = Hw::DistanceSq(point(*b29), eye);
    constexpr float kNearSq = 25.0f;
    if (d36 > kNearSq && d0 > kNearSq && d29 > kNearSq)
        lockOnBone = 93;
    else if (d36 < d0 && d36 < d29)
        lockOnBone = 36;
    else
        lockOnBone = d29 < d0 ? 29 : 93;
}

void em0070::SetupBodyHits(int refresh)
{
    const float s = Scale().y;
    for (int i = 0; i < kBodyHits; ++i) {
        const cPush& p = kPushes[i];
        if (i == kBodyHits - 1 && StartMode() != 4 && StartMode() != 5)
            continue;
        const float radius = i == kBodyHits - 1 ? p.radius : p.radius * s;
        const D3DXVECTOR4 base(p.x, p.y, p.z, 1.0f);
        if (refresh != 0)
            bodyHits(i).SetShape(base, radius, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        else
            bodyHits(i).SetCapsule(base, radius, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), p.bone, &hitOwner, 0, 0);
    }
}

void em0070::SetupBodyDamage(int refresh)
{
    static_cast<void>(refresh);
    SetupDamageVolumes(*this, bodyDmg_, objId == kEm0076);
}

void em0070::SetupDamageVolumes(cGameObj& body, cDmgWk* const* volumes, bool skipFirst)
{
    const float s = body.Scale().y;
    cGameObjHitOwner* const owner = &body.hitOwner;
    for (int i = 0; i < kDamageVolumes; ++i) {
        if ((i == 0 && skipFirst) || volumes[i] == nullptr)
            continue;
        const cHurt& h = kHurts[i];
        cDmgWk& d = *volumes[i];
        const D3DXVECTOR4 at(h.x, h.y, h.z, 1.0f);
        if (h.secondBone < 0)
            d.SetSphere(1, owner, h.bone, at, h.radius * s);
        else
            d.SetCapsuleTwoBones(1, owner, h.bone, at, h.radius * s, h.secondBone, at);
        d.flags |= 2;
        d.AddRejectType(266);
        d.AddRejectType(267);
        if (i != 2)
            d.AddRejectType(406);
    }
}

// Each active window of the body motion's sequence becomes a volume: its
// type and shape by the window kind (kind 1 waits on kickWait); a small
// body or em0076 narrows the shapes 4 and 1 to 0 and 3.
void em0070::UpdateSeqAttacks()
{
    if (timeScale <= kSeqAttackMinScale)
        return;
    for (int i = 0; i < kSeqVolumes; ++i)
        seqAttack(i).Reset();
    if (seqAttackWait > 0.0f || noSeqAttack != 0)
        return;
    const int n = motion.seq.GetActiveWindows(seqWindows, kSeqVolumes);
    const bool narrow = objId == kEm0076 || Scale().y <= 0.75f;
    const bool noExtra = StartMode() == 10 || StartMode() == 11;
    const float power = GetTimedStateWord() != 0 ? kSeqAttackTimedFactor : 1.0f;
    for (int i = 0; i < n; ++i) {
        const int kind = seqWindows[i].kind;
        if (kind == 1 && kickWait > 0.0f)
            continue;
        // Kind 7 also calls the room bank's effect 50 on the body.
        if (kind == 7)
            EspManager::CallEffectOnObject(kRoomBank, kKind7Effect, &timeScaleHandle, this, 0, this, 0);
        const int type = kKinds.TypeOf(kind, nullptr);
        const cKindShape& row = kKindShapes[static_cast<unsigned>(kind) < decltype(kKinds)::Count() ? kind : 0];
        int shape = row.shape;
        if (narrow)
            shape = shape == 4 ? 0 : shape == 1 ? 3 : shape;
        BuildHitShape(*this, &seqAttack(i), seqWindows[i], shape, type, power, noExtra ? 0.0f : row.extra, -1, 0);
    }
}
