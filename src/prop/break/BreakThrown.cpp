#include "prop/break/BreakThrown.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjClassNames.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

using BombActions = ObjActionTable<bm0301, bm0301::kActionCount>;
using PopActions = ObjActionTable<bm0302, bm0302::kActionCount>;

constexpr float kThrownPi = 3.14159265f;
constexpr float kDeg5 = 0.0872665f;
constexpr float kDeg15 = 0.2617994f;
constexpr float kDeg12 = 0.20943951f;
constexpr int kBombBlastEffect = 25, kBombVanishOwner = 0xf300, kBombHeldEffect = 16;
constexpr std::uint32_t kBombHeldOwner = 0x50556;
constexpr int kThrownEffectKey = static_cast<int>(0x80000000u);
// The damage volume is a prop volume.
constexpr std::uint32_t kPropVolumeFlag = 0x2;

using Hw::Xyz;

float Dot3(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

D3DXVECTOR3 Cross3(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// p turned by the unit quaternion q (as its rotation matrix would).
D3DXVECTOR3 Rotate(const D3DXQUATERNION& q, const D3DXVECTOR3& p)
{
    const D3DXVECTOR3 u(q.x, q.y, q.z);
    const D3DXVECTOR3 t = Cross3(u, p) * 2.0f;
    return p + t * q.w + Cross3(u, t);
}

D3DXQUATERNION FromEuler(const D3DXVECTOR4& e, int order)
{
    D3DXQUATERNION q;
    QuaternionFromEuler(&q, D3DXVECTOR3(e.x, e.y, e.z), order);
    return q;
}

D3DXVECTOR4 ToEuler(const D3DXQUATERNION& q, int order)
{
    D3DXVECTOR4 e;
    QuaternionToEulerW1(&e, q, order);
    return e;
}

// a turned first, then b.
D3DXQUATERNION Times(const D3DXQUATERNION& a, const D3DXQUATERNION& b)
{
    return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
            b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

D3DXQUATERNION Unit(const D3DXQUATERNION& a)
{
    const float n = a.x * a.x + a.y * a.y + a.z * a.z + a.w * a.w;
    if (!(n > 0.0f))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const float k = 1.0f / std::sqrt(n);
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}

} // namespace

// ---- bm0301

cDmgWk* bm0301::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cAtHit* bm0301::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int bm0301::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(0xc0301, "bm0301");
    if (variant == 1) {
        cObj::Deactivate();
        ObjCallEffect(nullptr, kBombHeldOwner, kBombHeldEffect, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
    }
    cObj::DisableCollision();
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    holder.Set(nullptr);
    SetHp(1, -1);
    if (cDmgWk* v = Volume()) {
        v->SetCapsuleTwoBones(1, &hitOwner, 0, D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f), 0.8f, 0,
                              D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f));
        v->flags |= kPropVolumeFlag;
        v->AddRejectType(kRejectType);
    }
    return 1;
}

void bm0301::SetHolder(cGameObj* h, int bone, const D3DXVECTOR4& offset)
{
    if (h == nullptr)
        return;
    holder.Set(h);
    holderBone = bone;
    holderOffset = offset;
}

cGameObj* bm0301::Holder()
{
    cObj* h = holder.Get();
    if (h != nullptr && h->IsRetired()) {
        holder.Set(nullptr);
        return nullptr;
    }
    return static_cast<cGameObj*>(h);
}

void bm0301::TakeHit()
{
    hp = 0;
    SetAction(kModeNormal, kActionBlast, 0, 1);
}

void bm0301::PreUpdate()
{
    cDmgWk* v = Volume();
    if (hp > 0 && hitStopLength <= 0.0f && v != nullptr && v->IsHit() != 0)
        TakeHit();
}

void bm0301::Update()
{
    timeScale = timeScaleHandle.GetScale();
    contactAttack = 0;
    blast = 0;
    static constexpr BombActions::Handler kTable[kActionCount] = {&bm0301::ActIdle, &bm0301::ActFly,
                                                                  &bm0301::ActBlast};
    BombActions::RunEntry(*this, kTable);
}

int bm0301::ProbeGround(cColInfo* info, const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    return ColQueryThreadSegment(info, from, to, 0, 0, &colOwner);
}

