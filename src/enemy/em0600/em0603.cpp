// em0603: the parts' intake (one part a frame), their loss, stages and
// supports, the bob, the carry of the player on bone 1, the lock-on part,
// the mesh groups and the collapse.

#include "enemy/em0600/em0603.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <atomic>
#include <cmath>

namespace em0603Body {

constexpr float kPi = 3.1415927f;
constexpr float kMaxTurn = 1.2217305f; // 70 degrees past local +y
constexpr float kOneDegree = 0.017453292f;
// The key for effects that belong to no part. Part loops use the keys 0 to 15, so ending one of
// those leaves these effects running.
constexpr int kNoKey = static_cast<int>(0x80000000u);
// Shared by all bodies of this kind, so the missing bank is reported once per run and not for
// every spawn.
std::atomic<bool> gBankReported{false};

} // namespace em0603Body

// The parts a part must stand on (any gone: it floats) and hangs from (all
// gone: it floats), -1 ending each list.
namespace PartSupportTable {

constexpr int kNone = -1;
// The list must be read up to its -1: the places after it are filled with 0, which would otherwise
// count as part 0. The last two rows use all five places and end with the array. A repeated number
// just repeats the same test.
constexpr int kMustStand[em0603::kParts][5] = {
    {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {4, kNone}, {5, kNone},
    {6, 4, kNone}, {5, 5, kNone}, {8, 6, 4, kNone}, {7, 5, 5, kNone},
    {10, 8, 6, 4, kNone}, {9, 7, 5, 5, kNone}, {12, 10, 8, 6, 4}, {11, 9, 7, 5, 5}};
// Parts 6 to 15 have empty lists here and depend on kMustStand alone. Row 4 is full and has no -1.
constexpr int kHangFrom[em0603::kParts][5] = {
    {1, 2, 3, 4, kNone}, {0, 3, 5, kNone}, {0, 4, kNone}, {0, 1, 4, 5, kNone}, {0, 2, 3, 5, 6},
    {1, 3, 4, 7, kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}, {kNone}};

} // namespace PartSupportTable

namespace em0603Body {

const MotionNames& Motions()
{
    static const MotionNames names("em0603.dat", "em0603", "em0603");
    return names;
}

constexpr em0603::Handler kExec[em0603::kActions] = {&em0603::ActIdle, &em0603::ActCollapse};

} // namespace em0603Body

namespace bd = em0603Body;

// The id is compared first, so the dynamic_cast runs just for objects that claim this kind. Null
// gives null.
em0603* AsEm0603(cObj* object)
{
    return object != nullptr && object->objId == em0603::kId ? dynamic_cast<em0603*>(object) : nullptr;
}

em0603::em0603(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // A part's volume and mesh member share its index. Either may be null, and the code that uses
    // them tests for it.
    for (int i = 0; i < kParts; ++i) {
        partVolumes[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
        partMeshes[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    }
    // Identity can be inverted, so the carry has a valid starting matrix even if Init finds no
    // bone 1.
    D3DXMatrixIdentity(&prevBone1Matrix);
    for (D3DXMATRIX& m : carry)
        D3DXMatrixIdentity(&m);
}

// em0603::Init. In: the pack "em0603.dat" (bank, collision and bob bones
// optional). Out: sixteen parts at 1500, their volumes, meshes and loops;
// 0 when the model does not load.
int em0603::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0603", "em0603.dat\\em0603.wmb", "em0603.dat\\em0603.wtb") == 0)
        return 0;
    std::uint32_t bankSize = 0;
    const void* bank = FindFile("em0603.dat\\em0603.eff", &bankSize);
    EspManager::RegisterBank(kBank, "em0603", bank, bankSize);
    if (EspManager::HasBank(kBank) == 0 && !bd::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0603] em0603.dat\\em0603.eff is not registered: its effects do not show\n");
    LoadSoundBank();
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    SetMeshFlag8(0);
    SetAction(kModeNormal, kActIdle, 0, 0);
    // Must come before bone 1's world matrix is copied at the end of Init, or the first carry
    // would start from a matrix not yet computed.
    UpdateMatrices();
    for (int i = 0; i < kParts; ++i) {
        partHp[i] = kPartHp;
        if (cDmgWk* d = partVolumes[i]) {
            // Part indexes start at 0 and bones at 1, so part i sits on bone i + 1. Functions that
            // take or return a bone number use the second count.
            d->SetSphere(1, &hitOwner, i + 1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 3.0f);
            d->flags |= cDmgWk::kFlagNotResolved;
        }
        if (cMeshCtrl* m = partMeshes[i]) {
            // Three groups for each part, one per damage stage, 16 apart: part 3 owns 3, 19 and
            // 35. PostUpdate chooses between them by hit points.
            m->Add(*this, 0, i);
            m->Add(*this, 1, i + 16);
            m->Add(*this, 2, i + 32);
        }
        partBones[i] = GetBone(i + 1);
        bobBones[i] = GetBone(kBobBone + i);
        bobBase[i] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (cModelNode* b = bobBones[i])
            bobBase[i] = b->translation;
    }
    // Makes the first Update write the collision bits of all sixteen parts instead of just the
    // changed ones.
    liveGroupsKnown = false;
    bobPhase = 0.0f;
    SetHp(kStartHp, -1);
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    carryPlayer = 1;
    defeated = collapseDone = collapsing = 0;
    SetDrawLayer(8);
    SetSortKey(8);
    // The part index is the effect's key, which lets DamagePart end the loop of one broken part
    // and KillPartEffects stop them all.
    for (int i = 0; i < kParts; ++i)
        EspManager::CallEffect(nullptr, kBank, kLoopEffect + i, &timeScaleHandle, this, nullptr, nullptr, i, this, 0);
    if (cModelNode* b = GetBone(1))
        prevBone1Matrix = b->world;
    return 1;
}

void em0603::Release()
{
    EspManager::ReleaseBank(kBank, 0);
    cEnemyObj::Release();
}

// -1 means no sound, and OnPartHit skips the call for it. Types 0 to 7 take the light cue; the
// rest, negative ones included, take the other.
int em0603::CueOf(int type)
{
    if (type == 277)
        return -1;
    return type >= 0 && type <= 7 ? kCueLight : kCueOther;
}

// The hit intake: nothing while the parts are all gone or in hit stop; the
// first live part whose volume was hit takes it, the rest wait.
void em0603::PreUpdate()
{
    if (SumHp() <= 0 || hitStopLength > 0.0f)
        return;
    for (int i = 0; i < kParts; ++i) {
        cDmgWk* d = partVolumes[i];
        // Broken parts are passed over before their volume is read, so a hit on one neither counts
        // nor stops the search from reaching a live part.
        if (partHp[i] <= 0 || d == nullptr)
            continue;
        if (d->IsHit() != 0) {
            OnPartHit(HitFromVolume(*d), i);
            return;
        }
    }
}

void em0603::OnPartHit(const HitInfo& hit, int part)
{
    lastHitAttacker = hit.attacker;
    lastAttackerId = hit.attacker != nullptr ? static_cast<std::int32_t>(hit.attacker->objId) : -1;
    if (hit.hitValue == 0)
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    DamagePart(hit.damage, part, 0);
    ++partHits;
    lastCue = CueOf(hit.type);
    if (lastCue >= 0)
        PlaySe(lastCue, static_cast<int>(kBank), 0, 0);
    // Just the player's own hits freeze the body. Hits by other attackers still do damage, sound
    // and sparks.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    ::SpawnHitEffect(*this, static_cast<int>(kBank), kSpark, hit.contact, hit.direction, 4, 0.0f);
}

// Placed at the part's bob bone so that it follows a floating part, or at the body's position when
// that bone is missing. It is started at a fixed point without an owner, so it stays there when
// the part moves on.
void em0603::StageEffectAt(int part, int effect)
{
    D3DXVECTOR4 at = Position();
    if (cModelNode* b = GetBone(kBobBone + part))
        at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    const D3DXVECTOR3 p(at.x, at.y, at.z);
    EspManager::CallEffect(nullptr, kBank, effect, &timeScaleHandle, nullptr, &p, nullptr, bd::kNoKey, nullptr, 0);
    ++(effect == kStageEffect ? stageEffects : brokenEffects);
}

// Hit points are compared before and after, so a stage effect plays on the hit that crosses a
// limit. From 1200, a hit of 750 leaves 450 and crosses both 1000 and 500, which plays the effect
// twice.
void em0603::DamagePart(int damage, int part, int keepAlive)
{
    if (static_cast<unsigned>(part) >= static_cast<unsigned>(kParts))
        return;
    if (damageFree[2] != 0)
        damage = 0;
    const std::int32_t old = partHp[part];
    std::int32_t now = old - damage;
    // A result of 0 or less becomes 1 when the part must survive, else exactly 0. Stored hit
    // points therefore never go negative here, and SumHp can be compared with 0 to see whether all
    // parts are gone.
    if (now <= 0)
        now = keepAlive != 0 || damageFree[1] != 0 ? 1 : 0;
    partHp[part] = now;
    if (old >= 1000 && now < 1000)
        StageEffectAt(part, kStageEffect);
    if (old >= 500 && now < 500)
        StageEffectAt(part, kStageEffect);
    // The old value is tested too, so a part that is already at 0 does not break a second time.
    if (now <= 0 && old > 0) {
        HideMesh(part);
        StageEffectAt(part, kBrokenEffect);
        PlaySe(kCueBroken, static_cast<int>(kBank), 0, 0);
        EspManager::EndByKey(30.0f, part, this, 0);
    }
}

// One missing support from the first list is enough, while the second list needs all of its parts
// gone. Part 8 floats once 6 or 4 is lost; part 0 floats only after 1, 2, 3 and 4 are all lost.
int em0603::IsPartLoose(int part) const
{
    if (static_cast<unsigned>(part) >= static_cast<unsigned>(kParts))
        return 0;
    for (int p : PartSupportTable::kMustStand[part]) {
        if (p < 0)
            break;
        if (partHp[p] < 1)
            return 1;
    }
    // Without this test an empty list would fall through the loop below and count as all gone, so
    // the part would float from the start.
    if (PartSupportTable::kHangFrom[part][0] < 0)
        return 0;
    for (int p : PartSupportTable::kHangFrom[part]) {
        if (p < 0)
            break;
        if (partHp[p] > 0)
            return 0;
    }
    return 1;
}

// Takes a bone number from 1 to 16, not an index. Numbers outside that range count as dead.
int em0603::IsPartDead(int part) const
{
    return part < 1 || part > kParts || partHp[part - 1] < 1 ? 1 : 0;
}

// Returns a bone number, or -1 when no live part has a bone; the point is then the body's
// position. On equal distances the higher number wins.
int em0603::FindNearestLivePart(D3DXVECTOR4* out, const D3DXVECTOR4& p)
{
    D3DXVECTOR4 best = Position();
    int found = -1;
    float bestSq = 0.0f;
    for (int n = 1; n <= kParts; ++n) {
        cModelNode* b = GetBone(n);
        if (b == nullptr || partHp[n - 1] <= 0)
            continue;
        const float dx = b->world._41 - p.x, dy = b->world._42 - p.y, dz = b->world._43 - p.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        if (found < 0 || sq <= bestSq) {
            found = n;
            bestSq = sq;
            best = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 0.0f);
        }
    }
    if (out != nullptr)
        *out = best;
    return found;
}

// Finds the point nearest in direction to p on a circle in the body's local yz plane. The circle
// has radius kRadius and its centre kRadius below the origin, so its top is the origin itself.
// Local x is ignored. If the root matrix cannot be inverted the body's centre is returned.
D3DXVECTOR4 em0603::GetPointToward(const D3DXVECTOR4& p)
{
    const D3DXMATRIX& world = Root().world;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &world) == nullptr)
        return centre;
    D3DXVECTOR4 local;
    D3DXVec4Transform(&local, &p, &inverse);
    float dy = local.y + kRadius, dz = local.z;
    const float angle = std::atan2(dz, dy);
    // The angle is measured from local +y toward +z and limited to 70 degrees forward and 90 back.
    // A point at 120 degrees gives the 70 degree point; one at -100 gives (0, -1).
    if (angle > bd::kMaxTurn) {
        dy = std::cos(bd::kMaxTurn);
        dz = std::sin(bd::kMaxTurn);
    } else if (angle < -bd::kPi * 0.5f) {
        dy = 0.0f;
        dz = -1.0f;
    }
    const float length = std::sqrt(dy * dy + dz * dz);
    // A point at the circle's centre has no direction to divide by, so the top is used.
    if (length < 1e-6f) {
        dy = 1.0f;
        dz = 0.0f;
    } else {
        dy /= length;
        dz /= length;
    }
    const D3DXVECTOR4 onCircle(0.0f, -kRadius + dy * kRadius, dz * kRadius, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &onCircle, &world);
    out.w = 1.0f;
    return out;
}

