#pragma once
// The object system's requests to the render pass list: the one mirror
// request and the four cube-map group records. Stand-in: no mirror or
// lighting-area objects exist yet, so nothing sets them but tests.

#include "render/cPassRequests.h"

// Sets the mirror request (size index 0 full, 1 half, 2 quarter frame size)
// and enables it; the mode stays as it was.
void SetMirrorPlane(const D3DXVECTOR3& point, const D3DXVECTOR3& normal, int sizeIndex, int extra);
void SetMirrorMode(int mode);
// The scene code's per-frame clear.
void ClearMirrorRequest();
const cMirrorRequest* GetMirrorRequest();

// kCubeMapGroups records.
cCubeMapRequest* CubeMapRequests();