void bm0301::ActFly()
{
    cAtHit* attack = Attack();
    if (step == 0) {
        holder.Set(nullptr);
        if (attack != nullptr)
            attack->hit.store(0);
        actionTimer = gRandom.RangeFloat(0.0f, 1.0f) * 60.0f + 60.0f;
        verticalSpeed = 0.1f;
        spinY = kDeg5;
        spinZ = gRandom.RangeFloat(-1.0f, 1.0f) * kDeg5;
        nearSound = 1;
        fuse = kFuseFrames;
        step = 1;
    }
    if (attack != nullptr && attack->hit.load() != 0) {
        hp = 0;
        SetAction(kModeNormal, kActionBlast, 0, 0);
        return;
    }
    if (cModelNode* bone = GetBone(0)) {
        bone->rotation.y = WrapAngle(bone->rotation.y + spinY);
        bone->rotation.z = WrapAngle(bone->rotation.z + spinZ);
    }
    D3DXVECTOR4& p = Position();
    // x, y and z only: w stays 1.
    p.x += velocity.x * timeScale;
    p.y += velocity.y * timeScale;
    p.z += velocity.z * timeScale;
    const D3DXVECTOR4 before(p.x, p.y + 2.0f, p.z, 1.0f);
    verticalSpeed -= kGravity;
    p.y += verticalSpeed * timeScale;
    actionTimer -= timeScale;
    cColInfo info;
    if (ProbeGround(&info, before, p) != 0) {
        p = info.GetPos();
        if (verticalSpeed <= 0.0f) {
            verticalSpeed = (gRandom.RangeFloat(0.0f, 1.0f) * 10.0f + 20.0f) * 0.01f;
            spinY = -spinY;
            spinZ = gRandom.RangeFloat(-1.0f, 1.0f) * kDeg15;
            const float turn = gRandom.RangeFloat(-1.0f, 1.0f) * kDeg15;
            const float c = std::cos(turn), s = std::sin(turn);
            const float x = velocity.x, z = velocity.z;
            velocity.x = x * c + z * s;
            velocity.z = -x * s + z * c;
            PlaySe(kCueBounce, 0, 0.0f);
            if (actionTimer <= 0.0f) {
                hp = 0;
                SetAction(kModeNormal, kActionBlast, 0, 0);
                return;
            }
        }
    }
    if (fuse > 0.0f)
        fuse -= timeScale;
    else
        contactAttack = 1;
    if (gPlayer != nullptr && nearSound == 1) {
        const float dx = gPlayer->centre.x - p.x, dy = gPlayer->centre.y - p.y, dz = gPlayer->centre.z - p.z;
        if (dx * dx + dy * dy + dz * dz < kNearSq) {
            nearSound = 0;
            PlaySe(kCueNear, 0, 0.0f);
        }
    }
}

void bm0301::ActBlast()
{
    if (step == 0) {
        actionTimer = kRetireFrames;
        hp = 0;
        if (variant == 1) {
            ObjKillEffectsByKey(0, this, 0);
            ObjCallEffect(nullptr, kBombVanishOwner, kBombBlastEffect, &timeScaleHandle, this, nullptr, nullptr,
                          kThrownEffectKey, nullptr, 0);
        } else {
            ObjCallEffectMatrix(nullptr, 0xc0301, 0, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                kThrownEffectKey, nullptr, 0);
        }
        PlaySe(kCueBlast, 0, 0.0f);
        HwDebugPrint("[bm0301] %s\n", parameter == 0 ? "blast" : "vanish");
        step = 1;
        verticalSpeed = kBlastFrames;
    }
    if (step == 1) {
        if (verticalSpeed > 0.0f) {
            verticalSpeed -= timeScale;
            if (parameter == 0) {
                contactAttack = 1;
                blast = 1;
            }
        }
        cObj::Deactivate();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            step = 2;
            Retire();
        }
    }
}

void bm0301::PostUpdate()
{
    if (cGameObj* h = Holder()) {
        if (cModelNode* q = h->GetBone(holderBone)) {
            const D3DXVECTOR3 off = Xyz(holderOffset);
            D3DXVECTOR3 turned;
            D3DXVec3TransformNormal(&turned, &off, &q->world);
            D3DXVECTOR4& p = Position();
            p = D3DXVECTOR4(q->world._41 + turned.x, q->world._42 + turned.y, q->world._43 + turned.z, 1.0f);
            Root().rotation.y = WrapAngle(h->Root().rotation.y + kThrownPi);
            TurnUpToward(D3DXVECTOR3(q->world._21, q->world._22, q->world._23), 1.0f, kThrownPi);
        }
    }
    UpdateMatrices();
    cAtHit* attack = Attack();
    if (contactAttack != 0 && attack != nullptr) {
        attack->SetTypePower(kAttackType, kAttackPower, 120.0f);
        cModelNode* bone = GetBone(0);
        const D3DXVECTOR4 at = bone != nullptr
                                   ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                   : Position();
        if (blast != 0)
            attack->SetSphere(1, &hitOwner, at, 3.0f);
        else
            attack->SetSphere(4, &hitOwner, at, 1.1f);
    }
}

