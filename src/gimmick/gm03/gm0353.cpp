/*
 * Runs a cluster that hurts on touch and dies from one hit. PreUpdate looks for the hit and
 * switches the action, and Update then runs either the idle or the destroyed handler. Idle plays
 * the motion, drives the sounds and sets the attack spheres again after a quiet spell. Destroyed
 * gives the effect and drops once, waits briefly and deactivates the object. The hit points gate
 * the whole path, so a cluster is counted once.
 */
#include "gimmick/gm03/gm0353.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/input/HwPad.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/ComboManager.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

// The class's entries without a range check: the kit's no-guard form.
using ClusterActions = ObjActionTable<gm0353, gm0353::kActionCount, eActionGuard::kNoGuard>;

constexpr char kClusterBank[] = "gm0353";
constexpr char kClusterIdle[] = "gm0353.dat\\gm0353_000.mot";
const D3DXVECTOR4 kAxis{0.537f, 0.502f, 0.678f, 0.0f};
constexpr int kSphereType = 331, kSpherePower = 20;
constexpr float kSphereRadius = 3.0f, kCoreRadius = 4.0f;
constexpr int kComboHit = 28;
constexpr int kCueAmbient = 0, kCueApproach = 5, kCueHit = 8, kCueGone = 10;
constexpr std::int32_t kDropBones[] = {gm0353::kCoreBone};

} // namespace

cDmgWk* gm0353::HurtVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cAtHit* gm0353::Sphere(int i) const
{
    // An index out of range gives null, like a missing member, so callers test the pointer.
    return i >= 0 && i < kSpheres ? static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, i)) : nullptr;
}

int gm0353::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0353");
    mesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    if (cDmgWk* v = HurtVolume())
        v->SetSphere(1, &hitOwner, kCoreBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kCoreRadius);
    SetHp(1, -1);
    approachPlayed = 0;
    SetDropBones(kDropBones, 1);
    SetAction(kModeNormal, kActIdle, 0, 0);
    return 1;
}

void gm0353::PreUpdate()
{
    cDmgWk* v = HurtVolume();
    // Either sign of a hit is enough. Once hp is 0 this returns early, so the combo and the count
    // can't be added twice.
    if (v == nullptr || hp <= 0 || (v->hit == 0 && v->IsHit() == 0))
        return;
    v->hit = 0;
    ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false);
    v->active = 0;
    SetAction(kModeNormal, kActDestroyed, 0, 0);
    SoundPlaySeOnObject(kClusterBank, kCueHit, this, kCoreBone);
    hp = 0;
    ComboManager::AddHit(kComboHit, this);
    // Relaxed order is enough because no other data is published through the counter.
    destroyed.fetch_add(1, std::memory_order_relaxed);
}

void gm0353::Update()
{
    static constexpr ClusterActions::Handler kTable[kActionCount] = {&gm0353::ExecIdle, &gm0353::ExecDestroyed};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ClusterActions::RunEntry(*this, kTable);
}

float gm0353::ListenerOffset()
{
    const std::array<float, 4> l = SoundGetListenerPos();
    const D3DXVECTOR4& p = Position();
    const float a = (p.x - l[0]) * kAxis.x + (p.y - l[1]) * kAxis.y + (p.z - l[2]) * kAxis.z;
    // The axis is very nearly of unit length, so the result is close to the plain projection. It
    // is negative while the cluster lies behind the listener along the axis.
    const float length = std::fabs(a) * std::sqrt(kAxis.x * kAxis.x + kAxis.y * kAxis.y + kAxis.z * kAxis.z);
    return a < 0.0f ? -length : length;
}

void gm0353::UpdateSounds()
{
    const std::array<float, 4> l = SoundGetListenerPos();
    const D3DXVECTOR4& p = Position();
    const float dx = p.x - l[0], dy = p.y - l[1], dz = p.z - l[2];
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (soundTimer > 0.0f) {
        soundTimer -= timeScale;
    } else {
        if (dist < kNear)
            SoundPlaySeOnObject(kClusterBank, kCueAmbient, this, -1);
        // The timer restarts even when the listener is too far to hear the cue, so coming near
        // doesn't trigger it at once.
        soundTimer = random.RangeFloat(60.0f, 80.0f);
    }
    const float s = ListenerOffset();
    // The cue needs a crossing from below -20, such as -25 to -18, within 50 units. It plays once,
    // as only Init clears the flag.
    if (approachPlayed == 0 && lastOffset < kApproach && s >= kApproach && dist < kNear) {
        SoundPlaySeOnObject(kClusterBank, kCueApproach, this, -1);
        approachPlayed = 1;
    }
    lastOffset = s;
}

void gm0353::ExecIdle()
{
    if (step == 0) {
        MotFile m = MotionAtPath(kClusterIdle);
        // The pack's own motion is the fallback; with neither found, the cluster idles without
        // one.
        if (!m)
            m = OwnPackMotionNamed(ownPack, "gm0353_000.mot");
        if (m)
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        // Starting from the real offset means a cluster already past -20 doesn't count as a
        // crossing.
        lastOffset = ListenerOffset();
        soundTimer = random.RangeFloat(60.0f, 80.0f);
        step = 1;
    } else {
        motion.Update();
    }
    UpdateSounds();
    for (int i = 0; i < kSpheres; ++i)
        if (const cAtHit* a = Sphere(i); a != nullptr && a->active != 0)
            rearm = kRearmFrames;
    // The count starts at 0, so the first pass sets the spheres at once. It falls by one per call,
    // whatever the time scale.
    if (--rearm > 0)
        return;
    rearm = 0;
    for (int i = 0; i < kSpheres; ++i)
        if (cAtHit* a = Sphere(i)) {
            a->SetTypePower(kSphereType, kSpherePower, 0.0f);
            // The sphere bones leave out bone 5, which carries the hurt volume.
            a->SetSphereOnBone(0, &hitOwner, kSphereBones[i], D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kSphereRadius);
        }
}

void gm0353::ExecDestroyed()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr,
                                       0x80000000u);
        SetPadVibration(0, 0.6f, 0.0f, 20, 0);
        // The wait is scaled by time: at scale 1 the final cue comes on the tenth call after this
        // one.
        destroyTimer = 10.0f;
        DropCurrency(40, 0);
        DropItem(5);
        step = 1;
        return;
    }
    if (step != 1)
        return;
    destroyTimer -= timeScale;
    if (destroyTimer <= 0.0f) {
        SoundPlaySeOnObject(kClusterBank, kCueGone, this, kCoreBone);
        Deactivate();
        // Step 2 matches no branch, so a further call can't repeat the cue or the deactivation.
        step = 2;
    }
}
