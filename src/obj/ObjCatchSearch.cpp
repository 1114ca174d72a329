// The catch search: which object a reaching strike of the player can take
// hold of, in a box along the aim or a column above.

#include "obj/ObjManager.h"

#include "obj/TargetManager.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace {

// Qualifies asks for all three bits together; one missing flag rules the object out.
constexpr std::uint32_t kCatchFlags = cObj::kFlagTargetable | cObj::kFlagGameObj | cObj::kFlagAlwaysLockable;
constexpr float kHalfWidth = 2.0f;
constexpr float kBoxHalfHeight = 2.0f;
constexpr float kBoxDepth = 20.0f;
constexpr float kColumnLow = 2.0f;
constexpr float kColumnHigh = 10.0f;
constexpr float kColumnDepth = 2.0f;
constexpr float kColumnElevation = 1.0471976f;  // 60 degrees

// The point in the searcher's frame, turned back by pitch about X.
D3DXVECTOR3 InSearchFrame(cGameObj& searcher, const D3DXVECTOR4& point, float pitch)
{
    const D3DXVECTOR4& at = searcher.Position();
    const D3DXVECTOR3 d(point.x - at.x, point.y - at.y, point.z - at.z);
    // The frame: the yaw, then the surface rotation; orthonormal, so its
    // transpose takes world vectors into it.
    D3DXMATRIX yaw, frame, unframe, pitchBack, local;
    D3DXMatrixRotationY(&yaw, searcher.Angles().y);
    // With row vectors the left matrix acts first: yaw, then surface rotation. The product below
    // likewise enters the searcher's frame before undoing the pitch.
    D3DXMatrixMultiply(&frame, &yaw, &searcher.RotationMatrix());
    D3DXMatrixTranspose(&unframe, &frame);
    D3DXMatrixRotationX(&pitchBack, -pitch);
    D3DXMatrixMultiply(&local, &unframe, &pitchBack);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &d, &local);
    return out;
}

bool Qualifies(cGameObj* o)
{
    if (o == nullptr || o->IsRetired() || o->hp <= 0)
        return false;
    if ((o->flags.load(std::memory_order_relaxed) & kCatchFlags) != kCatchFlags)
        return false;
    return o->IsTargetable() != 0;
}

bool InRegion(const D3DXVECTOR3& v, int mode)
{
    // A NaN fails every comparison, so without this test a NaN x would slip past the width check
    // below.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        return false;
    if (v.x < -kHalfWidth || v.x > kHalfWidth)
        return false;
    if (mode == 1) {
        if (v.y < kColumnLow || v.y > kColumnHigh || v.z < 0.0f || v.z > kColumnDepth)
            return false;
        // The column is also cut to a cone of 60 degrees or steeper. At height 2 the point may be
        // about 1.15 off the axis: (1, 2, 0) stands at 63 degrees and passes, (2, 2, 0) at 45 and
        // fails.
        return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) >= kColumnElevation;
    }
    return v.y >= -kBoxHalfHeight && v.y <= kBoxHalfHeight && v.z >= 0.0f && v.z <= kBoxDepth;
}

} // namespace

int ObjManager::IsInCatchRegion(cGameObj* searcher, cGameObj* object, int mode, float pitch)
{
    if (searcher == nullptr || object == searcher || !Qualifies(object))
        return 0;
    D3DXVECTOR4 point;
    object->GetTargetPos(&point);
    // The column ignores the aim's pitch and stays along the searcher's own up axis; only the box
    // tilts with it.
    return InRegion(InSearchFrame(*searcher, point, mode == 1 ? 0.0f : pitch), mode) ? 1 : 0;
}

cGameObj* ObjManager::FindCatchTarget(cGameObj* searcher, int mode, float pitch, cObj* preferred)
{
    if (searcher == nullptr)
        return nullptr;
    // A preferred object inside the region wins outright, even with a nearer one in the list. The
    // cast gives null for a null pointer or another kind of object, and the search goes on.
    if (auto* p = dynamic_cast<cGameObj*>(preferred); p != nullptr && IsInCatchRegion(searcher, p, mode, pitch) != 0)
        return p;
    const D3DXVECTOR4& origin = searcher->Position();
    cGameObj* best = nullptr;
    float bestSq = 0.0f;
    const int n = TargetManager::Count();
    for (int i = 0; i < n; ++i) {
        cGameObj* o = TargetManager::Entry(i);
        // This also drops null entries and the searcher itself, so o can be used below.
        if (IsInCatchRegion(searcher, o, mode, pitch) == 0)
            continue;
        D3DXVECTOR4 point;
        o->GetTargetPos(&point);
        const float dx = point.x - origin.x, dy = point.y - origin.y, dz = point.z - origin.z;
        const float sq = dx * dx + dy * dy + dz * dz;
        // Squared distances order the same as real ones and save the root. The strict comparison
        // keeps the earlier entry on a tie.
        if (best == nullptr || sq < bestSq) {
            best = o;
            bestSq = sq;
        }
    }
    return best;
}
