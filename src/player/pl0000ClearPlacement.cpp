// The placement search of the paired moves: the first spot near the player
// where a body stretched along the forward axis fits, turned as little as
// possible.

#include "player/pl0000.h"

#include "hit/ColFaceSet.h"
#include "hit/ColQueryThread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr ColMask kPlaceExclude = 0;
constexpr ColMask kPlaceType = 2;
constexpr float kPlaceYawStep = 0.08726646f;  // 5 degrees
constexpr float kPlaceYawLimit = 1.5707964f;
constexpr float kPlaceForwardStep = 0.1f;
constexpr float kPlaceForwardLimit = 1.2f;
constexpr float kPlaceSideStep = 0.2f;
constexpr float kPlaceSideLimit = 1.2f;
constexpr int kPlaceSigns = 8;

D3DXVECTOR4 ThroughMatrix(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR4 v(x, y, z, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &v, &m);
    return out;
}

D3DXVECTOR4 Plus(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }

// The three points of a candidate body.
struct cPlaceBody {
    D3DXVECTOR4 a, b, c;
};

bool SameBits(const cPlaceBody& x, const cPlaceBody& y) { return std::memcmp(&x, &y, sizeof(cPlaceBody)) == 0; }

} // namespace

namespace {

// The lift of the body's points and the root point the first segment
// starts from.
struct cPlaceStart {
    D3DXVECTOR4 lifted, root;
};

cPlaceStart PlaceStart(pl0000& p, float radius)
{
    const float h = radius * 0.5f + radius + 0.3f;
    const D3DXVECTOR4 lift = ThroughMatrix(p.RotationMatrix(), 0.0f, h, 0.0f);
    return {D3DXVECTOR4(lift.x, lift.y, lift.z, 0.0f), ThroughMatrix(p.Root().world, 0.0f, 1.0f, 0.0f)};
}

// The placement test on the given segment and sphere queries, each counted.
template <typename Segment, typename Sphere>
int PlacementClear(pl0000& p, const cPlaceStart& start, const cPlaceBody& body, float radius, Segment segment,
                   Sphere sphere)
{
    const D3DXVECTOR4 la = Plus(body.a, start.lifted), lb = Plus(body.b, start.lifted),
                      lc = Plus(body.c, start.lifted);
    ++p.placementQueries;
    if (segment(start.root, la) != 0)
        return 0;
    ++p.placementQueries;
    if (sphere(lc, radius) != 0)
        return 0;
    ++p.placementQueries;
    if (segment(la, lc) != 0)
        return 0;
    ++p.placementQueries;
    if (sphere(lb, radius) != 0)
        return 0;
    ++p.placementQueries;
    if (sphere(la, radius) != 0)
        return 0;
    return 1;
}

int ThreadSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return ColQueryThreadTestSegment(a, b, kPlaceExclude, kPlaceType, nullptr);
}

int ThreadSphere(const D3DXVECTOR4& c, float r) { return ColQueryThreadSphere(c, r, kPlaceExclude, kPlaceType, nullptr); }

// PlacementClear on a gathered face set: the answer is the thread
// queries', the count as the set answers. Each sphere is tested once. A
// segment the set may see meeting something takes the walk of its thread
// query when no later sphere of the body meets anything (its answer then
// decides).
int PlacementClearOn(pl0000& p, const cColFaceSet& faces, const cPlaceStart& start, const cPlaceBody& body,
                     float radius)
{
    const D3DXVECTOR4 la = Plus(body.a, start.lifted), lb = Plus(body.b, start.lifted),
                      lc = Plus(body.c, start.lifted);
    const D3DXVECTOR4* spheres[3] = {&lc, &lb, &la};
    int met[3] = {-1, -1, -1}; // untested
    const auto sphereMeets = [&](int k) {
        if (met[k] < 0) {
            ++p.placementQueries;
            met[k] = faces.TestSphere(*spheres[k], radius) != 0 ? 1 : 0;
        }
        return met[k] != 0;
    };
    const auto laterSphereMeets = [&](int from) {
        for (int k = from; k < 3; ++k)
            if (sphereMeets(k))
                return true;
        return false;
    };
    const D3DXVECTOR4* segments[2][2] = {{&start.root, &la}, {&la, &lc}};
    // IsPlacementClear's order: segment, sphere, segment, sphere, sphere.
    for (int i = 0; i < 5; ++i) {
        const bool segment = i == 0 || i == 2;
        if (!segment) {
            if (sphereMeets(i == 1 ? 0 : i - 2))
                return 0;
            continue;
        }
        ++p.placementQueries;
        const D3DXVECTOR4& a = *segments[i / 2][0];
        const D3DXVECTOR4& b = *segments[i / 2][1];
        if (faces.MeetsSegment(a, b) == 0)
            continue;
        if (laterSphereMeets(i == 0 ? 0 : 1))
            return 0;
        if (ThreadSegment(a, b) != 0)
            return 0;
    }
    return 1;
}

