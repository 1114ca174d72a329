/*
 * Handles a breakable pillar, gm0150, and the top it carries, gm0151, as two objects. The pillar
 * creates the top in CreateChildren, attaches it to its bone 0 and keeps a reference to it. When
 * hits use up the pillar's hp, PreUpdate queues a fall command, which the top takes up in its own
 * Update. The top then falls with an attack sphere at its foot until a floor test succeeds, and
 * the pillar deactivates itself once the top reports IsLanded.
 */
#include "gimmick/gm01/gm0150.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMadeLog.h"

#include <algorithm>

namespace {

using PillarActions = ObjActionTable<gm0150, gm0150::kActionCount>;
using TopActions = ObjActionTable<gm0151, gm0151::kActionCount>;

constexpr std::uint32_t kPillarShownFlags = 0x2u | 0x4u;
constexpr std::uint32_t kPillarHitFlags = 0xeu;
constexpr std::uint32_t kCapsuleFlag = 0x2;
constexpr float kCapsuleRadius = 1.0f;
constexpr int kCapsuleBone = 1;
constexpr int kLightActions = 7, kLightPower = 3;
constexpr int kHitBank = 1, kHitEffect = 12;
constexpr int kTopFootBone = 1;
const D3DXVECTOR4 kNoFootCentre(0.0f, 6.0f, 0.0f, 1.0f);

void ApplyTopCommand(cObj& target, const ObjCommandQueue::cCommand& c, void*)
{
    // The cast is unchecked, so this handler may only be drained on a gm0151.
    auto& t = static_cast<gm0151&>(target);
    // Only a resting top starts to fall.
    if (c.command == gm0151::kFallCommand && t.action == gm0151::kActionRest)
        t.SetAction(cObj::kModeNormal, gm0151::kActionFall, 0, 0);
}

} // namespace

// Gives null for a null pointer as well as for an object of another class.
gm0150* AsGm0150(cObj* object) { return dynamic_cast<gm0150*>(object); }

gm0151* gm0150::Top() const { return ObjLiveAs<gm0151>(top.Get()); }

int gm0150::Init()
{
    // Room 0x020's debug room lists it when made.
    ObjLogMade("gm0150", *this);
    SetHp(kHitPoints, -1);
    // fetch_or returns the old flags, so the pillar is added only by the call that really sets the
    // bit, not a second time if it was already set.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    Activate();
    flags.fetch_or(kPillarShownFlags);
    const bool second = variant == 1;
    if (LoadModelFiles(*this, second ? "gm0150.dat\\gm0152.wmb" : "gm0150.dat\\gm0150.wmb",
                       second ? "gm0150.dat\\gm0152.wtb" : "gm0150.dat\\gm0150.wtb") == 0)
        return 0;
    CreateCollisionFromPack(second ? 1 : 0, second ? 1 : -1, 1);
    // Tested apart from the model choice: variant 1 alone takes the second model, while any
    // variant but 0 takes the slanted capsule.
    const bool upright = variant == 0;
    if (cDmgWk* v = Capsule()) {
        v->SetCapsuleTwoBones(1, &hitOwner, kCapsuleBone,
                              upright ? D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f) : D3DXVECTOR4(0.0f, 2.4f, -2.4f, 1.0f),
                              kCapsuleRadius, kCapsuleBone,
                              upright ? D3DXVECTOR4(0.0f, -3.0f, 0.0f, 1.0f) : D3DXVECTOR4(0.0f, -2.4f, 2.4f, 1.0f));
        v->flags &= ~kCapsuleFlag;
    }
    // The same point as the capsule's second end above; the two should change together.
    lockOnOffset = upright ? D3DXVECTOR4(0.0f, -3.0f, 0.0f, 1.0f) : D3DXVECTOR4(0.0f, -2.4f, 2.4f, 1.0f);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    return 1;
}

void gm0150::CreateChildren()
{
    ObjSpawnInfo record;
    record.Init();
    // The pillar's world place is passed on, so the top still stands there if attaching it fails
    // and the zeroing below is skipped.
    record.position = Position();
    record.angles[0] = Angles().x, record.angles[1] = Angles().y, record.angles[2] = Angles().z;
    record.rotation = RotationMatrix();
    record.variant = variant;
    cObj* made = ObjManager::Create(gm0151::kId, &record, -1);
    auto* t = ObjLiveAs<gm0151>(made);
    if (t == nullptr)
        return;
    top.Set(t);
    // Attached, its place and turn are the bone's: the record's world
    // values would count twice.
    if (t->AttachToBone(this, 0) != 0) {
        t->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        t->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, t->Angles().w);
    }
    t->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    t->UpdateMatrices();
}

void gm0150::DropTop()
{
    gm0151* t = Top();
    // Queued rather than set directly, so the top changes its action inside its own Update. A
    // repeated command does no harm, since only a resting top accepts it.
    if (t != nullptr && t->IsLanded() == 0)
        ObjCommandQueue::Push(t, gm0151::kFallCommand, 0);
}

void gm0150::PreUpdate()
{
    Activate();
    flags.fetch_or(kPillarHitFlags);
    cDmgWk* v = Capsule();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    v->hit = 0;
    // Counted down only on calls that found a hit, and such a hit is dropped while time remains.
    // From 3 at a time scale of 1, two hits are lost and the third one counts.
    hitStopLength -= timeScale;
    if (hitStopLength > 0.0f)
        return;
    hitStopLength = 0.0f;
    // A broken pillar takes no more damage, so the break below happens once.
    if (hp <= 0)
        return;
    // Both limits must hold for a hit to be ignored: type 5 with power 2 does nothing, but type 5
    // with power 3 or type 8 with power 1 does damage.
    if (v->attackType <= kLightActions && v->power < kLightPower)
        return;
    ApplyDamage(v->power, 0, 0);
    // Hit stop is for the player's own attacks; damage and the hit effect apply whoever the
    // attacker is.
    if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner)
        ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false);
    ::SpawnHitEffect(*this, kHitBank, kHitEffect, v->contact, v->hitDirection, 0, 0.0f);
    if (hp < 1) {
        hp = 0;
        HwDebugPrint("[gm0150] broken\n");
        DropTop();
        SetAction(kModeNormal, kActionBreak, 0, 0);
    }
}

