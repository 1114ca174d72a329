/*
 * Cycles a hittable object through three mesh groups. PreUpdate polls the damage volume that Init
 * sets up; an accepted hit advances mode, and SelectMode switches the mesh group and the matching
 * collision bit together. The same hit can start hitStopCounter, which blocks further hits until
 * it runs out, and sets action 1, which the next Update puts back to 0.
 */
#include "gimmick/high/gm0b00.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "model/cMeshCtrl.h"
#include "obj/HitEffects.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjClass.h"

namespace {

constexpr const char* kFaceNames[gm0b00::kModes] = {"_gm00b0_tf00_", "_gm00b0_tf01_", "_gm00b0_tf02_"};

} // namespace

cDmgWk* gm0b00::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cMeshCtrl* gm0b00::Meshes() const
{
    return static_cast<cMeshCtrl*>(ObjClassMember(*this, ObjMem::MeshCtrl, 0));
}

int gm0b00::Init()
{
    SetHp(kHp, -1);
    // fetch_or returns the flags as they were before, so the object joins TargetManager only when
    // the bit was still clear and is not added twice.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    lockOnBone = 0;
    lockOnOffset = kLockOnOffset;
    modeCount = kModes;
    Activate();
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    // LoadOwnModel is the fallback; Init gives up only when both loads return 0.
    if (LoadModelFiles(*this, "gm0b00.dat\\gm0b00.wmb", "gm0b00.dat\\gm0b00.wtb") == 0 && LoadOwnModel() == 0)
        return 0;
    colMesh = CreateCollisionFromPack(0, -1, 1);
    if (cMeshCtrl* m = Meshes()) {
        for (int i = 0; i < kModes; ++i)
            m->Add(*this, i, i);
        m->Select(0);
    }
    for (int i = 0; i < kModes; ++i)
        faces[i] = FindMesh(kFaceNames[i]);
    if (cDmgWk* v = Volume()) {
        v->SetBox(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f), D3DXVECTOR4(3.0f, 3.0f, 3.0f, 0.0f));
        v->flags &= ~2u;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    return 1;
}

void gm0b00::SelectMode(int m)
{
    if (cMeshCtrl* c = Meshes())
        c->Select(m);
    if (colMesh == nullptr)
        return;
    // Exactly one of the three bits stays set: for m = 1, bit 1 is set and bits 0 and 2 are
    // cleared.
    for (int i = 0; i < kModes; ++i) {
        if (i == m)
            colMesh->SetAttrBitChain(i);
        else
            colMesh->ClearAttrBitChain(i);
    }
}

void gm0b00::PreUpdate()
{
    ClearLastHit();
    Activate();
    // Kept targetable every frame.
    flags.fetch_or(kFlagBodyPush | kFlagBackground | kFlagTargetable);
    // timeScale is the value Update stored last; at 0.5 a stop of 10 takes 20 frames to run out.
    if (hitStopCounter > 0.0f)
        hitStopCounter -= timeScale;
    cDmgWk* v = Volume();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    // Cleared before the tests below, so a hit latched during hit stop is dropped instead of being
    // kept for later.
    v->hit = 0;
    if (hitStopCounter > 0.0f || hp <= 0)
        return;
    mode = (mode + 1) % kModes;
    SelectMode(mode);
    // Only a hit by the player starts the counter; after one from another attacker the next hit is
    // accepted at once.
    if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner)
        hitStopCounter = static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(v->attackType), false));
    ::SpawnHitEffect(*this, HitEffects::kCoreBank, kHitEffect, v->contact, v->hitDirection, 0, 0.0f);
    hp = hp < 0 ? 0 : hp;
    SetAction(kModeNormal, 1, 0, 0);
}

void gm0b00::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (action == 1)
        SetAction(kModeNormal, 0, 0, 0);
}

void gm0b00::PostUpdate()
{
    if (!GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseOther))
        if (cMeshCtrl* m = Meshes())
            m->Apply();
    UpdateMatrices();
}

void gm0b00::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
