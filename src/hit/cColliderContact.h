#pragma once
// Where an object touches the background colliders or a direction field:
// the contact point, the way it is pulled, the up direction there and how
// fast it turns its up axis toward it. The last member of every game object.

#include "platform/math/D3DXMath.h"

#include <cstdint>

// Turn rate and largest turn per frame (10 degrees) an object aligns by.
constexpr float kDefaultAlignRate = 0.3f;
constexpr float kDefaultAlignAngle = 0.17453292f;

class cColliderContact {
public:
    cColliderContact() { Reset(); }

    // Defaults: pulled down, up is +y, not enabled, not touching.
    void Reset();

    bool IsEnabled() const { return enabled_ != 0; }
    // The object takes part in collider contacts from now on.
    void Enable() { enabled_ = 1; }
    void Disable() { enabled_ = 0; }
    bool IsTouching() const { return touching_ != 0; }
    void SetTouching() { touching_ = 1; }
    void ClearTouching() { touching_ = 0; }

    void SetContactPoint(const D3DXVECTOR4& p) { contactPoint_ = p; }
    void SetPushDirection(const D3DXVECTOR4& d) { pushDirection_ = d; }
    void SetNormal(const D3DXVECTOR4& n) { normal_ = n; }
    const D3DXVECTOR4& GetContactPoint() const { return contactPoint_; }
    const D3DXVECTOR4& GetPushDirection() const { return pushDirection_; }
    const D3DXVECTOR4& GetNormal() const { return normal_; }

    // Align rate and align angle.
    float GetSurfaceA() const { return alignRate_; }
    float GetSurfaceB() const { return alignAngle_; }
    void SetSurface(float rate, float angle)
    {
        alignRate_ = rate;
        alignAngle_ = angle;
    }

private:
    D3DXVECTOR4 contactPoint_;
    D3DXVECTOR4 pushDirection_;
    D3DXVECTOR4 normal_;
    std::uint32_t enabled_;
    std::uint32_t touching_;
    float alignRate_;
    float alignAngle_;
};