// A box holding every query of the search: the body's points lie within
// 1.2 x radius sideways and 1.2 x reach plus the farthest offset forward of
// the base point in every turned frame (whose rows are at most the sums of
// the rotation's first and third rows), lifted, grown by the radius; and
// the root point. The margin covers the rounding of the points' sums.
// False when it is not finite.
bool PlaceBox(D3DXVECTOR3* max, D3DXVECTOR3* min, const D3DXMATRIX& rot, const D3DXVECTOR4& base,
              const cPlaceStart& start, float farthest, float reach, float radius)
{
    const float side = kPlaceSideLimit * std::fabs(radius);
    const float ahead = kPlaceForwardLimit * std::fabs(reach) + farthest;
    const float b[3] = {base.x, base.y, base.z}, l[3] = {start.lifted.x, start.lifted.y, start.lifted.z},
                r[3] = {start.root.x, start.root.y, start.root.z};
    float hi[3], lo[3];
    for (int k = 0; k < 3; ++k) {
        const float row = std::fabs(rot.m[0][k]) + std::fabs(rot.m[2][k]);
        const float extent = (side + ahead) * row;
        const float centre = b[k] + l[k];
        const float margin = 0.05f + 1e-4f * (std::fabs(b[k]) + std::fabs(l[k]) + extent);
        hi[k] = std::max(centre + extent + std::fabs(radius), r[k]) + margin;
        lo[k] = std::min(centre - extent - std::fabs(radius), r[k]) - margin;
        if (!std::isfinite(hi[k]) || !std::isfinite(lo[k]))
            return false;
    }
    *max = D3DXVECTOR3(hi[0], hi[1], hi[2]);
    *min = D3DXVECTOR3(lo[0], lo[1], lo[2]);
    return true;
}

} // namespace

// pl0000::IsPlacementClear. In: three world points of a candidate body and
// its radius. Out: 1 when the segment from the root to the lifted first
// point, the spheres at the lifted points and the segment between the
// first and the third meet no collision (tested in that order).
int pl0000::IsPlacementClear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, float radius)
{
    return PlacementClear(*this, PlaceStart(*this, radius), cPlaceBody{a, b, c}, radius, ThreadSegment,
                          ThreadSphere);
}

