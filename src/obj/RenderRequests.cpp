/*
 * Passes mirror requests on to cMirrorPlane and holds the cube-map records, which callers edit in
 * place.
 */
#include "obj/RenderRequests.h"

#include "model/cMirrorPlane.h"

namespace {
cCubeMapRequest gCubeMaps[kCubeMapGroups];
} // namespace

void SetMirrorPlane(const D3DXVECTOR3& point, const D3DXVECTOR3& normal, int sizeIndex, int extra)
{
    // Set takes extra before sizeIndex, the reverse of this function's order.
    cMirrorPlane::Set(D3DXVECTOR4(point, 1.0f), D3DXVECTOR4(normal, 0.0f), extra, sizeIndex);
}

void SetMirrorMode(int mode)
{
    cMirrorPlane::SetPassMode(mode);
}

cCubeMapRequest* CubeMapRequests()
{
    return gCubeMaps;
}
