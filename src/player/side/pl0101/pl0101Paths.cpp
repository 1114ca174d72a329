// pl0101: the room path (load, start, next point, direction away from a
// threat), the look-ahead probes and run targets, the marker reaction.

#include "player/side/pl0101/pl0101.h"

#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "obj/RoomPathTable.h"
#include "obj/cMarkerTable.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kProbeReach = 40.0f, kRunTargetFar = 10.0f;

D3DXVECTOR4 Up(const D3DXVECTOR4& p, float dy)
{
    return D3DXVECTOR4(p.x, p.y + dy, p.z, 1.0f);
}

D3DXVECTOR3 Unit(const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    D3DXVECTOR3 v(to.x - from.x, to.y - from.y, to.z - from.z);
    Vec3Normalize(&v, &v);
    return v;
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float HorizontalSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

} // namespace

// pl0101::LoadPath: the creature's copy of (key, path); a missing path
// leaves none, which the path actions take as finished.
void pl0101::LoadPath()
{
    const int n = pathNumber != 0 ? RoomPaths::Load(pathKey, pathNumber, &pathPoints) : 0;
    if (n == 0)
        pathPoints.clear();
    HwDebugPrint("[pl0101] path %u points %d\n", static_cast<unsigned>(pathNumber), n);
}

bool pl0101::Blocked(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return probe_->TestSegment(a, b, 0, 2) != 0;
}

// pl0101::StartPath: the nearest point it can reach unblocked, backward
// past the middle, and the following point when it already stands beyond
// this one.
void pl0101::StartPath()
{
    const int n = PointCount();
    if (n == 0)
        return;
    const D3DXVECTOR4 from = Up(Position(), 1.0f);
    float best = 0.0f;
    int index = -1;
    for (int i = 0; i < n; ++i) {
        const float d = Hw::DistanceSq(Position(), pathPoints[static_cast<std::size_t>(i)]);
        if (index >= 0 && d >= best)
            continue;
        if (Blocked(from, Up(pathPoints[static_cast<std::size_t>(i)], 1.0f)))
            continue;
        best = d;
        index = i;
    }
    if (index < 0)
        index = 0;
    pathIndex = index;
    pathDirection = index > n / 2 ? 1 : 0;
    const int next = pathIndex + (pathDirection == 0 ? 1 : -1);
    if (next < 0 || next >= n)
        return;
    const D3DXVECTOR4& p = pathPoints[static_cast<std::size_t>(pathIndex)];
    const D3DXVECTOR4& q = pathPoints[static_cast<std::size_t>(next)];
    const float along = (Position().x - p.x) * (q.x - p.x) + (Position().y - p.y) * (q.y - p.y) +
                        (Position().z - p.z) * (q.z - p.z);
    if (along > 0.0f)
        pathIndex = next;
}

// pl0101::NextPathPoint: 1 (out = the position) without a path or past its
// end; else 0 with out the current point, moving on once the creature is
// within 1.5 of the point and its jitter.
int pl0101::NextPathPoint(D3DXVECTOR4* out)
{
    const int n = PointCount();
    if (pathNumber == 0 || n == 0) {
        *out = Position();
        return 1;
    }
    pathIndex = std::clamp(pathIndex, 0, n - 1);
    const D3DXVECTOR4& p = pathPoints[static_cast<std::size_t>(pathIndex)];
    const D3DXVECTOR4 jittered(p.x + pathJitter.x, p.y, p.z + pathJitter.z, 1.0f);
    if (HorizontalSq(Position(), jittered) < kArrive * kArrive) {
        pathIndex += pathDirection == 0 ? 1 : -1;
        if (pathIndex < 0 || pathIndex >= n) {
            pathIndex = std::clamp(pathIndex, 0, n - 1);
            *out = Position();
            return 1;
        }
        const float jx = random.RangeFloat(-1.0f, 1.0f), jz = random.RangeFloat(-1.0f, 1.0f);
        pathJitter = D3DXVECTOR4(kJitter * jx, 0.0f, kJitter * jz, 1.0f);
    }
    *out = pathPoints[static_cast<std::size_t>(pathIndex)];
    return 0;
}