// ---- bm0302

cDmgWk* bm0302::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

EspHandle* bm0302::Effect() const
{
    return static_cast<EspHandle*>(ObjClassMember(*this, ObjMem::Esp, 0));
}

int bm0302::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(0xc0302, "bm0302");
    popRange = kPopRange;
    SetHp(1, -1);
    if (cDmgWk* v = Volume())
        v->SetSphere(1, &hitOwner, -1, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 1.5f);
    return 1;
}

void bm0302::Release()
{
    if (EspHandle* e = Effect())
        e->KillAll(0);
    cRoomObj::Release();
}

void bm0302::PreUpdate()
{
    cDmgWk* v = Volume();
    if (hp > 0 && v != nullptr && v->IsHit() != 0) {
        hp = 0;
        SetAction(kModeNormal, kActionPop, 0, 0);
    }
}

void bm0302::Update()
{
    static constexpr PopActions::Handler kTable[kActionCount] = {&bm0302::ActWait, &bm0302::ActPop};
    PopActions::RunEntry(*this, kTable);
}

void bm0302::ExecIdle()
{
    if (gPlayer == nullptr)
        return;
    // The player's centre is read once its phase has written it: this runs
    // in a later category from the next frame on.
    if (category <= gPlayer->category) {
        ObjKeepUpdateOrder(this, gPlayer);
        return;
    }
    UpdateCenter();
    const float dx = gPlayer->centre.x - centre.x, dy = gPlayer->centre.y - centre.y, dz = gPlayer->centre.z - centre.z;
    if (dx * dx + dy * dy + dz * dz < popRange * popRange)
        SetAction(kModeNormal, kActionPop, 0, 0);
}

void bm0302::ActPop()
{
    if (step != 0)
        return;
    HideAllMeshes();
    UpdateCenter();
    EspHandle* e = Effect();
    if (e != nullptr && gPlayer != nullptr) {
        e->flags |= EspHandle::kFlagVelocity;
        e->velocity[0] = centre.x - gPlayer->centre.x;
        e->velocity[1] = centre.y - gPlayer->centre.y;
        e->velocity[2] = centre.z - gPlayer->centre.z;
    }
    ObjCallEffectMatrix(e, effectBank, 0, &timeScaleHandle, nullptr, &Root().world, nullptr, kThrownEffectKey, nullptr,
                        0);
    ObjSoundPlaySeOnObject("room", kRoomCue, this, -1);
    HwDebugPrint("[bm0302] pop cue %d\n", kRoomCue);
    step = 1;
}

// ---- bm0701

cDmgWk* bm0701::Volume() const
{
    return volume_.Get(*this, 0);
}

D3DXQUATERNION bm0701::TurnOfAngles(const D3DXVECTOR4& angles)
{
    if (angles.x != boneAngles.x || angles.y != boneAngles.y || angles.z != boneAngles.z) {
        boneAngles = angles;
        boneTurn = FromEuler(angles, kEulerOrder);
    }
    return boneTurn;
}

int bm0701::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(3);
    SetMeshFlag(0x10, 1);
    UpdateMatrices();
    if (cDmgWk* d = Volume())
        d->SetSphere(2, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), Scale().x * 1.5f);
    previousPos = Position();
    v = vWork = wWork = w = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXQuaternionIdentity(&q);
    previousQ = q;
    restLogged = 0;
    boneAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXQuaternionIdentity(&boneTurn);
    return 1;
}

