/*
 * Runs one fade pass per UpdateFade call: flags can force full alpha, otherwise the current sight
 * goes to FadeOccludersFor. There a world-space sphere test first sorts out meshes away from the
 * sight, and local-space box tests then pick a target alpha for the rest. The alpha stored in each
 * mesh carries the fade from one call to the next.
 */
#include "gimmick/gm04/gm0419.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjMath.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kGm0419Fades = cModelMesh::kShown | cModelMesh::kBuilt;

} // namespace

int gm0419::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    SetMeshFlag20(1);
    UpdateMatrices();
    return 1;
}

void gm0419::UpdateFade()
{
    if ((GameFlags::Get(2) & kShowWhole) != 0) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    FadeOccluders();
}

void gm0419::FadeOccluders()
{
    ObjOcclusionFade::cSight sight;
    if (ObjOcclusionFade::CurrentSight(&sight))
        FadeOccludersFor(sight);
}

void gm0419::FadeOccludersFor(const ObjOcclusionFade::cSight& s)
{
    const cModelNode* bone = GetBone(1);
    const D3DXMATRIX& w = bone != nullptr ? bone->world : Root().world;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &w) == nullptr)
        D3DXMatrixIdentity(&inverse);
    const D3DXVECTOR3 player = ObjMath::Through(s.player, inverse);
    const D3DXVECTOR3 eye = ObjMath::Through(s.eye, inverse);
    const bool paused = (GameFlags::Get(2) & kPaused) != 0;
    for (int i = 1; i < GetMeshCount(); ++i) {
        cModelMesh* mesh = GetMesh(i);
        if (mesh == nullptr || (mesh->GetFlags() & kGm0419Fades) != kGm0419Fades)
            continue;
        const float a = mesh->GetFadeAlpha();
        if (!Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), s.centre,
                                    s.radius)) {
            // Meshes clear of the sight regain 0.125 a call, so one at 0.5 is whole again after
            // four.
            mesh->SetFadeAlpha(std::min(1.0f, a + kStep));
            continue;
        }
        if (paused) {
            mesh->SetFadeAlpha(1.0f);
            continue;
        }
        const D3DXVECTOR3 max = mesh->GetBoxCorner0(), min = mesh->GetBoxCorner1();
        float target = 1.0f;
        // The eye test comes first: a sight line that starts inside the box would normally count
        // as crossing it too, and the target would be 0.
        if (Geom::PointInAabb(eye, max, min))
            target = GetShadowRadius();
        else if (Geom::SegmentAabbTest(player, eye, max, min))
            target = 0.0f;
        mesh->SetFadeAlpha(ObjOcclusionFade::Toward(a, target, kStep));
    }
}
