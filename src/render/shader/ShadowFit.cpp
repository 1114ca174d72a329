/*
 * Builds the light's matrices in three stages: the light's target is snapped to a grid, the plain
 * box and the warped fit are both computed, and an option bit decides whether the fit replaces the
 * plain pair. The stages share one static result: ShadowFrustumFit writes the directions and eye
 * that WarpShadowProjection then reads, and the fitted flag says whether its matrices may be used.
 * Matrices multiply row vectors, so the left factor of a product applies first.
 */
#include "render/shader/ShadowFit.h"

#include "hw/app/RenderOptionFlags.h"
#include "hw/math/HwMatrix.h"

#include <cmath>

namespace {

constexpr float kGridStep = 0.001953125f; // 1 / 512 of the shadow distance
constexpr float kNearOffsetInFront = 0.1f;
constexpr float kNearOffsetBehind = 0.25f;
const D3DXVECTOR3 kUp(0.0f, 1.0f, 0.0f);

ShadowFitResult gResult;

D3DXVECTOR3 AsPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, &p, &m);
    return D3DXVECTOR3(r.x, r.y, r.z);
}

// Divides by w, which the perspective warp needs; AsPoint skips the division because look-at
// matrices and their inverses leave w at 1.
void TransformAll(FrustumCorners* c, const D3DXMATRIX& m)
{
    for (D3DXVECTOR3& p : c->p)
        D3DXVec3TransformCoord(&p, &p, &m);
}

bool Finite(const D3DXMATRIX& m)
{
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            if (!std::isfinite(m.m[r][k]))
                return false;
        }
    }
    return true;
}

} // namespace

const ShadowFitResult& LastShadowFit()
{
    return gResult;
}

// Inputs: the camera's view, lens and eye and target, the light's eye and
// target, the plain box's near and far, the shadow distance, RenderOptionFlags.
// State: the static fit result. Outputs: the light's view and projection,
// the snapped light eye and target.
void FitShadowMatrices(D3DXMATRIX* viewMatrix, D3DXMATRIX* projection, D3DXVECTOR3* lightEye,
                       D3DXVECTOR3* lightTarget, const float* lightNear, const float* lightFar,
                       const D3DXVECTOR3& cameraTarget, const D3DXVECTOR3& cameraEye, float fieldOfView, float aspect,
                       float cameraNear, float size)
{
    // The camera's view is copied first: the snap overwrites viewMatrix with the light's, and the
    // frustum corners still need the camera's.
    const D3DXMATRIX camera = *viewMatrix;
    SnapShadowLightView(viewMatrix, lightEye, lightTarget, size);
    ShadowFrustumFit(projection, cameraTarget, cameraEye, *lightEye, *lightTarget, size, camera, fieldOfView, aspect,
                     cameraNear, *lightNear, *lightFar);
    // A degenerate fit keeps the plain pair.
    if ((RenderOptionFlags().load(std::memory_order_acquire) & RenderOption::kWarpedShadowFit) != 0 &&
        gResult.fitted) {
        *viewMatrix = gResult.view;
        *projection = gResult.projection;
    }
}

void SnapShadowLightView(D3DXMATRIX* viewMatrix, D3DXVECTOR3* eye, D3DXVECTOR3* target, float size)
{
    D3DXMATRIX v;
    MatrixLookAt(&v, *eye, *target, kUp);
    const D3DXVECTOR3 d = *target - *eye;
    // The world origin in light space. For a fixed light direction, the target's offset from it
    // does not depend on where the light's eye stands, so the grid stays put while the target
    // moves.
    const D3DXVECTOR3 o(v._41, v._42, v._43);
    D3DXVECTOR3 t = AsPoint(*target, v);
    const float step = size * kGridStep;
    // A zero distance has no grid, and a light straight along the up axis no
    // light space: the target stays where it is.
    D3DXVECTOR3 side;
    D3DXVec3Cross(&side, &kUp, &d);
    if (step > 0.0f && D3DXVec3LengthSq(&side) != 0.0f) {
        const float inverse = 1.0f / step;
        // trunc rounds toward zero: with size 512 the step is 1, an offset of 7.6 becomes 7 and
        // one of -7.6 becomes -7. Depth is left as it is.
        t.x = o.x + std::trunc((t.x - o.x) * inverse) * step;
        t.y = o.y + std::trunc((t.y - o.y) * inverse) * step;
    }
    D3DXMATRIX back;
    MatrixInverse(&back, v);
    *target = AsPoint(t, back);
    *eye = *target - d;
    MatrixLookAt(viewMatrix, *eye, *target, kUp);
}

