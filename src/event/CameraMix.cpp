/*
 * Mixes two camera states at a weight t and gives the ease curves that shape such a weight.
 * MixCameraState moves the eye and target points straight. The pivot mixes move one of the points
 * straight and derive the other from a swung view direction: PivotDirection splits each direction
 * along the axis, blends the part along it and hands the rest to SwingVector. When the swing fails
 * they fall back to MixCameraState. Results are computed before the fields they come from are
 * written, so the output may be one of the inputs.
 */
#include "event/CameraMix.h"

#include "camera/cCameraBase.h"
#include "hw/math/HwAngle.h"

#include <cmath>

namespace {

// Used at both ends: above it the directions are too close to swing, below its negative their
// cross product is too short to give a steady axis.
constexpr float kSwingLimit = 0.995f;

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }
D3DXVECTOR3 Lerp(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t) { return a + (b - a) * t; }
D3DXVECTOR4 Point(const D3DXVECTOR3& v) { return D3DXVECTOR4(v, 1.0f); }

// v turned about the unit axis k by angle (right-handed).
D3DXVECTOR3 Turn(const D3DXVECTOR3& v, const D3DXVECTOR3& k, float angle)
{
    // k must have unit length: the formula keeps the part of v along k and turns the rest, so
    // another length would distort the result.
    const float c = std::cos(angle), s = std::sin(angle);
    return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1.0f - c));
}

void MixRollAndFov(EventCameraState* out, const EventCameraState& a, const EventCameraState& b, float t)
{
    // Wrapping the difference takes the short way: from 3.0 to -3.0 the raw step of -6.0 becomes
    // about 0.28, so t = 0.25 gives 3.07 and not 1.5.
    const float roll = WrapAngle(a.roll + t * WrapAngle(b.roll - a.roll));
    const float fov = a.fov * (1.0f - t) + b.fov * t;
    out->roll = roll;
    out->fov = fov;
    out->flags = b.flags;
    for (int i = 0; i < 3; ++i)
        out->scale[i] = b.scale[i];
}

// The view direction target - eye split into its part along the unit axis
// and the rest; with no axis all of it is the rest.
void Split(const EventCameraState& s, const D3DXVECTOR3& unitAxis, D3DXVECTOR3* along, D3DXVECTOR3* rest)
{
    const D3DXVECTOR3 v = Xyz(s.target) - Xyz(s.eye);
    *along = unitAxis * Dot(unitAxis, v);
    *rest = v - *along;
}

// The swung direction (along + rest) of the pivot mixes; false when the
// swing fails and the plain mix is to be used.
bool PivotDirection(D3DXVECTOR3* out, const EventCameraState& a, const EventCameraState& b, const D3DXVECTOR3& axis,
                    float t)
{
    D3DXVECTOR3 unitAxis(0.0f, 0.0f, 0.0f);
    const float axisLength = std::sqrt(Dot(axis, axis));
    if (axisLength > 0.0f)
        unitAxis = axis * (1.0f / axisLength);
    D3DXVECTOR3 pa, ra, pb, rb, r;
    Split(a, unitAxis, &pa, &ra);
    Split(b, unitAxis, &pb, &rb);
    // ra and rb have no part along the axis, so the turn leaves that part to the straight blend
    // below.
    if (!SwingVector(&r, ra, rb, unitAxis, t))
        return false;
    *out = Lerp(pa, pb, t) + r;
    return true;
}

} // namespace

float EaseIn(float t, float p) { return EvalCurve(t, p, 1); }
float EaseOut(float t, float p) { return EvalCurve(t, p, 2); }
float EaseInOut(float t, float p) { return EvalCurve(t, p, 3); }
float Ease(float t, int type, float p) { return EvalCurve(t, p, type); }

void MixCameraState(EventCameraState* out, const EventCameraState& a, const EventCameraState& b, float t)
{
    const D3DXVECTOR3 eye = Lerp(Xyz(a.eye), Xyz(b.eye), t);
    const D3DXVECTOR3 target = Lerp(Xyz(a.target), Xyz(b.target), t);
    MixRollAndFov(out, a, b, t);
    out->eye = Point(eye);
    out->target = Point(target);
}

bool SwingVector(D3DXVECTOR3* out, const D3DXVECTOR3& ra, const D3DXVECTOR3& rb, const D3DXVECTOR3& axis, float t)
{
    const float la = std::sqrt(Dot(ra, ra)), lb = std::sqrt(Dot(rb, rb));
    if (!(la > 0.0f) || !(lb > 0.0f))
        return false;
    const D3DXVECTOR3 ua = ra * (1.0f / la), ub = rb * (1.0f / lb);
    const float c = Dot(ua, ub);
    // Written negated so that a NaN cosine is refused too.
    if (!(c <= kSwingLimit))
        return false;
    const D3DXVECTOR3 cross = Cross(ua, ub);
    D3DXVECTOR3 k(0.0f, 1.0f, 0.0f);
    // Nearly opposite directions leave almost no cross product, so the vertical axis stands in
    // unless the caller's axis replaces it below.
    if (c >= -kSwingLimit) {
        const float cl = std::sqrt(Dot(cross, cross));
        if (cl > 0.0f)
            k = cross * (1.0f / cl);
    }
    const float axisLength = std::sqrt(Dot(axis, axis));
    if (axisLength > 0.0f) {
        k = axis * (1.0f / axisLength);
        // Flipped to the side of the cross product, so that a positive angle turns from ua toward
        // ub.
        if (Dot(k, cross) < 0.0f)
            k = -k;
    }
    // Rounding can bring c below -1, where acos gives NaN; the upper end was refused above. With
    // directions at right angles, lengths 2 and 4 and t = 0.5, the turn is 45 degrees and the
    // length 3.
    const float angle = std::acos(c < -1.0f ? -1.0f : c) * t;
    *out = Turn(ua, k, angle) * (la * (1.0f - t) + lb * t);
    return true;
}

void PivotMixEye(EventCameraState* out, const EventCameraState& a, const EventCameraState& b,
                 const D3DXVECTOR3& axis, float t)
{
    D3DXVECTOR3 direction;
    if (!PivotDirection(&direction, a, b, axis, t)) {
        MixCameraState(out, a, b, t);
        return;
    }
    const D3DXVECTOR3 eye = Lerp(Xyz(a.eye), Xyz(b.eye), t);
    MixRollAndFov(out, a, b, t);
    out->eye = Point(eye);
    out->target = Point(eye + direction);
}

void PivotMixTarget(EventCameraState* out, const EventCameraState& a, const EventCameraState& b,
                    const D3DXVECTOR3& axis, float t)
{
    D3DXVECTOR3 direction;
    if (!PivotDirection(&direction, a, b, axis, t)) {
        MixCameraState(out, a, b, t);
        return;
    }
    const D3DXVECTOR3 target = Lerp(Xyz(a.target), Xyz(b.target), t);
    MixRollAndFov(out, a, b, t);
    out->target = Point(target);
    out->eye = Point(target - direction);
}
