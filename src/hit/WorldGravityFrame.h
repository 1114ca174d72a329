#pragma once
// The world gravity frame of the background collision: the axes in which
// world-space accelerations act. Mode 0 (and any other value but 1 and 2) is
// the plain world axes; 1 a fixed frame given by a matrix, with its plane
// normal; 2 a radial frame about a centre whose up axis points from the
// centre toward a position. No background sets a frame yet, so it stays in
// mode 0.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct WorldGravityFrame {
    static constexpr std::int32_t kWorld = 0;
    static constexpr std::int32_t kFixed = 1;
    static constexpr std::int32_t kRadial = 2;

    std::int32_t mode;
    D3DXMATRIX matrix;
    D3DXVECTOR4 planeNormal;
    D3DXVECTOR4 centre;

    // The one frame.
    static WorldGravityFrame& Get();
    // Mode 0 with the identity matrix, up (0, 1, 0) and the origin.
    void Reset();
    // The rotation that turns the up axis (0, 1, 0) toward the direction
    // from the centre to the position (the identity when they meet).
    void UpRotationAt(D3DXMATRIX* out, const D3DXVECTOR3& position) const;
};
