// em0203: a model that rides on its parent and follows its activity and
// mesh switch; under the scene-prop id the hide flag leaves it alone.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "obj/FamilyBody.h"
#include "model/cMeshCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"

namespace sh = em0200Shared;

em0203::em0203(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

int em0203::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0203", "em0203.dat\\em0203.wmb", "em0203.dat\\em0203.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    return 1;
}

void em0203::Update()
{
    if (sh::Frozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    motion.Update();
}

void em0203::PostUpdate()
{
    if (sh::Frozen())
        return;
    if (GameFlags::Test(sh::kAppWord, sh::kHitVolumesOff) && objId == kId) {
        Deactivate();
        return;
    }
    // Without a parent its own activity and mesh switch stand; a parent
    // that retired is let go and never read again.
    if (link.Parent() != nullptr)
        hadParent = 1;
    if (hadParent != 0)
        link.Follow(*this);
    UpdateMatrices();
    if (meshCtrl_ != nullptr)
        meshCtrl_->Apply();
}
