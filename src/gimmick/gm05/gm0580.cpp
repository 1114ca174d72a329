/*
 * Runs a gun that the player can man, fire and lose. PreUpdate checks for the destroying hit, then
 * Update runs one of four actions and steps the recoil, belt and smoke before rebuilding the
 * matrices. TurnMount, TurnBarrel and Fire work directly on the bones, and Fire also sets the
 * recoil and belt state that Update plays out. The effects come from a bank registered in Init and
 * released last.
 */
#include "gimmick/gm05/gm0580.h"

#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

#include <algorithm>

namespace {

using CannonActions = ObjActionTable<gm0580, gm0580::kActionCount>;
// The blast and muzzle effects go out under this key and are left alone afterwards; the idle and
// smoke effects have keys of their own so that ExecDestroyed can end them.
constexpr int kCannonNoKey = static_cast<int>(0x80000000u);
constexpr int kCannonIdleKey = 2, kCannonSmokeKey = 3;
constexpr int kCannonIdleEffect = 2, kCannonBlastEffect = 1, kCannonMuzzleEffect = 0, kCannonSmokeEffect = 3;
constexpr int kCannonBlastCue = 0, kCannonFireCue = 1;
constexpr std::uint32_t kCannonColOff = 2;
constexpr std::uint32_t kCannonFullOpacity = 0x40400000u;
constexpr int kCannonMountBone = 1, kCannonBarrelBone = 2, kCannonMuzzleBone = 3;

// Turns a row vector by the matrix's upper 3x3 and leaves out its translation. Nothing is
// normalised, so any scale in the matrix carries into the result.
D3DXVECTOR4 CannonTurn(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

D3DXVECTOR4 CannonPoint(const cModelNode& bone, const D3DXVECTOR4& local)
{
    const D3DXVECTOR4 d = CannonTurn(local, bone.world);
    // The translation row is added to the turned offset: for an unturned bone at (10, 0, 0), local
    // (0, 0, 5) becomes (10, 0, 5).
    return D3DXVECTOR4(bone.world._41 + d.x, bone.world._42 + d.y, bone.world._43 + d.z, 1.0f);
}

} // namespace

gm0580* gm0580::Of(cObj* object)
{
    // The id is compared before the cast, so an object of this class under another id also gives
    // null.
    return object != nullptr && object->objId == kId ? dynamic_cast<gm0580*>(object) : nullptr;
}

int gm0580::Init()
{
    BodyHurt = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
    GunnerHurt = static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 1));
    if (LoadOwnModel() == 0)
        return 0;
    // Has to come before the idle effect is called below, since that effect is taken from this
    // bank.
    if (const int bank = ownPack.IndexByExt("eff", 0); bank >= 0)
        ObjRegisterEffectBank(kBank, "gm0580", ownPack.GetData(bank), ownPack.GetSize(bank));
    ColMesh = CreateCollisionFromPack(0, -1, 1);
    timeScaleHandle.SetChannel(1);
    if (cModelNode* carriage = GetBone(kCannonBarrelBone))
        carriage->rotation.x = kBarrelRest;
    UpdateMatrices();
    LoadSoundBank();
    SetMeshFlag10(1);
    // The constant is only a fallback; the model's own barrel position replaces it when the bone
    // exists, and the recoil is measured from there.
    RestZ = kRestZ;
    if (const cModelNode* barrel = GetBone(kCannonMuzzleBone))
        RestZ = barrel->translation.z;
    RecoilState = 0;
    BeltSpin = 0.0f;
    SetDrawLayer(7);
    SetSortKey(2);
    SetAction(kModeNormal, kActionIdle, 0, 0);
    Destroyed = 0;
    SetHp(1, -1);
    if (BodyHurt != nullptr) {
        BodyHurt->SetSphere(0, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 3.0f);
        BodyHurt->flags |= cDmgWk::kFlagNotResolved;
        // Only the body volume accepts this type. The gunner's volume never harms the cannon here;
        // it is merely reported by CheckGunnerHit.
        BodyHurt->AddAcceptType(kDestroyType);
    }
    if (GunnerHurt != nullptr) {
        GunnerHurt->SetSphere(0, &hitOwner, -1, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 2.0f);
        GunnerHurt->flags |= cDmgWk::kFlagNotResolved;
    }
    soundPart = 5;
    EspManager::CallEffectOnObject(kBank, kCannonIdleEffect, &timeScaleHandle, this, kCannonIdleKey, this, 0);
    damageCounter = 0;
    PromptOff = 0;
    return 1;
}

void gm0580::Release()
{
    cGameObj::Release();
    // Released after the base class has let go of the object, the reverse of the order in Init.
    ObjReleaseEffectBank(kBank, 0);
}

