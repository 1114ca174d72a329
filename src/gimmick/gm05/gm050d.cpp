/*
 * Sets the launcher up through the carrier's InitCarrierModel, hangs a sphere collider on bone 1
 * and lets chosen meshes fade when they block the view. Init fills freezeMeshes by mesh name and
 * UpdateFade later hands that same array to the fade, so the search must come first. The one
 * action does no more than reset the timer on its first run.
 */
#include "gimmick/gm05/gm050d.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/gm050c.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjOcclusionFade.h"

#include <cstdio>
#include <cstring>

namespace {

using LauncherActions = ObjActionTable<gm050d, 1>;

} // namespace

int gm050d::Init()
{
    if (InitCarrierModel(*this) == 0)
        return 0;
    LoadEffectBank(kId, "gm050d");
    DisableCollision();
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    // Cleared ahead of the search, so a repeated Init keeps no index from the earlier run.
    for (std::int32_t& m : freezeMeshes)
        m = 0;
    FindFreezeMeshes();
    UpdateMatrices();
    collider = cColliderSet::CreateBoneSphere(&hitOwner, 1, 50.0f, 0, 12);
    if (collider != nullptr) {
        collider->SetPushDirection(D3DXVECTOR3(0.0f, -1.0f, 0.0f));
        collider->EnableChain();
    }
    return 1;
}

void gm050d::Release()
{
    // The pointer is nulled once the collider is removed, so a second Release skips this part.
    if (collider != nullptr) {
        cColliderSet::RemoveCollider(collider);
        collider = nullptr;
    }
    cCatalogueObj<cRoomObj>::Release();
}

void gm050d::FindFreezeMeshes()
{
    for (int i = 0; i < GetMeshCount(); ++i) {
        const cModelMesh* m = GetMesh(i);
        const char* name = m != nullptr ? m->GetNameText() : nullptr;
        if (name == nullptr)
            continue;
        for (int n = 1; n <= kFreezeCount; ++n) {
            char tag[16];
            // The longest tag, "FREEZE_11", takes 9 characters and a terminator, which fits the 16
            // bytes.
            std::snprintf(tag, sizeof tag, "FREEZE_%d", n);
            if (std::strstr(name, tag) != nullptr) {
                freezeMeshes[n - 1] = i;
                break;
            }
        }
    }
}

void gm050d::Update()
{
    static constexpr LauncherActions::Handler kTable[1] = {&gm050d::ExecRest};
    LauncherActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm050d::ExecRest()
{
    if (step == 0) {
        timer = 0.0f;
        step = 1;
    }
}

void gm050d::UpdateFade()
{
    ObjOcclusionFade::cSight sight;
    if (!ObjOcclusionFade::CurrentSight(&sight))
        return;
    ObjOcclusionFade::cPerMeshOptions options;
    options.only = freezeMeshes;
    options.onlyCount = kFreezeCount;
    // A model without a centre node is measured from its root matrix instead.
    const cModelNode* centre = GetCenterNode();
    ObjOcclusionFade::PerMeshWith(*this, sight, centre != nullptr ? centre->world : Root().world, options);
}
