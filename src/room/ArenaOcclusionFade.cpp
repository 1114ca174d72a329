/*
 * Makes pillars and drums see-through while they stand between the player and the camera. On each
 * update the meshes of every named piece first lose their see-through state, then Pillar or Drum
 * classifies each mesh from its world-space shape, the player's position and the eye. The result
 * sets the piece's colour and, when the mesh covers the player, the see-through flag and sort bias
 * again. Colour belongs to the whole piece, while flag and bias belong to single meshes.
 */
#include "room/ArenaOcclusionFade.h"

#include "camera/CameraManager.h"
#include "hit/geom/GeomSegments.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/ScrollPiece.h"
#include "obj/cGameObj.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ArenaOcclusionFade {

namespace {

float SegmentDistance(const D3DXVECTOR3& a0, const D3DXVECTOR3& a1, const D3DXVECTOR3& b0, const D3DXVECTOR3& b1)
{
    D3DXVECTOR3 c1, c2;
    // The helper yields a squared distance, hence the root. A segment with equal ends serves as a
    // point.
    return std::sqrt(Geom::ClosestPointsSegSeg(&c1, &c2, a0, a1, b0, b1));
}

bool MissesBox(const cMeshShape& mesh, const D3DXVECTOR3& player, const D3DXVECTOR3& eye)
{
    return Geom::SegmentAabbTest(player, eye, mesh.boxMax, mesh.boxMin) == 0;
}

// The mesh's box and sphere through the piece's world matrix.
cMeshShape WorldShape(const cModelMesh& mesh, const D3DXMATRIX& world)
{
    D3DXVECTOR3 a, b, c;
    D3DXVec3TransformCoord(&a, &mesh.GetBoxCorner1(), &world);
    D3DXVECTOR3 corner0 = mesh.GetBoxCorner0();
    D3DXVec3TransformCoord(&b, &corner0, &world);
    D3DXVec3TransformCoord(&c, &mesh.GetSphereCentre(), &world);
    cMeshShape s{};
    // A rotation in the world matrix can swap which corner is lower on an axis, so the two are
    // sorted again per axis.
    s.boxMin = D3DXVECTOR3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    s.boxMax = D3DXVECTOR3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    s.centre = c;
    s.radius = mesh.GetRadius();
    s.size = mesh.GetHorizontalExtent();
    return s;
}

void SetSeeThrough(cModelMesh& mesh, bool on)
{
    mesh.SetFlags(kSeeThroughFlag, on ? 1 : 0);
    mesh.SetSortBias(on ? kSeeThroughSort : 0);
}

// Visits `stem_1` to `stem_count` and skips names with no piece. Each mesh is reset before `f`
// runs, so `f` only has to switch the see-through state on.
template <typename F>
void ForPieces(const char* stem, int count, F f)
{
    char name[24];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, "%s_%d", stem, i);
        ScrollPiece* piece = ObjManager::FindScrollPieceByName(name);
        if (piece == nullptr)
            continue;
        for (cModelMesh* m = piece->GetMeshList(); m != nullptr; m = m->GetNext())
            SetSeeThrough(*m, false);
        f(*piece);
    }
}

} // namespace

cFadeResult Pillar(const cMeshShape& mesh, const D3DXVECTOR3& player, const D3DXVECTOR3& eye)
{
    const D3DXVECTOR3 low(mesh.centre.x, mesh.boxMin.y, mesh.centre.z);
    const D3DXVECTOR3 high(mesh.centre.x, mesh.boxMax.y, mesh.centre.z);
    // Passing the player as both ends measures from the player's position, not from the sight
    // line, to the pillar's vertical axis.
    if (SegmentDistance(player, player, low, high) > kPillarReach * mesh.radius)
        return {eFade::kNone, 1.0f};
    if (MissesBox(mesh, player, eye))
        return {eFade::kClear, 1.0f};
    // Here the sight line is measured: at half the span u is 0.5, and so is the alpha unless
    // kPillarAlpha is higher. Beyond the full span the result is kNear.
    const float u = SegmentDistance(player, eye, low, high) / (kPillarSpan * mesh.size);
    if (u > 1.0f)
        return {eFade::kNear, 1.0f};
    return {eFade::kCovered, std::max(u, kPillarAlpha)};
}

// Unlike Pillar, one distance from sight line to axis decides both reach and alpha, and the axis
// is shortened by kDrumInset at each end.
cFadeResult Drum(const cMeshShape& mesh, const D3DXVECTOR3& player, const D3DXVECTOR3& eye)
{
    const D3DXVECTOR3 low(mesh.centre.x, mesh.boxMin.y + kDrumInset, mesh.centre.z);
    const D3DXVECTOR3 high(mesh.centre.x, mesh.boxMax.y - kDrumInset, mesh.centre.z);
    const float distance = SegmentDistance(player, eye, low, high);
    if (distance > kDrumReach * mesh.radius)
        return {eFade::kNone, 1.0f};
    if (MissesBox(mesh, player, eye))
        return {eFade::kClear, 1.0f};
    const float u = distance / (kDrumSpan * mesh.size);
    if (u > 1.0f)
        return {eFade::kNear, 1.0f};
    return {eFade::kCovered, std::max(u, kDrumAlpha)};
}

void UpdateRoom010()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const cModelNode* bone = player->GetBone(0);
    // The fourth matrix row holds the bone's world translation; without a bone the object's own
    // position stands in.
    const D3DXVECTOR3 at = bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                                           : D3DXVECTOR3(player->Position().x, player->Position().y,
                                                         player->Position().z);
    const D3DXVECTOR4& e = CameraManager::GetEye(0);
    const D3DXVECTOR3 eye(e.x, e.y, e.z);
    ForPieces("hashira", 6, [&](ScrollPiece& piece) {
        for (cModelMesh* m = piece.GetMeshList(); m != nullptr; m = m->GetNext()) {
            const cFadeResult r = Pillar(WorldShape(*m, piece.Root().world), at, eye);
            // kNone and kNear set no colour, so the piece keeps the one it was last given, though
            // its see-through flag is already off.
            if (r.fade == eFade::kClear) {
                piece.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            } else if (r.fade == eFade::kCovered) {
                piece.SetColor(1.0f, 1.0f, 1.0f, r.alpha);
                SetSeeThrough(*m, true);
            }
        }
    });
    ForPieces("drumcan", 4, [&](ScrollPiece& piece) {
        for (cModelMesh* m = piece.GetMeshList(); m != nullptr; m = m->GetNext()) {
            const cFadeResult r = Drum(WorldShape(*m, piece.Root().world), at, eye);
            if (r.fade == eFade::kClear) {
                piece.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            } else if (r.fade == eFade::kCovered) {
                piece.SetColor(1.0f, 1.0f, 1.0f, r.alpha);
                // One covering mesh marks all meshes of the drum and ends the loop, so a later
                // mesh with a kClear result cannot turn the piece opaque again.
                for (cModelMesh* n = piece.GetMeshList(); n != nullptr; n = n->GetNext())
                    SetSeeThrough(*n, true);
                return;
            }
        }
    });
}

} // namespace ArenaOcclusionFade