// pl0101::ChoosePathDirection: the nearest point (the later on a tie), then
// the way along the path that leads away from the threat.
void pl0101::ChoosePathDirection(const D3DXVECTOR4& threat)
{
    pathDirection = 0;
    const int n = PointCount();
    if (n <= 1) {
        pathIndex = 0;
        return;
    }
    int index = 0;
    float best = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = HorizontalSq(Position(), pathPoints[static_cast<std::size_t>(i)]);
        if (i == 0 || d <= best) {
            best = d;
            index = i;
        }
    }
    pathIndex = index;
    if (index <= 1)
        return;
    if (index >= n - 2) {
        pathDirection = 1;
        return;
    }
    const auto P = [this](int i) -> const D3DXVECTOR4& { return pathPoints[static_cast<std::size_t>(i)]; };
    const D3DXVECTOR3 v = Unit(P(index), Position()), q = Unit(P(index), P(index - 1)), r = Unit(P(index), P(index + 1));
    const int a = Dot(q, v) > Dot(r, v) ? index : index + 1;
    const D3DXVECTOR3 w = Unit(threat, Position()), u = Unit(threat, P(a - 1)), t = Unit(threat, P(a));
    if (Dot(u, w) > Dot(t, w)) {
        pathIndex = a - 1;
        pathDirection = 1;
    } else {
        pathIndex = a;
        pathDirection = 0;
    }
}

D3DXVECTOR4 pl0101::ProbeAhead(float heading)
{
    const D3DXVECTOR4 a = Up(Position(), 1.0f);
    const D3DXVECTOR4 b(a.x + kProbeReach * std::sin(heading), a.y, a.z + kProbeReach * std::cos(heading), 1.0f);
    if (Blocked(a, b)) {
        const D3DXVECTOR4& h = probe_->Result().GetPos();
        return D3DXVECTOR4(h.x, h.y, h.z, 1.0f);
    }
    return b;
}

// pl0101::PickRunTarget: the first of eight headings round the chosen one
// whose probe reaches more than 10 away; the target is the ground one unit
// beyond it.
void pl0101::PickRunTarget(float base, float spread)
{
    float heading = WrapAngle(base + spread * random.RangeFloat(-1.0f, 1.0f));
    if (Hw::DistanceSq(Position(), home) > kHomeRange * kHomeRange)
        heading = std::atan2(home.x - Position().x, home.z - Position().z);
    static constexpr float kOffsets[] = {0.0f, kPi / 4, -kPi / 4, kPi / 2, -kPi / 2, 3 * kPi / 4, -3 * kPi / 4, kPi};
    D3DXVECTOR4 point = Position();
    float along = heading;
    for (float off : kOffsets) {
        along = WrapAngle(heading + off);
        point = ProbeAhead(along);
        if (Hw::DistanceSq(point, Position()) > kRunTargetFar * kRunTargetFar)
            break;
    }
    const D3DXVECTOR4 beyond(point.x + std::sin(along), point.y, point.z + std::cos(along), 1.0f);
    if (Blocked(Up(beyond, 1.0f), Up(beyond, -1.0f))) {
        const D3DXVECTOR4& h = probe_->Result().GetPos();
        targetPos = D3DXVECTOR4(h.x, h.y, h.z, 1.0f);
    } else {
        targetPos = point;
    }
}

// pl0101::ReactToMarker: keys 1 and 3 startle, 2 startles or flees, 4
// flees; the target is the marker.
void pl0101::ReactToMarker()
{
    D3DXVECTOR4 m;
    const std::uint32_t key = cMarkerTable::FindContaining(&m, Position());
    std::int32_t next = -1;
    if (key == 1 || key == 3)
        next = kStartle;
    else if (key == 2)
        next = random.RangeInt(0, 1) == 0 ? kStartle : kFlee;
    else if (key == 4)
        next = kFlee;
    if (next < 0)
        return;
    targetPos = m;
    SetAction(kModeNormal, next, 0, 0);
}

void pl0101::MoveTo(int kind, const D3DXVECTOR4& point, std::int32_t action_, std::int32_t step_,
                    std::int32_t parameter_)
{
    moveKind = kind;
    moveTarget = point;
    exitAction = action_;
    exitStep = step_;
    exitParameter = parameter_;
    SetAction(kModeNormal, kGoTo, 0, 0);
}