D3DXQUATERNION bm0701::TurnBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float fraction)
{
    const D3DXQUATERNION none(0.0f, 0.0f, 0.0f, 1.0f);
    const float aa = Dot3(a, a), bb = Dot3(b, b);
    if (!(aa > 0.0f) || !(bb > 0.0f))
        return none;
    const float lengths = std::sqrt(aa * bb), ab = Dot3(a, b);
    const float c = ab / lengths;
    if (!(std::fabs(c) <= 0.9999f))
        return none;
    const D3DXVECTOR3 axis = Cross3(a, b);
    // The whole turn needs no angle: (a x b, |a||b| + a.b) is twice its
    // half-angle cosine times the turn.
    if (fraction == 1.0f)
        return Unit(D3DXQUATERNION(axis.x, axis.y, axis.z, lengths + ab));
    const float half = 0.5f * std::acos(c) * fraction;
    const float s = std::sin(half) / std::sqrt(Dot3(axis, axis));
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

D3DXVECTOR3 bm0701::BonePosition() const
{
    const cModelNode* bone = const_cast<bm0701*>(this)->GetBone(0);
    const D3DXMATRIX& m = bone != nullptr ? bone->world : const_cast<bm0701*>(this)->Root().world;
    return {m._41, m._42, m._43};
}

void bm0701::Damp(float k)
{
    angularDamping.x *= k, angularDamping.y *= k, angularDamping.z *= k;
    linearDamping.x *= k, linearDamping.y *= k, linearDamping.z *= k;
}

void bm0701::SetWorkFromQ()
{
    q = Unit(q);
    wWork = ToEuler(q, kEulerOrder);
}

int bm0701::ProbeCorner(cColInfo* info, const D3DXVECTOR4& c, float r)
{
    return ColQueryThreadSphereInfo(info, c, r, 0, 0, &colOwner);
}

void bm0701::ApplyHit(const D3DXVECTOR4& direction, const D3DXVECTOR4& centre4)
{
    const D3DXVECTOR3 d = Xyz(direction) * 0.1f;
    const D3DXVECTOR3 bonePos = BonePosition();
    const D3DXVECTOR3 r = bonePos + d;
    const D3DXVECTOR3 c = Xyz(centre4), c2 = c + d;
    const D3DXQUATERNION t = TurnBetween(c - r, c2 - r, 1.0f);
    const D3DXVECTOR3 swung = c2 + Rotate(t, r - c2);
    q = Times(q, t);
    SetWorkFromQ();
    const D3DXVECTOR3 dv = swung - bonePos;
    vWork.x += dv.x, vWork.y += dv.y, vWork.z += dv.z;
    Damp(kDamping);
}

void bm0701::ApplyContact(const D3DXVECTOR3& p, const D3DXVECTOR3& n, const D3DXVECTOR3& probe)
{
    ContactStep(BonePosition(), p, n, probe);
    wWork = ToEuler(q, kEulerOrder);
}

void bm0701::ContactStep(const D3DXVECTOR3& bonePos, const D3DXVECTOR3& p, const D3DXVECTOR3& n,
                         const D3DXVECTOR3& probe)
{
    // Out by the probe's depth in the surface (a fixed half unit would
    // never let the body rest).
    const D3DXVECTOR3 rel = probe - p;
    const float depth = kProbeRadius - Dot3(rel, n);
    const D3DXVECTOR3 push = n * std::clamp(depth, 0.0f, kProbeRadius);
    const D3DXVECTOR3 start = bonePos + Xyz(vWork);
    D3DXVECTOR3 ref = start + push;
    const D3DXVECTOR3 target = p - push;
    const D3DXQUATERNION swing = TurnBetween(target - ref, p - ref, 0.8f);
    ref = p + Rotate(swing, ref - p);
    q = Unit(Times(q, TurnBetween(target - ref, p - ref, 1.0f)));
    const D3DXVECTOR3 dv = ref - start;
    vWork.x += dv.x, vWork.y += dv.y, vWork.z += dv.z;
    Damp(kContactDamping);
}

void bm0701::PreUpdate()
{
    angularDamping = D3DXVECTOR4(kDamping, kDamping, kDamping, 1.0f);
    linearDamping = D3DXVECTOR4(kDamping, kDamping, kDamping, 1.0f);
    // Impulses of the first pad's raw bits, then gravity.
    D3DXQuaternionIdentity(&q);
    const std::uint32_t down = gPadState[0].down, second = gPadState[0].pressed;
    if ((down & 0x8) != 0)
        v.z += 0.05f;
    if ((down & 0x4) != 0)
        v.z -= 0.05f;
    if ((down & 0x2) != 0)
        v.x -= 0.05f;
    if ((down & 0x1) != 0)
        v.x += 0.05f;
    const bool padTurn = (down & (0x4000 | 0x800)) != 0;
    if ((down & 0x4000) != 0) {
        const D3DXVECTOR3 axis(0.0f, 1.0f, 0.0f);
        D3DXQUATERNION t;
        D3DXQuaternionRotationAxis(&t, &axis, kDeg12);
        q = Times(q, t);
    }
    if ((down & 0x800) != 0) {
        const D3DXVECTOR3 axis(1.0f, 0.0f, 0.0f);
        D3DXQUATERNION t;
        D3DXQuaternionRotationAxis(&t, &axis, -kDeg12);
        q = Times(q, t);
    }
    if ((second & 0x1000) != 0) {
        v.x = gRandom.Signed();
        v.z = gRandom.Signed();
        v.y = 2.0f;
    }
    v.y -= kGravity;
    if (padTurn) {
        const D3DXVECTOR4 turn = ToEuler(q, kEulerOrder);
        w.x += turn.x, w.y += turn.y, w.z += turn.z;
    }
    q = FromEuler(w, kEulerOrder);
    vWork = v;
    wWork = w;
    cDmgWk* d = Volume();
    if (d != nullptr && d->IsHit() != 0) {
        ApplyHit(d->hitDirection, d->worldA);
        HwDebugPrint("[bm0701] hit\n");
    }
    // The four bottom corners, turned by bone 0 and the turn of the frame.
    // The turn is carried as q (wWork's rotation) through the contacts and
    // put back into angles once at the end.
    cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 angles = bone != nullptr ? bone->rotation : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    static constexpr float kCorners[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
    const D3DXQUATERNION turnOfBone = TurnOfAngles(angles);
    const D3DXVECTOR3 bonePos = BonePosition();
    const D3DXVECTOR4 scale = Scale();
    D3DXQUATERNION frame = Unit(Times(turnOfBone, q));
    bool contact = false;
    for (const auto& k : kCorners) {
        D3DXVECTOR3 corner = Rotate(frame, D3DXVECTOR3(k[0], 0.0f, k[1]));
        corner.x *= scale.x, corner.y *= scale.y, corner.z *= scale.z;
        const D3DXVECTOR3 at = bonePos + Xyz(vWork) + corner;
        cColInfo info;
        if (ProbeCorner(&info, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), kProbeRadius) != 0) {
            ContactStep(bonePos, Xyz(info.GetPos()), Xyz(info.GetNormal()), at);
            frame = Unit(Times(turnOfBone, q));
            contact = true;
        }
    }
    if (contact)
        wWork = ToEuler(q, kEulerOrder);
    D3DXVECTOR4& p = Position();
    p.x += vWork.x, p.y += vWork.y, p.z += vWork.z;
    if (bone != nullptr) {
        const D3DXVECTOR4 e = ToEuler(frame, kEulerOrder);
        bone->rotation = D3DXVECTOR4(e.x, e.y, e.z, bone->rotation.w);
        // Their turn is the frame's (saves turning the angles back next frame).
        boneAngles = bone->rotation;
        boneTurn = frame;
    }
    v = vWork;
    w = wWork;
    w.x *= angularDamping.x, w.y *= angularDamping.y, w.z *= angularDamping.z;
    v.x *= linearDamping.x, v.y *= linearDamping.y, v.z *= linearDamping.z;
    previousQ = q;
    const float speed = std::fabs(p.x - previousPos.x) + std::fabs(p.y - previousPos.y) + std::fabs(p.z - previousPos.z);
    if (speed < kRestSpeed && restLogged == 0) {
        HwDebugPrint("[bm0701] at rest\n");
        restLogged = 1;
    } else if (speed >= kRestSpeed * 10.0f) {
        restLogged = 0;
    }
    previousPos = p;
}

// ---- bm032b

namespace {
std::atomic<Bm032bStateWord> gBm032bStateWord{nullptr};
} // namespace

void SetBm032bStateWord(Bm032bStateWord read)
{
    gBm032bStateWord.store(read);
}

int bm032b::Init()
{
    if (InitModel() == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

void bm032b::Update()
{
    UpdateMatrices();
    const cGameObj* parent = GetAttachParent();
    if (parent == nullptr || parent->objId != kParentId)
        return;
    const Bm032bStateWord read = gBm032bStateWord.load();
    if (read != nullptr && read(*parent) != 0) {
        cObj::Deactivate();
        Position() = D3DXVECTOR4(10000.0f, 10000.0f, 10000.0f, 1.0f);
    }
}
