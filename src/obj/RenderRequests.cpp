#include "obj/RenderRequests.h"

namespace {
cMirrorRequest gMirror;
cCubeMapRequest gCubeMaps[kCubeMapGroups];
} // namespace

void SetMirrorPlane(const D3DXVECTOR3& point, const D3DXVECTOR3& normal, int sizeIndex, int extra)
{
    gMirror.point = D3DXVECTOR4(point, 0.0f);
    gMirror.normal = D3DXVECTOR4(normal, 0.0f);
    gMirror.enabled = 1;
    gMirror.sizeIndex = sizeIndex;
    gMirror.extra = extra;
}

void SetMirrorMode(int mode)
{
    gMirror.mode = mode;
}

void ClearMirrorRequest()
{
    gMirror = cMirrorRequest{};
}

const cMirrorRequest* GetMirrorRequest()
{
    return &gMirror;
}

cCubeMapRequest* CubeMapRequests()
{
    return gCubeMaps;
}
