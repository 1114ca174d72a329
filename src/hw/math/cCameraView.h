#pragma once
// One camera's placement kept in two equivalent forms: the points eye, target
// and up, and eye (or target) + Euler angles + distance. Each setter changes
// one form and recomputes the other. The camera looks from eye toward target;
// with all angles 0 it looks along -z.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace Hw {

class cCameraView {
public:
    // eye (0, 0, 0), target (0, 0, 1), up (0, 1, 0), angles 0, order YXZ,
    // distance 1.
    void Reset();

    const D3DXVECTOR4& GetEye() const { return eye; }
    const D3DXVECTOR4& GetTarget() const { return target; }
    const D3DXVECTOR4& GetUp() const { return up; }
    const D3DXVECTOR4& GetAngles() const { return angles; }
    float GetYaw() const { return angles.y; }
    float GetDistance() const { return distance; }
    const D3DXMATRIX& GetViewMatrix() const { return view; }
    const D3DXMATRIX& GetInverseViewMatrix() const { return inverseView; }
    const D3DXMATRIX& GetViewRotationT() const { return viewRotationT; }

    // Point setters: the angles follow; moving eye or target also updates
    // the distance.
    void Set(const D3DXVECTOR4& newEye, const D3DXVECTOR4& newTarget, const D3DXVECTOR4& newUp);
    void SetEye(const D3DXVECTOR4& point);
    void MoveEye(const D3DXVECTOR4& offset);
    void SetTarget(const D3DXVECTOR4& point);
    void MoveTarget(const D3DXVECTOR4& offset);
    void SetUp(const D3DXVECTOR4& vector);
    // Moves eye and target together; angles and distance stay.
    void Translate(const D3DXVECTOR4& offset);
    // The offset turned by the camera's rotation.
    void TranslateLocal(const D3DXVECTOR4& offset);
    // The offset turned about y by the yaw.
    void TranslateYaw(const D3DXVECTOR4& offset);
    void MoveAlongYaw(const D3DXVECTOR4& offset) { TranslateYaw(offset); }

    // Angle and distance setters: the dependent point and up follow.
    void PlaceFromEye(const D3DXVECTOR4& newEye, const D3DXVECTOR4& newAngles, float newDistance);
    void PlaceFromTarget(const D3DXVECTOR4& newTarget, const D3DXVECTOR4& newAngles, float newDistance);
    void SetAnglesKeepEye(const D3DXVECTOR4& newAngles);
    void RotateKeepEye(const D3DXVECTOR4& offsets);
    void TurnAngles(const D3DXVECTOR4& offsets) { RotateKeepEye(offsets); }
    void SetAnglesKeepTarget(const D3DXVECTOR4& newAngles);
    void RotateKeepTarget(const D3DXVECTOR4& offsets);
    void AddAngles(const D3DXVECTOR4& offsets) { RotateKeepTarget(offsets); }
    void SetDistanceKeepEye(float d);
    void SetDistanceKeepTarget(float d);
    // distance += delta, then held within the limits; a negative limit is no limit.
    void ZoomKeepEye(float delta, float minimum, float maximum);
    void ZoomKeepTarget(float delta, float minimum, float maximum);

    // view = look-at of eye, target, up; viewRotationT = view without its
    // translation, transposed.
    void BuildViewMatrix();
    // Copies the matrix into view and recomputes inverseView.
    void SetViewMatrix(const D3DXMATRIX& matrix);
    void UpdateInverse();

    D3DXMATRIX view; // first member: the record's address is the view matrix's
    D3DXMATRIX viewRotationT;
    D3DXMATRIX inverseView;
    D3DXMATRIX spare; // not written here
    D3DXVECTOR4 eye;
    D3DXVECTOR4 target;
    D3DXVECTOR4 up;
    D3DXVECTOR4 angles; // pitch, yaw, roll and a value carried along
    std::int32_t rotationOrder;
    float distance;

private:
    void AnglesFromPoints();
    void UpdateDistance();
    // R applied to (0, 0, -distance) as a direction.
    D3DXVECTOR3 ViewOffset() const;
    void EyeFromTarget();
    void TargetFromEye();
    void UpFromAngles();
    void ApplyZoom(float delta, float minimum, float maximum);
};

} // namespace Hw
