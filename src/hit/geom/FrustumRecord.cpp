/*
 * Derives the side planes of a view volume from a lens and a camera placement. Setup and SetFov
 * store cosine and sine pairs, which Build combines with the camera axes into outward normals, so
 * the lens must be set before Build.
 */
#include "hit/geom/FrustumRecord.h"

#include <cmath>

namespace {

constexpr float kTiny = 1e-12f;

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return D3DXVECTOR3(v.x, v.y, v.z); }
D3DXVECTOR4 Xyz0(const D3DXVECTOR3& v) { return D3DXVECTOR4(v.x, v.y, v.z, 0.0f); }

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool Normalised(D3DXVECTOR3* v)
{
    const float length = std::sqrt(Dot(*v, *v));
    // Written as a negated comparison so that a NaN length fails as well.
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

void FrustumRecord::SetFov(float fov)
{
    const float half = fov * 0.5f;
    const float c = std::cos(half), s = std::sin(half);
    const float sx = s * aspect_;
    const float length = std::sqrt(c * c + sx * sx);
    if (!(length > kTiny) || !std::isfinite(length))
        return;
    fov_ = fov;
    verticalCos_ = c;
    verticalSin_ = s;
    sideCos_ = c / length;
    sideSin_ = sx / length;
}

void FrustumRecord::Setup(float fov, float nearDistance, float farDistance, unsigned width, unsigned height)
{
    if (height == 0)
        return;
    // Converted before dividing, as integer division would turn 1280 / 720 into 1.
    aspect_ = static_cast<float>(width) / static_cast<float>(height);
    SetFov(fov);
    near_ = nearDistance;
    far_ = farDistance;
    // Until the next Build, zero normals make the side tests pass for any radius of at least 0.
    for (D3DXVECTOR4& n : normals_)
        n = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

void FrustumRecord::Build(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
{
    D3DXVECTOR3 f = Xyz(target) - Xyz(eye);
    if (!Normalised(&f))
        return;
    D3DXVECTOR3 r = Cross(Xyz(up), f);
    if (!Normalised(&r))
        return;
    D3DXVECTOR3 u = Cross(f, r);
    if (!Normalised(&u))
        return;
    // Members change once all three axes are valid, so an early return leaves them untouched.
    eye_ = eye;
    forward_ = Xyz0(f);
    // With a half angle of 45 degrees and aspect 1 this is about 0.707 (r - f): points straight
    // ahead get a negative distance, hence inside.
    normals_[0] = Xyz0(r * sideCos_ - f * sideSin_);
    normals_[1] = Xyz0(-r * sideCos_ - f * sideSin_);
    normals_[2] = Xyz0(u * verticalCos_ - f * verticalSin_);
    normals_[3] = Xyz0(-u * verticalCos_ - f * verticalSin_);
}

void FrustumRecord::BuildWithMargin(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up,
                                    float margin)
{
    Build(eye, target, up);
    // A margin of 2 moves each plane by 1. Build alone keeps the offsets of an earlier call.
    for (int i = 0; i < kSides; ++i)
        offsets_[i] = normals_[i] * (margin * 0.5f);
}
