/*
 * Builds six planes from a camera placement and tests spheres against them. Rebuild derives an
 * orthonormal basis, stores each plane as a unit normal with an offset, and lowers everything_
 * last. TestSphere relies on those unit lengths to read plane values as distances.
 */
#include "camera/cFrustum.h"

#include <cmath>

namespace {

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool Normalise(D3DXVECTOR3* v)
{
    const float length = std::sqrt(Dot(*v, *v));
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 1e-12f))
        return false;
    *v = *v * (1.0f / length);
    return true;
}

} // namespace

void cFrustum::Rebuild(const D3DXVECTOR3& eye, const D3DXVECTOR3& target, const D3DXVECTOR3& up, float farDistance,
                       float nearDistance, float fovy, float aspect)
{
    // Stays true through the early returns below.
    everything_ = true;
    D3DXVECTOR3 forward = target - eye;
    D3DXVECTOR3 upward = up;
    if (!Normalise(&forward) || !Normalise(&upward) || !(farDistance > nearDistance) || !(fovy > 0.0f) ||
        !(aspect > 0.0f))
        return;
    D3DXVECTOR3 right = Cross(forward, upward);
    if (!Normalise(&right))
        return;
    // Both inputs are unit length and perpendicular, so this needs no normalising.
    upward = Cross(right, forward);
    const float tanY = std::tan(fovy * 0.5f);
    const float tanX = tanY * aspect;
    const auto plane = [&](int i, D3DXVECTOR3 n, const D3DXVECTOR3& through) {
        Normalise(&n);
        planes_[i].n = n;
        planes_[i].d = -Dot(n, through);
    };
    plane(0, forward, eye + forward * nearDistance);
    plane(1, -forward, eye + forward * farDistance);
    // Side planes pass through the eye; their normals point inside.
    plane(2, right + forward * tanX, eye);
    plane(3, -right + forward * tanX, eye);
    plane(4, upward + forward * tanY, eye);
    plane(5, -upward + forward * tanY, eye);
    everything_ = false;
}

int cFrustum::TestSphere(const D3DXVECTOR3& centre, float radius) const
{
    if (everything_)
        return 1;
    for (const cPlane& p : planes_)
        if (Dot(p.n, centre) + p.d < -radius)
            return 0;
    return 1;
}
