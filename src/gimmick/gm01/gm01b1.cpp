/*
 * Sets up two small breakables on a shared base: the base's Init must succeed first, then come
 * effects, meshes, the damage volume and hit points. A missing volume is skipped and does not fail
 * the setup.
 */
#include "gimmick/gm01/gm01b1.h"

#include "hit/cDmgWk.h"

namespace {

constexpr int kSmallBreakSide = 1;

} // namespace

int gm01b1::InitSmallBreak(std::uint32_t bankOwner, const char* bankName, bool showIntact, int side)
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(bankOwner, bankName);
    if (showIntact)
        ShowIntactMeshes();
    if (cDmgWk* v = Volume()) {
        v->SetCapsule(side, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 1.4f, 1.0f);
        SetDamageVolumesAll(v, 1);
    }
    SetHp(kHitPoints, -1);
    UpdateMatrices();
    return 1;
}

int gm01b2::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    LoadEffectBank(kIdGm01b2, "gm01b2");
    HideAllMeshes();
    // The first placement parameter picks the mesh; one past the meshes
    // shows none.
    if (variant >= 0 && variant < GetMeshCount())
        ShowMesh(static_cast<int>(variant));
    if (cDmgWk* v = Volume()) {
        // The ends lie 1.4 apart, so with the 0.5 radius the capsule spans 2.4 along x.
        v->SetCapsuleTwoBones(kSmallBreakSide, &hitOwner, -1, D3DXVECTOR4(0.7f, 0.25f, 0.0f, 1.0f), 0.5f, -1,
                              D3DXVECTOR4(-0.7f, 0.25f, 0.0f, 1.0f));
        SetDamageVolumesAll(v, 1);
    }
    SetPartHp250(kAllParts);
    SetTargetable(1);
    UpdateMatrices();
    return 1;
}
