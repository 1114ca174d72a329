// gm0538, room r520's breakable switch.

#include "gimmick/gm05/gm0538.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjCatalogue.h"

#include <cmath>
#include <cstdio>

namespace {

using SwitchActions = ObjActionTable<gm0538, gm0538::kActionCount, eActionGuard::kNoGuard>;

// Takes hits from the damage volume in PreUpdate, subtracts them from hp and picks the shake or
// break action, whose handler Update then runs. Shake returns to idle when its motion ends; break
// hides its pieces by motion frame and passes to broken, which does nothing further. The handlers
// share step, which is 0 on entry to an action, so that their setup runs once. The static
// functions let the room query or set the state through a plain object pointer.
constexpr const char* k538IdleMotion = "gm0538.dat\\gm0538_000.mot";
constexpr const char* k538ShakeMotion = "gm0538.dat\\gm0538_001.mot";
constexpr const char* k538BreakMotion = "gm0538.dat\\gm0538_002.mot";
constexpr int k538HurtSide = 1, k538HurtBone = 1;
constexpr float k538HurtRadius = 1.5f, k538ShakeBlend = 5.0f, k538EffectFade = 20.0f;
constexpr int k538BreakEffect = 10;

} // namespace

cDmgWk* gm0538::Hurt() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0538::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, "gm0538");
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    SetHp(kHp, -1);
    if (cDmgWk* v = Hurt())
        v->SetSphere(k538HurtSide, &hitOwner, k538HurtBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), k538HurtRadius);
    flags.fetch_or(kFlagTargetable);
    TargetManager::Add(this);
    bloodEnd = FindMesh("blood_end");
    bloodBr01 = FindMesh("blood_BR01");
    bloodBr03 = FindMesh("blood_BR03");
    EnableCollision();
    return 1;
}

void gm0538::PreUpdate()
{
    // Hits stop counting once the break has begun, so a late one can't restart it.
    if (hp > 0 && !IsAction(kModeNormal, kBreak) && !IsAction(kModeNormal, kBroken))
        TakeHit();
}

int gm0538::TakeHit()
{
    cDmgWk* v = Hurt();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return 0;
    // Cleared before the hit is worked through, so the held flag isn't counted again on the next
    // update.
    v->hit = 0;
    const int type = v->attackType;
    int damage = v->power;
    int cue = 2;
    switch (GetPlayerActionGroup(static_cast<std::uint32_t>(type))) {
    case 1:
        cue = 3;
        // Group 1 is the one group that changes the damage. The division is whole-number, so a
        // power of 50 takes off 12.
        damage /= 4;
        break;
    case 4:
    case 6: cue = 4; break;
    case 5: cue = 5; break;
    default: break;
    }
    lastCue = cue;
    PlaySe(cue, -1, 0.0f);
    SpawnPropHitEffect(*this, type, v->contact, v->hitDirection);
    // Only a hit owned by the player causes hit stop; the switch freezes for the length that
    // ApplyHitStop returns.
    if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(type), false)));
    ApplyDamage(damage, 0, 0);
    // This must follow ApplyDamage, as it reads the reduced hp. A hit during a shake enters kShake
    // again at step 0 and restarts the motion.
    SetAction(kModeNormal, hp <= 0 ? kBreak : kShake, 0, 0);
    return 1;
}

void gm0538::Update()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    ScrollBlood();
    static constexpr SwitchActions::Handler kTable[kActionCount] = {&gm0538::ExecIdleStep, &gm0538::ExecShake,
                                                                    &gm0538::ExecBreak, &gm0538::ExecBroken};
    SwitchActions::RunEntry(*this, kTable);
}

void gm0538::ScrollBlood()
{
    bloodV -= timeScale * kBloodStep;
    // Subtracting the floor wraps the offset into 0..1 whatever the step: at time scale 1, 0.002
    // becomes -0.004 and then 0.996.
    bloodV -= std::floor(bloodV);
    for (cModelMesh* m : {bloodEnd, bloodBr01, bloodBr03})
        if (m != nullptr)
            m->SetUvScroll(0.0f, bloodV);
}

void gm0538::ExecIdle()
{
    if (step == 0) {
        ShowAllMeshes();
        idlePlaying = PlayMotionFile(k538IdleMotion, 0.0f, 0.0f, timeScale);
        step = 1;
    }
    // Without an idle motion the switch stands still, and motion isn't advanced.
    if (idlePlaying != 0)
        motion.Update();
}

void gm0538::ExecShake()
{
    if (step == 0) {
        ShowAllMeshes();
        // If the shake motion can't be played, the action ends here; otherwise it would wait on a
        // motion that never started.
        if (PlayMotionFile(k538ShakeMotion, k538ShakeBlend, 0.0f, timeScale) == 0) {
            SetAction(kModeNormal, kIdle, 0, 0);
            return;
        }
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kIdle, 0, 0);
}

void gm0538::ExecBreak()
{
    if (step == 0) {
        ShowAllMeshes();
        HideMeshesByName("_BR00");
        piecesHidden = 0;
        const int playing = PlayMotionFile(k538BreakMotion, 0.0f, 0.0f, timeScale);
        EspManager::CallEffectOnObject(kId, k538BreakEffect, &timeScaleHandle, this, k538BreakEffect, this, 0);
        // Fades out the effect Init started under key 0. The break effect just called has key 10,
        // so it plays on.
        EspManager::EndByKey(k538EffectFade, 0, this, 1);
        PlaySe(0, -1, 0.0f);
        PlaySe(10, -1, 0.0f);
        step = 1;
        if (playing == 0) {
            SetAction(kModeNormal, kBroken, 0, 0);
            return;
        }
    }
    const int ended = motion.Update();
    const float frame = motion.GetFrame();
    // A loop, since one update can pass several thresholds: going from frame 75 to 78 hides
    // "_BR03" and "_BR04" together. When the motion has ended, the pieces still left go at once.
    while (piecesHidden < kPieces && (ended != 0 || frame >= kPieceFrames[piecesHidden])) {
        char name[16];
        std::snprintf(name, sizeof name, "_BR%02d", piecesHidden + 1);
        HideMeshesByName(name);
        ++piecesHidden;
    }
    if (ended != 0)
        SetAction(kModeNormal, kBroken, 0, 0);
}

void gm0538::ExecBroken()
{
    if (step == 0) {
        HideMeshesByName("_BR");
        step = 1;
    }
}

void gm0538::SetBroken()
{
    Deactivate();
    SetAction(kModeNormal, kBroken, 0, 0);
}

namespace {

// Null, another id or a failed cast gives null, so IsBroken answers 0 and SetDestroyed does
// nothing. The const_cast lets both share this lookup.
gm0538* AsSwitch538(const cObj* gimmick)
{
    return gimmick != nullptr && gimmick->objId == gm0538::kId
               ? dynamic_cast<gm0538*>(const_cast<cObj*>(gimmick))
               : nullptr;
}

} // namespace

int gm0538::IsBroken(const cObj* gimmick)
{
    const gm0538* g = AsSwitch538(gimmick);
    return g != nullptr && g->IsDead() ? 1 : 0;
}

void gm0538::SetDestroyed(cObj* gimmick)
{
    if (gm0538* g = AsSwitch538(gimmick))
        g->SetBroken();
}
