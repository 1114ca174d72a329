#pragma once
// A camera's view volume for visibility tests: the apex at the eye, the axis
// toward the target, the near and far distances along it and four side
// planes through the apex whose normals point outward.

#include "platform/math/D3DXMath.h"

class FrustumRecord {
public:
    static constexpr int kSides = 4; // right, left, top, bottom

    // Rebuilds apex, axis and side planes. A degenerate placement (eye at
    // the target, up along the view) or lens keeps the last good volume.
    void Build(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up);
    // Has no effect.
    void BuildAlt(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, const void* parameters);
    // Stores the lens; the aspect is width / height (1 for a height of 0).
    void SetProjection(float fovy, float nearDistance, float farDistance, float screenWidth, float screenHeight);

    void SetFovy(float fovy) { fovy_ = fovy; }
    void SetNear(float nearDistance) { near_ = nearDistance; }
    void SetFar(float farDistance) { far_ = farDistance; }
    float GetFovy() const { return fovy_; }
    float GetNear() const { return near_; }
    float GetFar() const { return far_; }

    // 1 when the sphere may be visible: within near - radius and far +
    // radius along the axis and no farther than radius outside any side
    // plane through the apex; the bounds are strict, so touching counts.
    int SphereTest(const D3DXVECTOR3& centre, float radius) const;
    // The same with each side plane through its own point.
    int SphereTestAlt(const D3DXVECTOR3& centre, float radius) const;

    const D3DXVECTOR4& Apex() const { return apex_; }
    const D3DXVECTOR3& Axis() const { return axis_; }
    const D3DXVECTOR3& SideNormal(int i) const { return normals_[i]; }

private:
    D3DXVECTOR4 apex_{0.0f, 0.0f, 0.0f, 1.0f};
    float near_ = 0.1f;
    float far_ = 6553.5f;
    D3DXVECTOR3 axis_{0.0f, 0.0f, -1.0f};
    D3DXVECTOR3 normals_[kSides]{};
    D3DXVECTOR3 points_[kSides]{};
    float fovy_ = 0.87266463f;
    float aspect_ = 1280.0f / 720.0f;
};
