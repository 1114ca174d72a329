// em020c: a weak point of em0200 or a nail of one of its arms. It keeps
// its hit points and one damage volume for the boss to test; its owner
// cracks and removes it through its command queue.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "obj/FamilyBody.h"
#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>

namespace sh = em0200Shared;

em020c::em020c(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
}

int em020c::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em020c", "em020c.dat\\em020c.wmb", "em020c.dat\\em020c.wtb") == 0)
        return 0;
    SetHp(kHp, kHp);
    timeScale = timeScaleHandle.SetChannel(2);
    damageVolume().SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    damageVolume().flags |= 2;
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    UpdateMatrices();
    return 1;
}

cDmgWk* em020c::FindHit()
{
    if (removed != 0 || hp < 1)
        return nullptr;
    return damageVolume().IsHit() != 0 ? &damageVolume() : nullptr;
}

int em020c::OnHit(int damage)
{
    if (removed != 0 || hp < 1 || damage <= 0)
        return 0;
    const std::int32_t before = hp;
    ApplyDamage(damage, 0, 0);
    return hp < before ? 1 : 0;
}

void em020c::Remove()
{
    removed = 1;
    Deactivate();
    flags.fetch_or(kFlagHidden);
    flags.fetch_and(~kFlagTargetable);
}

void em020c::ForceDestroy()
{
    hp = 0;
    Remove();
}

void em020c::ApplyCommand(std::int32_t command)
{
    if (command == kCommandCrack)
        Crack();
    else if (command == kCommandRemove)
        Remove();
}

// Its place on the parent's bone: the bone's matrix turned by its own
// offset; a retired parent leaves it inactive and is never read again.
void em020c::FollowParent()
{
    if (link.Follow(*this) == 0)
        return;
    cGameObj* parent = link.Parent();
    if (const cModelNode* bone = parent != nullptr ? parent->GetBone(link.Bone()) : nullptr) {
        D3DXMATRIX world;
        D3DXMatrixMultiply(&world, &boneOffset, &bone->world);
        Position() = D3DXVECTOR4(world._41, world._42, world._43, 1.0f);
        world._41 = world._42 = world._43 = 0.0f;
        SetRotationMatrix(world);
        RebuildInverseRotation();
    }
    if (removed != 0)
        Deactivate();
}

void em020c::Update()
{
    if (sh::Frozen())
        return;
    ObjCommandQueue::Drain(
        *this, [](cObj& target, const ObjCommandQueue::cCommand& c, void*) { static_cast<em020c&>(target).ApplyCommand(c.command); },
        nullptr);
    if (followInUpdate != 0) {
        FollowParent();
        UpdateMatrices();
    }
}

void em020c::PostUpdate()
{
    if (sh::Frozen() || followInUpdate != 0)
        return;
    FollowParent();
    UpdateMatrices();
}

em020c* AsEm020c(cObj* object)
{
    return object != nullptr && object->objId == em020c::kId ? dynamic_cast<em020c*>(object) : nullptr;
}