void gm0150::Update()
{
    static constexpr PillarActions::Handler kTable[kActionCount] = {&gm0150::ActIdle, &gm0150::ActBreak};
    timeScale = timeScaleHandle.GetScale();
    PillarActions::RunEntry(*this, kTable);
    // PreUpdate activates the pillar on each call, so this has to be decided again on each Update.
    if (const gm0151* t = Top(); t != nullptr && t->IsLanded() != 0)
        Deactivate();
}

void gm0150::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm0150::Release()
{
    // Read from the reference itself, not through Top, so the held object is retired without the
    // cast to gm0151.
    if (cObj* t = top.Get()) {
        t->Deactivate();
        t->Retire();
    }
    top.Set(nullptr);
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

void gm0150::ActIdle()
{
    if (step == 0)
        step = 1;
}

void gm0150::ActBreak()
{
    // Lasts a single run, because the fall was already queued in PreUpdate.
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

// ---- the top

int gm0151::Init()
{
    SetHp(kHitPoints, -1);
    Activate();
    flags.fetch_or(kPillarShownFlags);
    const bool first = variant == 0;
    if (LoadModelFiles(*this, first ? "gm0151.dat\\gm0151.wmb" : "gm0151.dat\\gm0153.wmb",
                       first ? "gm0151.dat\\gm0151.wtb" : "gm0151.dat\\gm0153.wtb") == 0)
        return 0;
    CreateCollisionFromPack(0, kTopFootBone, 1);
    if (cColck* g = Ground())
        g->BeginOwnerQuery(&colOwner, 0, 0);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    return 1;
}

void gm0151::PreUpdate()
{
    Activate();
    flags.fetch_or(kPillarShownFlags);
    // Cleared here and set again by ActFall and ActLanded, so it is 1 during the fall too, not
    // only after it. Relaxed order passes on the flag alone; a reader must not take it as a sign
    // that other fields are up to date.
    landed.store(0, std::memory_order_relaxed);
}

void gm0151::Update()
{
    static constexpr TopActions::Handler kTable[kActionCount] = {&gm0151::ActRest, &gm0151::ActFall,
                                                                 &gm0151::ActLanded};
    // Drained before the action runs, so a queued fall begins in this same Update.
    ObjCommandQueue::Drain(*this, ApplyTopCommand, nullptr);
    timeScale = timeScaleHandle.GetScale();
    crushOn = 0;
    TopActions::RunEntry(*this, kTable);
    D3DXVECTOR4& p = Position();
    // Added after the action, so a velocity changed there already counts in this frame.
    p.x += velocity.x * timeScale;
    p.y += velocity.y * timeScale;
    p.z += velocity.z * timeScale;
    p.w += velocity.w * timeScale;
}

void gm0151::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm0151::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

void gm0151::ActRest()
{
    if (step == 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, velocity.w);
        step = 1;
    }
}

void gm0151::ActFall()
{
    landed.store(1, std::memory_order_relaxed);
    if (step == 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, velocity.w);
        fallFrames = 0;
        step = 1;
    }
    const cModelNode* foot = GetBone(kTopFootBone);
    const D3DXVECTOR4 b = foot != nullptr ? D3DXVECTOR4(foot->world._41, foot->world._42, foot->world._43, 1.0f)
                                          : kNoFootCentre;
    if (cAtHit* a = Crush()) {
        const D3DXVECTOR3 d = ObjMath::Through(D3DXVECTOR3(0.0f, 1.0f, 0.0f), RotationMatrix());
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetSphereDir(1, &hitOwner, b, kAttackRadius, D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
        crushOn = 1;
    }
    // Downward is negative, so max limits the fall speed to kMaxFall.
    velocity.y = std::max(velocity.y - kGravity * timeScale, -kMaxFall);
    cColck* g = Ground();
    if (foot == nullptr || g == nullptr)
        return;
    // The test line runs from 1 unit above the foot down to it, so a floor is found once the foot
    // has reached it or sunk less than that unit below.
    const D3DXVECTOR4 a(b.x, b.y + 1.0f, b.z, 1.0f);
    if (g->TestSegment(a, b, 0, 0) == 0) {
        // A fall without a floor goes on; said once.
        if (++fallFrames == kLostFallFrames)
            HwDebugPrint("[gm0151] no floor after %d frames\n", kLostFallFrames);
        return;
    }
    const D3DXVECTOR4 at = g->Result().GetPos();
    // The hit point is compared with the foot, not with the object's origin, so the whole object
    // moves by the difference: a floor at 0.4 and a foot at 0.1 raise it by 0.3.
    Position().x += at.x - b.x;
    Position().y += at.y - b.y;
    Position().z += at.z - b.z;
    HwDebugPrint("[gm0151] landed\n");
    SetAction(kModeNormal, kActionLanded, 0, 0);
}

void gm0151::ActLanded()
{
    flags.fetch_and(~kFlagTargetable);
    // Needed on each run, because PreUpdate has cleared it.
    landed.store(1, std::memory_order_relaxed);
    if (step == 0)
        step = 1;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, velocity.w);
}
