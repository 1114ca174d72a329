/*
 * Each PreUpdate takes the player's centre into the panel's local space, sets draw flag 0x20 on
 * six meshes from a box test, and scrolls mesh 1 by 0.005 in u.
 */
#include "gimmick/gm04/gm0415.h"

#include "hit/geom/GeomPrimitives.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"

#include <cmath>

namespace {

constexpr int kGm0415Tested[] = {0, 2, 3, 4, 5, 6};

} // namespace

float gm0415::WrapUnit(float u)
{
    // Tested first because infinity less its own ceiling would be NaN. Below, 2.3 becomes 2.3 -
    // ceil(1.3) = 0.3 and -0.3 becomes 0.7, while exactly 1 stays 1.
    if (!std::isfinite(u))
        return 0.0f;
    if (u > 1.0f)
        return u - std::ceil(u - 1.0f);
    if (u < 0.0f)
        return u + std::ceil(-u);
    return u;
}

int gm0415::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    SetMeshFlag20(1);
    SetBatchValue(1);
    uv[0] = uv[1] = 0.0f;
    return 1;
}

void gm0415::TestMesh(int n, const D3DXVECTOR3& local)
{
    cModelMesh* mesh = GetMesh(n);
    if (mesh == nullptr || (mesh->GetFlags() & kKeepFlag) != 0)
        return;
    const int inside = Geom::SphereAabbTest(local, kMargin, mesh->GetBoxCorner0(), mesh->GetBoxCorner1());
    mesh->SetFlags(kInsideFlag, inside);
}

void gm0415::PreUpdate()
{
    ClearLastHit();
    if (gPlayer != nullptr) {
        D3DXMATRIX inverse;
        // A singular world matrix has no inverse; the flags then keep their last state.
        if (D3DXMatrixInverse(&inverse, nullptr, &Root().world) != nullptr) {
            const D3DXVECTOR3 c(gPlayer->centre.x, gPlayer->centre.y, gPlayer->centre.z);
            D3DXVECTOR3 local;
            D3DXVec3TransformCoord(&local, &c, &inverse);
            for (int m : kGm0415Tested)
                TestMesh(m, local);
        }
    }
    uv[0] = WrapUnit(uv[0] + kScrollStep);
    if (cModelMesh* mesh = GetMesh(1))
        mesh->SetUvScroll(uv[0], uv[1]);
}
