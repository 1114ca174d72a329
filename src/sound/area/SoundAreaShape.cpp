/*
 * Reads one area shape from its little-endian record and turns a listener position into a level
 * and a nearest point. Read must succeed first; for kinds 0 and 1 it keeps a pointer into the
 * record, so the record must outlive the shape, and Evaluate decodes the points from there on each
 * call. Evaluate then works by kind: point shapes search for their nearest point and hand it to
 * DistanceRule, the prism pair weighs the distance to its inner quad against that to its outer
 * one, and the cylinder multiplies a vertical by a horizontal factor.
 */
#include "sound/area/SoundAreaShape.h"

#include "file/archive/ByteLoad.h"
#include "hw/math/HwGeometry.h"

#include <cmath>
#include <limits>

namespace {

float Length(const D3DXVECTOR3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// A corner's y member holds the world z, which is why later code pairs a.y with l.z.
void ReadQuad(Geom::QuadCorner q[4], const std::uint8_t* p)
{
    for (int i = 0; i < 4; ++i)
        q[i] = Geom::QuadCorner(ByteLoad::LEF32(p + 8 * i), ByteLoad::LEF32(p + 8 * i + 4));
}

// The distance rule: the point q of the shape nearest l, radii outer and
// inner.
float DistanceRule(float outer, float inner, const D3DXVECTOR3& l, const D3DXVECTOR3& q, D3DXVECTOR3* p)
{
    const D3DXVECTOR3 d = l - q;
    const float dist = Length(d);
    // The reported point moves with the listener inside the inner radius and otherwise lies inner
    // units from q towards it: inner 2 and dist 8 give q + d * 0.25. For a positive inner the last
    // case has dist >= inner, so it cannot divide by zero.
    if (inner == 0.0f)
        *p = q;
    else if (dist < inner)
        *p = l;
    else
        *p = q + d * (inner / dist);
    // Nearly equal radii would leave the ramp below a divisor close to zero.
    if (outer - inner < cSoundAreaShape::kHardEdge)
        return dist <= outer ? 1.0f : 0.0f;
    // Outer 10, inner 2 and dist 4 give 1 - 2 / 8 = 0.75.
    return Clamp01(1.0f - (dist - inner) / (outer - inner));
}

// The distance along the ray from l in direction u (x, z only) to the edge of
// the quad it leaves through; infinity when it leaves through none.
float ExitDistanceXZ(const Geom::QuadCorner q[4], const D3DXVECTOR3& l, const D3DXVECTOR3& u)
{
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 4; ++i) {
        const Geom::QuadCorner& a = q[i];
        const Geom::QuadCorner& b = q[(i + 1) % 4];
        const float ex = b.x - a.x, ez = b.y - a.y;
        // Solves l + u * t = a + edge * s by cross products; den is 0 when the ray runs parallel
        // to the edge.
        const float den = u.x * ez - u.z * ex;
        if (den == 0.0f)
            continue;
        const float wx = a.x - l.x, wz = a.y - l.z;
        const float t = (wx * ez - wz * ex) / den;
        const float s = (wx * u.z - wz * u.x) / den;
        // A negative t lies behind the listener, and s outside 0..1 misses the edge between its
        // corners.
        if (t >= 0.0f && s >= 0.0f && s <= 1.0f && t < best)
            best = t;
    }
    return best;
}

} // namespace

bool cSoundAreaShape::Read(const std::uint8_t* p, std::size_t size)
{
    *this = cSoundAreaShape{};
    if (p == nullptr || size < 4)
        return false;
    kind = ByteLoad::LE32(p);
    switch (kind) {
    case kPath:
    case kStrip: {
        if (size < kPointsAt)
            return false;
        const std::int32_t n = static_cast<std::int32_t>(ByteLoad::LE32(p + 4));
        // Dividing the space left, instead of multiplying n, cannot overflow on a huge count. A
        // size of 64 leaves 48 bytes, so at most 3 points.
        if (n < 0 || static_cast<std::size_t>(n) > (size - kPointsAt) / kPointSize)
            return false;
        count = n;
        outer = ByteLoad::LEF32(p + 8);
        inner = ByteLoad::LEF32(p + 12);
        points = p + kPointsAt;
        return true;
    }
    case kPrismPair:
        if (size < kPrismPairSize)
            return false;
        outerTop = ByteLoad::LEF32(p + 4);
        outerBottom = ByteLoad::LEF32(p + 8);
        ReadQuad(outerQuad, p + 12);
        innerTop = ByteLoad::LEF32(p + 44);
        innerBottom = ByteLoad::LEF32(p + 48);
        ReadQuad(innerQuad, p + 52);
        return true;
    case kCylinder:
        if (size < kCylinderSize)
            return false;
        outer = ByteLoad::LEF32(p + 8);
        inner = ByteLoad::LEF32(p + 12);
        height = ByteLoad::LEF32(p + 16);
        topBand = ByteLoad::LEF32(p + 20);
        bottomBand = ByteLoad::LEF32(p + 24);
        centre = D3DXVECTOR3(ByteLoad::LEF32(p + 32), ByteLoad::LEF32(p + 36), ByteLoad::LEF32(p + 40));
        return true;
    default:
        return true;
    }
}

// The index is not checked; callers keep it within 0..count - 1. The fourth float of a point is
// not read.
D3DXVECTOR3 cSoundAreaShape::Point(int i) const
{
    const std::uint8_t* q = points + kPointSize * static_cast<std::size_t>(i);
    return D3DXVECTOR3(ByteLoad::LEF32(q), ByteLoad::LEF32(q + 4), ByteLoad::LEF32(q + 8));
}

