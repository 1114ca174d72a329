/*
 * Sets up a model object with its collision, and a second object that only loads a sound bank and
 * deactivates itself. The model object does nothing in Update; PostUpdate rebuilds its matrices,
 * so a transform changed earlier in the frame takes effect.
 */
#include "obj/StaticModelObj.h"

#include "hit/cHitScr.h"
#include "obj/ObjHeap.h"

namespace {
constexpr int kCollisionMember = 0;
} // namespace

int StaticModelObj::Init()
{
    // Without a model no collision is created, and the pointer stays as it was; EnableCollision
    // and DisableCollision both accept null.
    if (LoadOwnModel() == 0)
        return 0;
    collision = CreateCollisionFromPack(kCollisionMember, -1, 1); // on no bone
    UpdateMatrices();
    return 1;
}

void StaticModelObj::PostUpdate()
{
    UpdateMatrices();
}

void StaticModelObj::Release()
{
    cGameObj::Release();
}

void StaticModelObj::SetSwitch(int value)
{
    if (value == 0)
        Deactivate();
    else if (value == 1)
        Activate();
}

void StaticModelObj::EnableCollision()
{
    cGameObj::EnableCollision();
    if (collision != nullptr)
        collision->ClearFlagsChain(cHitScrBase::kDisabled);
}

void StaticModelObj::DisableCollision()
{
    cGameObj::DisableCollision();
    if (collision != nullptr)
        collision->SetFlagsChain(cHitScrBase::kDisabled);
}

int SoundBankObj::Init()
{
    LoadSoundBank();
    Deactivate();
    return 1;
}

void SoundBankObj::Release()
{
    cObjMot::Release();
}

cObj* ObjCreateStaticModel(cObjHeap& heap)
{
    return ObjNew<StaticModelObj>(heap.GetHeap());
}

cObj* ObjCreateSoundBank(cObjHeap& heap)
{
    return ObjNew<SoundBankObj>(heap.GetHeap());
}
