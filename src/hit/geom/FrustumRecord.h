#pragma once
// A camera's view volume for visibility tests: the eye, the forward axis
// toward the target, the near and far distances along it and four side
// planes through the eye (right, left, top, bottom) whose normals point
// outward, each optionally pushed outward by a margin.

#include "platform/math/D3DXMath.h"

class FrustumRecord {
public:
    static constexpr int kSides = 4; // right, left, top, bottom

    // The lens: half the field of view gives the vertical pair (cos, sin)
    // and the side pair (cos, sin x aspect) made unit; aspect = width /
    // height. The side normals are cleared, the offsets kept. A height of 0
    // keeps the last good volume.
    void Setup(float fov, float nearDistance, float farDistance, unsigned width, unsigned height);
    // Both pairs again for the field of view, with the current aspect.
    void SetFov(float fov);
    void SetNear(float nearDistance) { near_ = nearDistance; }
    void SetFar(float farDistance) { far_ = farDistance; }
    float GetFov() const { return fov_; }
    float GetNear() const { return near_; }
    float GetFar() const { return far_; }
    float GetAspect() const { return aspect_; }

    // Eye, forward and the four normals from the camera's right and up axes
    // (right = up x forward). A degenerate placement (eye at the target, up
    // along the view) keeps the last good volume.
    void Build(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up);
    // Build, then every side plane pushed outward by half the margin.
    void BuildWithMargin(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float margin);

    // True when the sphere may be visible: within near - radius and far +
    // radius along the axis and no farther than radius outside any side
    // plane; the bounds are strict, so touching counts. Every test is taken
    // (no early out), so the six products run without branches.
    bool TestSphere(const D3DXVECTOR3& centre, float radius) const
    {
        const float dx = centre.x - eye_.x, dy = centre.y - eye_.y, dz = centre.z - eye_.z;
        const float along = dx * forward_.x + dy * forward_.y + dz * forward_.z;
        bool outside = (along < near_ - radius) | (along > far_ + radius);
        for (int i = 0; i < kSides; ++i) {
            const D3DXVECTOR4& n = normals_[i];
            const D3DXVECTOR4& o = offsets_[i];
            outside |= (dx - o.x) * n.x + (dy - o.y) * n.y + (dz - o.z) * n.z > radius;
        }
        return !outside;
    }

    const D3DXVECTOR4& Eye() const { return eye_; }
    const D3DXVECTOR4& Forward() const { return forward_; }
    const D3DXVECTOR4& SideNormal(int i) const { return normals_[i]; }
    const D3DXVECTOR4& SideOffset(int i) const { return offsets_[i]; }

private:
    D3DXVECTOR4 eye_{0.0f, 0.0f, 0.0f, 1.0f};
    float aspect_ = 1280.0f / 720.0f;
    // (cos, sin x aspect) made unit, and (cos, sin), of half the field of view.
    float sideCos_ = 0.0f, sideSin_ = 0.0f;
    float verticalCos_ = 0.0f, verticalSin_ = 0.0f;
    float near_ = 0.1f;
    float far_ = 6553.5f;
    D3DXVECTOR4 forward_{0.0f, 0.0f, -1.0f, 0.0f};
    D3DXVECTOR4 normals_[kSides]{};
    D3DXVECTOR4 offsets_[kSides]{};
    float fov_ = 0.0f;
};
