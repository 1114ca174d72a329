#pragma once
// The object system's requests to the render pass list: the one mirror
// request, which is the model library's mirror plane (cMirrorPlane), and
// the four cube-map group records. No lighting-area objects exist, so
// nothing but tests sets the cube-map records.

#include "render/cPassRequests.h"

// Sets the frame's mirror plane (size index 0 full, 1 half, 2 quarter frame
// size; extra: only the models that ask to be reflected); the pass mode
// stays as it was.
void SetMirrorPlane(const D3DXVECTOR3& point, const D3DXVECTOR3& normal, int sizeIndex, int extra);
void SetMirrorMode(int mode);

// kCubeMapGroups records.
cCubeMapRequest* CubeMapRequests();