float cSoundAreaShape::Evaluate(const D3DXVECTOR3& l, D3DXVECTOR4* nearest) const
{
    D3DXVECTOR3 p(0, 0, 0);
    float level = 0.0f;
    switch (kind) {
    case kPath:
    case kStrip: {
        if (count == 0)
            break;
        // With a single point neither search runs, and the shape is a sphere around it.
        D3DXVECTOR3 q = Point(0);
        // Neighbouring triangles share two points: 5 points make 0-1-2, 1-2-3 and 2-3-4. A strip
        // of two points has no triangle and is handled as a segment below.
        if (kind == kStrip && count > 2) {
            float best = std::numeric_limits<float>::infinity();
            for (int i = 0; i + 2 < count; ++i) {
                D3DXVECTOR3 c;
                Geom::ClosestPointOnTriangle(&c, l, Point(i), Point(i + 1), Point(i + 2));
                const float d = Length(l - c);
                if (d < best) {
                    best = d;
                    q = c;
                }
            }
        } else if (count > 1) {
            float best = std::numeric_limits<float>::infinity();
            for (int i = 0; i + 1 < count; ++i) {
                D3DXVECTOR3 c;
                Geom::ClosestPointOnSegment(&c, l, Point(i), Point(i + 1));
                const float d = Length(l - c);
                if (d < best) {
                    best = d;
                    q = c;
                }
            }
        }
        level = DistanceRule(outer, inner, l, q, &p);
        break;
    }
    case kPrismPair: {
        // The inner heights may be stored in either order; the outer ones are used as stored.
        const float lo = innerBottom < innerTop ? innerBottom : innerTop;
        const float hi = innerBottom < innerTop ? innerTop : innerBottom;
        // The listener's height clamped to the inner prism, so l.y == y means that it is within
        // it.
        const float y = l.y < lo ? lo : (l.y > hi ? hi : l.y);
        if (Geom::QuadContains(innerQuad, l.x, l.z) != 0 && l.y == y) {
            p = l;
            level = 1.0f;
            break;
        }
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 4; ++i) {
            const Geom::QuadCorner& a = innerQuad[i];
            const Geom::QuadCorner& b = innerQuad[(i + 1) % 4];
            D3DXVECTOR3 c;
            const float d = Hw::PointSegmentDistance(l, D3DXVECTOR3(a.x, y, a.y), D3DXVECTOR3(b.x, y, b.y), &c);
            if (d < best) {
                best = d;
                p = c;
            }
        }
        // Tested only after the search, so a listener outside the outer prism gets level 0 but
        // still the nearest point.
        if (Geom::PointInQuadPrism(l, outerQuad, outerBottom, outerTop) == 0)
            break;
        const D3DXVECTOR3 away = l - p;
        const float dIn = Length(away);
        // On the inner edge itself there is no direction to normalise.
        if (dIn == 0.0f) {
            level = 1.0f;
            break;
        }
        const D3DXVECTOR3 u = away * (1.0f / dIn);
        float t = ExitDistanceXZ(outerQuad, l, u);
        // A listener straight above or below p has no x or z direction and crosses no edge; the
        // way out is then measured to the top or bottom plane.
        if (!std::isfinite(t))
            t = u.y > 0.0f ? (outerTop - l.y) / u.y : (u.y < 0.0f ? (outerBottom - l.y) / u.y : 0.0f);
        D3DXVECTOR3 exit = l + u * t;
        exit.y = exit.y < outerBottom ? outerBottom : (exit.y > outerTop ? outerTop : exit.y);
        const float dOut = Length(exit - l);
        // 1 at the inner edge, 0 at the outer: 3 units from the inner and 1 from the outer give 1
        // / (1 + 3) = 0.25.
        level = dOut / (dOut + dIn);
        break;
    }
    case kCylinder: {
        const float y0 = centre.y;
        // Vertical factor: base 0, height 10 and bands of 2 give 0.5 at y 1 and y 9, and 1 from 2
        // to 8. A band of 0 never reaches its division, as the first test has already taken those
        // heights.
        float v = 1.0f;
        if (l.y < y0 || l.y > y0 + height)
            v = 0.0f;
        else if (l.y < y0 + bottomBand)
            v = (l.y - y0) / bottomBand;
        else if (l.y > y0 + height - topBand)
            v = (y0 + height - l.y) / topBand;
        const float bandLow = y0 + bottomBand;
        const float bandHigh = y0 + height - topBand;
        float py = l.y;
        // When the two bands overlap, bandLow is the height used.
        if (py < bandLow)
            py = bandLow;
        else if (py > bandHigh)
            py = bandHigh > bandLow ? bandHigh : bandLow;
        const float dx = l.x - centre.x, dz = l.z - centre.z;
        const float h = std::sqrt(dx * dx + dz * dz);
        if (h <= inner) {
            p = D3DXVECTOR3(l.x, py, l.z);
            level = v;
        } else {
            p = D3DXVECTOR3(centre.x + dx * (inner / h), py, centre.z + dz * (inner / h));
            // With outer <= inner there is no ramp, and the level drops to 0 just past inner.
            // Outer 10, inner 2 and h 6 give half of v.
            level = h > outer || outer <= inner ? 0.0f : v * (1.0f - (h - inner) / (outer - inner));
        }
        break;
    }
    default:
        break;
    }
    if (nearest != nullptr)
        *nearest = D3DXVECTOR4(p, 1.0f);
    return level;
}