void gm0580::PreUpdate()
{
    // Any hit on the body destroys the cannon, as no damage amount is read. Setting hp to 0 keeps
    // this from running twice and makes CheckGunnerHit return null at once, before ExecDestroyed
    // has set Destroyed.
    if (hp > 0 && gPlayer != nullptr && BodyHurt != nullptr && BodyHurt->IsHit() != 0) {
        hp = 0;
        SetAction(kModeNormal, kActionDestroyed, 0, 0);
    }
}

void gm0580::Update()
{
    static constexpr CannonActions::Handler kTable[kActionCount] = {&gm0580::ExecIdle, &gm0580::ExecManned,
                                                                    &gm0580::ExecDestroyed, &gm0580::ExecRemove};
    timeScale = timeScaleHandle.GetScale();
    // The handler table has no entry outside the four actions, so a stray value is sent to idle
    // first.
    if (!CannonActions::InRange(action))
        action = kActionIdle;
    CannonActions::RunEntry(*this, kTable);
    // These move bones and read the action's results, so they stay between the handler and
    // UpdateMatrices; after it, the recoil would show a frame late.
    StepRecoil();
    StepBelt();
    CheckSmoke();
    UpdateMatrices();
}

void gm0580::ExecIdle()
{
    // The offer is repeated on each idle update, so setting PromptOff is enough to withdraw it.
    if (PromptOff == 0)
        if (cPlayerView* player = MainPlayerView())
            player->OfferFieldAction(this, 404);
    if (ColMesh != nullptr)
        ColMesh->ClearFlagsChain(kCannonColOff);
    // Closes a tenth of the remaining angle per update at time scale 1: a gap of 0.5 becomes 0.45,
    // then 0.405.
    if (cModelNode* carriage = GetBone(kCannonBarrelBone))
        carriage->rotation.x += (kBarrelRest - carriage->rotation.x) * 0.1f * timeScale;
}

void gm0580::ExecManned()
{
    if (ColMesh != nullptr)
        ColMesh->SetFlagsChain(kCannonColOff);
    const cPlayerView* player = MainPlayerView();
    // Whether the cannon is manned is asked of the player view each time, so losing the player
    // also leads back to idle, where the collision flag is cleared again.
    if (player == nullptr || player->MannedCannon() == nullptr)
        SetAction(kModeNormal, kActionIdle, 0, 0);
}

void gm0580::ExecDestroyed()
{
    Deactivate();
    // Deactivate above is repeated on every update, but the effects, sound and state changes
    // happen once.
    if (step != 0)
        return;
    EspManager::CallEffectOnObject(kBank, kCannonBlastEffect, &timeScaleHandle, this, kCannonNoKey, nullptr, 0);
    SoundPlaySeOnObject("gm0580", kCannonBlastCue, this, -1);
    EspManager::EndByKey(3.0f, kCannonIdleKey, this, 0);
    EspManager::EndByKey(3.0f, kCannonSmokeKey, this, 0);
    step = 1;
    Destroyed = 1;
    hp = 0;
}

void gm0580::ExecRemove()
{
    if (step == 0) {
        Deactivate();
        if (ColMesh != nullptr)
            ColMesh->SetFlagsChain(kCannonColOff);
        Timer2 = kRemoveFrames;
        step = 1;
    } else if (step == 1) {
        // Counts updates, not scaled time.
        Timer2 -= 1.0f;
        if (Timer2 <= 0.0f) {
            Retire();
            step = 2;
        }
    }
}

void gm0580::TurnMount(float delta)
{
    // The turn is added to the present angle and held to the same limit on both sides; the barrel
    // below has separate low and high limits.
    if (cModelNode* mount = GetBone(kCannonMountBone))
        mount->rotation.y = std::clamp(mount->rotation.y + delta, -kMountLimit, kMountLimit);
}

void gm0580::TurnBarrel(float delta)
{
    if (cModelNode* carriage = GetBone(kCannonBarrelBone))
        carriage->rotation.x = std::clamp(carriage->rotation.x + delta, kBarrelLow, kBarrelHigh);
}

void gm0580::GetEyePoint(D3DXVECTOR4* out)
{
    const cModelNode* mount = GetBone(kCannonMountBone);
    // Without the bone the output is left untouched, so the caller must give it a usable value
    // beforehand.
    if (out == nullptr || mount == nullptr)
        return;
    *out = CannonPoint(*mount, D3DXVECTOR4(0.0f, 0.0f, -kEyeBack, 0.0f));
}

cDmgWk* gm0580::CheckGunnerHit()
{
    if (Destroyed != 0 || hp <= 0 || GunnerHurt == nullptr)
        return nullptr;
    return GunnerHurt->IsHit() != 0 ? GunnerHurt : nullptr;
}