D3DXVECTOR4 em0603::PointTowardOf(cGameObj& body, const D3DXVECTOR4& p)
{
    em0603* e = AsEm0603(&body);
    return e != nullptr ? e->GetPointToward(p) : body.centre;
}

// For another kind of body the result is 0 with its aim point, unlike the -1 that
// FindNearestLivePart gives when no part is left.
int em0603::NearestLivePartOf(cGameObj& body, const D3DXVECTOR4& p, D3DXVECTOR4* at)
{
    if (em0603* e = AsEm0603(&body))
        return e->FindNearestLivePart(at, p);
    if (at != nullptr)
        body.AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), at);
    return 0;
}

// Another kind of body has no such parts, so none of them is reported dead.
int em0603::IsPartDeadOf(cGameObj& body, int part)
{
    const em0603* e = AsEm0603(&body);
    return e != nullptr ? e->IsPartDead(part) : 0;
}

int em0603::CarryOfBody(cObj* body, D3DXMATRIX out[3])
{
    const em0603* e = AsEm0603(body);
    return e != nullptr ? e->CarryOf(out) : 0;
}

void em0603::KillPartEffects()
{
    for (int i = 0; i < kParts; ++i)
        EspManager::KillByKey(i, this, 0);
}

int em0603::SumHp() const
{
    int sum = 0;
    for (std::int32_t h : partHp)
        sum += h;
    return sum;
}

