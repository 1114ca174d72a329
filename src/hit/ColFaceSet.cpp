#include "hit/ColFaceSet.h"

#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomVector.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

cColFaceSet gFaceSets[ColQueryThread::kSlots];

bool SearchedMesh(const cHitScr& m)
{
    return !m.TestFlags(cHitScrBase::kDisabled) && !m.IsSkinned() && (m.GetOwner() == nullptr || m.IsRigidCopy());
}

// A skinned mesh the thread queries search with a bone group that reaches
// the box: its faces move with the bones, so the set does not hold them.
bool SkinReaches(const cHitScr& m, const D3DXVECTOR3& max, const D3DXVECTOR3& min)
{
    if (m.TestFlags(cHitScrBase::kDisabled) || !m.IsQueryableSkin())
        return false;
    for (std::uint32_t g = 0; g < m.GetBlock().boneGroupCount; ++g) {
        D3DXVECTOR3 c;
        float r;
        const std::uint32_t* faces;
        std::uint32_t n;
        if (m.GetSkinnedGroup(g, &c, &r, &faces, &n) && n != 0 && Geom::SphereAabbTest(c, r, max, min) != 0)
            return true;
    }
    return false;
}

// The least sine of the angles of a face whose met points the box round
// its corners may hold: the inside test's slack of 1e-6 on the cosines
// then widens each angle by at most 1e-4, moving the corners' region out
// within the face's plane by under 2e-4 of the face's extent (the box takes
// 2e-3).
constexpr float kBoxedSine = 0.01f;

float Sine(const D3DXVECTOR3& u, const D3DXVECTOR3& v)
{
    using namespace Geom::detail;
    const float lu = Length(u), lv = Length(v);
    return lu > 0.0f && lv > 0.0f ? Length(Cross(u, v)) / (lu * lv) : 0.0f;
}

// The face's corner box grown by that reach along each axis (what the
// plane lets it move that way) and by 0.01 for rounding, or everything.
void FaceBox(const D3DXVECTOR3 v[3], const D3DXVECTOR3& lo, const D3DXVECTOR3& hi, D3DXVECTOR3* outLo,
             D3DXVECTOR3* outHi)
{
    using namespace Geom::detail;
    const D3DXVECTOR3 ab = v[1] - v[0], ac = v[2] - v[0], bc = v[2] - v[1];
    const float least = std::min({Sine(ab, ac), Sine(ab, bc), Sine(ac, bc)});
    const D3DXVECTOR3 n = Normalize(Cross(ab, ac));
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    const float size = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                 std::fabs(hi.y), std::fabs(hi.z)});
    const float along[3] = {n.x, n.y, n.z};
    float margin[3];
    bool finite = std::isfinite(extent) && std::isfinite(size);
    for (int k = 0; k < 3; ++k) {
        margin[k] = 0.01f + 1e-5f * size + 2e-3f * extent * std::sqrt(std::max(0.0f, 1.0f - along[k] * along[k]));
        finite = finite && std::isfinite(margin[k]);
    }
    if (!(least >= kBoxedSine) || !finite) {
        *outLo = D3DXVECTOR3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
        *outHi = D3DXVECTOR3(FLT_MAX, FLT_MAX, FLT_MAX);
        return;
    }
    *outLo = D3DXVECTOR3(lo.x - margin[0], lo.y - margin[1], lo.z - margin[2]);
    *outHi = D3DXVECTOR3(hi.x + margin[0], hi.y + margin[1], hi.z + margin[2]);
}

} // namespace

cColFaceSet& ColQueryThread::FaceSetObject()
{
    const int s = ColQuerySlot();
    return gFaceSets[s >= 0 && s < kSlots ? s : 0];
}

