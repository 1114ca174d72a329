#include "gimmick/gm0033.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjManager.h"
#include "sound/SoundApi.h"

namespace {

cFlyerRiderHooks gFlyerRiderHooks;
constexpr float kHalfTurn = 3.14159265f;
constexpr int kBodyBone = 1;
constexpr int kLoopEffects[] = {1, 101, 10, 11, 12, 13};

} // namespace

void SetFlyerRiderHooks(const cFlyerRiderHooks& hooks)
{
    gFlyerRiderHooks = hooks;
}

gm0033* gm0033::Of(cObj* object)
{
    return object != nullptr ? dynamic_cast<gm0033*>(object) : nullptr;
}

void gm0033::SeatRider(cGameObj* rider)
{
    if (rider == nullptr)
        return;
    const D3DXVECTOR3 seat = TurnByEuler(D3DXVECTOR3(kSeat[0], kSeat[1], kSeat[2]),
                                         D3DXVECTOR3(Angles().x, Angles().y, Angles().z), Root().order);
    rider->Position() = D3DXVECTOR4(Position().x + seat.x, Position().y + seat.y, Position().z + seat.z, 1.0f);
    rider->Angles() = D3DXVECTOR4(Angles().x, Angles().y + kHalfTurn, Angles().z, 1.0f);
}

void gm0033::MountRider(cGameObj* rider)
{
    if (rider == nullptr)
        return;
    SeatRider(rider);
    if (colOwner.HasBone(0))
        rider->SetGroundOnMesh(this, colOwner.GetBoneMatrix(0));
    HwDebugPrint("[gm0033] rider mounted\n");
    if (gFlyerRiderHooks.mount != nullptr)
        gFlyerRiderHooks.mount(rider, this);
}

void gm0033::DismountRider(cGameObj* rider)
{
    HwDebugPrint("[gm0033] rider dismounted\n");
    if (rider != nullptr && gFlyerRiderHooks.dismount != nullptr)
        gFlyerRiderHooks.dismount(rider);
}

void gm0033::HitReaction(cGameObj* rider)
{
    ++hits;
    if (rider != nullptr && gFlyerRiderHooks.hit != nullptr)
        gFlyerRiderHooks.hit(rider);
}

void gm0033::Destroy()
{
    if (destroyed != 0)
        return;
    destroyed = 1;
    EspManager::CallEffectOnObject(kBank, kDestroyEffect, &timeScaleHandle, this, -1, nullptr, 0);
    SoundPlaySeOnObject("r500", kDestroyCue, this, -1);
    HwDebugPrint("[gm0033] destroyed: effects %d, %d and %d-%d ended\n", kLoopEffects[0], kLoopEffects[1],
                 kLoopEffects[2], kLoopEffects[5]);
}

cGameObj* gm0033::Companion()
{
    if (auto* live = dynamic_cast<cGameObj*>(companion.Get()); live != nullptr && !live->IsRetired())
        return live;
    if (isCompanion != 0)
        return nullptr;
    auto* made = gm0033::Of(ObjManager::Create(kId, nullptr, -1));
    if (made == nullptr)
        return nullptr;
    made->isCompanion = 1;
    made->Position() = Position();
    companion.Set(made);
    return made;
}

void gm0033::BindToCompanion(cGameObj* object)
{
    cGameObj* c = object != nullptr ? Companion() : nullptr;
    if (c == nullptr || !c->colOwner.HasBone(kBodyBone))
        return;
    object->SetGroundOnMesh(c, c->colOwner.GetBoneMatrix(kBodyBone));
    boundObject = object;
}