// A shot from the barrel's mouth along the barrel, a little scattered; the
// player owns it.
void gm0580::Fire()
{
    const cModelNode* barrel = GetBone(kCannonMuzzleBone);
    if (barrel == nullptr)
        return;
    // Uses the bone's world matrix as last built, so a turn made since then doesn't show in the
    // shot until the matrices are updated.
    const D3DXVECTOR4 muzzle = CannonPoint(*barrel, D3DXVECTOR4(0.0f, 0.0f, kMuzzleAhead, 0.0f));
    // At most 0.01 sideways against 2 forward, a ratio of 0.005, or about 0.3 degrees on each
    // axis.
    const float sx = 0.01f * gRandom.RangeFloat(-1.0f, 1.0f);
    const float sy = 0.01f * gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXVECTOR4 direction = CannonTurn(D3DXVECTOR4(sx, sy, 2.0f, 0.0f), barrel->world);
    et0004* shot = AsEt0004(ObjManager::Create(kShotId, nullptr, ObjManager::kCategoryAsTable));
    // Leaving here means a shot that couldn't be created costs nothing: no count, flash, sound,
    // vibration or recoil.
    if (shot == nullptr)
        return;
    ShotRecord r;
    r.owner.Set(gPlayer);
    r.targetFilter = kShotFilter;
    r.attackType = kShotType;
    r.radius = kShotRadius;
    r.power = kShotPower;
    r.direction = direction;
    shot->Fire(r, kShotSpeed, muzzle);
    ++shots;
    EspManager::CallEffectOnObject(kBank, kCannonMuzzleEffect, &timeScaleHandle, this, kCannonNoKey, nullptr, 0);
    SoundPlaySeOnObject("gm0580", kCannonFireCue, this, -1);
    SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    RecoilState = 1;
    // Repeated shots build the spin up, but adding stops at 1, so it can pass 1 by less than one
    // step.
    if (BeltSpin < 1.0f)
        BeltSpin += kBeltStep;
    HwDebugPrint("[gm0580] fire %d\n", shots);
}

void gm0580::StepRecoil()
{
    cModelNode* barrel = GetBone(kCannonMuzzleBone);
    if (barrel == nullptr)
        return;
    // A reference into the bone, so the assignments below move the barrel itself.
    float& z = barrel->translation.z;
    const float t = timeScale;
    if (RecoilState == 0) {
        // Eases back by 0.3 of the gap at time scale 1: with rest at 10 and the barrel at 8, the
        // next position is 8.6.
        z = (1.0f - 0.3f * t) * z + 0.3f * t * RestZ;
    } else {
        // Pulls back at a steady rate until the full depth is passed, then pins it there and
        // starts the return. A shot during the return pulls back from wherever the barrel is,
        // without a jump.
        z -= kRecoilStep * t;
        if (z < RestZ - kRecoilDepth) {
            z = RestZ - kRecoilDepth;
            RecoilState = 0;
        }
    }
}

void gm0580::StepBelt()
{
    cModelMesh* belt = BeltSpin > 0.0f ? GetMesh(kBeltMesh) : nullptr;
    if (belt == nullptr)
        return;
    const float step = timeScale * std::min(BeltSpin * kBeltRate, kBeltMaxStep);
    const float* uv = belt->GetUvScroll();
    float u = (uv != nullptr ? uv[0] : 0.0f) + step;
    // Keeps the scroll within one texture repeat: 1.02 becomes 0.02. One subtraction is enough
    // only while a step is no more than 1.
    if (u > 1.0f)
        u -= 1.0f;
    belt->SetUvScroll(u, uv != nullptr ? uv[1] : 0.0f);
    // The spin pays for the distance scrolled, so the belt slows as it runs down.
    BeltSpin -= step;
}

void gm0580::CheckSmoke()
{
    // Smoking makes this happen once, and the active test keeps a destroyed cannon from starting
    // smoke after its effects were ended.
    if (IsActive() == 0 || Smoking != 0 || damageCounter < kSmokeDamage)
        return;
    EspManager::CallEffectOnObject(kBank, kCannonSmokeEffect, &timeScaleHandle, this, kCannonSmokeKey, this, 0);
    Smoking = 1;
}

void gm0580::UpdateFade()
{
    if ((flags.load() & kFlagCollision) == 0)
        return;
    // While either bit is set the cannon is forced opaque; otherwise the occlusion test decides
    // its alpha.
    if ((GameFlags::Word(ObjFlags::kAppWord).load(std::memory_order_relaxed) & kCannonFullOpacity) != 0) {
        fadeAlpha = 1.0f;
        cModel::SetFadeAlpha(1.0f);
    } else {
        UpdateOcclusionFadeAnyMesh();
    }
}