// pl0000::FindClearPlacement. In: the partner (the heading to it is the
// base yaw; null: the player's yaw), the body's front, middle and back
// along the forward axis, its radius, the ground snap of the base point.
// Out: 1 with the player moved to the first clear candidate and turned to
// its yaw; 0 with nothing changed. The offsets run as single-precision
// sums: yaw 0-90 degrees in 5, forward 0-1.1 x reach in 0.1, side 0-1.2 x
// radius in 0.2, then the eight sign choices (at most 12,768 candidates,
// each counted; a candidate whose points have the bits of a failed one's is
// not queried again).
int pl0000::FindClearPlacement(cObj* partner, float front, float middle, float back, float radius, int snap)
{
    placementCandidates = 0;
    placementQueries = 0;
    const D3DXMATRIX& rot = RotationMatrix();
    D3DXVECTOR4 base = Position();
    if (snap != 0) {
        const D3DXVECTOR4 up = ThroughMatrix(rot, 0.0f, 1.0f, 0.0f);
        const D3DXVECTOR4 top(base.x + up.x, base.y + up.y, base.z + up.z, 1.0f);
        const D3DXVECTOR4 bottom(base.x - up.x, base.y - up.y, base.z - up.z, 1.0f);
        D3DXVECTOR4 hit;
        if (ColQueryThreadSegmentPos(&hit, top, bottom, kPlaceExclude, kPlaceType, nullptr) != 0)
            base = D3DXVECTOR4(hit.x, hit.y, hit.z, base.w);
    }
    float baseYaw = Angles().y;
    if (auto* g = dynamic_cast<cGameObj*>(partner)) {
        const D3DXMATRIX& inv = InverseRotationMatrix();
        const D3DXVECTOR4& at = Position();
        const D3DXVECTOR4& to = g->Position();
        const D3DXVECTOR4 own = ThroughMatrix(inv, at.x, at.y, at.z);
        const D3DXVECTOR4 other = ThroughMatrix(inv, to.x, to.y, to.z);
        const float heading = std::atan2(other.x - own.x, other.z - own.z);
        if (std::isfinite(heading))
            baseYaw = heading;
    }
    const float farthest = std::max({std::fabs(front), std::fabs(middle), std::fabs(back)});
    const float reach = farthest + radius;
    if (!std::isfinite(reach) || !std::isfinite(radius) || !std::isfinite(base.x) || !std::isfinite(base.y) ||
        !std::isfinite(base.z))
        return 0;
    // The first candidate takes the thread queries; the rest the faces
    // their box reaches, gathered once (the thread queries again when too
    // many do).
    const cPlaceStart start = PlaceStart(*this, radius);
    cColFaceSet* faces = nullptr;
    bool gathered = false;
    int tested = 0;
    const auto Clear = [&](const cPlaceBody& body) {
        if (tested++ != 0 && !gathered) {
            gathered = true;
            D3DXVECTOR3 max, min;
            cColFaceSet& set = ColQueryThread::FaceSetObject();
            if (PlaceBox(&max, &min, rot, base, start, farthest, reach, radius) &&
                set.Gather(max, min, kPlaceExclude, kPlaceType) != 0)
                faces = &set;
        }
        if (faces == nullptr)
            return PlacementClear(*this, start, body, radius, ThreadSegment, ThreadSphere) != 0;
        return PlacementClearOn(*this, *faces, start, body, radius) != 0;
    };
    for (float yawOffset = 0.0f; yawOffset <= kPlaceYawLimit; yawOffset += kPlaceYawStep) {
        // The candidate frames of both turns, with the base point, each made
        // when first needed.
        const float yaws[2] = {baseYaw + yawOffset, baseYaw - yawOffset};
        D3DXMATRIX frames[2];
        bool framed[2] = {false, false};
        const auto frame = [&](int k) -> const D3DXMATRIX& {
            if (!framed[k]) {
                framed[k] = true;
                D3DXMATRIX turn;
                D3DXMatrixRotationY(&turn, yaws[k]);
                D3DXMatrixMultiply(&frames[k], &turn, &rot);
                frames[k]._41 = base.x;
                frames[k]._42 = base.y;
                frames[k]._43 = base.z;
            }
            return frames[k];
        };
        for (float forwardFactor = 0.0f; forwardFactor <= kPlaceForwardLimit; forwardFactor += kPlaceForwardStep) {
            for (float sideFactor = 0.0f; sideFactor <= kPlaceSideLimit; sideFactor += kPlaceSideStep) {
                // A zero offset makes sign choices of the same bits: one that
                // failed answers for its twins (the queries see only the
                // points).
                cPlaceBody failed[kPlaceSigns];
                int failedCount = 0;
                for (int i = 0; i < kPlaceSigns; ++i) {
                    const float side = (i & 1) != 0 ? -(sideFactor * radius) : sideFactor * radius;
                    const float forward = (i & 2) != 0 ? -(forwardFactor * reach) : forwardFactor * reach;
                    const int turn = (i & 4) != 0 ? 1 : 0;
                    const D3DXMATRIX& m = frame(turn);
                    ++placementCandidates;
                    const cPlaceBody body{ThroughMatrix(m, side, 0.0f, forward + front),
                                          ThroughMatrix(m, side, 0.0f, forward + middle),
                                          ThroughMatrix(m, side, 0.0f, forward + back)};
                    if (std::any_of(failed, failed + failedCount,
                                    [&](const cPlaceBody& f) { return SameBits(f, body); }))
                        continue;
                    if (!Clear(body)) {
                        failed[failedCount++] = body;
                        continue;
                    }
                    const D3DXVECTOR4 spot = ThroughMatrix(m, side, 0.0f, forward);
                    Position() = D3DXVECTOR4(spot.x, spot.y, spot.z, base.w);
                    Angles().y = yaws[turn];
                    return 1;
                }
            }
        }
    }
    return 0;
}