float ShadowFrustumFit(D3DXMATRIX* projection, const D3DXVECTOR3& cameraTarget, const D3DXVECTOR3& cameraEye,
                       const D3DXVECTOR3& lightEye, const D3DXVECTOR3& lightTarget, float size,
                       const D3DXMATRIX& cameraView, float fieldOfView, float aspect, float cameraNear,
                       float lightNear, float lightFar)
{
    const D3DXVECTOR3 view = cameraTarget - cameraEye;
    const D3DXVECTOR3 light = lightTarget - lightEye;
    D3DXVec3Normalize(&gResult.viewDirection, &view);
    D3DXVec3Normalize(&gResult.lightDirection, &light);
    gResult.eye = D3DXVECTOR4(cameraEye, 1.0f);
    FrustumCorners corners;
    ComputeViewFrustumCorners(&corners, cameraView, fieldOfView, aspect, cameraNear, size);
    WarpShadowProjection(&gResult, corners);
    D3DXVECTOR3 side;
    D3DXVec3Cross(&side, &kUp, &gResult.lightDirection);
    // The negated test also catches a NaN size. A light parallel to the up axis drops the fit even
    // where the warp itself succeeded.
    if (!(size > 0.0f) || D3DXVec3LengthSq(&side) == 0.0f)
        gResult.fitted = false;
    MatrixOrthoOffCenter(projection, -size, size, -size, size, lightNear, lightFar);
    // An empty box has no projection: the identity stands in.
    if (!Finite(*projection))
        D3DXMatrixIdentity(projection);
    return size;
}

void ComputeViewFrustumCorners(FrustumCorners* corners, const D3DXMATRIX& viewMatrix, float fieldOfView,
                               float aspect, float zNear, float zFar)
{
    // Half the field of view gives half the height at distance 1. The camera looks down -z, and
    // the inverse view takes the corners to world space.
    const float k = std::tan(fieldOfView * 0.5f);
    const float hn = k * zNear;
    const float wn = hn * aspect;
    const float hf = k * zFar;
    const float wf = hf * aspect;
    const float sx[4] = {1.0f, -1.0f, -1.0f, 1.0f};
    const float sy[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    for (int i = 0; i < 4; ++i) {
        corners->p[i] = D3DXVECTOR3(sx[i] * wn, sy[i] * hn, -zNear);
        corners->p[i + 4] = D3DXVECTOR3(sx[i] * wf, sy[i] * hf, -zFar);
    }
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, viewMatrix);
    TransformAll(corners, inverse);
}

void WarpShadowProjection(ShadowFitResult* result, const FrustumCorners& frustum)
{
    result->fitted = false;
    const D3DXVECTOR3& l = result->lightDirection;
    D3DXVECTOR3 across, up;
    D3DXVec3Cross(&across, &result->viewDirection, &l);
    // Equals the part of the view direction at right angles to the light, so light-space y runs
    // along the camera's depth; it vanishes when the two are parallel.
    D3DXVec3Cross(&up, &l, &across);
    if (D3DXVec3LengthSq(&up) == 0.0f)
        return; // the light along the view direction (or no light direction)
    D3DXVec3Normalize(&up, &up);
    const D3DXVECTOR3 eye(result->eye.x, result->eye.y, result->eye.z);
    const D3DXVECTOR3 ahead = eye + l;
    D3DXMATRIX view;
    MatrixLookAt(&view, eye, ahead, up);
    FrustumCorners c = frustum;
    TransformAll(&c, view);
    D3DXVECTOR3 max, min;
    FrustumCornerBounds(c, &max, &min);
    const float m = min.y;
    const float depth = max.y - min.y;
    if (!(depth > 0.0f))
        return;
    // The near distance must stay above 0 because y becomes the divisor. Bounds of -2 to 8 give
    // depth 10, n = 2.5 and f = 12.5; bounds of 5 to 15 give n = 6 and f = 16.
    const float n = m > 0.0f ? depth * kNearOffsetInFront + m : depth * kNearOffsetBehind;
    const float f = n + depth;
    // Perspective along y: w takes y, x and z are divided by it, and y itself maps n to 0 and f to
    // 1.
    D3DXMATRIX p(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, f / (f - n), 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                 -(f * n) / (f - n), 0.0f, 0.0f);
    D3DXMATRIX t;
    // Shifts the lowest corner's y from m to n. The corners were taken with the unshifted view, so
    // they need t before p, while the stored view already includes t.
    D3DXMatrixTranslation(&t, 0.0f, -(m - n), 0.0f);
    D3DXMatrixMultiply(&view, &view, &t);
    D3DXMATRIX tp;
    D3DXMatrixMultiply(&tp, &t, &p);
    TransformAll(&c, tp);
    FrustumCornerBounds(c, &max, &min);
    D3DXMATRIX crop;
    // A right-handed box looks down -z, so the largest z is the near side and both depths change
    // sign.
    MatrixOrthoOffCenter(&crop, min.x, max.x, min.y, max.y, -max.z, -min.z);
    D3DXMATRIX projection;
    D3DXMatrixMultiply(&projection, &p, &crop);
    if (!Finite(projection) || !Finite(view))
        return;
    result->projection = projection;
    result->view = view;
    result->fitted = true;
}

void FrustumCornerBounds(const FrustumCorners& corners, D3DXVECTOR3* max, D3DXVECTOR3* min)
{
    *max = corners.p[0];
    *min = corners.p[0];
    for (const D3DXVECTOR3& p : corners.p) {
        max->x = std::fmax(max->x, p.x);
        max->y = std::fmax(max->y, p.y);
        max->z = std::fmax(max->z, p.z);
        min->x = std::fmin(min->x, p.x);
        min->y = std::fmin(min->y, p.y);
        min->z = std::fmin(min->z, p.z);
    }
}