// Until a first carry has been stored this returns 0 and leaves the output untouched, so the
// caller must test the result before using the matrices.
int em0603::CarryOf(D3DXMATRIX out[3]) const
{
    if (carryTaken == 0)
        return 0;
    for (int i = 0; i < 3; ++i)
        out[i] = carry[i];
    return 1;
}

// The player moved with bone 1 from last frame's matrix to this frame's:
// the matrices kept for the player, which applies them from its queue.
void em0603::CarryThePlayer()
{
    cModelNode* b = GetBone(1);
    if (gPlayer == nullptr || carryPlayer == 0 || b == nullptr)
        return;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &prevBone1Matrix) == nullptr)
        return;
    carry[0] = inverse;
    carry[1] = b->world;
    // With row vectors this takes a world point into last frame's bone space and out again through
    // this frame's. If the bone has just risen by 2, the product is a plain move of 2 along y.
    D3DXMatrixMultiply(&carry[2], &inverse, &b->world);
    carryTaken = 1;
    ObjCommandQueue::Push(gPlayer, kPlayerCarriedByBody, static_cast<std::int32_t>(serial));
}

// The order matters: last frame's bone matrix is saved, the action and the bob move the bones, the
// matrices are rebuilt, and then the carry and the lock-on read the new positions.
void em0603::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Falls by 1 a frame whatever the timeScale, and a remainder of 1 or less becomes exactly 0,
    // which reopens the hit intake.
    if (hitStopLength > 0.0f)
        hitStopLength = hitStopLength > 1.0f ? hitStopLength - 1.0f : 0.0f;
    if (cModelNode* b = partBones[0])
        prevBone1Matrix = b->world;
    ObjActionTable<em0603, kActions>::RunEntry(*this, bd::kExec);
    // All loose parts share this one value, so they rise and sink together, by at most 1 either
    // way. The phase advances one degree per unit of timeScale, 360 frames a cycle at normal
    // speed.
    const float s = std::sin(bobPhase);
    for (int i = 0; i < kParts; ++i)
        if (IsPartLoose(i) != 0)
            if (cModelNode* b = bobBones[i])
                b->translation.y = bobBase[i].y + s;
    bobPhase = WrapAngle(bobPhase + timeScale * bd::kOneDegree);
    UpdateMatrices();
    CarryThePlayer();
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& pc = gPlayer->centre;
        // 0 stands for no lock-on part, which is possible because bone numbers start at 1. It
        // stays 0 when no part is alive.
        lockOnBone = 0;
        float bestSq = 0.0f;
        for (int n = 1; n <= kParts; ++n) {
            cModelNode* b = partBones[n - 1];
            if (b == nullptr || partHp[n - 1] <= 0)
                continue;
            const float dx = b->world._41 - pc.x, dy = b->world._42 - pc.y, dz = b->world._43 - pc.z;
            const float sq = dx * dx + dy * dy + dz * dz;
            if (lockOnBone == 0 || sq <= bestSq) {
                lockOnBone = n;
                bestSq = sq;
            }
        }
        cameraRecord.pointToward = GetPointToward(pc);
        cameraRecord.pointSet = 1;
    }
    // The permission to carry lasts one frame; it has to be set again before the next Update for
    // the carry to go on.
    carryPlayer = 0;
    hp = SumHp();
    if (hp <= 0)
        defeated = 1;
    if (collisionMesh != nullptr) {
        std::uint32_t live = 0;
        for (int i = 0; i < kParts; ++i)
            if (partHp[i] > 0)
                live |= 1u << i;
        // Exclusive or leaves the bits that differ from last frame. If part 2 breaks first, live
        // goes from 0xFFFF to 0xFFFB and the difference is 4, so one bit of the collision mesh is
        // cleared and the others are not touched.
        const std::uint32_t changed = liveGroupsKnown ? live ^ liveGroups : (1u << kParts) - 1u;
        for (int i = 0; i < kParts; ++i)
            if ((changed & (1u << i)) != 0)
                (live & (1u << i)) != 0 ? collisionMesh->SetAttrBitChain(i) : collisionMesh->ClearAttrBitChain(i);
        liveGroups = live;
        liveGroupsKnown = true;
    }
}

