#pragma once
// The light's view and projection for the shadow map. Two pairs are built
// every call: the plain one (an orthographic box of the shadow distance
// around the light's target, re-aimed so that the target moves only in whole
// steps of the shadow-map grid) and the fitted one (a light-space
// perspective warp of the camera frustum, cropped to its bounds). Bit
// kWarpedShadowFit of RenderOptionFlags picks the fitted pair. Row vectors,
// right-handed look-at and orthographic matrices.

#include "platform/math/D3DXMath.h"

// The near rectangle's corners (+w, +h), (-w, +h), (-w, -h), (+w, -h) at
// depth -near, then the far rectangle's.
struct FrustumCorners {
    static constexpr int kCount = 8;
    D3DXVECTOR3 p[kCount];
};

struct ShadowFitResult {
    D3DXMATRIX projection;
    D3DXMATRIX view;
    D3DXVECTOR3 lightDirection;
    D3DXVECTOR3 viewDirection;
    D3DXVECTOR4 eye; // w = 1
    bool fitted;     // false: the inputs were degenerate, the matrices are not to be used
};

// The entry, main thread only (one static result). viewMatrix: the camera's
// view in, the light's out; lightEye and lightTarget move with the snap; the
// plain box's near and far are read through lightNear and lightFar.
void FitShadowMatrices(D3DXMATRIX* viewMatrix, D3DXMATRIX* projection, D3DXVECTOR3* lightEye,
                       D3DXVECTOR3* lightTarget, const float* lightNear, const float* lightFar,
                       const D3DXVECTOR3& cameraTarget, const D3DXVECTOR3& cameraEye, float fieldOfView, float aspect,
                       float cameraNear, float size);
void SnapShadowLightView(D3DXMATRIX* viewMatrix, D3DXVECTOR3* eye, D3DXVECTOR3* target, float size);
// Fills the static result and the plain box; returns size.
float ShadowFrustumFit(D3DXMATRIX* projection, const D3DXVECTOR3& cameraTarget, const D3DXVECTOR3& cameraEye,
                       const D3DXVECTOR3& lightEye, const D3DXVECTOR3& lightTarget, float size,
                       const D3DXMATRIX& cameraView, float fieldOfView, float aspect, float cameraNear,
                       float lightNear, float lightFar);
void ComputeViewFrustumCorners(FrustumCorners* corners, const D3DXMATRIX& viewMatrix, float fieldOfView,
                               float aspect, float zNear, float zFar);
// The fitted pair from the result's directions and eye; result->fitted false
// when they are degenerate.
void WarpShadowProjection(ShadowFitResult* result, const FrustumCorners& corners);
void FrustumCornerBounds(const FrustumCorners& corners, D3DXVECTOR3* max, D3DXVECTOR3* min);

const ShadowFitResult& LastShadowFit();
