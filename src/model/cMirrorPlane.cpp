/*
 * Holds one mirror plane for the whole program and passes it on to the mirror pass. Set stores the
 * plane and refreshes the camera through the registered callback. EndFrame refreshes it again,
 * copies the plane into the pass request and clears the active mark, so a reflection lasts only
 * while Set is called every frame.
 */
#include "model/cMirrorPlane.h"

namespace {

cMirrorPlane gPlane;
cMirrorPlane::CameraUpdate gCameraUpdate = nullptr;

float Dot3(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

cMirrorPlane& cMirrorPlane::Get()
{
    return gPlane;
}

void cMirrorPlane::Init()
{
    // The camera callback is kept outside the plane, so it survives this reset.
    gPlane = cMirrorPlane();
}

void cMirrorPlane::Set(const D3DXVECTOR4& p, const D3DXVECTOR4& n, int r, int m)
{
    gPlane.point = p;
    gPlane.normal = n;
    gPlane.restricted = r;
    gPlane.mode = m;
    gPlane.active = 1;
    UpdateCamera();
}

void cMirrorPlane::EndFrame()
{
    if (gPlane.active != 0)
        UpdateCamera();
    cMirrorRequest& pass = gPlane.pass;
    pass.point = gPlane.point;
    pass.normal = gPlane.normal;
    pass.enabled = gPlane.active;
    pass.sizeIndex = gPlane.mode;
    pass.extra = gPlane.restricted;
    gPlane.prevActive = gPlane.active;
    gPlane.prevRestricted = gPlane.restricted;
    gPlane.prevMode = gPlane.mode;
    gPlane.active = 0;
    gPlane.restricted = 0;
    gPlane.frameWord = 0;
}

void cMirrorPlane::SetPassMode(int mode)
{
    gPlane.pass.mode = mode;
}

const cMirrorRequest* cMirrorPlane::PassRequest()
{
    return &gPlane.pass;
}

D3DXVECTOR4 cMirrorPlane::ReflectPoint(const D3DXVECTOR4& x, const D3DXVECTOR4& p, const D3DXVECTOR4& n)
{
    // With p at height 1, n straight up and x at height 4, d is 3 and the result lies at 4 - 6 =
    // -2. n must have unit length.
    const float d = Dot3(n, x - p);
    return x - n * (2.0f * d);
}

D3DXVECTOR4 cMirrorPlane::ReflectDirection(const D3DXVECTOR4& u, const D3DXVECTOR4& n)
{
    return u - n * (2.0f * Dot3(n, u));
}

void cMirrorPlane::SetCameraUpdate(CameraUpdate update)
{
    gCameraUpdate = update;
}

void cMirrorPlane::UpdateCamera()
{
    if (gCameraUpdate != nullptr)
        gCameraUpdate(gPlane);
}
