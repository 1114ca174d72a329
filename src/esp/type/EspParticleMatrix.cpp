// The world matrix of a particle's primitive in its display modes

#include "esp/type/EspStripMath.h"
// (billboard, 2.5D, 2.5D facing the camera, 3D, screen space, point), with
// the near fade, the camera pull, the end fade and the angle alpha that it
// folds into alphaGain.

#include "camera/CameraManager.h"
#include "esp/type/EspParticle.h"
#include "hw/math/HwMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEulerOrder = 5;
constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kScreenScale = 100.0f;

using EspStrip::Xyz;

D3DXMATRIX Translation(const D3DXVECTOR3& v)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, v.x, v.y, v.z);
    return m;
}

D3DXMATRIX Euler(float x, float y, float z)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(x, y, z), kEulerOrder);
    return m;
}

// a then b (row vectors: a acts first).
D3DXMATRIX Then(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}

// m then a translation by t, for m of the form built here (last column
// 0, 0, 0, 1): the same as multiplying by the translation matrix.
void Translate(D3DXMATRIX* m, const D3DXVECTOR3& t)
{
    m->_41 += t.x;
    m->_42 += t.y;
    m->_43 += t.z;
}

// A zero vector stays zero instead of dividing by its length, as happens when the particle sits
// exactly at the eye.
D3DXVECTOR3 Normalised(const D3DXVECTOR3& v)
{
    const float l = D3DXVec3Length(&v);
    return l > 0.0f ? v * (1.0f / l) : D3DXVECTOR3(0, 0, 0);
}

D3DXVECTOR3 PointThrough(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

} // namespace

void EspParticle::BuildWorldMatrix(D3DXMATRIX* out)
{
    BuildWorldMatrix(out, cMatrixOptions{});
}

