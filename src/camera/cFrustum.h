#pragma once
// A camera's view volume as six inward-facing planes, rebuilt from the
// placement and the lens; answers whether a sphere can be seen.

#include "platform/math/D3DXMath.h"

class cFrustum {
public:
    // Planes of the volume looking from eye toward target (up as given);
    // a degenerate placement leaves a volume that sees everything.
    void Rebuild(const D3DXVECTOR3& eye, const D3DXVECTOR3& target, const D3DXVECTOR3& up, float farDistance,
                 float nearDistance, float fovy, float aspect);
    // Nonzero when some of the sphere lies inside every plane.
    int TestSphere(const D3DXVECTOR3& centre, float radius) const;

private:
    static constexpr int kPlanes = 6;
    struct cPlane {
        D3DXVECTOR3 n{0.0f, 0.0f, 0.0f};
        float d = 0.0f;
    };
    cPlane planes_[kPlanes];
    bool everything_ = true;
};
