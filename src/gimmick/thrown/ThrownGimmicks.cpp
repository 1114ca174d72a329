/*
 * Runs two stage objects: a bomb that is carried, thrown and exploded, and an object that pops
 * when hit or approached. In both, PreUpdate turns a hit into an action, Update runs the handler
 * for the current action and PostUpdate refreshes the matrices. The bomb's handlers only raise
 * contactAttack and blast; PostUpdate places the attack volume from them once the pose is final.
 * Hit points serve as a flag, since a hit counts only while they are above 0.
 */
#include "gimmick/thrown/ThrownGimmicks.h"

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
constexpr int kBombBlastEffect = 25, kBombVanishOwner = 0xf300, kBombHeldEffect = 16;
constexpr std::uint32_t kBombHeldOwner = 0x50556;
constexpr int kThrownEffectKey = static_cast<int>(0x80000000u);
// The damage volume is a prop volume.
constexpr std::uint32_t kPropVolumeFlag = 0x2;

using Hw::Xyz;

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
    // Variant 1 is deactivated and has an effect started on it instead; ActBlast kills this
    // object's effects before it starts the vanish effect.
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
    // A null holder is ignored, so this call can't free the bomb; a throw or the holder's
    // retirement does that.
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
    // Zero hit points stop PreUpdate from taking a second hit, and parameter 1 makes ActBlast skip
    // the attack.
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
    // Both flags are cleared before the handler runs, so an attack lasts one frame unless the
    // handler raises it again.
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
        // A hit left over from earlier would set off the blast a few lines below on the first
        // frame.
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
    // The probe starts 2 above the bomb, so ground it has sunk into is still found. At height 0.1
    // with a fall of 0.3 it runs from 2.1 down to -0.2 and finds ground at 0.
    const D3DXVECTOR4 before(p.x, p.y + 2.0f, p.z, 1.0f);
    verticalSpeed -= kGravity;
    p.y += verticalSpeed * timeScale;
    actionTimer -= timeScale;
    cColInfo info;
    if (ProbeGround(&info, before, p) != 0) {
        p = info.GetPos();
        if (verticalSpeed <= 0.0f) {
            // Only a falling contact bounces, at 0.2 to 0.3 upward. With no vertical part in
            // velocity and time scale 1, gravity of 0.01 a frame turns that into a hop 1.9 to 4.35
            // units high.
            verticalSpeed = (gRandom.RangeFloat(0.0f, 1.0f) * 10.0f + 20.0f) * 0.01f;
            spinY = -spinY;
            spinZ = gRandom.RangeFloat(-1.0f, 1.0f) * kDeg15;
            const float turn = gRandom.RangeFloat(-1.0f, 1.0f) * kDeg15;
            const float c = std::cos(turn), s = std::sin(turn);
            // The old x and z are copied because both lines below need them. The turn of up to 15
            // degrees either way changes the heading and keeps the horizontal speed.
            const float x = velocity.x, z = velocity.z;
            velocity.x = x * c + z * s;
            velocity.z = -x * s + z * c;
            PlaySe(kCueBounce, 0, 0.0f);
            // The timer alone never ends the flight in mid-air: it is tested only at a falling
            // contact.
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
    // nearSound is a latch: the cue plays once per throw, the first time the player's centre is
    // closer than 10 units.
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
        // From here verticalSpeed is reused as the countdown of the blast, while actionTimer
        // counts to the retirement.
        verticalSpeed = kBlastFrames;
    }
    // Entry falls through to this step in the same call, so with parameter 0 the attack is raised
    // from the first frame.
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
            // D3DXVec3TransformNormal leaves out the matrix's translation, so the bone's position
            // is added by hand below.
            D3DXVec3TransformNormal(&turned, &off, &q->world);
            D3DXVECTOR4& p = Position();
            p = D3DXVECTOR4(q->world._41 + turned.x, q->world._42 + turned.y, q->world._43 + turned.z, 1.0f);
            Root().rotation.y = WrapAngle(h->Root().rotation.y + kThrownPi);
            TurnUpToward(D3DXVECTOR3(q->world._21, q->world._22, q->world._23), 1.0f, kThrownPi);
        }
    }
    // The attack below reads bone 0's world matrix, so the matrices must be rebuilt first or the
    // sphere would trail behind the bomb.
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
        // With hit points at 0 a later hit can't start the pop over again.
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
    // A pop caused by a hit doesn't pass through the distance test, so the centre is refreshed
    // here before it is used.
    UpdateCenter();
    EspHandle* e = Effect();
    if (e != nullptr && gPlayer != nullptr) {
        // The vector points from the player to the object and is not normalised, so it grows with
        // distance: a player at (1, 0, 0) and an object at (4, 0, 4) give (3, 0, 4). Without a
        // player the effect is still called, with its velocity left as it was.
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