void em0603::PostUpdate()
{
    if (collapsing != 0) {
        // The collapse shows its own three meshes, so the choice by hit points below must not run
        // and bring the part groups back.
        HideAllMeshes();
        for (int m : {4, 16, 18})
            ShowMesh(m);
        return;
    }
    for (int i = 0; i < kParts; ++i) {
        cMeshCtrl* m = partMeshes[i];
        if (m == nullptr)
            continue;
        const std::int32_t h = partHp[i];
        // The limits 1000 and 500 are those at which DamagePart plays its stage effect, so the
        // mesh changes in step with the effect: 1000 still shows the first group, 999 the second.
        m->Select(h >= 1000 ? 0 : h >= 500 ? 1 : h >= 1 ? 2 : cMeshCtrl::kNoGroup);
        m->Apply();
    }
}

int em0603::PartGroup(int part) const
{
    const bool in = static_cast<unsigned>(part) < static_cast<unsigned>(kParts) && partMeshes[part] != nullptr;
    return in ? partMeshes[part]->GetCurrent() : cMeshCtrl::kNoGroup;
}

void em0603::ActIdle()
{
    if (step == 0)
        step = 1;
}

// Steps 0 and 1 run in the same call, so the motion advances in the frame it is started.
// collapseDone goes up once the motion reports its end; after that the action idles in step 3 and
// collapsing stays set.
void em0603::ActCollapse()
{
    collapsing = 1;
    switch (step) {
    case 0:
        bd::Motions().Play(motion, 0x501, -1, 0.0f, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            collapseDone = 1;
        }
        break;
    case 2: step = 3; break;
    default: break;
    }
}
