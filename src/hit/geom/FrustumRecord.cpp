#include "hit/geom/FrustumRecord.h"

#include <cmath>

namespace {

constexpr float kTiny = 1e-12f;

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool Normalised(D3DXVECTOR3* v)
{
    const float length = std::sqrt(Dot(*v, *v));
    if (!(length > kTiny) || !std::isfinite(length))
        return false;
    *v = *v * (1.0f / length);
    return true;
}

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

void FrustumRecord::Build(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
{
    D3DXVECTOR3 forward = Xyz(target) - Xyz(eye);
    D3DXVECTOR3 upward = Xyz(up);
    const float tanY = std::tan(fovy_ * 0.5f);
    const float tanX = tanY * aspect_;
    if (!Normalised(&forward) || !Normalised(&upward) || !std::isfinite(tanX) || !(tanY > 0.0f))
        return;
    D3DXVECTOR3 right = Cross(forward, upward);
    if (!Normalised(&right))
        return;
    upward = Cross(right, forward);
    // right and up are unit and at right angles to forward: each side normal
    // r - f tan has the length sqrt(1 + tan^2).
    const float sx = 1.0f / std::sqrt(1.0f + tanX * tanX);
    const float sy = 1.0f / std::sqrt(1.0f + tanY * tanY);
    normals_[0] = (right - forward * tanX) * sx;
    normals_[1] = (-right - forward * tanX) * sx;
    normals_[2] = (upward - forward * tanY) * sy;
    normals_[3] = (-upward - forward * tanY) * sy;
    for (D3DXVECTOR3& p : points_)
        p = Xyz(eye);
    apex_ = eye;
    axis_ = forward;
}

void FrustumRecord::BuildAlt(const D3DXVECTOR4&, const D3DXVECTOR4&, const D3DXVECTOR4&, const void*) {}

void FrustumRecord::SetProjection(float fovy, float nearDistance, float farDistance, float screenWidth,
                                  float screenHeight)
{
    fovy_ = fovy;
    near_ = nearDistance;
    far_ = farDistance;
    aspect_ = screenHeight > 0.0f ? screenWidth / screenHeight : 1.0f;
}

int FrustumRecord::SphereTest(const D3DXVECTOR3& centre, float radius) const
{
    const D3DXVECTOR3 v = centre - Xyz(apex_);
    const float d = Dot(axis_, v);
    if (near_ - radius > d || d > far_ + radius)
        return 0;
    for (const D3DXVECTOR3& n : normals_) {
        if (Dot(n, v) > radius)
            return 0;
    }
    return 1;
}

int FrustumRecord::SphereTestAlt(const D3DXVECTOR3& centre, float radius) const
{
    const D3DXVECTOR3 v = centre - Xyz(apex_);
    const float d = Dot(axis_, v);
    if (near_ - radius > d || d > far_ + radius)
        return 0;
    for (int i = 0; i < kSides; ++i) {
        if (Dot(normals_[i], centre - points_[i]) > radius)
            return 0;
    }
    return 1;
}
