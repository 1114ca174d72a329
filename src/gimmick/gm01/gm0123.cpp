/*
 * Drives an object whose behaviour is picked by its action number. Update runs that action's
 * handler from a table, then serves one effect request, advances the motion and times the attack
 * sound. The handlers share EnterOnce, which uses step to switch collision and activity on an
 * action's first frame only, while the attack handler also places its volumes on every update.
 */
#include "gimmick/gm01/gm0123.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/OnMoveObjList.h"

namespace {

using HeavyActions = ObjActionTable<gm0123, gm0123::kActionCount>;

constexpr std::uint32_t kHeavyPassable = 0x2;
constexpr std::uint32_t kHeavyObjFlag = 0x2;
constexpr std::uint32_t kHeavyBodyFlag = 0x10000;
constexpr float kHeavyBodyRadius = 5.5f, kHeavyBodyHeight = 10.0f;
constexpr float kHeavySphereRadius = 5.0f;
constexpr std::uint32_t kHeavySphereFlag = 0x1;
constexpr int kHeavySpikeBone = 2;
constexpr float kHeavySpikeRadius = 1.5f;
const D3DXVECTOR4 kHeavySpikes[3] = {{0.0f, 0.5f, 1.0f, 1.0f}, {2.5f, 0.5f, 1.0f, 1.0f}, {-2.5f, 0.5f, 1.0f, 1.0f}};
const D3DXVECTOR4 kHeavyBox{5.3f, 5.3f, 5.3f, 0.0f};

} // namespace

int gm0123::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    // Both failing returns come before OnMoveObjList::Add, so a failed Init leaves no entry in
    // that list.
    collisionMesh = CreateCollisionFromPack(0, 1, 1);
    if (collisionMesh == nullptr)
        return 0;
    if (cObjHit* b = Body())
        b->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kHeavyBodyRadius * Scale().x, kHeavyBodyHeight, -1,
                             &hitOwner, 0, kHeavyBodyFlag);
    motion.ClearChannels();
    LoadSoundBank();
    bank.Load(*this, kId, "gm0123", "gm0123.dat\\gm0123.eff");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    OnMoveObjList::Add(this, 1, 1);
    // Variants 0 and 3 start hidden and passable, variant 10 starts attacking, and the rest stand
    // solid.
    switch (variant) {
    case 0:
    case 3: SetAction(kModeNormal, 5, 0, 0); break;
    case 10: SetAction(kModeNormal, 1, 0, 0); break;
    default: SetAction(kModeNormal, 0, 0, 0); break;
    }
    UpdateMatrices();
    soundTimer = 0.0f;
    playerDone = 0;
    speedFactor = 1.0f;
    if (cDmgWk* d = Sphere()) {
        d->SetSphere(3, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kHeavySphereRadius);
        d->flags |= kHeavySphereFlag;
    }
    SetHp(kHitPoints, kHitPoints);
    return 1;
}

void gm0123::Release()
{
    EspManager::KillByKey(-1, this, 1);
    cGameObj::Release();
    bank.Release();
}

void gm0123::Update()
{
    static constexpr HeavyActions::Handler kTable[kActionCount] = {
        &gm0123::ActStand, &gm0123::ActAttack, &gm0123::ActAttack, &gm0123::ActAttack,
        &gm0123::ActAway,  &gm0123::ActAway,   &gm0123::ActFrozen};
    timeScale = timeScaleHandle.GetScale();
    attackOn = 0;
    HeavyActions::RunEntry(*this, kTable);
    if (parameter == kEffectStart)
        bank.Start(*this, 0);
    else if (parameter == kEffectKill)
        EspManager::KillByKey(0, this, 0);
    // Cleared on every update, so a request is served once and must be set again to repeat.
    parameter = 0;
    motion.SetSpeed(speedFactor * timeScale);
    if (action != 6)
        motion.Update();
    if (action >= 1 && action <= 3) {
        // soundTimer starts at 0, so the first attacking update plays the cue at once. The next
        // comes after 30 scaled frames, which at time scale 0.5 is 60 updates. Other actions leave
        // the timer where it stood.
        soundTimer -= timeScale;
        if (soundTimer <= 0.0f) {
            ObjSoundPlaySeOnObject("gm0123", 0, this, -1);
            soundTimer = kCueFrames;
        }
    }
}

void gm0123::EnterOnce(bool passable, bool active)
{
    if (step != 0)
        return;
    step = 1;
    if (collisionMesh != nullptr) {
        if (passable)
            collisionMesh->SetFlagsChain(kHeavyPassable);
        else
            collisionMesh->ClearFlagsChain(kHeavyPassable);
    }
    if (active) {
        Activate();
        flags.fetch_or(kHeavyObjFlag);
    } else {
        Deactivate();
        flags.fetch_and(~kHeavyObjFlag);
    }
}

void gm0123::ActStand() { EnterOnce(false, true); }

void gm0123::ActAttack()
{
    EnterOnce(true, true);
    // Volumes 0 to 2 are spheres side by side on the spike bone, 2.5 apart; volume 3 is a box on
    // bone 0. A volume that is missing is skipped and the others are still set.
    for (int i = 0; i < 3; ++i)
        if (cAtHit* a = Volume(i)) {
            a->SetTypePower(kAttackType, kAttackPower, 0.0f);
            a->SetSphereOnBone(0, &hitOwner, kHeavySpikeBone, kHeavySpikes[i], kHeavySpikeRadius);
        }
    if (cAtHit* a = Volume(3)) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetBoxOnBone(0, &hitOwner, 0, identity, kHeavyBox);
    }
    attackOn = 1;
}

void gm0123::ActAway() { EnterOnce(true, false); }

void gm0123::ActFrozen()
{
    // Update skips the motion in action 6, so this gives it one last advance. It has to come
    // before EnterOnce, which sets step to 1.
    if (step == 0)
        motion.Update();
    EnterOnce(false, true);
}