// Writes the matrix and, as side results, alphaGain and cullPos, so it has to run before alphaGain
// is tested or FillDrawRecord folds it into the colour. When several mode flags are set, the order
// of the tests decides: point, screen space, 2.5D, kept rotation, 3D, and the billboard if none
// applies.
void EspParticle::BuildWorldMatrix(D3DXMATRIX* out, const cMatrixOptions& options)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // Without a camera the view is taken from the origin along positive z.
    const D3DXVECTOR3 eye = camera != nullptr ? Xyz(camera->View().GetEye()) : D3DXVECTOR3(0, 0, 0);
    const D3DXVECTOR3 target = camera != nullptr ? Xyz(camera->View().GetTarget()) : D3DXVECTOR3(0, 0, 1);
    const Ef2::EmitterEntry& e = entry;
    const float pull = e.F32(Ef2::kEntryCameraPull);
    const float nearFade = e.F32(Ef2::kEntryNearFade), fadeLength = e.F32(Ef2::kEntryNearFadeLength);
    // The modes that add the pull to the local position, which an attached particle's parent
    // matrix then transforms.
    const bool facing = (flagsA & (kA5Display25 | kA20Display3D)) != 0 || (flagsB & kB0KeepRotation) != 0;

    // Near fade and camera pull.
    D3DXVECTOR3 o(0, 0, 0);
    if (pull == 0.0f && nearFade + fadeLength == 0.0f) {
        alphaGain = 1.0f;
    } else {
        // Points from the particle to the eye, so a positive pull brings the particle closer. With
        // a near fade of 50 and a length of 100, the alpha is 0 at distance 40, 0.25 at 75 and 1
        // from 150 on.
        D3DXVECTOR3 d = eye - Xyz(worldPos);
        const float r = D3DXVec3Length(&d);
        if (nearFade + fadeLength == 0.0f || r > nearFade + fadeLength)
            alphaGain = 1.0f;
        else if (r < nearFade)
            alphaGain = 0.0f;
        else if (fadeLength != 0.0f)
            alphaGain = (r - nearFade) / fadeLength;
        d = Normalised(d);
        if (IsAttached() && facing) {
            D3DXMATRIX rot = *parentMatrix, inv;
            // Only turn and scale matter for a direction, so the parent's translation is removed
            // before inverting. The pull is then expressed in the parent's space and points at the
            // eye again once the parent matrix is applied. If the matrix cannot be inverted, the
            // world direction is kept.
            rot._41 = rot._42 = rot._43 = 0.0f;
            if (D3DXMatrixInverse(&inv, nullptr, &rot) != nullptr)
                D3DXVec3TransformNormal(&d, &d, &inv);
        }
        o = d * pull;
    }
    // A zero length means no end fade. Otherwise the alpha follows the remaining share: 5 of 20
    // gives 0.25.
    if (endLength != 0.0f)
        alphaGain *= endFade / endLength;

    const bool handleOffset =
        !options.noHandleOffset && handle != nullptr && (handle->flags & EspHandle::kFlagOffset) != 0;
    const D3DXVECTOR3 offset = handleOffset ? D3DXVECTOR3(handle->offset[0], handle->offset[1], handle->offset[2])
                                            : D3DXVECTOR3(0, 0, 0);
    const D3DXVECTOR3 local = Xyz(position) + Xyz(wobble) + o;
    // Point mode has only a place: scale, angles and pivot are skipped, and so is the angle alpha
    // at the end. The handle's offset is added only to an unattached particle.
    if ((flagsA & kA11Point) != 0) {
        *out = Translation(IsAttached() ? local : local + offset);
        if (IsAttached())
            *out = Then(*out, *parentMatrix);
        cullPos = D3DXVECTOR4(out->_41, out->_42, out->_43, 1.0f);
        return;
    }

    const bool anyAngle = worldRot.x != 0.0f || worldRot.y != 0.0f || worldRot.z != 0.0f;
    const D3DXMATRIX r = Euler(worldRot.x, worldRot.y, worldRot.z);
    const float sz = (flagsB & kB6ThreeAxes) != 0 ? scaleZ : 1.0f;
    const float pu = e.F32(Ef2::kEntryPivot), pv = e.F32(Ef2::kEntryPivot + 4);
    const D3DXMATRIX pivot = Translation(D3DXVECTOR3(pu, pv, 0.0f));
    const bool screen = partNo == kPartScreen || (flagsA & kA7PostLists) != 0;
    const float sx = (drawFlags & kDraw6RecordSizeX) != 0 ? RecordSize() : scaleX;
    // The matrix of the display mode, with or without its scale.
    auto build = [&](bool scaled) {
        D3DXMATRIX s;
        if (screen)
            D3DXMatrixScaling(&s, kScreenScale * sx, kScreenScale * scaleY, (flagsB & kB6ThreeAxes) != 0 ? kScreenScale * scaleZ : 1.0f);
        else
            D3DXMatrixScaling(&s, sx, scaleY, sz);
        // The pivot shift comes first, so the extra turn and the scale both act about the pivot
        // point.
        D3DXMATRIX m = options.quadTurn != nullptr ? Then(pivot, *options.quadTurn) : pivot;
        if (scaled)
            m = Then(m, s);
        if (screen) {
            if (anyAngle)
                m = Then(m, r);
            // Half a turn about x, which reverses y and z. It comes before the translations, so it
            // flips the quad but not its position.
            static const D3DXMATRIX kFlip = Euler(kPi, 0.0f, 0.0f);
            m = Then(m, kFlip);
            Translate(&m, D3DXVECTOR3(640.0f, 360.0f, -10.0f));
            // Added to the fixed translation above without any scaling: a worldPos of (100, -50,
            // 0) with no pull or offset ends up at (740, 310, -10).
            Translate(&m, Xyz(worldPos) + o + offset);
            return m;
        }
        if ((flagsA & kA5Display25) != 0) {
            // Only the camera's yaw is added, so the quad follows the camera around but does not
            // tilt when it looks up or down.
            const float yaw = camera != nullptr ? camera->View().GetYaw() : 0.0f;
            m = Then(m, Euler(worldRot.x, worldRot.y + yaw, worldRot.z));
            // An attached particle takes just its place from the parent here; the parent's turn
            // and scale do not reach the quad.
            const D3DXVECTOR3 p = IsAttached() ? PointThrough(local, *parentMatrix) : local + offset;
            return Then(m, Translation(p));
        }
        if ((flagsB & kB0KeepRotation) != 0) {
            D3DXMATRIX m0 = IsAttached() ? *parentMatrix : startRot;
            const D3DXVECTOR3 p = IsAttached() ? PointThrough(local, *parentMatrix) : local + offset;
            m0._41 = p.x;
            m0._42 = p.y;
            m0._43 = p.z;
            m0._44 = 1.0f;
            // Used for the up axis and the position. The first three rows are rewritten below as
            // normalised vectors, which drops any scale the parent had.
            D3DXMATRIX t = Then(r, m0);
            const D3DXVECTOR3 up = Normalised(D3DXVECTOR3(t._21, t._22, t._23));
            const D3DXVECTOR3 look = Normalised(target - eye);
            D3DXVECTOR3 a, z;
            // Turns the quad about its own up axis towards the camera. For up (0, 1, 0) and look
            // (0, 0, 1), a is (1, 0, 0), so the first row becomes (-1, 0, 0) and the third (0, 0,
            // 1).
            D3DXVec3Cross(&a, &up, &look);
            a = Normalised(a);
            D3DXVec3Cross(&z, &a, &up);
            z = Normalised(z);
            t._11 = -a.x, t._12 = -a.y, t._13 = -a.z;
            t._21 = up.x, t._22 = up.y, t._23 = up.z;
            t._31 = z.x, t._32 = z.y, t._33 = z.z;
            return Then(m, t);
        }
        if ((flagsA & kA20Display3D) != 0) {
            // The particle's own angles act first, then the rotation it started with, then its
            // place, and last the parent, which here turns and scales the quad as well.
            m = Then(Then(m, r), startRot);
            m = Then(m, Translation(IsAttached() ? local : local + offset));
            return IsAttached() ? Then(m, *parentMatrix) : m;
        }
        // Applied before the camera's rotation, so the angles turn the quad relative to the view.
        if (anyAngle)
            m = Then(m, r);
        D3DXMATRIX billboard;
        if (camera != nullptr)
            billboard = camera->View().GetViewRotationT();
        else
            D3DXMatrixIdentity(&billboard);
        const D3DXVECTOR3 at = Xyz(worldPos) + o + offset;
        // Overwrites the last row of the camera's matrix, so only its rotation is used and the
        // particle's world position sets the place.
        billboard._41 = at.x;
        billboard._42 = at.y;
        billboard._43 = at.z;
        billboard._44 = 1.0f;
        return Then(m, billboard);
    };
    *out = build(true);

    const D3DXVECTOR3 corner(-0.5f, -0.5f, 0.0f);
    // With both pivots at 0.5 the corner moves to -0.5 + 0.5 = 0, the particle's own origin, so
    // its world position serves directly. Other pivots, and callers that set cornerCull, send the
    // corner through the finished matrix.
    if (pu == 0.5f && pv == 0.5f && !options.cornerCull) {
        cullPos = D3DXVECTOR4(Xyz(worldPos) + o, 1.0f);
    } else {
        cullPos = D3DXVECTOR4(PointThrough(corner, *out), 1.0f);
    }

    if ((flagsB & kB20AngleAlpha) == 0)
        return;
    const int vanish = e.U8(Ef2::kEntryVanishAngle), fade = e.U8(Ef2::kEntryFadeAngle);
    // With no angles given, the alpha falls with the squared cosine between the quad's normal and
    // the line to the eye: 1 face-on, 0.25 at 60 degrees, 0 edge-on. Squaring makes front and back
    // alike.
    if (vanish == 0 && fade == 0) {
        const D3DXVECTOR3 n = Normalised(D3DXVECTOR3(out->_31, out->_32, out->_33));
        const D3DXVECTOR3 w = Normalised(eye - PointThrough(corner, *out));
        const float c = D3DXVec3Dot(&w, &n);
        alphaGain *= c * c;
        return;
    }
    // Built again without scale so that the normal is not stretched; the corner is scaled by hand
    // below instead.
    const D3DXMATRIX unscaled = build(false);
    const D3DXVECTOR3 n(unscaled._31, unscaled._32, unscaled._33);
    const D3DXVECTOR3 w = eye - PointThrough(D3DXVECTOR3(-0.5f * sx, -0.5f * scaleY, 0.0f), unscaled);
    const float lengths = D3DXVec3Length(&w) * D3DXVec3Length(&n);
    // An angle cosine past 1 (rounding) would give no angle at all.
    const float cosine = lengths > 0.0f ? std::clamp(std::fabs(D3DXVec3Dot(&w, &n)) / lengths, -1.0f, 1.0f) : 1.0f;
    // The angle between the line of sight and the quad's plane: 90 face-on, 0 edge-on, the same
    // from either side because of the absolute value.
    const float beta = 90.0f - std::acos(cosine) * kDegreesPerRadian;
    // From the fade angle up the alpha is untouched. With vanish 10 and fade 30, an angle of 20
    // gives (20 - 10) / 20 = 0.5, and 5 gives -0.25, which FillDrawRecord raises to 0.
    if (beta < static_cast<float>(fade))
        alphaGain *= std::min((beta - static_cast<float>(vanish)) / static_cast<float>(fade - vanish), 1.0f);
}
