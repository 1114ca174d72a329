/*
 * Runs a target with a single hit point that either waits in place or slides along z until it is
 * killed or passes its end. PreUpdate turns a strike into damage and sets the dead word; the
 * actions poll that word and play the death over later frames through step. Init selects waiting,
 * and nothing here selects the slide.
 */
#include "gimmick/gm00/gm0034.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/catalogue/ObjClass.h"

#include <algorithm>

namespace {

using TowerActions = ObjActionTable<gm0034, gm0034::kActionCount>;

constexpr int kTowerSide = 1;
constexpr std::uint32_t kTowerVolumeFlag = 0x2;
constexpr float kTowerSpeedUp = 0.06f, kTowerSlowFactor = 0.5f;
constexpr int kTowerEffect = 0;

} // namespace

cDmgWk* gm0034::Volume(int n) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, n));
}

int gm0034::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    std::uint32_t size = 0;
    if (const void* bank = FindFile("gm0034.dat\\gm0034.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm0034", bank, size);
    SetHp(1, 1);
    if (cDmgWk* v = Volume(0)) {
        v->SetBoxRotated(kTowerSide, &hitOwner, 0, D3DXVECTOR4(9.0f, 235.0f, -14.0f, 1.0f),
                         D3DXVECTOR4(22.0f, 128.0f, 64.0f, 0.0f), D3DXVECTOR4(0.0f, 0.4363323f, 0.0f, 1.0f));
        v->flags |= kTowerVolumeFlag;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    dead = 0;
    speed = kSpeed;
    SetAction(kModeNormal, kActionWait, 0, 0);
    return 1;
}

void gm0034::Release()
{
    ObjReleaseEffectBank(kId, 1);
    cRoomObj::Release();
}

// Takes at most one struck volume per frame, the lowest numbered; a strike on a later volume is
// not handled in that pass.
void gm0034::PreUpdate()
{
    cDmgWk* v = nullptr;
    for (int n = 0; n < kVolumes && v == nullptr; ++n)
        if (cDmgWk* d = Volume(n); d != nullptr && (d->hit != 0 || d->IsHit() != 0))
            v = d;
    if (v == nullptr)
        return;
    // Cleared before the tests below, so a strike that arrives when dead or during a hit stop
    // longer than 1 is used up rather than kept for later.
    v->hit = 0;
    if (dead != 0 || hitStopLength > 1.0f)
        return;
    // If the attacker does not resolve to an object, the previous attacker's record stays, but the
    // damage still applies.
    auto* owner = dynamic_cast<cGameObjHitOwner*>(v->attacker);
    if (const cGameObj* attacker = owner != nullptr ? owner->GetObject() : nullptr) {
        lastHitAttacker = attacker;
        lastAttackerId = static_cast<std::int32_t>(attacker->objId);
    }
    ApplyDamage(v->power, 0, 0);
    SpawnPropHitEffect(*this, v->attackType, v->contact, v->hitDirection);
    if (hp <= 0) {
        hp = 0;
        dead = 1;
        HwDebugPrint("[gm0034] dies\n");
    }
}

void gm0034::Update()
{
    static constexpr TowerActions::Handler kTable[kActionCount] = {&gm0034::ActWait, &gm0034::ActSlide};
    // Selects the channel again each frame and takes the scale it returns, which the slide then
    // uses for movement and timers.
    timeScale = timeScaleHandle.SetChannel(3);
    TowerActions::RunEntry(*this, kTable);
}

void gm0034::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm0034::DeathEffect()
{
    EspManager::CallEffectOnObject(kId, kTowerEffect, &timeScaleHandle, this, 0, this, 0);
    ++effects;
}

// Death is spread over frames: one notices the dead word, the next plays the effect, and the one
// after deactivates and retires.
void gm0034::ActWait()
{
    switch (step) {
    case 0: step = 1; break;
    case 1:
        if (dead != 0)
            step = 2;
        break;
    case 2:
        DeathEffect();
        step = 3;
        break;
    default:
        Deactivate();
        Retire();
        break;
    }
}

void gm0034::ActSlide()
{
    switch (step) {
    case 0:
        stopwatch = 0.0f;
        step = 1;
        break;
    case 1:
        // Movement and timers both use the time scale, so slow motion changes the pace but not the
        // path.
        Position().z += speed * timeScale;
        stopwatch += timeScale;
        // Killed past the end it still dies with its effect.
        if (Position().z > kSlideEnd)
            step = 4;
        if (dead != 0)
            step = 2;
        break;
    case 2:
        DeathEffect();
        countdown = kDyingFrames;
        speedFactor = kTowerSlowFactor;
        // Inactive from here on, yet the object is retired only when the countdown in step 3 runs
        // out, and it goes on moving until then.
        Deactivate();
        step = 3;
        break;
    case 3: {
        // The factor before this frame's change.
        const float factor = speedFactor;
        Position().z += factor * speed * timeScale;
        // At a time scale of 1 the factor runs 0.5, 0.56, 0.62 and so on, and the cap holds it at
        // 1 from the ninth change.
        speedFactor = std::min(speedFactor + kTowerSpeedUp * timeScale, 1.0f);
        countdown -= timeScale;
        if (countdown <= 0.0f)
            Retire();
        break;
    }
    // Reached through step 4, when the slide passed its end alive: it goes without the death
    // effect.
    default:
        Deactivate();
        Retire();
        break;
    }
}
