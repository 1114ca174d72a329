// The placement search of the paired moves: the first spot near the player
// where a body stretched along the forward axis fits, turned as little as
// possible.

#include "player/pl0000.h"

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

// pl0000::IsPlacementClear. In: three world points of a candidate body and
// its radius. Out: 1 when the segment from the root to the lifted first
// point, the spheres at the lifted points and the segment between the
// first and the third meet no collision (tested in that order).
int pl0000::IsPlacementClear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c, float radius)
{
    const float h = radius * 0.5f + radius + 0.3f;
    const D3DXVECTOR4 lift = ThroughMatrix(RotationMatrix(), 0.0f, h, 0.0f);
    const D3DXVECTOR4 lifted(lift.x, lift.y, lift.z, 0.0f);
    const D3DXVECTOR4 la = Plus(a, lifted), lb = Plus(b, lifted), lc = Plus(c, lifted);
    const D3DXVECTOR4 root = ThroughMatrix(Root().world, 0.0f, 1.0f, 0.0f);
    ++placementQueries;
    if (ColQueryThreadTestSegment(root, la, kPlaceExclude, kPlaceType, nullptr) != 0)
        return 0;
    ++placementQueries;
    if (ColQueryThreadSphere(lc, radius, kPlaceExclude, kPlaceType, nullptr) != 0)
        return 0;
    ++placementQueries;
    if (ColQueryThreadTestSegment(la, lc, kPlaceExclude, kPlaceType, nullptr) != 0)
        return 0;
    ++placementQueries;
    if (ColQueryThreadSphere(lb, radius, kPlaceExclude, kPlaceType, nullptr) != 0)
        return 0;
    ++placementQueries;
    if (ColQueryThreadSphere(la, radius, kPlaceExclude, kPlaceType, nullptr) != 0)
        return 0;
    return 1;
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
    const float reach = std::max({std::fabs(front), std::fabs(middle), std::fabs(back)}) + radius;
    if (!std::isfinite(reach) || !std::isfinite(radius) || !std::isfinite(base.x) || !std::isfinite(base.y) ||
        !std::isfinite(base.z))
        return 0;
    for (float yawOffset = 0.0f; yawOffset <= kPlaceYawLimit; yawOffset += kPlaceYawStep) {
        // The candidate frames of both turns, with the base point.
        const float yaws[2] = {baseYaw + yawOffset, baseYaw - yawOffset};
        D3DXMATRIX frames[2];
        for (int k = 0; k < 2; ++k) {
            D3DXMATRIX turn;
            D3DXMatrixRotationY(&turn, yaws[k]);
            D3DXMatrixMultiply(&frames[k], &turn, &rot);
            frames[k]._41 = base.x;
            frames[k]._42 = base.y;
            frames[k]._43 = base.z;
        }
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
                    const D3DXMATRIX& m = frames[turn];
                    ++placementCandidates;
                    const cPlaceBody body{ThroughMatrix(m, side, 0.0f, forward + front),
                                          ThroughMatrix(m, side, 0.0f, forward + middle),
                                          ThroughMatrix(m, side, 0.0f, forward + back)};
                    if (std::any_of(failed, failed + failedCount,
                                    [&](const cPlaceBody& f) { return SameBits(f, body); }))
                        continue;
                    if (IsPlacementClear(body.a, body.b, body.c, radius) == 0) {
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
