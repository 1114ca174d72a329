/*
 * Fades wall meshes by group rather than singly. Init sorts the meshes into groups by name;
 * UpdateFade then picks a target alpha for each group from the line between player and eye, moves
 * the group's alpha towards it and hands the result to every mesh of the group. groupAlpha carries
 * the fade from one frame to the next, while the targets start again at 1 each time.
 */
#include "gimmick/gm01/gm010c.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjMath.h"
#include "obj/ObjOcclusionFade.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Shown and marked for fading.
constexpr std::uint32_t kWallMeshTested = 0x4000001;
constexpr int kWallFlagWord = 2;

bool WallMeshTested(const cModelMesh* mesh)
{
    return mesh != nullptr && (mesh->GetFlags() & kWallMeshTested) == kWallMeshTested;
}

} // namespace

int gm010c::GroupOfName(const char* name)
{
    if (name == nullptr)
        return 0;
    char tag[8];
    for (int g = 0; g < kGroups; ++g) {
        // Groups are tried in rising order, so the lowest number wins wherever its tag stands: a
        // name with both "_N12_" and "_N03_" gives 3.
        std::snprintf(tag, sizeof tag, "_N%02d_", g);
        if (std::strstr(name, tag) != nullptr)
            return g;
    }
    return 0;
}

int gm010c::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    EnableCollision();
    stageState = kStageState;
    UpdateMatrices();
    groupAlpha.fill(1.0f);
    meshGroup.fill(0);
    const int count = GetMeshCount();
    // An unusable mesh count is not a failure: the walls still load, with every mesh left in group
    // 0.
    if (count < 1 || count > kMaxMeshes)
        return 1;
    for (int i = 0; i < count; ++i) {
        const cModelMesh* mesh = GetMesh(i);
        if (mesh == nullptr)
            continue;
        nearDistance = mesh->GetLodDistance(0);
        farDistance = mesh->GetLodDistance(1);
        meshGroup[static_cast<std::size_t>(i)] = GroupOfName(mesh->GetNameText());
    }
    return 1;
}

void gm010c::UpdateFade()
{
    const int count = std::min(GetMeshCount(), kMaxMeshes);
    if (GameFlags::Get(kWallFlagWord) > kDebugOpaque) {
        groupAlpha.fill(1.0f);
        for (int i = 0; i < count; ++i)
            if (cModelMesh* mesh = GetMesh(i))
                mesh->SetFadeAlpha(1.0f);
        return;
    }
    ObjOcclusionFade::cSight sight;
    // Without a sight the alphas stay as they are, so a fade pauses instead of jumping.
    if (!ObjOcclusionFade::CurrentSight(&sight))
        return;
    cModelNode* centre = GetCenterNode();
    const D3DXMATRIX& w = centre != nullptr ? centre->world : Root().world;
    // The eye in the walls' space, once a piece is in the way.
    D3DXVECTOR3 eye = sight.eye;
    bool eyeLocal = false;

    std::array<float, kGroups> target;
    target.fill(1.0f);
    std::array<int, kGroups> tested{};
    for (int i = 0; i < count; ++i) {
        const cModelMesh* mesh = GetMesh(i);
        const int g = meshGroup[static_cast<std::size_t>(i)];
        // A group whose target is already 0 cannot go lower, so its other pieces are skipped; this
        // also keeps a later piece from raising the target again.
        if (!WallMeshTested(mesh) || tested[g] >= kTestedPerGroup || target[g] == 0.0f)
            continue;
        // Counted before the sphere test, so a piece far from the sight still uses up one of the
        // group's two tests.
        const bool first = tested[g]++ == 0;
        if (Geom::PointInSphereSum(ObjMath::Through(mesh->GetSphereCentre(), w), mesh->GetRadius(), sight.centre,
                                   sight.radius) == 0)
            continue;
        D3DXVECTOR3 max = mesh->GetBoxCorner0(), min = mesh->GetBoxCorner1();
        if (first) {
            // The group's first piece counts with half its width and depth.
            const D3DXVECTOR3 mid = (max + min) * 0.5f;
            // Width and depth shrink about the middle while the height stays: an x range of 2 to
            // 10 becomes 4 to 8.
            max.x = mid.x + (max.x - mid.x) * 0.5f;
            max.z = mid.z + (max.z - mid.z) * 0.5f;
            min.x = mid.x + (min.x - mid.x) * 0.5f;
            min.z = mid.z + (min.z - mid.z) * 0.5f;
        }
        if (Geom::SegmentObbTest(sight.player, sight.eye, max, min, w) == 0)
            continue;
        // All pieces share one matrix, so the inverse is worked out at most once a frame, and only
        // when a box is hit.
        if (!eyeLocal) {
            D3DXMATRIX inverse;
            if (D3DXMatrixInverse(&inverse, nullptr, &w) != nullptr)
                eye = ObjMath::Through(sight.eye, inverse);
            eyeLocal = true;
        }
        target[g] = Geom::PointInAabb(eye, max, min) != 0 ? 0.0f : GetFadeAlpha();
    }
    const float step = GetFadeStep();
    for (int g = 0; g < kGroups; ++g)
        groupAlpha[g] = ObjOcclusionFade::Toward(groupAlpha[g], target[g], step);
    for (int i = 0; i < count; ++i) {
        cModelMesh* mesh = GetMesh(i);
        const float a = groupAlpha[meshGroup[static_cast<std::size_t>(i)]];
        // Comparing with the mesh's own alpha leaves meshes that already match untouched.
        if (mesh != nullptr && mesh->GetFadeAlpha() != a)
            mesh->SetFadeAlpha(a);
    }
}
