/*
 * Turns hits on a grid of hurt spheres into damage on one shared hit point count, from which
 * everything else follows. TakeHit, called from PreUpdate, picks one struck sphere, lowers hp and
 * starts the cue, spark and shake. Update then sets activity and collision from hp on every call
 * instead of at the moment of breaking, so hp is the one state to change. Shake moves a bone
 * around the rest place that Init stored, and PostUpdate stops refreshing the matrices once hp is
 * 0.
 */
#include "gimmick/gm00/gm0008.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm0050.h"
#include "gimmick/gm00/gm00HitRows.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"

#include <numbers>

namespace {

// Three columns by three rows, 2.8 apart. With radius 1.4 neighbours just touch, covering x from
// -4.2 to 4.2 and y from 0 to 8.4.
constexpr D3DXVECTOR4 kBarrierSpheres[gm0008::kVolumes] = {
    {0.0f, 1.4f, 0.0f, 1.0f},  {0.0f, 4.2f, 0.0f, 1.0f},  {0.0f, 7.0f, 0.0f, 1.0f},
    {-2.8f, 1.4f, 0.0f, 1.0f}, {-2.8f, 4.2f, 0.0f, 1.0f}, {-2.8f, 7.0f, 0.0f, 1.0f},
    {2.8f, 1.4f, 0.0f, 1.0f},  {2.8f, 4.2f, 0.0f, 1.0f},  {2.8f, 7.0f, 0.0f, 1.0f},
};

struct cCueRange {
    std::int16_t first, last;
    std::int8_t cue;
};
// Both ends of a range are included. Action 60 falls in 47 to 79 and gives cue 4; action 2 is in
// no range and gives the other cue, 2.
constexpr cCueRange kBarrierCues[] = {{0, 1, 5},     {4, 7, 5},     {47, 79, 4},   {229, 230, 4},
                                      {232, 235, 4}, {113, 113, 3}};
constexpr int kBarrierOtherCue = 2, kBarrierBreakCue = 0, kBarrierBreakEffect = 0;
constexpr int kBarrierChannel = 3, kBarrierShakeBone = 1;
constexpr int kBarrierKey = static_cast<int>(0x80000000u);

} // namespace

int gm0008::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    bank.Load(*this, kId, "gm0008", "gm0008.dat\\gm0008.eff");
    LoadSoundBank();
    // fetch_or returns the flags from before the call, so the object is added to the target list
    // just when the bit was still clear, not twice.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    lockOnBone = 0;
    lockOnOffset = D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f);
    SetHp(kMaxHp, -1);
    for (int i = 0; i < kVolumes; ++i)
        if (cDmgWk* v = Volume(i))
            v->SetSphere(1, &hitOwner, -1, kBarrierSpheres[i], kSphereRadius);
    timeScale = timeScaleHandle.SetChannel(kBarrierChannel);
    shakeTimer = 0.0f;
    UpdateMatrices();
    // The rest place has to be read before the first Shake writes to the bone.
    if (const cModelNode* node = GetBone(kBarrierShakeBone))
        shakeRest = node->translation;
    return 1;
}

int gm0008::PlayHitCue(int action)
{
    for (const cCueRange& r : kBarrierCues)
        if (action >= r.first && action <= r.last)
            return r.cue;
    return kBarrierOtherCue;
}

int gm0008::TakeHit()
{
    // A barrier at 0 takes no more hits, so the break cue and effect below are not repeated.
    if (hp <= 0)
        return 0;
    cDmgWk* v = nullptr;
    // The loop ends at the first pending sphere; an attack overlapping several of them must not be
    // counted once for each.
    for (int i = 0; i < kVolumes && v == nullptr; ++i)
        if (cDmgWk* w = Volume(i); cPillarHit::Pending(w))
            v = w;
    if (v == nullptr)
        return 0;
    // One hit a frame: the others struck with it are let go.
    for (int i = 0; i < kVolumes; ++i)
        if (cDmgWk* w = Volume(i))
            w->hit = 0;
    ApplyDamage(v->power, 0, 0);
    lastCue = PlayHitCue(v->attackType);
    ObjSoundPlaySeOnObject("gm0008", lastCue, this, -1);
    // Hit stop is applied for the player's own attacks; hits by others leave the barrier unfrozen.
    if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false)));
    shakeTimer = kShakeFrames;
    const eBreakSpark spark = BreakSparkOf(v->attackType);
    const float roll = spark == eBreakSpark::kRolled   ? std::numbers::pi_v<float> * 0.5f
                       : spark == eBreakSpark::kRandom ? gRandom.RangeFloat(-std::numbers::pi_v<float>,
                                                                            std::numbers::pi_v<float>)
                                                       : 0.0f;
    SpawnHitEffect(HitEffects::kCoreBank, spark == eBreakSpark::kPlain ? 19 : 20, v->contact, v->hitDirection, 0,
                   roll);
    if (hp <= 0) {
        // Damage may overshoot, so hp is brought back to exactly 0.
        hp = 0;
        lastCue = kBarrierBreakCue;
        ObjSoundPlaySeOnObject("gm0008", kBarrierBreakCue, this, -1);
        if (bank.registered != 0)
            EspManager::CallEffectMatrixDefault(kId, kBarrierBreakEffect, &timeScaleHandle, &Root().world,
                                                kBarrierKey, this, 0);
        HwDebugPrint("[gm0008] broken\n");
    }
    return 1;
}

void gm0008::Update()
{
    if (hp < 1) {
        Deactivate();
        if (collisionMesh != nullptr)
            collisionMesh->SetFlagsChain(kCollisionOff);
    } else {
        // Clearing the flag here means that a barrier given hit points again also gets its
        // collision back.
        if (collisionMesh != nullptr)
            collisionMesh->ClearFlagsChain(kCollisionOff);
        Activate();
    }
    Shake();
}

void gm0008::Shake()
{
    // Frames, not the time scale; the jitter is drawn x, y, z.
    if (cModelNode* node = GetBone(kBarrierShakeBone)) {
        const float k = shakeTimer * kShakeScale;
        // Three separate statements fix the order of the draws; as arguments of one call they
        // could be evaluated in any order.
        const float x = gRandom.RangeFloat(-1.0f, 1.0f) * k;
        const float y = gRandom.RangeFloat(-1.0f, 1.0f) * k;
        const float z = gRandom.RangeFloat(-1.0f, 1.0f) * k;
        // The offset is added to the stored rest place, so the bone cannot drift. The jitter is up
        // to 0.1 right after a hit, 0.09 in the next frame, and at timer 0 the bone is exactly at
        // rest.
        node->translation = D3DXVECTOR4(shakeRest.x + x, shakeRest.y + y, shakeRest.z + z, shakeRest.w);
    }
    if (shakeTimer > 0.0f)
        shakeTimer = shakeTimer > 1.0f ? shakeTimer - 1.0f : 0.0f;
}

void gm0008::PostUpdate()
{
    if (hp > 0)
        UpdateMatrices();
}

void gm0008::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
    bank.Release();
}
