/*
 * Keeps an effect holder on its owner's bone 0, turned like the player. Update stores the trail
 * and previous position first, then either follows or, while the hide flags are set, deactivates
 * the holder and kills its effect. The active state tells the first shown update to start the
 * effect again, and the parameter tells Follow to snap to the orbit point for one frame. Without
 * an owner, Follow leaves the position alone.
 */
#include "effectobj/et0019.h"

#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cLinkedPartnerOps.h"

#include <cmath>

namespace {

constexpr int kFollowerPauseWord = 6;
constexpr std::uint32_t kFollowerPauseBit = 0x10000000u;
constexpr int kFollowerHideWord = 2;
constexpr std::uint32_t kFollowerHideBits = 0xC0000000u;

using FollowerActions = EffectActions<et0019, et0019::kId>;
constexpr FollowerActions::Handler kFollowerExec[FollowerActions::kCount] = {&et0019::Follow};

} // namespace

int et0019::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    Deactivate();
    UpdateMatrices();
    owner.Set(nullptr);
    orbitYaw = bobPhase = ripplePhase = 0.0f;
    SetAction(kModeNormal, 0, 0, 1);
    timeScale = timeScaleHandle.SetChannel(1);
    EspManager::CallEffectOnObject(kBank, kEffect, &timeScaleHandle, this, 0, this, 0);
    for (D3DXVECTOR3& p : trail)
        p = D3DXVECTOR3(Position().x, Position().y, Position().z);
    return 1;
}

void et0019::SetOwner(cObj* object)
{
    if (object != nullptr)
        owner.Set(object);
}

void et0019::Update()
{
    if (GameFlags::Test(kFollowerPauseWord, kFollowerPauseBit))
        return;
    timeScale = timeScaleHandle.GetScale();
    for (int i = kTrail - 1; i > 0; --i)
        trail[i] = trail[i - 1];
    trail[0] = D3DXVECTOR3(Position().x, Position().y, Position().z);
    SavePrevPosition();
    if (!GameFlags::Test(kFollowerHideWord, kFollowerHideBits)) {
        // Starts the effect only on the change to shown; without this test a new one would start
        // every update.
        if (IsActive() == 0) {
            Activate();
            EspManager::CallEffectOnObject(kBank, kEffect, &timeScaleHandle, this, 0, this, 0);
        }
        FollowerActions::Run(*this, kFollowerExec);
    } else {
        Deactivate();
        EspManager::KillByKey(0, this, 0);
        // Makes the first Follow after hiding place the marker at the orbit point; the one after
        // that returns to the bone.
        parameter = 1;
    }
}

void et0019::Follow()
{
    cGameObj* o = cLinkedPartnerOps::LiveObject(owner);
    if (o == nullptr)
        return;
    orbitYaw = WrapAngle(orbitYaw);
    bobPhase = WrapAngle(bobPhase);
    ripplePhase = WrapAngle(ripplePhase);
    const D3DXVECTOR4 home = o->Position();
    if (parameter != 0) {
        parameter = 0;
        // With all three angles at 0 the offset is 1 up and 1.5 along the owner's +z. A yaw of 90
        // degrees moves the 1.5 to +x, and the phases can shift the height between 0.4 and 1.6.
        const D3DXVECTOR3 offset(0.0f, 1.0f + 0.5f * std::sin(bobPhase) + 0.1f * std::sin(ripplePhase), 1.5f);
        const float c = std::cos(orbitYaw), s = std::sin(orbitYaw);
        const D3DXVECTOR3 yawed(offset.x * c + offset.z * s, offset.y, offset.z * c - offset.x * s);
        const D3DXVECTOR3 turned = ObjMath::Turned(yawed, o->RotationMatrix());
        Position() = D3DXVECTOR4(home.x + turned.x, home.y + turned.y, home.z + turned.z, 1.0f);
        return;
    }
    if (const cModelNode* bone = o->GetBoneCount() > 0 ? o->GetBone(0) : nullptr)
        Position() = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    else
        Position() = D3DXVECTOR4(home.x, home.y, home.z, 1.0f);
    if (gPlayer != nullptr) {
        // Facing comes from the player, not the owner; the inverse and the yaw angle are brought
        // in step with the new matrix.
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
        Angles().y = gPlayer->Angles().y;
    }
}

void et0019::PostUpdate()
{
    if (!GameFlags::Test(kFollowerPauseWord, kFollowerPauseBit))
        UpdateMatrices();
}

void et0019::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
