/*
 * Keeps a camera's points and its angles plus distance in step, then turns the points into view
 * matrices. Setters that take points go through UpdateDistance and AnglesFromPoints; setters that
 * take angles or a distance store them first, then rebuild the dependent point from ViewOffset and
 * up from the rotation. None of these setters touches the matrices, so view and viewRotationT stay
 * as they were until BuildViewMatrix runs, and inverseView until UpdateInverse runs.
 */
#include "hw/math/cCameraView.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"

#include <cmath>
#include <cstring>

namespace Hw {

namespace {

D3DXMATRIX Rotation(const D3DXVECTOR4& angles, int order)
{
    D3DXMATRIX r;
    MatrixRotationEuler(&r, Xyz(angles), order);
    return r;
}

D3DXVECTOR3 TurnDirection(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 r;
    D3DXVec3TransformNormal(&r, &v, &m);
    return r;
}

// x, y, z only: the fourth float of a point is carried along.
void SetXyz(D3DXVECTOR4* point, const D3DXVECTOR3& v)
{
    point->x = v.x;
    point->y = v.y;
    point->z = v.z;
}

void AddXyz(D3DXVECTOR4* point, const D3DXVECTOR3& offset)
{
    point->x += offset.x;
    point->y += offset.y;
    point->z += offset.z;
}

} // namespace

void cCameraView::Reset()
{
    eye = D3DXVECTOR4(0, 0, 0, 0);
    target = D3DXVECTOR4(0, 0, 1, 0);
    up = D3DXVECTOR4(0, 1, 0, 0);
    angles = D3DXVECTOR4(0, 0, 0, 0);
    rotationOrder = EULER_YXZ;
    distance = 1.0f;
}

// Derives angles from eye, target and up, leaving angles.w alone. The result fits EULER_YXZ, the
// order Reset sets, in which a row vector meets roll first, then pitch, then yaw.
void cCameraView::AnglesFromPoints()
{
    const D3DXVECTOR3 d = Xyz(target) - Xyz(eye);
    // Height against horizontal length keeps pitch within a quarter turn either way: d = (0, 1,
    // -1) gives pi/4.
    const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    // Both components are negated because yaw 0 looks along -z; d = (-1, 0, 0) gives a yaw of
    // pi/2.
    const float yaw = std::atan2(-d.x, -d.z);
    // Undo yaw and pitch on up; what remains is the roll about the view axis.
    D3DXMATRIX unYaw, unPitch;
    D3DXMatrixRotationY(&unYaw, -yaw);
    D3DXMatrixRotationX(&unPitch, -pitch);
    // Yaw is undone before pitch, the reverse of how they were applied; swapping the two would
    // leave a false roll whenever both are non-zero.
    const D3DXVECTOR3 u = TurnDirection(TurnDirection(Xyz(up), unYaw), unPitch);
    angles.x = pitch;
    angles.y = yaw;
    angles.z = std::atan2(-u.x, u.y);
}

void cCameraView::UpdateDistance() { distance = Distance(target, eye); }

// The vector from eye to target implied by angles and distance. Both must already hold their new
// values when EyeFromTarget or TargetFromEye calls this.
D3DXVECTOR3 cCameraView::ViewOffset() const
{
    return TurnDirection(D3DXVECTOR3(0.0f, 0.0f, -distance), Rotation(angles, rotationOrder));
}

void cCameraView::EyeFromTarget()
{
    SetXyz(&eye, Xyz(target) - ViewOffset());
}

void cCameraView::TargetFromEye()
{
    SetXyz(&target, Xyz(eye) + ViewOffset());
}

// Replaces up with the rotated y axis, so an up vector given earlier through Set or SetUp survives
// only as the roll taken from it.
void cCameraView::UpFromAngles()
{
    SetXyz(&up, TurnDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), Rotation(angles, rotationOrder)));
}

void cCameraView::Set(const D3DXVECTOR4& newEye, const D3DXVECTOR4& newTarget, const D3DXVECTOR4& newUp)
{
    eye = newEye;
    target = newTarget;
    up = newUp;
    UpdateDistance();
    AnglesFromPoints();
}

void cCameraView::SetEye(const D3DXVECTOR4& point)
{
    eye = point;
    UpdateDistance();
    AnglesFromPoints();
}

void cCameraView::MoveEye(const D3DXVECTOR4& offset) { SetEye(eye + offset); }

void cCameraView::SetTarget(const D3DXVECTOR4& point)
{
    target = point;
    UpdateDistance();
    AnglesFromPoints();
}

void cCameraView::MoveTarget(const D3DXVECTOR4& offset) { SetTarget(target + offset); }

