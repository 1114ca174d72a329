#pragma once
// Small pieces several effect types share: the current camera's eye, the
// projection of a point onto the 1280 x 720 screen with the rule for a
// point behind the camera, the distance fade, and records from the
// drawing worker's frame heap.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <new>

class EspInstance;

namespace EspTypeCommon {

// The current camera's eye; the origin without a camera.
D3DXVECTOR3 Eye();
float EyeDistance(const D3DXVECTOR4& p);
// x, y on the screen and depth. A point behind the camera (depth 1 or
// more) is mirrored through the eye in x and z at height `mirrorY`,
// projected, and placed at x = 1280 - x, y = 1080. The screen centre
// without a camera.
D3DXVECTOR3 ProjectToScreen(const D3DXVECTOR3& p, float mirrorY);
// Alpha a at distance d: 0 beyond `far`, fading from `start` on.
float DistanceFade(float a, float d, float far, float start);

// Bytes from the calling worker's frame heap; null (reported for the
// instance) when it is full.
void* TakeFrameBytes(const EspInstance& owner, std::size_t size, std::size_t align);
template <typename T>
T* NewFrameRecord(const EspInstance& owner)
{
    void* block = TakeFrameBytes(owner, sizeof(T), alignof(T));
    return block != nullptr ? new (block) T() : nullptr;
}

} // namespace EspTypeCommon