int cColFaceSet::Gather(const D3DXVECTOR3& max, const D3DXVECTOR3& min, ColMask ex, ColMask ty)
{
    Clear();
    exclude_ = ex;
    type_ = ty;
    // A thread query's filter: cleared, then the masks.
    cColck query;
    query.BeginOwnerQuery(nullptr, 0, 0);
    query.Filter().Clear();
    query.ApplyMasks(ex, ty);
    const int count = ColMeshManager::GetCount();
    for (int i = 0; i < count; ++i) {
        cHitScr* m = ColMeshManager::GetAt(i);
        if (m != nullptr && SkinReaches(*m, max, min)) {
            Clear();
            return 0;
        }
        if (m == nullptr || !SearchedMesh(*m))
            continue;
        const ColMesh::ColBlock& b = m->GetBlock();
        const int first = faceCount_;
        for (std::uint32_t f = 0; f < b.faceCount; ++f) {
            D3DXVECTOR3 v[3];
            if (!m->GetFaceVertices(f, v))
                continue;
            const D3DXVECTOR3 lo(std::min({v[0].x, v[1].x, v[2].x}), std::min({v[0].y, v[1].y, v[2].y}),
                                 std::min({v[0].z, v[1].z, v[2].z}));
            const D3DXVECTOR3 hi(std::max({v[0].x, v[1].x, v[2].x}), std::max({v[0].y, v[1].y, v[2].y}),
                                 std::max({v[0].z, v[1].z, v[2].z}));
            if (lo.x > max.x || lo.y > max.y || lo.z > max.z || hi.x < min.x || hi.y < min.y || hi.z < min.z)
                continue;
            if (!query.FacePasses(*m, f))
                continue;
            if (faceCount_ == kFaces || meshCount_ == kMeshes) {
                Clear();
                return 0;
            }
            cFace& face = faces_[faceCount_++];
            const ColMesh::ColFace file = b.Face(f);
            face.centre = file.centre;
            if (m->IsRigidCopy() && m->GetPlacement() != nullptr)
                face.centre = Geom::detail::TransformPoint(face.centre, *m->GetPlacement());
            face.radius = file.radius * m->GetRadiusScale();
            std::copy(v, v + 3, face.v);
            face.n = m->GetFaceNormal(f);
            face.record = m->GetFaceRecord(f);
            face.mesh = meshCount_;
            FaceBox(v, lo, hi, &face.lo, &face.hi);
        }
        if (faceCount_ > first)
            meshes_[meshCount_++] = {m};
    }
    return 1;
}

int cColFaceSet::Sweep(int mode, float radius, const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, bool segment) const
{
    using Geom::detail::Length;
    const D3DXVECTOR3 d = p1 - p0;
    const bool moving = Geom::detail::LengthSq(d) > Geom::kEpsilon;
    const D3DXVECTOR3 dir = Geom::detail::Normalize(d);
    const D3DXVECTOR3 mid = (p0 + p1) * 0.5f;
    const float boundRadius = cColck::BoundRadius(mode, radius, p0, p1);
    // A segment or a sphere standing still meets a face only at a point
    // within its radius of it (a moving sphere: no box).
    const bool boxed = segment || !moving;
    const float grow = segment ? 0.0f : radius;
    const D3DXVECTOR3 qlo(std::min(p0.x, p1.x) - grow, std::min(p0.y, p1.y) - grow, std::min(p0.z, p1.z) - grow);
    const D3DXVECTOR3 qhi(std::max(p0.x, p1.x) + grow, std::max(p0.y, p1.y) + grow, std::max(p0.z, p1.z) + grow);
    // The leaf searches' bound test of each mesh.
    const float reach = segment ? Length(d) * 0.5f : Length(d) * 0.5f + radius;
    bool searched[kMeshes];
    for (int k = 0; k < meshCount_; ++k) {
        const cHitScr& m = *meshes_[k].mesh;
        searched[k] = Geom::PointInSphereSum(m.GetWorldCentre(), m.GetBounds().radius * m.GetRadiusScale(), mid,
                                             reach) != 0;
    }
    const auto meets = [&](const cFace& f) {
        if (boxed && (f.lo.x > qhi.x || f.lo.y > qhi.y || f.lo.z > qhi.z || f.hi.x < qlo.x || f.hi.y < qlo.y ||
                      f.hi.z < qlo.z))
            return false;
        if (!searched[f.mesh] || Geom::PointInSphereSum(f.centre, f.radius, mid, boundRadius) == 0 ||
            !cColck::FacesQuery(mode, p0, moving, dir, f.v[0], f.n))
            return false;
        return cColck::FaceMet(mode, radius, p0, p1, f.v, f.record);
    };
    // Any face met answers; the last one met is tried first (neighbouring
    // queries meet the same faces).
    if (lastMet_ < faceCount_ && meets(faces_[lastMet_]))
        return 1;
    for (int i = 0; i < faceCount_; ++i)
        if (i != lastMet_ && meets(faces_[i])) {
            lastMet_ = i;
            return 1;
        }
    return 0;
}

int cColFaceSet::MeetsSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b) const
{
    return Sweep(cColck::kSegment, 0.0f, D3DXVECTOR3(a.x, a.y, a.z), D3DXVECTOR3(b.x, b.y, b.z), true);
}

int cColFaceSet::TestSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b) const
{
    if (MeetsSegment(a, b) == 0)
        return 0;
    return ColQueryThreadTestSegment(a, b, exclude_, type_, nullptr);
}

int cColFaceSet::TestSphere(const D3DXVECTOR4& c, float r) const
{
    const D3DXVECTOR3 p(c.x, c.y, c.z);
    return Sweep(cColck::kSweep, r, p, p, false);
}