void cCameraView::SetUp(const D3DXVECTOR4& vector)
{
    up = vector;
    AnglesFromPoints();
}

// Both points shift equally, so their difference, and with it angles and distance, needs no
// update. The sums cover the fourth floats too, unlike the AddXyz moves below.
void cCameraView::Translate(const D3DXVECTOR4& offset)
{
    eye = eye + offset;
    target = target + offset;
}

void cCameraView::TranslateLocal(const D3DXVECTOR4& offset)
{
    const D3DXVECTOR3 v = TurnDirection(Xyz(offset), Rotation(angles, rotationOrder));
    AddXyz(&eye, v);
    AddXyz(&target, v);
}

// Ignores pitch and roll, so a horizontal offset stays horizontal even while the camera looks up
// or down.
void cCameraView::TranslateYaw(const D3DXVECTOR4& offset)
{
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, angles.y);
    const D3DXVECTOR3 v = TurnDirection(Xyz(offset), yaw);
    AddXyz(&eye, v);
    AddXyz(&target, v);
}

void cCameraView::PlaceFromEye(const D3DXVECTOR4& newEye, const D3DXVECTOR4& newAngles, float newDistance)
{
    eye = newEye;
    angles = newAngles;
    distance = newDistance;
    TargetFromEye();
    UpFromAngles();
}

void cCameraView::PlaceFromTarget(const D3DXVECTOR4& newTarget, const D3DXVECTOR4& newAngles, float newDistance)
{
    target = newTarget;
    angles = newAngles;
    distance = newDistance;
    EyeFromTarget();
    UpFromAngles();
}

void cCameraView::SetAnglesKeepEye(const D3DXVECTOR4& newAngles)
{
    angles = newAngles;
    TargetFromEye();
    UpFromAngles();
}

// Only three angles are summed; the fourth float is passed through unchanged.
void cCameraView::RotateKeepEye(const D3DXVECTOR4& offsets)
{
    D3DXVECTOR3 sum;
    EulerAdd(&sum, Xyz(angles), Xyz(offsets));
    SetAnglesKeepEye(D3DXVECTOR4(sum, angles.w));
}

void cCameraView::SetAnglesKeepTarget(const D3DXVECTOR4& newAngles)
{
    angles = newAngles;
    EyeFromTarget();
    UpFromAngles();
}

void cCameraView::RotateKeepTarget(const D3DXVECTOR4& offsets)
{
    D3DXVECTOR3 sum;
    EulerAdd(&sum, Xyz(angles), Xyz(offsets));
    SetAnglesKeepTarget(D3DXVECTOR4(sum, angles.w));
}

void cCameraView::SetDistanceKeepEye(float d)
{
    distance = d;
    TargetFromEye();
    UpFromAngles();
}

void cCameraView::SetDistanceKeepTarget(float d)
{
    distance = d;
    EyeFromTarget();
    UpFromAngles();
}

// Distance 5 with delta -4 and minimum 2 ends at 2. The maximum is tested last, so it wins if the
// limits cross. Callers must rebuild the dependent point afterwards.
void cCameraView::ApplyZoom(float delta, float minimum, float maximum)
{
    distance += delta;
    if (minimum >= 0.0f && distance < minimum)
        distance = minimum;
    if (maximum >= 0.0f && distance > maximum)
        distance = maximum;
}

void cCameraView::ZoomKeepEye(float delta, float minimum, float maximum)
{
    ApplyZoom(delta, minimum, maximum);
    TargetFromEye();
    UpFromAngles();
}

void cCameraView::ZoomKeepTarget(float delta, float minimum, float maximum)
{
    ApplyZoom(delta, minimum, maximum);
    EyeFromTarget();
    UpFromAngles();
}

void cCameraView::BuildViewMatrix()
{
    MatrixLookAt(&view, Xyz(eye), Xyz(target), Xyz(up));
    D3DXMATRIX rotation = view;
    // With row vectors the translation sits in row 3. Clearing it first leaves a pure rotation,
    // whose transpose is its inverse and so turns view-space directions back to world space.
    rotation.m[3][0] = rotation.m[3][1] = rotation.m[3][2] = 0.0f;
    D3DXMatrixTranspose(&viewRotationT, &rotation);
}

// Eye, target, up and angles are not derived from the matrix, and viewRotationT keeps its earlier
// value. A later BuildViewMatrix overwrites view from the points again.
void cCameraView::SetViewMatrix(const D3DXMATRIX& matrix)
{
    std::memcpy(&view, &matrix, sizeof view);
    UpdateInverse();
}

void cCameraView::UpdateInverse() { MatrixInverse(&inverseView, view); }

} // namespace Hw
